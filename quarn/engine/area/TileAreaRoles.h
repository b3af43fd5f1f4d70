#pragma once

#include "host/EngineRoles.h"

// What a tile area asks of the document: every role but the snaps. An area
// lays itself again whenever its shape or its tiles change, so it asks for
// what a laying asks for (the settings, the catalogue of its tiles, the
// pattern list, the random turns, the progress, the status pane, the host's
// batch and the dialogs of the decors a laying leaves invalid), and it keeps
// its own undo records, cuts itself by the walls, and draws itself on the
// view with its pens.
struct TileAreaRoles
{
    template <typename Roles>
    TileAreaRoles(Roles&& roles)
        : settings(RolesOf(roles).settings), edits(RolesOf(roles).edits), view(RolesOf(roles).view),
          walls(RolesOf(roles).walls), lists(RolesOf(roles).lists), catalogue(RolesOf(roles).catalogue),
          pens(RolesOf(roles).pens), status(RolesOf(roles).status), dialogs(RolesOf(roles).dialogs),
          random(RolesOf(roles).random), laying(RolesOf(roles).laying), hostBatch(RolesOf(roles).hostBatch)
    {
    }

    IEngineSettings& settings;
    IEditRecorder& edits;
    IViewState& view;
    IWallSurface& walls;
    IProjectLists& lists;
    ITileCatalogue& catalogue;
    IViewPens& pens;
    IFrameStatus& status;
    IEngineDialogs& dialogs;
    IEngineRandom& random;
    ILayingProgress& laying;
    IHostBatchReport& hostBatch;
};
