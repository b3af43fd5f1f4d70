#pragma once

#include "area/tests/FakeEditRecorder.h"
#include "host/EngineRoles.h"
#include "host/tests/FakeEngineSettings.h"
#include "host/tests/FakeLayingProgress.h"
#include "host/tests/FakeProjectLists.h"
#include "host/tests/FakeWallSurface.h"

// What the area list asks of the document: the undo buffer that takes its
// edits, the walls and openings that cut its areas, the pattern uses of the
// areas it takes in or gives up, and what laying the areas again needs.
struct AreaListRoles
{
    operator EngineRoles()
    {
        return {.settings = &settings, .edits = &edits, .walls = &walls, .lists = &lists, .laying = &laying};
    }

    FakeEngineSettings settings;
    FakeEditRecorder edits;
    FakeWallSurface walls;
    FakeProjectLists lists;
    FakeLayingProgress laying;
};
