#pragma once

#include "projectfile/IProjectTileLookup.h"
#include "projectfile/TileXml.h"

#include "tile/CAreaTile.h"

#include <memory>

// The document's answer while no tile database is open: every tile is
// built from its file element.
class NoDatabaseLookup : public IProjectTileLookup
{
public:
    std::unique_ptr<CAreaTile> LoadProjectTile(const ProjectTileQuery&, uint8_t& loadResult) override
    {
        loadResult |= tilebits::kDatabaseMissing;
        return nullptr;
    }
};

// The same for writing: no tile comes from an open database.
inline std::optional<TileDatabaseText> NoOpenDatabase(const CAreaTile&)
{
    return std::nullopt;
}
