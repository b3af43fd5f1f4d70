// Finding a project file's tile in its tile database: the database is found
// open, opened, substituted or chosen by the user; the record is searched by
// ID, by names or by supply number and checked against the file's values.
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentCatalogue.h"
#include "doc/parts/DocumentTileDatabases.h"

#include "catalogue/CTileDatabase.h"
#include "catalogue/CatalogueFile.h"
#include "catalogue/CatalogueQueries.h"

#include "tile/CAreaTile.h"

#include "CatalogDatabase.h"
#include "CatalogTileRow.h"

#include "numbers/NumberText.h"
#include "strings/ResStrings.h"
#include "ui/UiServices.h"
#include "CatalogueStringIds.h"

#include <QSqlQuery>

#include <cmath>
#include <optional>
#include <utility>

namespace {

// Allowed difference in width and in height, each by itself: 300.05 passes for 300, 300.2 does
// not. Corner code and reversals have no tolerance.
constexpr float kSizeTolerance = 0.1f;

bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The record's size, corners and reversals are those of the file's tile.
bool GeometryMatches(const CatalogTileRow& row, const CTileAttributes& attributes, const EngineRoles& host)
{
    // The stored geometry is read into a throwaway tile so that its parsed fields can be compared.
    // Geometry that cannot be read counts as no match, and the fault text is dropped.
    CAreaTile scratch(host);
    QString fault;
    if (!catalogue::ReadTileGeometry(row.geometry, scratch, fault))
        return false;
    return std::fabs(scratch.width - attributes.width) <= kSizeTolerance
           && std::fabs(scratch.height - attributes.height) <= kSizeTolerance
           && scratch.cornerCode == attributes.cornerCode && scratch.lRev == attributes.lRev
           && scratch.rRev == attributes.rRev;
}

} // namespace

// Tries the cheapest source first: a database already open under the file's name, then a located
// one that is already open, and last one that is newly opened. Each null answer has set a reason
// bit in loadResult, which LoadProjectTile hands on to its caller.
CTileDatabase* CQuarnDoc::ResolveTileDatabase(const ProjectTileQuery& query, uint8_t& loadResult)
{
    if (CTileDatabase* open = TileDatabases().HeldOpenDatabase(query.dbName, query.dbVersion))
        return open;
    // A tile of no database (written so while its database was not open):
    // there is nothing to look for or ask about.
    if (query.dbName.isEmpty()) {
        loadResult |= tilebits::kDatabaseMissing;
        return nullptr;
    }
    const std::optional<DatabaseReference> located =
        TileDatabases().LocateProjectDatabase({QString(), query.dbName, query.dbVersion, query.dbTextures});
    if (!located) {
        loadResult |= tilebits::kDatabaseMissing;
        return nullptr;
    }
    // The located database may have another name or version than the project file asked for. It is
    // therefore looked up once more among the open ones, so that it is not added a second time.
    if (CTileDatabase* open = TileDatabases().HeldOpenDatabase(located->name, located->version))
        return open;
    const int32_t identifier = TileDatabases().AddDatabase(located->textures, located->path, located->name, located->version);
    // AddDatabase answers with either an identifier or one of these codes. A database that is
    // unusable itself is reported as missing, while one for which there was no object or no free
    // identifier is reported as not added. A new code needs a case here, or it would be taken for
    // an identifier.
    switch (identifier) {
    case catalogue::kVersionDiffers:
        Ui().messageBox(kStrVersionDiffers, platform::MessageIcon::Exclamation);
        loadResult |= tilebits::kDatabaseMissing;
        return nullptr;
    case catalogue::kNoRow:
    case catalogue::kDatabaseError:
        Ui().messageBox(kStrBadContent, platform::MessageIcon::Exclamation);
        loadResult |= tilebits::kDatabaseMissing;
        return nullptr;
    case kDatabaseNotCreated:
        Ui().messageBox(kStrOutOfMemory, platform::MessageIcon::Exclamation);
        loadResult |= tilebits::kDatabaseNotAdded;
        return nullptr;
    case kNoFreeDatabaseId:
        Ui().messageBox(kStrNoMoreDatabases, platform::MessageIcon::Exclamation);
        loadResult |= tilebits::kDatabaseNotAdded;
        return nullptr;
    default:
        break;
    }
    CTileDatabase* database = TileDatabases().HeldDatabase(identifier);
    // The order matters: the database is opened, then its language is selected, then the lookup
    // tables are loaded, and only then are the catalogue bars reloaded to show it.
    OpenTileDatabase(*database, Ui());
    database->SelectProgramLanguage();
    TileDatabases().LoadLookupTables(*database);
    Catalogue().ReloadCatalogueBars(0);
    // A database that is the only open one becomes the active one; otherwise the user's active
    // database is left alone.
    if (m_tileDatabases.openCount == 1)
        m_tileDatabases.activeDatabase = database;
    return database;
}

