/*
 * Fills the emptied tile database from an older catalogue, in steps that build on one another. The
 * database gives every copied row a new id, so the lookup, manufacturer and series steps record
 * pairs of older and new ids, and later steps translate their references through these lists. A
 * step returns 0 to go on or -1 to end the import, while problems of a single tile are logged and
 * counted and the walk continues. The tile step joins the older row, the shape block from the
 * Vornik library and the picture file into one new row and one JPEG.
 */
#include "FliesenImport.h"

#include "CEditorState.h"
#include "CatalogDatabase.h"
#include "CatalogEmptying.h"
#include "CatalogPaths.h"
#include "CatalogTransaction.h"
#include "IVornikLibrary.h"
#include "PictureFile.h"
#include "PictureReadReason.h"
#include "TileGeometry.h"
#include "VornikGeometry.h"
#include "files/Containment.h"
#include "files/FileLookup.h"
#include "files/Paths.h"
#include "strings/ResStrings.h"
#include "ui/Clock.h"
#include "ui/UiServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSqlQuery>

using platform::LoadStr;

namespace {

// Ids of string resources; they must agree with the string table that LoadStr reads, including the
// placeholders which some of the texts take.
constexpr uint32_t kNotOlderCatalogue = 644;
constexpr uint32_t kFolderNotCreated = 645;
constexpr uint32_t kStepDatabase = 712;
constexpr uint32_t kStepLanguages = 713;
constexpr uint32_t kStepTypes = 714;
constexpr uint32_t kStepMaterials = 715;
constexpr uint32_t kStepGlosses = 716;
constexpr uint32_t kStepStructures = 717;
constexpr uint32_t kStepLighting = 718;
constexpr uint32_t kStepManufacturers = 720;
constexpr uint32_t kStepSeries = 721;
constexpr uint32_t kStepTiles = 722;
constexpr uint32_t kDatabaseError = 800;
constexpr uint32_t kTileSkipped = 820;
constexpr uint32_t kSerieInconsistent = 823;
constexpr uint32_t kNoGloss = 828;
constexpr uint32_t kNoSourcePicture = 829;
constexpr uint32_t kPictureNotSaved = 830;
constexpr uint32_t kStructureTaken = 831;
constexpr uint32_t kMaterialTaken = 832;
constexpr uint32_t kGlossTaken = 833;
constexpr uint32_t kTypeTaken = 834;
constexpr uint32_t kOutlineReplaced = 860;
constexpr uint32_t kPictureOutsideRoot = 861;
constexpr uint32_t kUnreadableSourcePicture = 897;
// The language names are consecutive strings from this id on: codes 1 to 5 take strings 508 to
// 512.
constexpr uint32_t kFirstLanguageCode = 508;
constexpr int32_t kLanguageCount = 5;
// Database error texts are cut to what the log line has always held.
constexpr qsizetype kErrorTextLength = 255;

QString Backslashed(const QString& path)
{
    QString text = path;
    return text.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

// `path`, or the first "<title>_<n>.jpg" beside it that does not exist yet.
QString FreeJpegPath(const QString& path)
{
    if (!QFileInfo::exists(path))
        return path;
    const QFileInfo info(path);
    for (int number = 1;; ++number) {
        // Only the last suffix is split off, so a taken "wall.v2.jpg" becomes "wall.v2_1.jpg",
        // then "wall.v2_2.jpg" when that exists too.
        const QString candidate = info.dir().filePath(
            QStringLiteral("%1_%2.%3").arg(info.completeBaseName()).arg(number).arg(info.suffix()));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

} // namespace

CFliesenImport::CFliesenImport(CEditorState& state, platform::UiServices& ui, const platform::Clock& clock,
                               IVornikLibrary& vornik, FliesenImportHost& host)
    : m_state(state), m_log(state.importLog), m_ui(ui), m_clock(clock), m_vornik(vornik), m_host(host)
{
}

int32_t CFliesenImport::ImportFliesen(const FliesenImportPaths& paths)
{
    m_paths = paths;
    m_state.olderCatalogPath = paths.olderCatalogue;
    // The older catalogue is opened and checked before the target is emptied, so a wrong source
    // file leaves the open database as it was.
    if (!m_state.database || !m_state.database->IsOpen() || !CheckOlderCatalogue())
        return -1;
    if (EmptyCatalogue(*m_state.database) != 0) {
        // The log is not open yet at this point, so the message box is the one place where this
        // failure shows.
        m_ui.messageText(m_state.database->LastError(), platform::MessageIcon::Stop);
        m_older.Close();
        return -1;
    }
    ImportLog::Header header;
    header.kind = ImportLog::Kind::OlderCatalogue;
    header.source = paths.olderCatalogue;
    header.sourceTextureRoot = paths.sourceTextureRoot;
    header.target = m_state.databasePath;
    header.targetTextureRoot = paths.targetTextureRoot;
    header.texturesInTree = paths.texturesInTree;
    // The result is not needed: without an open log, WriteLine does nothing and the import runs
    // all the same.
    m_log.Open(m_state.DataFolder(), header);
    m_errorCount = 0;
    // The object can run more than one import. Pairs left from an earlier run would point to rows
    // that have just been emptied out of the database.
    for (IdPairs* map : {&m_types, &m_materials, &m_glosses, &m_structures, &m_manufacturers, &m_series})
        map->clear();
    const int32_t result = RunSteps();
    // Reached after success and failure alike, so the source is released and the log gets its
    // closing line either way. Tile problems do not make the result -1; they show in the log's
    // line count.
    m_older.Close();
    m_log.Close(result == 0);
    return result;
}

bool CFliesenImport::CheckOlderCatalogue()
{
    switch (m_older.Open(m_paths.olderCatalogue)) {
    case SqliteOlderCatalogue::OpenResult::Opened: return true;
    case SqliteOlderCatalogue::OpenResult::AccessFile:
        m_ui.messageText(m_older.LastError(), platform::MessageIcon::Stop);
        return false;
    case SqliteOlderCatalogue::OpenResult::NotOlderCatalogue:
        m_ui.messageBox(kNotOlderCatalogue, platform::MessageIcon::Stop);
        return false;
    }
    return false;
}

// Runs the steps in the order their data needs. The first step that fails ends the run, and the
// rows written by the steps before it stay.
int32_t CFliesenImport::RunSteps()
{
    struct Step {
        uint32_t caption;
        int32_t (CFliesenImport::*run)();
    };
    m_host.ShowStep(LoadStr(kStepDatabase));
    if (FillDatabaseInfo() != 0)
        return -1;
    m_host.ShowStep(LoadStr(kStepLanguages));
    if (FillLanguages() != 0)
        return -1;
    // Matched by index with kOlderLookupTables, which must therefore keep the order types,
    // materials, glosses, structures. Another order would put the pairs into the wrong list, and
    // tiles would get ids from the wrong table.
    const std::pair<uint32_t, IdPairs*> lookups[] = {
        {kStepTypes, &m_types}, {kStepMaterials, &m_materials}, {kStepGlosses, &m_glosses},
        {kStepStructures, &m_structures}};
    for (size_t i = 0; i < std::size(lookups); ++i) {
        const OlderLookupTable& lookup = kOlderLookupTables[i];
        m_host.ShowStep(LoadStr(lookups[i].first));
        if (CopyLookupTable(lookup.source, QString::fromLatin1(lookup.nameColumn), QString::fromLatin1(lookup.table),
                            QString::fromLatin1(lookup.column), *lookups[i].second)
            != 0)
            return -1;
    }
    // Lighting needs the gloss and structure pairs from above, series need the manufacturer pairs,
    // and tiles need the series pairs and all four lookup lists.
    const Step steps[] = {
        {kStepLighting, &CFliesenImport::CreateLighting},
        {kStepManufacturers, &CFliesenImport::ImportManufacturers},
        {kStepSeries, &CFliesenImport::ImportSeries},
        {kStepTiles, &CFliesenImport::ImportTiles},
    };
    for (const Step& step : steps) {
        m_host.ShowStep(LoadStr(step.caption));
        if ((this->*step.run)() != 0)
            return -1;
    }
    return 0;
}

// Reports a failure of either database. The log gets the first 255 characters, the message box the
// whole text. It returns -1 so that a step can pass the result straight on, and it leaves the tile
// problem count alone.
int32_t CFliesenImport::DatabaseError(const QString& error)
{
    m_log.WriteLine(LoadStr(kDatabaseError) + error.left(kErrorTextLength));
    m_ui.messageText(error, platform::MessageIcon::Exclamation);
    return -1;
}

// Logs and counts one problem without a message box, so that a long import is not halted by each
// faulty tile. One tile can be counted several times, for example for a replaced material and
// again for a missing picture.
void CFliesenImport::TileProblem(uint32_t line, const QString& tileId)
{
    m_log.WriteLine(LoadStr(line).arg(tileId));
    ++m_errorCount;
}

int32_t CFliesenImport::FillDatabaseInfo()
{
    CatalogDatabase& database = *m_state.database;
    QSqlQuery count(database.Connection());
    count.prepare(QStringLiteral("SELECT COUNT(*) FROM tl_Database"));
    if (!database.Run(count) || !count.next()) {
        database.ReadToEnd(count);
        return DatabaseError(database.LastError());
    }
    // An information row that is already there is kept; a second one is not added.
    if (count.value(0).toInt() > 0)
        return 0;
    if (!database.InsertRow(QStringLiteral("tl_Database"), NewCatalogueInfoRow(m_state.identification, m_clock.now())))
        return DatabaseError(database.LastError());
    return 0;
}

int32_t CFliesenImport::FillLanguages()
{
    m_host.SetStepRange(kLanguageCount);
    for (int32_t code = 1; code <= kLanguageCount; ++code) {
        if (!m_state.database->InsertRow(
                QStringLiteral("tl_Language"),
                {{QStringLiteral("Code"), code},
                 {QStringLiteral("Language"), LoadStr(kFirstLanguageCode + static_cast<uint32_t>(code - 1))}}))
            return DatabaseError(m_state.database->LastError());
        m_host.StepIt();
    }
    return 0;
}

// Copies a single name column. The older id is not carried over: the row gets the id that
// InsertRow returns, and the pair of both is what ImportTile later uses to translate the tile's
// reference.
int32_t CFliesenImport::CopyLookupTable(OlderTable source, const QString& sourceColumn, const QString& table,
                                        const QString& column, IdPairs& map)
{
    return ForEachRow(source, [&](const OlderRow& row) {
        const std::optional<int32_t> id = m_state.database->InsertRow(table, {{column, row.Text(sourceColumn)}});
        if (!id)
            return DatabaseError(m_state.database->LastError());
        AddOlderIdPair(map, row, *id);
        return 0;
    });
}

// The table is read whole before the first row is worked on, so a read failure is reported before
// any row is written. `work` reports its own errors; its -1 is passed on here without another
// message.
int32_t CFliesenImport::ForEachRow(OlderTable table, const std::function<int32_t(const OlderRow&)>& work)
{
    const std::optional<std::vector<OlderRow>> rows = m_older.ReadTable(table);
    if (!rows)
        return DatabaseError(m_older.LastError());
    m_host.SetStepRange(static_cast<int32_t>(rows->size()));
    for (const OlderRow& row : *rows) {
        if (work(row) != 0)
            return -1;
        m_host.StepIt();
    }
    return 0;
}

int32_t CFliesenImport::CreateLighting()
{
    // The older lighting table is only checked to be there.
    if (!m_older.ReadTable(OlderTable::TexturParameter))
        return DatabaseError(m_older.LastError());
    // Tested first because front() below needs an entry. The import ends here with a log line and
    // no message box.
    if (m_glosses.empty()) {
        m_log.WriteLine(LoadStr(kNoGloss));
        return -1;
    }
    m_host.SetStepRange(static_cast<int32_t>(m_structures.size()));
    // Each structure is paired with the first gloss: three structures give three lighting rows
    // with the same GlossID.
    for (const auto& [olderId, structureId] : m_structures) {
        if (!m_state.database->InsertRow(QStringLiteral("tl_Lighting"),
                                         {{QStringLiteral("StructureID"), structureId},
                                          {QStringLiteral("GlossID"), m_glosses.front().second}}))
            return DatabaseError(m_state.database->LastError());
        m_host.StepIt();
    }
    return 0;
}

int32_t CFliesenImport::ImportManufacturers()
{
    CatalogDatabase& database = *m_state.database;
    return ForEachRow(OlderTable::Hersteller, [&](const OlderRow& row) {
        const QString name = row.Text(QStringLiteral("Hersteller"));
        // The brand is chosen before anything of this manufacturer is
        // written: a cancel leaves the earlier manufacturers whole and
        // nothing of this one.
        const std::optional<FamilyBrand> brand = m_host.ChooseBrand(name);
        // A cancel ends the whole import, not just this manufacturer, and writes no log line of
        // its own.
        if (!brand)
            return -1;
        std::optional<int32_t> familyId;
        QString error;
        // A new brand and its family share one transaction, so a family that cannot be inserted
        // leaves no brand without families behind.
        const bool stored = RunInTransaction(database, error, [&] {
            int32_t brandId = brand->id;
            // -1 marks a brand that has no row yet. It is inserted first, since the family row
            // needs its id.
            if (brandId == -1) {
                const std::optional<int32_t> newBrand =
                    database.InsertRow(QStringLiteral("tl_Brand"), BrandRowOfManufacturer(row, brand->shortName));
                if (!newBrand)
                    return false;
                brandId = *newBrand;
            }
            familyId = database.InsertRow(QStringLiteral("tl_Family"),
                                          {{QStringLiteral("Family1"), name}, {QStringLiteral("BrandID"), brandId}});
            return familyId.has_value();
        });
        if (!stored)
            return DatabaseError(error);
        // Recorded after the transaction succeeded, so the list never holds an id that was rolled
        // back. familyId has a value here because the work returns false without one.
        AddOlderIdPair(m_manufacturers, row, *familyId);
        return 0;
    });
}

int32_t CFliesenImport::ImportSeries()
{
    return ForEachRow(OlderTable::Serie, [&](const OlderRow& row) {
        const std::optional<int32_t> familyId = LookUpOlderId(m_manufacturers, row.Long(QStringLiteral("HerstellerID")));
        // A series without a known manufacturer ends the import, whereas a tile without a known
        // series is merely skipped in ImportTile.
        if (!familyId) {
            m_log.WriteLine(LoadStr(kSerieInconsistent));
            return -1;
        }
        const std::optional<int32_t> id = m_state.database->InsertRow(
            QStringLiteral("tl_Serie"),
            {{QStringLiteral("Serie1"), row.Text(QStringLiteral("Serie"))}, {QStringLiteral("FamilyID"), *familyId}});
        if (!id)
            return DatabaseError(m_state.database->LastError());
        AddOlderIdPair(m_series, row, *id);
        return 0;
    });
}

// Translates an older id and falls back to the first entry, so that a bad reference does not cost
// the tile. If older material 7 is not in the list, the tile gets the first material's new id and
// `line` is logged. Nothing comes back when the list is empty, which makes ImportTile skip the
// tile.
std::optional<int32_t> CFliesenImport::LookUpOrFirst(const IdPairs& map, std::optional<int32_t> olderId,
                                                     uint32_t line, const QString& tileId)
{
    if (const std::optional<int32_t> found = LookUpOlderId(map, olderId))
        return found;
    if (map.empty())
        return std::nullopt;
    TileProblem(line, tileId);
    return map.front().second;
}

int32_t CFliesenImport::ImportTiles()
{
    const std::optional<std::vector<OlderRow>> rows = m_older.ReadTable(OlderTable::Fliesen);
    if (!rows)
        return DatabaseError(m_older.LastError());
    // A catalogue without tiles counts as success, and the library is not started for it.
    if (rows->empty())
        return 0;
    m_host.SetStepRange(static_cast<int32_t>(rows->size()));
    // From here on each way out must call Close on the library, the failing one in the loop
    // included.
    m_vornik.Init(m_state.olderCatalogPath);
    VornikGeometry block;
    // One block serves all tiles; GetGeometrie fills it anew for each, and ImportTile reads it
    // after that call succeeded.
    ClearVornikGeometry(block);
    for (const OlderRow& tile : *rows) {
        const int32_t result = ImportTile(tile, block);
        m_host.StepIt();
        if (result != 0) {
            m_vornik.Close();
            return -1;
        }
    }
    m_vornik.Close();
    return 0;
}

// Gathers everything the row needs before StoreTile writes it. Unusable references or geometry
// skip the tile with result 0. A picture problem does not: the tile is stored without a JPEG.
int32_t CFliesenImport::ImportTile(const OlderRow& tile, VornikGeometry& block)
{
    const std::optional<int32_t> olderId = tile.Long(QStringLiteral("ID"));
    // The id serves the log texts too, so an ID that does not read as a number is shown as its raw
    // text; such a tile is skipped below.
    const QString tileId = olderId ? QString::number(*olderId) : tile.Text(QStringLiteral("ID"));
    const std::optional<int32_t> serieId = LookUpOlderId(m_series, tile.Long(QStringLiteral("SerienID")));
    if (!serieId) {
        TileProblem(kTileSkipped, tileId);
        return 0;
    }
    const std::optional<int32_t> materialId =
        LookUpOrFirst(m_materials, tile.Long(QStringLiteral("MaterialID")), kMaterialTaken, tileId);
    // The lookups form a chain in which each runs if the one before found something. One empty
    // table therefore stops the rest from logging replacements for a tile that is skipped anyway,
    // and structureId alone tells whether all four were found.
    const std::optional<int32_t> glossId =
        materialId ? LookUpOrFirst(m_glosses, tile.Long(QStringLiteral("Glanz/Matt")), kGlossTaken, tileId)
                   : std::nullopt;
    const std::optional<int32_t> typeId =
        glossId ? LookUpOrFirst(m_types, tile.Long(QStringLiteral("Typ")), kTypeTaken, tileId) : std::nullopt;
    const std::optional<int32_t> structureId =
        typeId ? LookUpOrFirst(m_structures, tile.Long(QStringLiteral("StrukturID")), kStructureTaken, tileId)
               : std::nullopt;
    // The order matters: olderId is tested before it is dereferenced, and the library is not asked
    // for a tile that cannot be stored.
    if (!structureId || !olderId || m_vornik.GetGeometrie(*olderId, block) == -1) {
        TileProblem(kTileSkipped, tileId);
        return 0;
    }

    TileGeometry geometry;
    // The block measures in centimetres and the geometry in tenths of that, so 20 cm becomes 200.
    geometry.width = 10.0f * block.WidthCm();
    geometry.height = 10.0f * block.HeightCm();
    const QString picturePath = block.PicturePath();
    const QString title = FileTitleOfPath(picturePath);
    QString brand, family, serie;
    // A failed read has already been shown and logged as a database error; the tile is then
    // skipped and the import goes on.
    if (!SerieNames(*serieId, brand, family, serie)) {
        TileProblem(kTileSkipped, tileId);
        return 0;
    }

    // The older picture: its name (and, in a tree, its last three folders)
    // below the source root, never outside it.
    const QString sourceName =
        (m_paths.texturesInTree ? LastThreeFolders(picturePath) : QString()) + title + QStringLiteral(".bmp");
    const std::optional<QString> source = platform::PathUnderRoot(m_paths.sourceTextureRoot, sourceName);
    // The source is looked up by the title as it stands, but the new file's name is built from the
    // cleaned title, so the two names can differ.
    const QString safeTitle = SafePathComponent(title);
    geometry.fileName = safeTitle + QStringLiteral(".jpg");
    geometry.fileNameOrigin = 1;
    geometry.chamferOrigin = 0;
    if (m_paths.texturesInTree) {
        // Taken from the path that was checked against the root, not from the block's raw text. An
        // empty folder part is counted but gets no log line here.
        geometry.folderPart = source ? LastThreeFolders(Backslashed(*source)) : QString();
        if (geometry.folderPart.isEmpty())
            ++m_errorCount;
    } else {
        // Makes the folders at once, even when the picture turns out to be missing further down.
        geometry.folderPart = TileFolder(brand, family, serie);
    }

    QImage picture;
    // Stays empty unless a picture was read and has a target; StoreTile takes an empty path to
    // mean that there is nothing to save.
    QString jpegPath;
    if (!source) {
        TileProblem(kPictureOutsideRoot, tileId);
    } else {
        const std::optional<QString> found = platform::ResolveStoredPath(*source, m_paths.sourceTextureRoot);
        const PictureFileRead read = found ? ReadPictureFile(platform::ToFileSystemPath(*found)) : PictureFileRead();
        picture = read.picture;
        if (!found || read.fault == PictureReadFault::Missing) {
            TileProblem(kNoSourcePicture, tileId);
        } else if (read.fault != PictureReadFault::None) {
            // Written directly instead of through TileProblem because this text takes three
            // values: tile, file and reason. The count must then be raised by hand.
            m_log.WriteLine(LoadStr(kUnreadableSourcePicture)
                                .arg(tileId, QDir::toNativeSeparators(platform::ToFileSystemPath(*found)),
                                     PictureReadReason(read)));
            ++m_errorCount;
        } else {
            // In a tree the copy goes beside the file actually found, whose folder may be spelled
            // differently from the stored name; otherwise the target is checked against its own
            // root.
            const std::optional<QString> target =
                m_paths.texturesInTree
                    ? std::optional<QString>(platform::JoinPath(QFileInfo(*found).path(), geometry.fileName))
                    : platform::PathUnderRoot(m_paths.targetTextureRoot, geometry.folderPart + geometry.fileName);
            if (target) {
                // The free name must be settled before the row is built, since the row stores it:
                // with "floor.jpg" taken, file and row both use "floor_1.jpg".
                jpegPath = FreeJpegPath(platform::ToFileSystemPath(*target));
                geometry.fileName = QFileInfo(jpegPath).fileName();
            } else {
                TileProblem(kPictureOutsideRoot, tileId);
            }
        }
    }

    ShapeFromBlock(block, geometry, tileId);
    // The dereferences hold because structureId has a value only when the three lookups before it
    // had one. The ids must stand in the order that the StoreTile declaration names.
    return StoreTile(tile, geometry, {*serieId, *materialId, *glossId, *typeId, *structureId}, picture, jpegPath,
                     tileId);
}

bool CFliesenImport::SerieNames(int32_t serieId, QString& brand, QString& family, QString& serie)
{
    QString error;
    // The leading :: is needed: inside the class, the plain name means this method and not the
    // struct that ReadSerieNames returns.
    const std::optional<::SerieNames> names =
        ReadSerieNames(*m_state.database, serieId, m_state.viewingLanguage, error);
    if (!names) {
        DatabaseError(error);
        return false;
    }
    brand = names->brand;
    family = names->family;
    serie = names->serie;
    return true;
}

// Builds the path level by level and makes each folder on the way: "B", then "B\F", then "B\F\S".
// The result "B\F\S\" ends in a backslash so that the file name can be appended directly.
QString CFliesenImport::TileFolder(const QString& brand, const QString& family, const QString& serie)
{
    QString relative;
    for (const QString& name : {brand, family, serie}) {
        relative += SafePathComponent(name);
        const std::optional<QString> folder = platform::PathUnderRoot(m_paths.targetTextureRoot, relative);
        // Put together separately for the message, because `folder` is empty when the path would
        // leave the root.
        const QString shown = Backslashed(m_paths.targetTextureRoot) + QLatin1Char('\\') + relative;
        // A folder that cannot be made is shown, logged and counted, but the loop goes on and the
        // tile still gets the full relative path.
        if (!folder || !QDir().mkpath(platform::ToFileSystemPath(*folder))) {
            const QString message = LoadStr(kFolderNotCreated) + shown;
            m_ui.messageText(message, platform::MessageIcon::Stop);
            m_log.WriteLine(message);
            ++m_errorCount;
        }
        relative += QLatin1Char('\\');
    }
    return relative;
}

void CFliesenImport::ShapeFromBlock(const VornikGeometry& block, TileGeometry& geometry, const QString& tileId)
{
    const int32_t count = block.PointCount();
    std::array<CPoint2D, VornikGeometry::maxPoints> points;
    for (int i = 0; i < VornikGeometry::maxPoints; ++i)
        points[static_cast<std::size_t>(i)] = block.Point(i);
    // The count is tested before the call, since DeriveGeometryFromOutline reads that many points
    // from an array of maxPoints; 0 means that it took the outline.
    if (count >= 1 && count <= VornikGeometry::maxPoints
        && DeriveGeometryFromOutline(geometry, points.data(), count) == 0)
        return;
    // No outline to take (none, more points than a tile has, or no
    // extent): the plain rectangle of the tile's size.
    geometry.shape = 0;
    // Needs the width and height that ImportTile has already set in the geometry.
    BuildTileOutline(geometry);
    TileProblem(kOutlineReplaced, tileId);
}

int32_t CFliesenImport::StoreTile(const OlderRow& tile, const TileGeometry& geometry,
                                  const int32_t (&ids)[5], const QImage& picture, const QString& jpegPath,
                                  const QString& tileId)
{
    CatalogDatabase& database = *m_state.database;
    bool pictureSaved = false;
    QString error;
    // The row and its picture together: a row that cannot be committed
    // takes its new picture with it.
    const bool stored = RunInTransaction(database, error, [&] {
        // The row comes first, so a refused insert writes no file.
        if (!database.InsertRow(QStringLiteral("tl_Tile"), TileRowOfOlderTile(tile, ids, geometry)))
            return false;
        if (!jpegPath.isEmpty()) {
            pictureSaved = SavePicture(picture, jpegPath);
            // A picture that cannot be saved is a tile problem and no reason to roll back: the
            // work still returns true and the row is kept.
            if (!pictureSaved)
                TileProblem(kPictureNotSaved, tileId);
        }
        return true;
    });
    if (stored)
        return 0;
    // Reached when the transaction failed after the file was written. FreeJpegPath chose a name
    // that did not exist, so this removes the new copy and not an earlier picture.
    if (pictureSaved)
        QFile::remove(jpegPath);
    return DatabaseError(error);
}
