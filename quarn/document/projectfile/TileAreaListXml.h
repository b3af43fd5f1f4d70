#pragma once

#include "projectfile/LoadRefusal.h"
#include "projectfile/TileXml.h"

#include "area/CTileArea.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CAreaTile;
class CPatternList;
class CTileAreaList;
class CTileList;
struct TileAreaRoles;

namespace platform {
class XmlElement;
}

// The project file's `TileAreaList`: every tile area with its outline
// (`Geometry`), laying, tile counts, pattern tiles (`PatternTilesCountList`)
// and decors (`DecoratingList`). Areas and decors name their tiles by
// position in the file's `TileList`, which is filled while the areas are
// written.

// A count with waste: the count times the area's work coefficient and the
// tile's trimming factor, narrowed to a float and rounded up (25 pieces at
// 1.0 and 1.2 give 31: the float lies just above 30). A product beyond the
// 32-bit range gives its largest value; one that is not a number gives 0.
int32_t TileCountK(int32_t count, float coefWork, float coefTrimm);

// Appends `TileAreaList` to the root with every area whose outline is
// complete, in list order. Each area's primary, secondary and decor tiles go
// into the tile list in that order, each once per use. The patterns give the
// trimming factors of a pattern laying's tiles; a pattern (or pattern tile)
// that is missing counts with factor 1.0. A decor without a tile is left out.
// areaWritten, where given, is called with the `TileAreaList` after each
// area; false stops the writing there.
using AreaWritten = std::function<bool(const platform::XmlElement& list)>;
void WriteTileAreaListXml(platform::XmlElement& root, const CTileAreaList& areas, const CPatternList& patterns,
                          TileListWriter& tiles, const TileDatabaseOf& databaseOf,
                          const AreaWritten& areaWritten = {});

// An area read from the file, with the number and selection it asks for;
// the area list gives a free number when that one is taken or not 1 to 99.
struct LoadedTileArea
{
    std::unique_ptr<CTileArea> area;
    int32_t id = 0;
    bool picked = false;
};

// Reads the areas of the first `TileAreaList` below the root, in file order,
// taking copies of the tiles they name (positions from 1 into the tiles of
// `TileList`; any other position names no tile). An area without
// `Geometry`, a polygon of fewer than 3 or a rectangle of fewer than 2
// vertices, and a decor without a tile or without a `Placement` are left
// out. A vertex, laying reference or offset, gap or decor place beyond
// projectfile::kCoordinateLimit refuses the file (OutOfRange), as do area
// outlines longer than projectfile::kEdgeLengthLimit together (EdgesTooLong);
// a laying or decor angle beyond projectfile::kAngleLimit refuses it
// (ImproperTile).
LoadRefusal ReadTileAreaListXml(const platform::XmlElement& root, TileAreaRoles host, const TilePositions& tiles,
                                std::vector<LoadedTileArea>& areas);
// The refusal ReadTileAreaListXml gives for the file, without building its
// areas.
LoadRefusal CheckTileAreaListXml(const platform::XmlElement& root, TileAreaRoles host,
                                 const TilePositions& tiles);

// Which positions of the file's `TileList` the areas and decors of its first
// `TileAreaList` name (entry 0 for position 1), for ReadUsedTilesXml: every
// one that ReadTileAreaListXml could take a copy of.
std::vector<bool> TilePositionsInUse(const platform::XmlElement& root);
