#pragma once

#include "host/EngineRoles.h"

// What a tile area asks of the document for its own operations: it keeps
// its own undo records, cuts itself by the walls, draws itself on the view
// with its pens and the settings, makes its tiles from the catalogue, finds
// its pattern in the pattern list, asks the dialogs of its decor edits and
// pictures, and stamps its textures with the clock of the random role.
// Laying it is its caller's: the laying's roles (area/LayingRoles.h) come
// from whoever lays or draws it.
struct TileAreaRoles
{
    template <typename Roles>
    TileAreaRoles(Roles&& roles)
        : settings(RolesOf(roles).settings), edits(RolesOf(roles).edits), view(RolesOf(roles).view),
          walls(RolesOf(roles).walls), lists(RolesOf(roles).lists), catalogue(RolesOf(roles).catalogue),
          pens(RolesOf(roles).pens), dialogs(RolesOf(roles).dialogs), random(RolesOf(roles).random)
    {
    }

    const IEngineSettings& settings;
    Role<IEditRecorder> edits;
    const IViewState& view;
    Role<IWallSurface> walls;
    Role<IProjectLists> lists;
    const ITileCatalogue& catalogue;
    const IViewPens& pens;
    Role<IEngineDialogs> dialogs;
    Role<IEngineRandom> random;
};