// Searches in three stages, each looser than the one before: by ID, by brand, family and series,
// and by supply number. No value means that the database failed and error holds the text;
// kTileNotFound means that the search ran properly and nothing fitted. Callers have to keep the
// two apart.
std::optional<int32_t> CQuarnDoc::SearchTileRecord(CatalogDatabase& file, int32_t language,
                                                   const ProjectTileQuery& query, QString& error)
{
    const CTileAttributes& attributes = query.attributes;
    // Prepares, binds and runs one search. The values are bound in order, so the condition needs
    // exactly one placeholder for each of them.
    const auto run = [&](QSqlQuery& statement, const QString& condition, const QVariantList& values) {
        statement.setForwardOnly(true);
        if (!file.Prepare(statement, CatalogTileJoinSql(language, TileLookupRows::Required, condition)))
            return false;
        for (const QVariant& value : values)
            statement.addBindValue(value);
        return file.Run(statement);
    };

    QSqlQuery byId(file.Connection());
    if (!run(byId, QStringLiteral("tl_Tile.ID = ?"), {platform::LeadingInt(query.id)})) {
        error = file.LastError();
        return std::nullopt;
    }
    // A read that fails after its rows is an error, never a shorter list.
    const auto failed = [&](const QSqlQuery& statement) {
        if (file.ReadToEnd(statement))
            return false;
        error = file.LastError();
        return true;
    };
    CatalogTileRowReader reader;
    // No row can mean an unknown ID or a failed read, and failed tells them apart. An unknown ID
    // goes on to the search by names.
    if (byId.next()) {
        const CatalogTileRow record = reader.Read(byId);
        const QString& recordSn = record.supplyNumber;
        // An ID alone proves little, so both points are needed: the supply number and the
        // geometry. A supply number missing on either side is no contradiction and earns its
        // point. With "A12" against "a12" and equal geometry the sum is 2 and the record is taken.
        const int32_t points = (recordSn.isEmpty() || query.sn.isEmpty() || SameText(recordSn, query.sn) ? 1 : 0)
                               + (GeometryMatches(record, attributes, *this) ? 1 : 0);
        if (points == 2)
            return record.id;
    } else if (failed(byId)) {
        return std::nullopt;
    }

    QStringList conditions;
    QVariantList values;
    // The family and series columns exist once per language and end in its number: language 2 is
    // searched in Family2 and Serie2.
    const QString n = QString::number(language);
    const std::pair<QString, QString> names[] = {{QStringLiteral("tl_Brand.ShortName"), attributes.brand},
                                                 {QStringLiteral("tl_Family.Family") + n, attributes.family},
                                                 {QStringLiteral("tl_Serie.Serie") + n, attributes.serie}};
    for (const auto& [column, value] : names) {
        // A name missing from the file is left out of the condition, since comparing with an empty
        // text would shut out the records that have one.
        if (value.isEmpty())
            continue;
        // Only the fixed column names are joined into the SQL text; the values from the project
        // file are bound, so quotes in a name do no harm.
        conditions << column + QStringLiteral(" = ? COLLATE CASEFOLD");
        values << value;
    }
    QSqlQuery byNames(file.Connection());
    if (!run(byNames, conditions.join(QStringLiteral(" AND ")), values)) {
        error = file.LastError();
        return std::nullopt;
    }
    bool namesFound = false;
    while (byNames.next()) {
        namesFound = true;
        const CatalogTileRow record = reader.Read(byNames);
        // Unlike in the search by ID, an empty supply number does not match a filled one here; two
        // empty ones do match.
        if (SameText(record.supplyNumber, query.sn) && GeometryMatches(record, attributes, *this))
            return record.id;
    }
    // This comes before namesFound is used, because a read that broke off would otherwise pass for
    // a finished search.
    if (failed(byNames))
        return std::nullopt;
    // The names are known but no record under them fits, so the search ends here and the user is
    // not asked about searching by supply number.
    if (namesFound)
        return kTileNotFound;

    // The question is put once and its answer kept in the catalogue part, so a project with many
    // unknown tiles does not ask again for each of them.
    if (!m_catalogue->m_supplyNumberQuestionAsked) {
        m_catalogue->m_supplyNumberQuestionAsked = true;
        m_catalogue->m_supplyNumberQuestionYes =
            Ui().messageBox(kStrSearchElsewhere, platform::LoadStr(kStrSearchElsewhere).arg(query.sn, query.dbName),
                            platform::MessageIcon::Question, platform::MessageButtons::YesNo)
            == platform::MessageAnswer::Yes;
    }
    if (!m_catalogue->m_supplyNumberQuestionYes)
        return kTileNotFound;
    QSqlQuery bySupplyNumber(file.Connection());
    // COALESCE turns a missing supply number into an empty text, because a comparison with NULL
    // would never be true.
    if (!run(bySupplyNumber, QStringLiteral("COALESCE(tl_Tile.SupplyNumber, '') = ? COLLATE CASEFOLD"), {query.sn})) {
        error = file.LastError();
        return std::nullopt;
    }
    // Series, family, brand and geometry give one point each. Starting from 0 with a strict
    // comparison, a record that shares only the supply number is not taken, and among equals the
    // first one stays: scores of 2, 2 and 3 choose the third record.
    int32_t bestScore = 0;
    int32_t best = kTileNotFound;
    while (bySupplyNumber.next()) {
        const CatalogTileRow record = reader.Read(bySupplyNumber);
        const int32_t score = (SameText(record.serieName, attributes.serie) ? 1 : 0)
                              + (SameText(record.familyName, attributes.family) ? 1 : 0)
                              + (SameText(record.brandShortName, attributes.brand)
                                         || SameText(record.brandFullName, attributes.brandFull)
                                     ? 1
                                     : 0)
                              + (GeometryMatches(record, attributes, *this) ? 1 : 0);
        if (score > bestScore) {
            bestScore = score;
            best = record.id;
        }
    }
    if (failed(bySupplyNumber))
        return std::nullopt;
    return best;
}

