/*
 * Carries a tile between the form's values and its tl_Tile row, and deletes tiles together with
 * their texture files. TileRowOf maps the values to columns for both AddTile and OverwriteTile,
 * and ReadTile maps them back; CheckTileForm is a separate call, so the caller has to make it
 * before storing. The picture's folder and file name lie inside the serialized geometry record,
 * which is why deletion parses records to find the file and to see whether another tile uses it.
 */
#include "TileRecord.h"

#include "CatalogDatabase.h"
#include "CatalogValue.h"
#include "TileGeometryRecord.h"
#include "files/Containment.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QVariant>

namespace {

// Languages count from 0 in the arrays and from 1 in the column names: "Title" with language 0
// gives "Title1", with language 4 "Title5".
QString LanguageColumn(const char* stem, int language)
{
    return QString::fromLatin1(stem) + QString::number(language + 1);
}

// ReadTile finds a value by the position of its column name in this list. A column looked up there
// must therefore be named here too: indexOf would otherwise give -1, an index outside the row.
const QStringList kReadColumns = [] {
    QStringList columns;
    for (const char* stem : {"Title", "Description", "Price", "Currency"}) {
        for (int language = 0; language < TileFormValues::kLanguages; ++language)
            columns << LanguageColumn(stem, language);
    }
    columns << QStringLiteral("SerieID") << QStringLiteral("TypeID") << QStringLiteral("MaterialID")
            << QStringLiteral("StructureID") << QStringLiteral("GlossID") << QStringLiteral("SupplyNumber")
            << QStringLiteral("DeliveryTime") << QStringLiteral("Geometry");
    return columns;
}();

// A part of a stored texture path that must not lead anywhere but below
// the texture root.
bool IsUnsafePart(const QString& part)
{
    // The pattern asks for no separator after the colon, so "C:tile.jpg" is caught as well as
    // "C:\tile.jpg".
    static const QRegularExpression driveLetter(QStringLiteral("^[A-Za-z]:"));
    if (part.startsWith(u'/') || part.startsWith(u'\\') || driveLetter.match(part).hasMatch())
        return true;
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    // Only a whole folder name of ".." counts: "a/../b" is refused, while "a..b.jpg" passes.
    for (const QString& folder : part.split(separators)) {
        if (folder == QStringLiteral(".."))
            return true;
    }
    return false;
}

// True when a tile other than `id` uses the picture of `geometry`.
bool PictureSharedByAnother(CatalogDatabase& database, int32_t id, const TileGeometry& geometry, bool& shared)
{
    QSqlQuery query(database.Connection());
    query.prepare(QStringLiteral("SELECT Geometry FROM tl_Tile WHERE ID <> :id"));
    query.bindValue(QStringLiteral(":id"), id);
    if (!database.Run(query))
        return false;
    // SQL cannot compare the pictures, as their names are inside the records, so the other tiles
    // are parsed one by one until the first match. A record that does not parse takes no part in
    // the comparison.
    const QString key = TexturePictureKey(geometry);
    shared = false;
    while (!shared && query.next()) {
        TileGeometry other;
        if (ParseTileGeometry(BytesValue(query.value(0)), other) == TileGeometryStatus::Ok)
            shared = TexturePictureKey(other) == key;
    }
    // A read that broke off must not pass for "no other tile": the picture
    // would be deleted.
    return shared || database.ReadToEnd(query);
}

// `found` tells a missing row from an error. Without a row the result is that of ReadToEnd, so a
// read that broke off does not pass for a tile already gone.
bool ReadGeometryOf(CatalogDatabase& database, int32_t id, bool& found, TileGeometry& geometry)
{
    QSqlQuery query(database.Connection());
    query.prepare(QStringLiteral("SELECT Geometry FROM tl_Tile WHERE ID = :id"));
    query.bindValue(QStringLiteral(":id"), id);
    if (!database.Run(query))
        return false;
    found = query.next();
    geometry = TileGeometry();
    if (found)
        ParseTileGeometry(BytesValue(query.value(0)), geometry);
    return found || database.ReadToEnd(query);
}

} // namespace

