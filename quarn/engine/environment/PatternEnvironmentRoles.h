#pragma once

#include "host/EngineRoles.h"

// What the pattern workspace asks of the document: the settings of its
// raster, the view and pens it draws with, and the active pattern's tiles
// it snaps to.
struct PatternEnvironmentRoles
{
    template <typename Roles>
    PatternEnvironmentRoles(Roles&& roles)
        : settings(RolesOf(roles).settings), view(RolesOf(roles).view), snaps(RolesOf(roles).snaps),
          pens(RolesOf(roles).pens)
    {
    }

    const IEngineSettings& settings;
    const IViewState& view;
    Role<ISnapSources> snaps;
    const IViewPens& pens;
};