// A null answer has two meanings that the caller tells apart by error: with a text the database
// failed, without one the record is absent or cannot be made into a tile. So error has to be empty
// on entry.
std::unique_ptr<CAreaTile> CQuarnDoc::BuildCatalogueTile(CatalogDatabase& file, const CTileDatabase& database,
                                                         int32_t tileId, QString& error)
{
    QSqlQuery row(file.Connection());
    row.setForwardOnly(true);
    // The tile's texts are read in the language selected for the database, with 1 standing in for
    // an index out of range. The search before it used the project file's language instead.
    const int32_t language =
        database.languageIndex >= 1 && database.languageIndex <= CTileDatabase::kMaxLanguages ? database.languageIndex : 1;
    const QString sql = CatalogTileJoinSql(language, TileLookupRows::Required, QStringLiteral("tl_Tile.ID = ?"));
    if (!file.Prepare(row, sql)) {
        error = file.LastError();
        return nullptr;
    }
    row.addBindValue(tileId);
    if (!file.Run(row)) {
        error = file.LastError();
        return nullptr;
    }
    if (!row.next()) {
        if (!file.ReadToEnd(row))
            error = file.LastError();
        return nullptr;
    }
    const CatalogTileRow record = CatalogTileRowReader().Read(row);
    auto tile = std::make_unique<CAreaTile>(*this);
    QString fault;
    if (!catalogue::FillTileFromRow(record, *tile, fault))
        return nullptr;
    // The row does not say which database it came from, so the tile's link to it is set here.
    tile->databaseNumber = database.identifier;
    tile->databaseName = database.fileName;
    if (catalogue::ReadTileLighting(file, *tile, record.structureId, record.glossId) == catalogue::kDatabaseError) {
        error = file.LastError();
        return nullptr;
    }
    tile->loadResult = 0;
    return tile;
}

