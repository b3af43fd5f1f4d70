#pragma once

#include "host/EngineRoles.h"
#include "host/tests/FakeEngineSettings.h"
#include "host/tests/FakeTileCatalogue.h"

// What a tile asks of the document: the settings and the catalogue.
struct TileRoles
{
    operator EngineRoles() { return {.settings = &settings, .catalogue = &catalogue}; }

    FakeEngineSettings settings;
    FakeTileCatalogue catalogue;
};
