#pragma once

#include "projectfile/LoadRefusal.h"

#include "xml/XmlElement.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CAreaTile;
class CTileList;
struct AreaTileRoles;
class IProjectTileLookup;

// The `Tile` element that names one catalogue tile in the project file's
// `TileList` and in a pattern's tile list, and the `TileList` sections
// made of them.

// The open database a tile comes from, as the written element names it.
struct TileDatabaseText
{
    QString version;
    QString textures;
    QString language;
};

// The attributes of the tile onto the element, in the file's order;
// database null writes the three database attributes empty (a tile of no
// open database). False, writing nothing, without element or tile.
bool WriteTileElement(platform::XmlElement& element, const CAreaTile* tile, const TileDatabaseText* database);

// The first `Tile` element below the root that the open would refuse: an
// attribute holding a character an XML file cannot carry (a control
// character from a catalogue text, say), a size or corner beyond
// projectfile::kCoordinateLimit. A Czech phrase naming the tile and the
// value, empty when every tile would open again. A save checks it before it
// writes anything.
QString UnopenableTileElement(const platform::XmlElement& root);

// A new tile built from the element alone (no database), with the load
// result kept as its catalogue-mismatch flags.
std::unique_ptr<CAreaTile> ReadTileElement(const platform::XmlElement& element, uint8_t loadResult,
                                           AreaTileRoles host);

// The whole reading of one `Tile` element: its presence mask, the catalogue
// lookup, the element alone when the lookup gives nothing (tilesMissing is
// then set), the trimming factor (missing, 0 or less: 1.0) and the angle.
// The tile is appended to the list. A size or corner beyond
// projectfile::kCoordinateLimit refuses the file (OutOfRange), as does an
// angle beyond projectfile::kAngleLimit or a trimming factor above
// projectfile::kTrimFactorLimit (ImproperTile); nothing is then appended.
LoadRefusal ReadTileXml(const platform::XmlElement& element, AreaTileRoles host, IProjectTileLookup& lookup,
                        CTileList& tiles, bool& tilesMissing);

// Every `Tile` child of the first `TileList` below the element, in document
// order; no `TileList` leaves the list empty.
LoadRefusal ReadTileListXml(const platform::XmlElement& parent, AreaTileRoles host, IProjectTileLookup& lookup,
                            CTileList& tiles, bool& tilesMissing);

// The tiles of a file's `TileList` by position, tiles[0] at position 1; a
// position whose tile was not kept holds none.
using FileTiles = std::vector<std::unique_ptr<CAreaTile>>;

// Reads every `Tile` child of the first `TileList` below the element as
// ReadTileListXml does, with the same lookups, tilesMissing and refusals,
// but keeps only the tiles at the positions in use (inUse[0] for position
// 1): a file's unused tiles take no memory once they are checked. The tiles
// kept have their pictures prepared, for their copies to share.
LoadRefusal ReadUsedTilesXml(const platform::XmlElement& parent, AreaTileRoles host, IProjectTileLookup& lookup,
                             const std::vector<bool>& inUse, FileTiles& tiles, bool& tilesMissing);

// The tiles that tile areas and decors name by position (from 1) in a file's
// `TileList`; any other position names no tile. Borrowed: the list or the
// file's tiles it is made of must outlive it.
class TilePositions
{
public:
    TilePositions(const CTileList& tiles);
    TilePositions(const FileTiles& tiles);
    const CAreaTile* At(int32_t position) const;

private:
    std::vector<const CAreaTile*> m_tiles;
};

// A copy of a file's tile (CAreaTile::CopyFrom) leaves the trimming factor
// behind; the readers give the area's, decor's or pattern's copy the
// factor of the file, or the next save would lose it.
void KeepTrimFactor(CAreaTile& copy, const CAreaTile& source);

// Fills a `TileList` element while the tile areas are written: each tile
// once per use, named by its 1-based position.
// The open database a tile comes from; none for a tile of no open database.
using TileDatabaseOf = std::function<std::optional<TileDatabaseText>(const CAreaTile&)>;

class TileListWriter
{
public:
    // Appends an empty `TileList` to the parent.
    explicit TileListWriter(platform::XmlElement& parent);

    // Writes the tile and gives its position (from 1).
    int32_t Append(const CAreaTile& tile, const TileDatabaseText* database);
    int32_t Append(const CAreaTile& tile, const TileDatabaseOf& databaseOf);

    const platform::XmlElement& List() const { return m_list; }

private:
    platform::XmlElement m_list;
    int32_t m_count = 0;
};
