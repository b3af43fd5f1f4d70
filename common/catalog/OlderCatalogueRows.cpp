/*
 * Builds the records of the new tile database from rows of an older catalogue, and reads a serie's
 * names back from that database. The row builders only fill records in memory; nothing here writes
 * them. AddOlderIdPair notes which new ID each older row received, and LookUpOlderId translates
 * references through those pairs, so a table has to be copied before the rows that refer to it.
 * ReadSerieNames alone uses the database, and hands the reason for a failure back as text.
 */
#include "OlderCatalogueRows.h"

#include "CatalogDatabase.h"
#include "OleDate.h"
#include "TileGeometryRecord.h"

#include <QDateTime>
#include <QSqlQuery>

#include <algorithm>

const OlderLookupTable kOlderLookupTables[4] = {
    {OlderTable::Typ, "Typ", "tl_Type", "Type1"},
    {OlderTable::Materialien, "Material", "tl_Material", "Material1"},
    {OlderTable::GlanzMatt, "Eigenschaft", "tl_Gloss", "Gloss1"},
    {OlderTable::Strukturen, "Struktur", "tl_Structure", "Structure1"},
};

std::optional<int32_t> LookUpOlderId(const OlderIdPairs& map, std::optional<int32_t> olderId)
{
    if (!olderId)
        return std::nullopt;
    // The scan stops at the first pair with the older ID, so the earliest of several wins: with
    // (7, 3) and (7, 9), 7 gives 3. A first pair holding -1 also ends the search, even if a later
    // pair has a usable ID.
    for (const auto& [older, created] : map)
        if (older == *olderId)
            return created == -1 ? std::nullopt : std::optional<int32_t>(created);
    return std::nullopt;
}

void AddOlderIdPair(OlderIdPairs& map, const OlderRow& row, int32_t newId)
{
    if (const std::optional<int32_t> olderId = row.Long(QStringLiteral("ID")))
        map.emplace_back(*olderId, newId);
}

CatalogRecord NewCatalogueInfoRow(const QString& createdBy, const QDateTime& now)
{
    // Date and time are taken once.
    const double date = OleDateOf(now.date());
    const double time = OleTimeOf(now.time());
    return {{QStringLiteral("Version"), QStringLiteral("1")},
            {QStringLiteral("CreatedBy"), createdBy},
            {QStringLiteral("ModifiedBy"), createdBy},
            {QStringLiteral("CreateDate"), date},
            {QStringLiteral("ModifyDate"), date},
            {QStringLiteral("CreateTime"), time},
            {QStringLiteral("ModifyTime"), time},
            {QStringLiteral("Languages"), 1}};
}

CatalogRecord BrandRowOfManufacturer(const OlderRow& manufacturer, const QString& brandName)
{
    // The empty QVariant keeps a missing number apart from 0, which would become the text "0". The
    // value passes through an integer, so the text has no leading zeros.
    const auto number = [&manufacturer](const char* column) {
        const std::optional<int32_t> value = manufacturer.Long(QString::fromLatin1(column));
        return value ? QVariant(QString::number(*value)) : QVariant();
    };
    // One of the column names, "Straße", is not ASCII; read as Latin-1 its UTF-8 bytes would
    // become two wrong characters and the name would not match.
    const auto text = [&manufacturer](const char* column) {
        return QVariant(manufacturer.Text(QString::fromUtf8(column)));
    };
    return {{QStringLiteral("FullName"), brandName},
            {QStringLiteral("ShortName"), brandName},
            {QStringLiteral("Clause"), text("Zusatz")},
            {QStringLiteral("Region"), text("Staat/Provinz")},
            {QStringLiteral("City"), text("Stadt")},
            {QStringLiteral("Street"), text("Straße")},
            {QStringLiteral("HouseNumber"), text("Hausnummer")},
            {QStringLiteral("Postbox"), number("Postfach")},
            {QStringLiteral("Postcode"), number("Postleitzahl")},
            {QStringLiteral("Internet"), text("Internet")},
            {QStringLiteral("Email"), text("Email")},
            {QStringLiteral("Phone"), text("Telefon")},
            {QStringLiteral("Fax"), text("Fax")},
            {QStringLiteral("ContactTitle"), text("KontaktTitel")},
            {QStringLiteral("ContactPerson"), text("KontaktPerson")},
            {QStringLiteral("ContactPhone"), text("KontaktTelefon")}};
}

// The order in `ids` is not that of kOlderLookupTables, which starts with the types: a caller
// filling `ids` while looping over that table has to map the positions.
CatalogRecord TileRowOfOlderTile(const OlderRow& tile, const int32_t (&ids)[5], const TileGeometry& geometry)
{
    const QString description = tile.Text(QStringLiteral("Beschreibung"));
    return {{QStringLiteral("Title1"), description},
            {QStringLiteral("Description1"), description},
            {QStringLiteral("SerieID"), ids[0]},
            {QStringLiteral("MaterialID"), ids[1]},
            {QStringLiteral("GlossID"), ids[2]},
            {QStringLiteral("TypeID"), ids[3]},
            {QStringLiteral("StructureID"), ids[4]},
            {QStringLiteral("Geometry"), SerializeTileGeometry(geometry)}};
}

std::optional<SerieNames> ReadSerieNames(CatalogDatabase& database, int32_t serieId, int32_t language,
                                         QString& error)
{
    // The column number is 1 to 5, never outside text.
    const QString n = QString::number(std::clamp(language, 1, 5));
    QSqlQuery query(database.Connection());
    // A column name cannot be a bound value, so the number goes into the text: language 2 reads
    // Serie2 and Family2, and 9 is clamped to Serie5 and Family5. The joins drop a serie whose
    // family or brand is missing, so it yields no row rather than empty names.
    if (!database.Prepare(query, QStringLiteral("SELECT tl_Serie.Serie%1, tl_Family.Family%1, tl_Brand.ShortName "
                                                "FROM tl_Serie, tl_Family, tl_Brand WHERE tl_Serie.ID = ? AND "
                                                "tl_Serie.FamilyID = tl_Family.ID AND tl_Family.BrandID = tl_Brand.ID")
                                     .arg(n))) {
        error = database.LastError();
        return std::nullopt;
    }
    query.addBindValue(serieId);
    if (!database.Run(query)) {
        error = database.LastError();
        return std::nullopt;
    }
    // next() is false both when there is no row and when reading fails; the result of ReadToEnd
    // decides which of the two is reported.
    if (!query.next()) {
        error = database.ReadToEnd(query) ? QStringLiteral("The serie %1 has no family or brand.").arg(serieId)
                                          : database.LastError();
        return std::nullopt;
    }
    // The query selects serie, family, brand, while SerieNames starts with the brand, hence the
    // falling indexes.
    return SerieNames{query.value(2).toString(), query.value(1).toString(), query.value(0).toString()};
}
