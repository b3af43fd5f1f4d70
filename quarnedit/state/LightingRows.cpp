/*
 * Stores and reads the light settings that tie a structure to a gloss, as rows of tl_Lighting
 * reached through CatalogDatabase. A colour is one 0x00BBGGRR number in StructureLighting but
 * three columns in the table: Colour packs them on reading and AddColour splits them on writing,
 * so the two must keep the same byte order. A database error comes back as false, while a plain
 * "no row" comes back through a reference parameter. WriteStructureLighting updates rows that
 * exist already, so AddStructureLighting or SeedLighting has to come first.
 */
#include "LightingRows.h"

#include "CatalogDatabase.h"
#include "CatalogValue.h"

#include <QSqlQuery>
#include <QVariant>

bool AddStructureLighting(CatalogDatabase& database, int32_t structureId, int32_t glossId)
{
    return database
        .InsertRow(QStringLiteral("tl_Lighting"),
                   {{QStringLiteral("StructureID"), structureId}, {QStringLiteral("GlossID"), glossId}})
        .has_value();
}

bool DeleteStructureLighting(CatalogDatabase& database, int32_t structureId)
{
    return database.DeleteRows(QStringLiteral("tl_Lighting"), QStringLiteral("StructureID"), structureId);
}

bool IsGlossInUse(CatalogDatabase& database, int32_t glossId, bool& inUse)
{
    QSqlQuery query(database.Connection());
    // One matching row answers the question, hence LIMIT 1. `inUse` is set only once the query has
    // run; on an error it keeps the caller's value.
    query.prepare(QStringLiteral("SELECT StructureID FROM tl_Lighting WHERE GlossID = :gloss LIMIT 1"));
    query.bindValue(QStringLiteral(":gloss"), glossId);
    if (!database.Run(query))
        return false;
    inUse = query.next();
    return true;
}

namespace {

uint32_t Colour(const QSqlQuery& row, const char* red, const char* green, const char* blue)
{
    const auto component = [&](const char* column) {
        // The mask keeps a column value outside 0 to 255 from spilling into the neighbouring
        // colour bytes: 256 becomes 0.
        return static_cast<uint32_t>(LongValue(row.value(QString::fromLatin1(column)))) & 0xFFu;
    };
    // Red 255, green 128 and blue 0 give 0x000080FF.
    return component(red) | component(green) << 8 | component(blue) << 16;
}

void AddColour(CatalogRecord& record, uint32_t colour, const char* red, const char* green, const char* blue)
{
    // The reverse of Colour: 0x00C08040 is split into red 64, green 128 and blue 192.
    record.push_back({QString::fromLatin1(red), static_cast<int>(colour & 0xFFu)});
    record.push_back({QString::fromLatin1(green), static_cast<int>(colour >> 8 & 0xFFu)});
    record.push_back({QString::fromLatin1(blue), static_cast<int>(colour >> 16 & 0xFFu)});
}

} // namespace

bool ReadStructureLighting(CatalogDatabase& database, int32_t structureId, bool& found, StructureLighting& lighting)
{
    QSqlQuery query(database.Connection());
    // Should a structure have several rows, the one with the lowest rowid is taken, so repeated
    // reads agree on the row.
    query.prepare(QStringLiteral(
        "SELECT GlossID, Ambient, Diffuse, Mirror, Lustre, ColorTilesRed, ColorTilesGreen, ColorTilesBlue,"
        " ColorMirrorRed, ColorMirrorGreen, ColorMirrorBlue FROM tl_Lighting WHERE StructureID = :structure"
        " ORDER BY rowid LIMIT 1"));
    query.bindValue(QStringLiteral(":structure"), structureId);
    if (!database.Run(query))
        return false;
    found = query.next();
    // A structure without a row is no error: the call succeeds and `lighting` stays as the caller
    // passed it.
    if (!found)
        return true;
    lighting.glossId = LongValue(query.value(QStringLiteral("GlossID")));
    lighting.ambient = SingleValue(query.value(QStringLiteral("Ambient")));
    lighting.diffuse = SingleValue(query.value(QStringLiteral("Diffuse")));
    lighting.mirror = SingleValue(query.value(QStringLiteral("Mirror")));
    lighting.lustre = SingleValue(query.value(QStringLiteral("Lustre")));
    lighting.lightColour = Colour(query, "ColorTilesRed", "ColorTilesGreen", "ColorTilesBlue");
    lighting.mirrorColour = Colour(query, "ColorMirrorRed", "ColorMirrorGreen", "ColorMirrorBlue");
    return true;
}

bool WriteStructureLighting(CatalogDatabase& database, int32_t structureId, const StructureLighting& lighting)
{
    CatalogRecord record{{QStringLiteral("GlossID"), lighting.glossId},
                         {QStringLiteral("Ambient"), lighting.ambient},
                         {QStringLiteral("Diffuse"), lighting.diffuse},
                         {QStringLiteral("Mirror"), lighting.mirror},
                         {QStringLiteral("Lustre"), lighting.lustre}};
    AddColour(record, lighting.lightColour, "ColorTilesRed", "ColorTilesGreen", "ColorTilesBlue");
    AddColour(record, lighting.mirrorColour, "ColorMirrorRed", "ColorMirrorGreen", "ColorMirrorBlue");
    // The rows are matched by StructureID alone, so duplicate rows of a structure all take the
    // same values.
    return database.UpdateRows(QStringLiteral("tl_Lighting"), record, QStringLiteral("StructureID"), structureId);
}

bool SeedLighting(CatalogDatabase& database, const IdNameList& structures, int32_t glossId)
{
    QSqlQuery query(database.Connection());
    query.prepare(QStringLiteral("SELECT COUNT(*) FROM tl_Lighting"));
    // COUNT(*) yields a row even for an empty table, so a missing row here means an error and not
    // a catalogue to be seeded.
    if (!database.Run(query) || !query.next()) {
        database.ReadToEnd(query);
        return false;
    }
    if (query.value(0).toInt() > 0)
        return true;
    for (const IdNameEntry& structure : structures) {
        if (!AddStructureLighting(database, structure.id, glossId))
            return false;
    }
    return true;
}
