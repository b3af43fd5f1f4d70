#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <utility>

class QSqlQuery;

// One row of the catalogue's tile join: a tile of tl_Tile with its serie,
// family and brand, and the names of its material, gloss, type and
// structure; texts in the language the join was made for. A null text reads
// as empty, a null number as 0.
struct CatalogTileRow {
    int32_t id = 0;
    QString title;
    QString description;
    float price = 0.0f;
    QString currency;
    QString supplyNumber;
    // The tile geometry record (TileGeometry.h), unparsed.
    QByteArray geometry;
    int32_t serieId = 0;
    QString serieName;
    int32_t familyId = 0;
    QString familyName;
    int32_t brandId = 0;
    QString brandShortName;
    QString brandFullName;
    // The tile's own references; a name is empty where its row is missing
    // and the join lets such tiles in.
    int32_t materialId = 0;
    int32_t glossId = 0;
    int32_t typeId = 0;
    int32_t structureId = 0;
    QString materialName;
    QString glossName;
    QString typeName;
    QString structureName;
};

// What in the row a tile of a project cannot hold, as a Czech phrase naming
// the value: a price outside the form's range (NaN, an infinity, below 0,
// above the highest), a text with a character an XML file cannot carry.
// Empty when the row can be used. The geometry is checked as it is parsed.
QString CatalogTileRowFault(const CatalogTileRow& row);

// The rows a tile needs to be in the join. Its serie, family and brand it
// always needs; the editor lists a tile whose material, gloss, type or
// structure row is missing, the main program's catalogue leaves it out.
enum class TileLookupRows { Optional, Required };

// The join with the texts in `language` (1 to 5: the caller keeps it in
// range, the column names are made from it), tiles in the order they were
// added. A condition, when given, becomes the WHERE clause: it names its
// columns with their tables (tl_Tile.ID = ?) and the caller binds its values.
QString CatalogTileJoinSql(int32_t language, TileLookupRows lookups, const QString& condition = {});
// The number of rows of the same join without a condition.
QString CatalogTileCountSql(TileLookupRows lookups);
// Reads the rows of a query made from CatalogTileJoinSql. The names of a
// tile's serie, family, brand, material, gloss, type and structure are read
// once per row they come from and shared by every tile that refers to it
// (QString's implicit sharing): two thousand tiles of one brand hold its
// names once, not two thousand times. One reader per query.
class CatalogTileRowReader {
public:
    // The query's current row.
    CatalogTileRow Read(const QSqlQuery& query);

private:
    QString SharedName(const QSqlQuery& query, int column, int32_t id);

    // By column of the join and the id of the row the name comes from.
    std::map<std::pair<int, int32_t>, QString> m_names;
};
