#pragma once

#include "CatalogRecord.h"
#include "CatalogRowAccess.h"
#include "IdNameEntry.h"
#include "TileGeometry.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class CatalogDatabase;

// What the tile form edits of one tl_Tile row, in all five languages.
struct TileFormValues {
    static constexpr int kLanguages = 5;

    std::array<QString, kLanguages> titles;
    std::array<QString, kLanguages> descriptions;
    std::array<float, kLanguages> prices{};
    std::array<QString, kLanguages> currencies;
    QString supplyNumber;
    // Days; 0 is stored as NULL.
    int32_t deliveryTime = 0;
    // noValue while the combo has no selection.
    int32_t serieId = noValue;
    int32_t typeId = noValue;
    int32_t materialId = noValue;
    int32_t structureId = noValue;
    int32_t glossId = noValue;
    TileGeometry geometry;
};

enum class TileFormFault {
    None,
    // A designation in language 1, a file name, a size or a catalogue entry
    // is missing.
    MissingRequired,
    // A language has a price but no currency.
    MissingCurrency,
};

// The first fault that keeps the values from being stored.
TileFormFault CheckTileForm(const TileFormValues& values);

// The columns of tl_Tile for the values, the geometry record with its
// outline rebuilt (empty texts and a zero price or delivery time as NULL).
CatalogRecord TileRowOf(const TileFormValues& values);

using TileRowResult = CatalogRowResult;

// Adds the tile; its new ID, nothing on a database error.
std::optional<int32_t> AddTile(CatalogDatabase& database, const TileFormValues& values);
// Writes the values over the row with `id`; a row that is gone is not
// added again.
TileRowResult OverwriteTile(CatalogDatabase& database, int32_t id, const TileFormValues& values);
// Reads the row with `id`. A Null text reads as empty, a Null number as 0;
// a malformed geometry record as an empty one.
TileRowResult ReadTile(CatalogDatabase& database, int32_t id, TileFormValues& values);

// The texture file name that follows a designation: the designation with
// "..", the separators "/" and "\" and the characters that file names on
// Windows may not hold (":", "*", "?", '"', "<", ">", "|") replaced by "_",
// and ".jpg" ("30/30" -> "30_30.jpg").
QString TextureNameOfTitle(const QString& title);

// The texture picture's path: the texture root, the folder part and the file
// name. Nothing when the folder part or the name is absolute, carries a
// drive letter or a ".." folder, or the path leaves the root otherwise.
std::optional<QString> TexturePathOf(const QString& textureRoot, const TileGeometry& geometry);

// What tells two tiles' pictures apart: the folder part and the file name,
// either separator, case-blind.
QString TexturePictureKey(const TileGeometry& geometry);

struct TileDeletionResult {
    // False on a database error (its text in `error`); the rows deleted
    // before it stay deleted.
    bool ok = true;
    QString error;
    int32_t deletedRows = 0;
    // Texture files that should have gone and did not.
    int32_t textureFailures = 0;
};

// Deletes the tiles in the order given; IDs without a row are skipped. With
// `deleteTextures` each tile's texture file goes too, unless a tile that
// remains refers to the same picture. When a file cannot be deleted (it is
// missing, or its path lies outside the texture root), `deleteTileAnyway`
// is asked once, at the first such failure, and its answer holds for every
// later one: false keeps those tiles.
TileDeletionResult DeleteTiles(CatalogDatabase& database, const QString& textureRoot,
                               const std::vector<int32_t>& ids, bool deleteTextures,
                               const std::function<bool()>& deleteTileAnyway);
