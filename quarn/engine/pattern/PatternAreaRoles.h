#pragma once

#include "host/EngineRoles.h"

// What a tile of a pattern asks of the document: what its tile asks for,
// and the view's gap display and pens it is drawn with.
struct PatternAreaRoles
{
    template <typename Roles>
    PatternAreaRoles(Roles&& roles)
        : settings(RolesOf(roles).settings), catalogue(RolesOf(roles).catalogue), view(RolesOf(roles).view),
          pens(RolesOf(roles).pens)
    {
    }

    const IEngineSettings& settings;
    const ITileCatalogue& catalogue;
    const IViewState& view;
    const IViewPens& pens;
};
