#pragma once

#include "host/EngineRoles.h"
#include "host/tests/FakeEngineSettings.h"
#include "host/tests/FakeProjectLists.h"
#include "host/tests/FakeTileCatalogue.h"

// What a pattern read from its file asks of the document: the settings, the
// areas that count its usage and the catalogue that stands in for the
// pictures of its tiles.
struct PatternFileRoles
{
    operator EngineRoles() { return {.settings = &settings, .lists = &lists, .catalogue = &catalogue}; }

    FakeEngineSettings settings;
    FakeProjectLists lists;
    FakeTileCatalogue catalogue;
};
