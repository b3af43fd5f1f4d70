#pragma once

#include "host/EngineRoles.h"

// What a drawing on the view asks of it: whether it renders a picture, and
// its pens.
struct ViewDrawingRoles
{
    template <typename Roles> ViewDrawingRoles(Roles&& roles) : view(RolesOf(roles).view), pens(RolesOf(roles).pens)
    {
    }

    const IViewState& view;
    const IViewPens& pens;
};
