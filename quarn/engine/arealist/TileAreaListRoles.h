#pragma once

#include "host/EngineRoles.h"

// What the area list asks of the document: the settings, the undo buffer
// and modified mark its edits go to, the walls and openings that cut its
// areas, and the pattern uses of the areas it takes in or gives up; and for
// laying its areas again what a laying asks for (area/LayingRoles.h): the
// status pane, the dialogs, the random turns, the progress and the host's
// batch.
struct TileAreaListRoles
{
    template <typename Roles>
    TileAreaListRoles(Roles&& roles)
        : settings(RolesOf(roles).settings), edits(RolesOf(roles).edits), walls(RolesOf(roles).walls),
          lists(RolesOf(roles).lists), status(RolesOf(roles).status), dialogs(RolesOf(roles).dialogs),
          random(RolesOf(roles).random), laying(RolesOf(roles).laying), hostBatch(RolesOf(roles).hostBatch)
    {
    }

    const IEngineSettings& settings;
    Role<IEditRecorder> edits;
    Role<IWallSurface> walls;
    Role<IProjectLists> lists;
    Role<IFrameStatus> status;
    Role<IEngineDialogs> dialogs;
    Role<IEngineRandom> random;
    Role<ILayingProgress> laying;
    Role<IHostBatchReport> hostBatch;
};
