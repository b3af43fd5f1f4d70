#pragma once

#include "host/EngineRoles.h"

// What laying a tile area asks of the document, handed over by whoever lays
// it (the document's operations, the area list, the view): the settings it
// reads, the undo buffer it restores after a refused decor, the status pane,
// the random turns of the tiles, the progress that may cancel it, the host's
// batch that collects its messages and the dialogs of the decors it leaves
// invalid. The area's pattern is found in the area's own pattern list.
struct LayingRoles
{
    template <typename Roles>
    LayingRoles(Roles&& roles)
        : settings(RolesOf(roles).settings), edits(RolesOf(roles).edits), status(RolesOf(roles).status),
          dialogs(RolesOf(roles).dialogs), random(RolesOf(roles).random), laying(RolesOf(roles).laying),
          hostBatch(RolesOf(roles).hostBatch)
    {
    }

    const IEngineSettings& settings;
    Role<IEditRecorder> edits;
    Role<IFrameStatus> status;
    Role<IEngineDialogs> dialogs;
    Role<IEngineRandom> random;
    Role<ILayingProgress> laying;
    Role<IHostBatchReport> hostBatch;
};
