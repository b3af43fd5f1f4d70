#pragma once

#include "area/tests/FakeEditRecorder.h"
#include "area/tests/FakeSnapSources.h"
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

// Every role of the engine's host faked at once, for the tests that run
// the whole of it (a laying with its decors, dialogs and progress, a
// project file read back): a new document's workspaces, zoom 1, dialogs
// that answer through scripts (cancel unless a test says otherwise).
class FakeEngineHost : public FakeEngineSettings,
                       public FakeEditRecorder,
                       public FakeViewState,
                       public FakeWallSurface,
                       public FakeProjectLists,
                       public FakeSnapSources,
                       public FakeTileCatalogue,
                       public FakeViewPens,
                       public FakeFrameStatus,
                       public FakeEngineDialogs,
                       public FakeEngineRandom,
                       public FakeLayingProgress,
                       public FakeHostBatchReport
{
public:
    FakeEngineHost() : FakeSnapSources(*this, *this) {}
    FakeEngineHost(const FakeEngineHost&) = delete;
    FakeEngineHost& operator=(const FakeEngineHost&) = delete;

    // Every role faked here, as the document hands itself over.
    operator EngineRoles() { return EngineRoles::PlayedBy(*this); }
};
