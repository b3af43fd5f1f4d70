#pragma once

#include "host/EngineRoles.h"

// What the area list asks of the document: the settings, the undo buffer
// and modified mark its edits go to, the walls and openings that cut its
// areas, and the pattern uses of the areas it takes in or gives up.
struct TileAreaListRoles
{
    template <typename Roles>
    TileAreaListRoles(Roles&& roles)
        : settings(RolesOf(roles).settings), edits(RolesOf(roles).edits), walls(RolesOf(roles).walls),
          lists(RolesOf(roles).lists)
    {
    }

    IEngineSettings& settings;
    IEditRecorder& edits;
    IWallSurface& walls;
    IProjectLists& lists;
};
