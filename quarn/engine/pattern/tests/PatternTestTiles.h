#pragma once

#include "pattern/CPatternArea.h"

#include "host/tests/FakeEngineRoles.h"
#include "host/ITileCatalogue.h"
#include "tile/CAreaTile.h"

#include <memory>

// Catalogue tiles and placed pattern tiles for the pattern tests. A tile
// without a database gets the host's placeholder picture, stretched to its
// size: every tile picture has the same colour, kTilePictureColour.
namespace pattern_test {

inline std::unique_ptr<CAreaTile> MakeTile(AreaTileRoles host, int32_t width, int32_t height)
{
    auto tile = std::make_unique<CAreaTile>(host);
    tile->width = static_cast<float>(width);
    tile->height = static_cast<float>(height);
    tile->pixelWidth = static_cast<uint32_t>(width);
    tile->pixelHeight = static_cast<uint32_t>(height);
    tile->BuildOutline();
    return tile;
}

// A pattern tile of the size, placed with its top-left corner at the position.
inline std::unique_ptr<CPatternArea> MakeArea(PatternAreaRoles host, int32_t width, int32_t height, QPoint position,
                                              int32_t gap = 5)
{
    auto area = std::make_unique<CPatternArea>(host);
    area->SetTile(*MakeTile(host, width, height), gap);
    area->SetPosition(position.x(), position.y());
    return area;
}

inline QColor TilePictureColour(const ITileCatalogue& catalogue)
{
    return catalogue.ResourceBitmap(CAreaTile::kPlaceholderNoDatabase).pixelColor(0, 0);
}

} // namespace pattern_test