TileFormFault CheckTileForm(const TileFormValues& values)
{
    // Of the five languages only the first needs a title. Width and height count as missing when
    // they are exactly 0, the combos when they hold noValue.
    const bool complete = !values.titles[0].isEmpty() && !values.geometry.fileName.isEmpty()
                          && values.geometry.width != 0.0f && values.geometry.height != 0.0f
                          && values.serieId != noValue && values.typeId != noValue && values.materialId != noValue
                          && values.structureId != noValue && values.glossId != noValue;
    if (!complete)
        return TileFormFault::MissingRequired;
    for (int language = 0; language < TileFormValues::kLanguages; ++language) {
        // A price of 0 means no price and needs no currency; 12.5 with an empty currency is a
        // fault in whichever language it stands.
        if (values.prices[language] != 0.0f && values.currencies[language].isEmpty())
            return TileFormFault::MissingCurrency;
    }
    return TileFormFault::None;
}

CatalogRecord TileRowOf(const TileFormValues& values)
{
    CatalogRecord record;
    for (int language = 0; language < TileFormValues::kLanguages; ++language)
        record.push_back({LanguageColumn("Title", language), values.titles[language]});
    record.push_back({QStringLiteral("SerieID"), values.serieId});
    record.push_back({QStringLiteral("TypeID"), values.typeId});
    record.push_back({QStringLiteral("MaterialID"), values.materialId});
    record.push_back({QStringLiteral("StructureID"), values.structureId});
    record.push_back({QStringLiteral("GlossID"), values.glossId});
    // BuildTileOutline changes the geometry it is given, so it works on a copy and the form's
    // values stay as they are. It has to run before the record is serialized, or the stored
    // outline would not follow the size and corners entered.
    TileGeometry geometry = values.geometry;
    BuildTileOutline(geometry);
    record.push_back({QStringLiteral("Geometry"), SerializeTileGeometry(geometry)});
    record.push_back({QStringLiteral("SupplyNumber"), values.supplyNumber});
    for (int language = 0; language < TileFormValues::kLanguages; ++language) {
        record.push_back({LanguageColumn("Description", language), values.descriptions[language]});
        record.push_back({LanguageColumn("Price", language), values.prices[language]});
        record.push_back({LanguageColumn("Currency", language), values.currencies[language]});
    }
    record.push_back({QStringLiteral("DeliveryTime"), values.deliveryTime});
    return record;
}

std::optional<int32_t> AddTile(CatalogDatabase& database, const TileFormValues& values)
{
    return database.InsertRow(QStringLiteral("tl_Tile"), TileRowOf(values));
}

TileRowResult OverwriteTile(CatalogDatabase& database, int32_t id, const TileFormValues& values)
{
    return OverwriteCatalogRow(database, QStringLiteral("tl_Tile"), TileRowOf(values), id);
}

TileRowResult ReadTile(CatalogDatabase& database, int32_t id, TileFormValues& values)
{
    std::vector<QVariant> row;
    const TileRowResult read = ReadCatalogRow(database, QStringLiteral("tl_Tile"), kReadColumns, id, row);
    // Unless the row was read, the caller's values stay untouched.
    if (read != TileRowResult::Done)
        return read;
    const auto value = [&](const QString& column) { return row[static_cast<size_t>(kReadColumns.indexOf(column))]; };
    // Starts from fresh values, so that nothing of a tile read earlier into the same object
    // remains.
    values = TileFormValues();
    for (int language = 0; language < TileFormValues::kLanguages; ++language) {
        values.titles[language] = TextValue(value(LanguageColumn("Title", language)));
        values.descriptions[language] = TextValue(value(LanguageColumn("Description", language)));
        values.prices[language] = SingleValue(value(LanguageColumn("Price", language)));
        values.currencies[language] = TextValue(value(LanguageColumn("Currency", language)));
    }
    values.serieId = LongValue(value(QStringLiteral("SerieID")));
    values.typeId = LongValue(value(QStringLiteral("TypeID")));
    values.materialId = LongValue(value(QStringLiteral("MaterialID")));
    values.structureId = LongValue(value(QStringLiteral("StructureID")));
    values.glossId = LongValue(value(QStringLiteral("GlossID")));
    values.supplyNumber = TextValue(value(QStringLiteral("SupplyNumber")));
    values.deliveryTime = LongValue(value(QStringLiteral("DeliveryTime")));
    ParseTileGeometry(BytesValue(value(QStringLiteral("Geometry"))), values.geometry);
    return TileRowResult::Done;
}

