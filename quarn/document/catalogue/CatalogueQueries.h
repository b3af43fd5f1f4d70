#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>

class CAreaTile;
class CatalogDatabase;
struct CTileFilter;
struct CatalogTileRow;

// The catalogue's queries that the document runs on an open tile database.
// Every statement names its columns and binds its values; a language column
// is its base and the language index (1 to 5), which callers keep in range.
// Each function gives 0 or a negative code; a database error leaves its
// reason in the database's LastError().

namespace catalogue {

constexpr int32_t kDatabaseError = -400;
constexpr int32_t kNoRow = -401;
constexpr int32_t kVersionDiffers = -402;
// Another program holds the file: nothing is wrong with it.
constexpr int32_t kCatalogueInUse = -403;

// Fills the catalogue fields of the tile from a row of the catalogue's tile
// join (made with TileLookupRows::Required): texts, ids and the geometry.
// False, with the fault in fault, for a value a project cannot hold (a
// price, a text: CatalogTileRowFault) or a geometry record that cannot be
// read or holds a size outside the form's: that tile's fault.
bool FillTileFromRow(const CatalogTileRow& row, CAreaTile& tile, QString& fault);

// The tile geometry record onto the tile: texture file, size, shape,
// chamfer, corner offset (rounded half up), corner code (1 upper left, 2
// upper right, 4 lower right, 8 lower left), reversals, outline, whole sizes,
// the square flag and the symmetry. False with the fault for a malformed
// record (more than 8 points included) or a number outside what a tile may
// hold, the fault naming it; the tile then keeps what it had.
bool ReadTileGeometry(QByteArrayView record, CAreaTile& tile, QString& fault);

// The lighting row of the structure and gloss onto the tile: 0, -1 when
// there is none (the tile keeps its values), kDatabaseError.
int32_t ReadTileLighting(CatalogDatabase& file, CAreaTile& tile, int32_t structureId, int32_t glossId);

// Empties the filter's four lists and fills them, in table row order, gloss,
// material, structure, type, in the language. 0; kNoRow when a table has no
// row (the lists filled so far stay); kDatabaseError.
int32_t LoadLookupTables(CatalogDatabase& file, int32_t language, CTileFilter& filter);

// The Version of tl_Database's first row into version; kVersionDiffers when
// expected is not empty and differs (case-sensitive), kNoRow, kDatabaseError.
int32_t ReadVersion(CatalogDatabase& file, const QString& expected, QString& version);

} // namespace catalogue
