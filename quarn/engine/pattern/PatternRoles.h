#pragma once

#include "host/EngineRoles.h"

// What a pattern (and the pattern list that makes them) asks of the
// document: the settings of its gap, the areas laid with it, the pens of its
// vectors and the status pane that names the tile clicked in it; and the
// catalogue and view that the tiles and areas read from its file are made
// with.
struct PatternRoles
{
    template <typename Roles>
    PatternRoles(Roles&& roles)
        : settings(RolesOf(roles).settings), lists(RolesOf(roles).lists), pens(RolesOf(roles).pens),
          status(RolesOf(roles).status), catalogue(RolesOf(roles).catalogue), view(RolesOf(roles).view)
    {
    }

    const IEngineSettings& settings;
    Role<IProjectLists> lists;
    const IViewPens& pens;
    Role<IFrameStatus> status;
    const ITileCatalogue& catalogue;
    const IViewState& view;
};