std::unique_ptr<CAreaTile> CQuarnDoc::LoadProjectTile(const ProjectTileQuery& query, uint8_t& loadResult)
{
    // The byte comes in with the element's presence bits and goes out with
    // the reasons alone: the two sets share their values.
    const uint8_t presence = std::exchange(loadResult, uint8_t(0));
    CTileDatabase* database = ResolveTileDatabase(query, loadResult);
    if (!database)
        return nullptr;

    CatalogDatabase file;
    QString error;
    if (!OpenCatalogueFile(file, database->path, error)) {
        ShowDatabaseError(Ui(), error);
        loadResult |= tilebits::kDatabaseError;
        return nullptr;
    }
    // The names in the project file were written in its own database language, so they are
    // searched in that one. A language the database does not offer falls back to 1.
    int32_t language = database->FindLanguage(query.attributes.dbLanguage);
    if (language < 1 || language > CTileDatabase::kMaxLanguages)
        language = 1;
    const std::optional<int32_t> found = SearchTileRecord(file, language, query, error);
    if (!found) {
        ShowDatabaseError(Ui(), error);
        loadResult |= tilebits::kDatabaseError;
        return nullptr;
    }
    if (*found == kTileNotFound) {
        loadResult |= tilebits::kNotInDatabase;
        return nullptr;
    }
    std::unique_ptr<CAreaTile> tile = BuildCatalogueTile(file, *database, *found, error);
    if (!tile) {
        // An error text marks a failed read, which is shown to the user; without one the record
        // just gave no tile and only the bit is set.
        if (!error.isEmpty()) {
            ShowDatabaseError(Ui(), error);
            loadResult |= tilebits::kDatabaseError;
        } else {
            loadResult |= tilebits::kNotInDatabase;
        }
        return nullptr;
    }

    // Supply numbers are compared only when the element carried one and neither side is empty; a
    // missing number is not a difference.
    if ((presence & tilebits::kHasSupplyNumber) && !query.sn.isEmpty() && !tile->supplyNumber.isEmpty()
        && query.sn != tile->supplyNumber) {
        loadResult |= tilebits::kSupplyNumberDiffers;
        return nullptr;
    }
    // A value counts only if its presence bit says that the element contained it. An element with
    // a width but no height is therefore checked for its width alone, whatever height the
    // catalogue tile has.
    const bool differs = ((presence & tilebits::kHasWidth) && tile->width != query.width)
                         || ((presence & tilebits::kHasHeight) && tile->height != query.height)
                         || ((presence & tilebits::kHasCornerCode) && tile->cornerCode != query.cornerCode)
                         || ((presence & tilebits::kHasCornerXY) && tile->cornerXY != query.cornerXY)
                         || ((presence & tilebits::kHasLeftReversal) && tile->lRev != query.lRev)
                         || ((presence & tilebits::kHasRightReversal) && tile->rRev != query.rRev);
    if (differs) {
        loadResult |= tilebits::kShapeDiffers;
        return nullptr;
    }
    return tile;
}
