/*
 * Writes the SQL that joins each tile to its serie, family, brand and four lookup tables, and
 * turns the rows of that query into CatalogTileRow values. The select list, the Column enum and
 * CatalogTileRowReader::Read depend on each other by position. The reader keeps the names it has
 * met, so its state belongs to one query; CatalogTileRowFault then judges a finished row without
 * needing the query.
 */
#include "CatalogTileRow.h"

#include "CatalogValue.h"
#include "TileFormLimits.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

// The columns of CatalogTileJoinSql's select list, in its order.
enum Column {
    // Values are fetched by these positions, counted from 0, so a column added to or moved in the
    // select list must change here at the same place; otherwise the values shift silently into the
    // wrong fields.
    kTileId,
    kTitle,
    kDescription,
    kPrice,
    kCurrency,
    kSupplyNumber,
    kGeometry,
    kSerieId,
    kSerieName,
    kFamilyId,
    kFamilyName,
    kBrandId,
    kBrandShortName,
    kBrandFullName,
    kMaterialId,
    kGlossId,
    kTypeId,
    kStructureId,
    kMaterialName,
    kGlossName,
    kTypeName,
    kStructureName,
};

QString JoinFrom(TileLookupRows lookups)
{
    // With LEFT JOIN a tile whose material row is missing stays in the result with a NULL name;
    // with JOIN the whole tile drops out. Serie, family and brand below use a plain JOIN in both
    // cases.
    const QString lookupJoin =
        lookups == TileLookupRows::Required ? QStringLiteral(" JOIN ") : QStringLiteral(" LEFT JOIN ");
    return QStringLiteral(" FROM tl_Tile"
                          " JOIN tl_Serie ON tl_Tile.SerieID = tl_Serie.ID"
                          " JOIN tl_Family ON tl_Serie.FamilyID = tl_Family.ID"
                          " JOIN tl_Brand ON tl_Family.BrandID = tl_Brand.ID")
           + lookupJoin + QStringLiteral("tl_Material ON tl_Tile.MaterialID = tl_Material.ID")
           + lookupJoin + QStringLiteral("tl_Gloss ON tl_Tile.GlossID = tl_Gloss.ID")
           + lookupJoin + QStringLiteral("tl_Type ON tl_Tile.TypeID = tl_Type.ID")
           + lookupJoin + QStringLiteral("tl_Structure ON tl_Tile.StructureID = tl_Structure.ID");
}

} // namespace

QString CatalogTileJoinSql(int32_t language, TileLookupRows lookups, const QString& condition)
{
    // arg replaces every %1 at once, so language 2 gives Title2, Serie2, Gloss2 and so on. It is
    // applied before the joins and the condition are added, so a percent sign in a condition is
    // left alone. The four lookup IDs come from tl_Tile itself and are therefore present even
    // where the row they point to is not.
    QString sql = QStringLiteral("SELECT tl_Tile.ID, tl_Tile.Title%1, tl_Tile.Description%1, tl_Tile.Price%1,"
                                 " tl_Tile.Currency%1, tl_Tile.SupplyNumber, tl_Tile.Geometry,"
                                 " tl_Tile.SerieID, tl_Serie.Serie%1, tl_Serie.FamilyID, tl_Family.Family%1,"
                                 " tl_Family.BrandID, tl_Brand.ShortName, tl_Brand.FullName,"
                                 " tl_Tile.MaterialID, tl_Tile.GlossID, tl_Tile.TypeID, tl_Tile.StructureID,"
                                 " tl_Material.Material%1, tl_Gloss.Gloss%1, tl_Type.Type%1, tl_Structure.Structure%1")
                      .arg(language)
                  + JoinFrom(lookups);
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    return sql + QStringLiteral(" ORDER BY tl_Tile.rowid");
}

