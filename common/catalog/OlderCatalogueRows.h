#pragma once

#include "CatalogRecord.h"
#include "IOlderCatalogue.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class CatalogDatabase;
class QDateTime;
struct TileGeometry;

// What an older catalogue becomes in a tile database, shared by the
// editor's import and the main program's conversion.

// Older row ID -> ID of the row written for it, in the order written.
using OlderIdPairs = std::vector<std::pair<int32_t, int32_t>>;

// The new ID of the first pair of the older ID; nothing for a null older ID
// or none found (a pair whose new ID is -1 counts as none).
std::optional<int32_t> LookUpOlderId(const OlderIdPairs& map, std::optional<int32_t> olderId);
// Appends (the row's ID, newId); a row without an ID can never be referred
// to and adds nothing.
void AddOlderIdPair(OlderIdPairs& map, const OlderRow& row, int32_t newId);

// An older table whose one name column becomes the first language column
// of a lookup table.
struct OlderLookupTable {
    OlderTable source;
    const char* nameColumn;
    const char* table;
    const char* column;
};
// Types, materials, glosses and structures, in the order they are copied.
extern const OlderLookupTable kOlderLookupTables[4];

// The tl_Database row of a new catalogue: version "1", made and changed by
// `createdBy` at `now` (date and time of day as the catalogue keeps them),
// one language.
CatalogRecord NewCatalogueInfoRow(const QString& createdBy, const QDateTime& now);
// A tl_Brand row named `brandName` with the address of the older
// manufacturer. Postfach and Postleitzahl are whole numbers whose decimal
// text is kept; a null or a value that is no whole number stays null.
CatalogRecord BrandRowOfManufacturer(const OlderRow& manufacturer, const QString& brandName);
// The tl_Tile row of an older tile: its Beschreibung as title and
// description, the five new IDs (serie, material, gloss, type, structure)
// and the geometry record.
CatalogRecord TileRowOfOlderTile(const OlderRow& tile, const int32_t (&ids)[5], const TileGeometry& geometry);

struct SerieNames {
    QString brand; // the brand's short name
    QString family;
    QString serie;
};
// The names of a serie in language column `language` (1 to 5); a null name
// reads as empty. Nothing on a database error or when the serie, its family
// or its brand is missing, with the reason in `error`.
std::optional<SerieNames> ReadSerieNames(CatalogDatabase& database, int32_t serieId, int32_t language,
                                         QString& error);
