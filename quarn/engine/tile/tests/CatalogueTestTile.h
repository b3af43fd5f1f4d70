#pragma once

#include "tile/CAreaTile.h"

#include <QString>

#include <cstdint>
#include <memory>

struct AreaTileRoles;

// A tile as the catalogue hands one to an area: its outline and symmetry
// built, square when its sides are equal, titled after its catalogue number.
namespace tile_test {

inline std::unique_ptr<CAreaTile> MakeTile(AreaTileRoles host, float width, float height, int32_t catalogueId = 1)
{
    auto tile = std::make_unique<CAreaTile>(host);
    tile->width = width;
    tile->height = height;
    tile->pixelWidth = static_cast<uint32_t>(width);
    tile->pixelHeight = static_cast<uint32_t>(height);
    tile->square = width == height;
    tile->catalogueId = catalogueId;
    tile->title = QString("tile %1").arg(catalogueId);
    tile->BuildOutline();
    tile->GetSymmetry();
    return tile;
}

} // namespace tile_test
