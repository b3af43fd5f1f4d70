#pragma once

#include "host/EngineRoles.h"

// What a tile asks of the document: the settings (its picture folders) and
// the catalogue that holds its pictures and texture folders.
struct AreaTileRoles
{
    template <typename Roles>
    AreaTileRoles(Roles&& roles) : settings(RolesOf(roles).settings), catalogue(RolesOf(roles).catalogue)
    {
    }

    const IEngineSettings& settings;
    const ITileCatalogue& catalogue;
};