// The folder part and the name are joined without a separator, so the folder part has to end in
// its own. "Oak\Plain\" with "Tile.JPG" gives "oak/plain/tile.jpg", the same key as "oak/plain/"
// with "tile.jpg". The key serves for comparing only; TexturePathOf builds the path from the
// spelling as stored.
QString TexturePictureKey(const TileGeometry& geometry)
{
    QString key = geometry.folderPart + geometry.fileName;
    key.replace(u'\\', u'/');
    return key.toLower();
}

QString TextureNameOfTitle(const QString& title)
{
    QString name = title;
    // Pairs of dots are replaced from the left and a single dot stays: "a...b" becomes "a_.b".
    name.replace(QStringLiteral(".."), QStringLiteral("_"));
    for (const QChar unsafe : {u'/', u'\\', u':', u'*', u'?', u'"', u'<', u'>', u'|'})
        name.replace(unsafe, u'_');
    return name + QStringLiteral(".jpg");
}

std::optional<QString> TexturePathOf(const QString& textureRoot, const TileGeometry& geometry)
{
    // The two parts are checked apart because joining can hide a fault: a name "/x.jpg" no longer
    // begins with a separator once a folder part stands before it. An empty name is refused since
    // the path would then mean the folder itself.
    if (textureRoot.isEmpty() || IsUnsafePart(geometry.folderPart) || IsUnsafePart(geometry.fileName)
        || geometry.fileName.isEmpty())
        return std::nullopt;
    return platform::PathUnderRoot(textureRoot, geometry.folderPart + geometry.fileName);
}

TileDeletionResult DeleteTiles(CatalogDatabase& database, const QString& textureRoot,
                               const std::vector<int32_t>& ids, bool deleteTextures,
                               const std::function<bool()>& deleteTileAnyway)
{
    TileDeletionResult result;
    // Empty until the question has been asked; afterwards it holds the answer for all later
    // failures of this call.
    std::optional<bool> deleteAfterFailure;
    // Takes the database's last error, so it has to be called straight after the call that failed.
    // The counts gathered so far go back with it.
    const auto fail = [&] {
        result.ok = false;
        result.error = database.LastError();
        return result;
    };
    for (const int32_t id : ids) {
        bool found = false;
        TileGeometry geometry;
        if (!ReadGeometryOf(database, id, found, geometry))
            return fail();
        if (!found)
            continue;
        bool keepRow = false;
        if (deleteTextures) {
            bool shared = false;
            // Tiles further on in `ids` still have their rows and count as other users. If tiles 7
            // and 9 share a picture and both are to go, 7 leaves the file alone and 9, by then its
            // last user, removes it.
            if (!PictureSharedByAnother(database, id, geometry, shared))
                return fail();
            const std::optional<QString> picture = TexturePathOf(textureRoot, geometry);
            // A shared picture is left in place without counting as a failure. A path that was
            // refused and a file that cannot be removed count alike.
            if (!shared && !(picture && QFile::remove(*picture))) {
                ++result.textureFailures;
                if (!deleteAfterFailure)
                    deleteAfterFailure = deleteTileAnyway();
                keepRow = !*deleteAfterFailure;
            }
        }
        if (keepRow)
            continue;
        // The row goes after its file, because the answer to a failed removal decides whether the
        // row may go at all.
        if (!database.DeleteRows(QStringLiteral("tl_Tile"), QStringLiteral("ID"), id))
            return fail();
        ++result.deletedRows;
    }
    return result;
}
