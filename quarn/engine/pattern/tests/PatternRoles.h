#pragma once

#include "host/EngineRoles.h"
#include "host/tests/FakeEngineSettings.h"
#include "host/tests/FakeFrameStatus.h"
#include "host/tests/FakeProjectLists.h"
#include "host/tests/FakeTileCatalogue.h"
#include "host/tests/FakeViewPens.h"
#include "host/tests/FakeViewState.h"

// What patterns and their tiles ask of the document: the settings and
// workspace, the view and its pens, the areas laid with a pattern, the
// tiles' catalogue and the status of a clicked tile.
struct PatternRoles
{
    operator EngineRoles()
    {
        return {.settings = &settings,
                .view = &view,
                .lists = &lists,
                .catalogue = &catalogue,
                .pens = &pens,
                .status = &status};
    }

    FakeEngineSettings settings;
    FakeViewState view;
    FakeProjectLists lists;
    FakeTileCatalogue catalogue;
    FakeViewPens pens;
    FakeFrameStatus status;
};
