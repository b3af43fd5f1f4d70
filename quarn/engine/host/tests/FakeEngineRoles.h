#pragma once

#include "host/tests/FakeEditRecorder.h"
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

// The roles of the document for the engine's tests, each a fake that a test
// sets up and reads; an engine object takes the roles it asks for from them.
// The snaps are missing: their fake (area/tests/FakeSnapSources.h) snaps to
// outlines and areas that this folder does not know, so a test of snapping
// adds it, and an object that snaps does not compile without it. A test that
// needs a fake of its own for a role hides the member of that role with it.
struct FakeEngineRoles
{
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
