/*
 * Bundles a fake for each role a tile area needs, so that a test can pass one object where
 * EngineRoles is expected and still reach every fake directly, to set it up beforehand or look at
 * it afterwards.
 */
#pragma once

#include "area/tests/FakeEditRecorder.h"
#include "host/EngineRoles.h"
#include "host/tests/FakeEngineDialogs.h"
#include "host/tests/FakeEngineRandom.h"
#include "host/tests/FakeEngineSettings.h"
#include "host/tests/FakeFrameStatus.h"
#include "host/tests/FakeHostBatchReport.h"
#include "host/tests/FakeLayingProgress.h"
#include "host/tests/FakeProjectLists.h"
#include "host/tests/FakeTileCatalogue.h"
#include "host/tests/FakeViewPens.h"
#include "host/tests/FakeViewState.h"
#include "host/tests/FakeWallSurface.h"

// What a tile area asks of the document: everything but the snaps, for an
// area lays itself again whenever its shape or its tiles change.
struct AreaRoles
{
    // Hands out pointers to the members, so this object must stay in place and outlive whatever
    // was built from the roles. Designated initialisers have to follow the order in which
    // EngineRoles declares its fields.
    operator EngineRoles()
    {
        return {.settings = &settings,
                .edits = &edits,
                .view = &view,
                .walls = &walls,
                .lists = &lists,
                .catalogue = &catalogue,
                .pens = &pens,
                .status = &status,
                .dialogs = &dialogs,
                .random = &random,
                .laying = &laying,
                .hostBatch = &hostBatch};
    }

    FakeEngineSettings settings;
    FakeEditRecorder edits;
    FakeViewState view;
    FakeWallSurface walls;
    FakeProjectLists lists;
    FakeTileCatalogue catalogue;
    FakeViewPens pens;
    FakeFrameStatus status;
    FakeEngineDialogs dialogs;
    FakeEngineRandom random;
    FakeLayingProgress laying;
    FakeHostBatchReport hostBatch;
};
