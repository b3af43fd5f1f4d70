#pragma once

#include "host/EngineRoles.h"
#include "host/tests/FakeEngineRandom.h"
#include "host/tests/FakeEngineSettings.h"
#include "host/tests/FakeFrameStatus.h"
#include "host/tests/FakeLayingProgress.h"
#include "host/tests/FakeProjectLists.h"
#include "host/tests/FakeTileCatalogue.h"
#include "host/tests/FakeViewPens.h"
#include "host/tests/FakeViewState.h"
#include "host/tests/FakeWallSurface.h"

// What every laying asks of the document: the settings, the catalogue that
// holds the tiles' pictures, the message pane that names the area laid and
// the progress of the laying.
struct LayingRoles
{
    operator EngineRoles() { return WithMore({}); }

    FakeEngineSettings settings;
    FakeTileCatalogue catalogue;
    FakeFrameStatus status;
    FakeLayingProgress laying;

protected:
    // These roles beside the further roles that a kind of laying asks for.
    EngineRoles WithMore(EngineRoles more)
    {
        more.settings = &settings;
        more.catalogue = &catalogue;
        more.status = &status;
        more.laying = &laying;
        return more;
    }
};

// A laying with a pattern looks it up in the pattern list.
struct PatternLayingRoles : LayingRoles
{
    operator EngineRoles() { return WithMore({.lists = &lists}); }

    FakeProjectLists lists;
};

// A laying into its picture and the area drawn from it on the view: the view
// and its pens, the openings of the walls that the drawing leaves out, the
// active area, whose reshaping hides the layings, and the random rotations
// of the tiles.
struct ShownLayingRoles : LayingRoles
{
    operator EngineRoles()
    {
        return WithMore({.view = &view, .walls = &walls, .lists = &lists, .pens = &pens, .random = &random});
    }

    FakeViewState view;
    FakeWallSurface walls;
    FakeProjectLists lists;
    FakeViewPens pens;
    FakeEngineRandom random;
};
