#pragma once

#include "host/EngineRoles.h"

// What the laying workspace asks of the document: the settings of its
// raster, the view and pens it draws with, and the walls, openings and
// areas it snaps to and measures.
struct PaveEnvironmentRoles
{
    template <typename Roles>
    PaveEnvironmentRoles(Roles&& roles)
        : settings(RolesOf(roles).settings), view(RolesOf(roles).view), walls(RolesOf(roles).walls),
          snaps(RolesOf(roles).snaps), lists(RolesOf(roles).lists), pens(RolesOf(roles).pens)
    {
    }

    const IEngineSettings& settings;
    const IViewState& view;
    Role<IWallSurface> walls;
    Role<ISnapSources> snaps;
    Role<IProjectLists> lists;
    const IViewPens& pens;
};
