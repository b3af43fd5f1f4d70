#pragma once

#include "host/EngineRoles.h"

// What a list of catalogue tiles asks of the document: the settings and the
// catalogue its tiles are read with, and the tile panel and progress bar of
// the frame it fills.
struct TileListRoles
{
    template <typename Roles>
    TileListRoles(Roles&& roles)
        : settings(RolesOf(roles).settings), catalogue(RolesOf(roles).catalogue), status(RolesOf(roles).status)
    {
    }

    const IEngineSettings& settings;
    const ITileCatalogue& catalogue;
    Role<IFrameStatus> status;
};