QString CatalogTileCountSql(TileLookupRows lookups)
{
    // Uses the same JoinFrom as the tile query, so with equal `lookups` the count agrees with the
    // rows an unconditional join returns. No language is needed because it affects only the
    // selected columns.
    return QStringLiteral("SELECT count(*)") + JoinFrom(lookups);
}

QString CatalogTileRowFault(const CatalogTileRow& row)
{
    if (!IsTileFormPrice(row.price))
        return QStringLiteral("cena %1 je mimo rozsah formuláře dlaždice (0 až %2)")
            .arg(QString::number(row.price), QString::number(kTileFormHighestPrice, 'f', 0));
    // Each Czech label is paired with the text it describes. The order decides which fault is
    // told, since the first one found ends the search.
    const std::pair<const char*, const QString*> texts[] = {
        {"název", &row.title},          {"popis", &row.description},         {"měna", &row.currency},
        {"objednací číslo", &row.supplyNumber}, {"série", &row.serieName},    {"program", &row.familyName},
        {"výrobce", &row.brandShortName}, {"celý název výrobce", &row.brandFullName},
        {"materiál", &row.materialName}, {"lesk", &row.glossName},           {"typ", &row.typeName},
        {"struktura", &row.structureName}};
    for (const auto& [what, text] : texts) {
        // `at` counts from 0 and is negative when nothing is found. The message counts from 1, so
        // a forbidden first character is reported at place 1.
        if (const qsizetype at = ForbiddenTextCharacter(*text); at >= 0)
            return QStringLiteral("%1 obsahuje znak %2 na místě %3, který soubor projektu nemůže nést")
                .arg(QString::fromUtf8(what), CharacterCode(text->at(at)))
                .arg(at + 1);
    }
    return QString();
}

CatalogTileRow CatalogTileRowReader::Read(const QSqlQuery& query)
{
    CatalogTileRow row;
    row.id = LongValue(query.value(kTileId));
    row.title = TextValue(query.value(kTitle));
    row.description = TextValue(query.value(kDescription));
    row.price = SingleValue(query.value(kPrice));
    row.currency = TextValue(query.value(kCurrency));
    row.supplyNumber = TextValue(query.value(kSupplyNumber));
    row.geometry = BytesValue(query.value(kGeometry));
    row.serieId = LongValue(query.value(kSerieId));
    // The id has to be read before the name, here and for every other name, because it is part of
    // the key under which SharedName looks.
    row.serieName = SharedName(query, kSerieName, row.serieId);
    row.familyId = LongValue(query.value(kFamilyId));
    row.familyName = SharedName(query, kFamilyName, row.familyId);
    row.brandId = LongValue(query.value(kBrandId));
    row.brandShortName = SharedName(query, kBrandShortName, row.brandId);
    row.brandFullName = SharedName(query, kBrandFullName, row.brandId);
    row.materialId = LongValue(query.value(kMaterialId));
    row.glossId = LongValue(query.value(kGlossId));
    row.typeId = LongValue(query.value(kTypeId));
    row.structureId = LongValue(query.value(kStructureId));
    row.materialName = SharedName(query, kMaterialName, row.materialId);
    row.glossName = SharedName(query, kGlossName, row.glossId);
    row.typeName = SharedName(query, kTypeName, row.typeId);
    row.structureName = SharedName(query, kStructureName, row.structureId);
    return row;
}

QString CatalogTileRowReader::SharedName(const QSqlQuery& query, int column, int32_t id)
{
    // The column is in the key because ids repeat between tables: serie 3 and brand 3 are
    // different rows, and one brand has both a short and a full name. The language is not in the
    // key, so a reader reused for a query in another language would hand out the earlier names.
    const auto [name, added] = m_names.try_emplace({column, id});
    // try_emplace leaves an existing entry alone and otherwise inserts an empty string, which is
    // filled here. A missing lookup row leaves an empty name that is remembered like any other.
    if (added)
        name->second = TextValue(query.value(column));
    return name->second;
}
