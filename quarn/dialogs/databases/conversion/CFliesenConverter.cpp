/*
 * Converts an older catalogue into a new tile database, pass by pass. Convert opens the source,
 * prepares an emptied copy of the template, opens the log and runs the passes in a fixed order,
 * each in its own transaction. Passes share maps from older IDs to new ones: earlier passes fill
 * them and later ones look up their references there. A row the catalogue refuses is usually
 * counted and skipped, while a database failure returns -1 up through RunPass and RunPasses to
 * Convert.
 */
#include "CFliesenConverter.h"

#include "IConversionProgress.h"

#include "CatalogDatabase.h"
#include "CatalogEmptying.h"
#include "CatalogTransaction.h"
#include "DatabaseFile.h"
#include "IVornikLibrary.h"

#include "strings/ResStrings.h"
#include "ui/Clock.h"
#include "ui/UiServices.h"
#include "ConversionStringIds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

using platform::LoadStr;

namespace {

constexpr int32_t kLanguageCount = 5;
// Database error texts are cut to what the log line has always held.
constexpr qsizetype kErrorTextLength = 255;

ImportLogTexts ConversionLogTexts()
{
    ImportLogTexts texts;
    texts.fileName = QStringLiteral("QUARN_Fliesen.log");
    texts.title = 602;
    texts.kindOlder = 603;
    texts.source = 604;
    texts.sourceTextures = 605;
    texts.target = 606;
    texts.targetTextures = 607;
    texts.treeNotBuilt = 608;
    texts.treeBuilt = 609;
    texts.rule = 610;
    texts.failed = 611;
    texts.faultCount = 612;
    texts.succeeded = 613;
    return texts;
}

} // namespace

CFliesenConverter::CFliesenConverter(FliesenConversionContext context)
    : m_context(std::move(context)), m_log(ConversionLogTexts())
{
}

// A conversion that failed returns with its databases still open; they are closed here at the
// latest.
CFliesenConverter::~CFliesenConverter()
{
    CloseDatabases();
}

int32_t CFliesenConverter::Convert(const QString& oldDb, const QString& srcTextures, const QString& newDb,
                                   const QString& dstTextures, bool flat)
{
    m_strOldDb = oldDb;
    m_strSrcTextures = srcTextures;
    m_strNewDb = newDb;
    m_strDstTextures = dstTextures;
    m_bFlat = flat;
    // The source is opened first, so a file that is no older catalogue leaves no new database
    // behind. A failure here comes before the log is opened, so it writes no log line.
    if (!OpenOlderCatalogue() || !CreateNewDatabase())
        return -1;
    ImportLog::Header header;
    header.kind = ImportLog::Kind::OlderCatalogue;
    header.source = oldDb;
    header.sourceTextureRoot = srcTextures;
    header.target = newDb;
    header.targetTextureRoot = dstTextures;
    header.texturesInTree = flat;
    m_log.Open(m_context.logFolder, header);
    m_nErrors = 0;
    for (OlderIdPairs* map : {&m_types, &m_materials, &m_glosses, &m_structures, &m_families, &m_series})
        map->clear();
    // On failure the log is closed as failed, but both databases stay open until CloseDatabases or
    // the destructor runs. A caller that wants to delete the new file should close them first.
    if (RunPasses() != 0) {
        m_log.Close(false);
        return -1;
    }
    CloseDatabases();
    for (OlderIdPairs* map : {&m_types, &m_materials, &m_glosses, &m_structures, &m_families, &m_series})
        map->clear();
    m_log.Close(true);
    return 0;
}

bool CFliesenConverter::OpenOlderCatalogue()
{
    if (m_oldDb.Open(m_strOldDb) == SqliteOlderCatalogue::OpenResult::Opened)
        return true;
    // The reason follows: an Access file has no engine here, and another
    // file lacks a table or column of the join.
    m_context.ui->messageBox(kStrNotOlderCatalogue,
                             LoadStr(kStrNotOlderCatalogue) + QStringLiteral("\n\n") + m_oldDb.LastError(),
                             platform::MessageIcon::Stop);
    return false;
}

bool CFliesenConverter::CreateNewDatabase()
{
    // An existing file is never replaced: the caller deletes an earlier
    // result itself.
    QString error;
    // QFileInfo::exists follows links and is false for a link whose target is gone, so links are
    // tested separately. The copy is made only when both tests find nothing.
    if (QFileInfo::exists(m_strNewDb) || QFileInfo(m_strNewDb).isSymLink()
        || !CopyDatabaseFile(m_context.templatePath, m_strNewDb, error))
        return false;
    // The passes write into the copy, so the owner's read and write rights are added to those it
    // has. If it still cannot be written, the copy is removed again.
    QFile::setPermissions(m_strNewDb, QFile::permissions(m_strNewDb) | QFile::WriteOwner | QFile::ReadOwner);
    if (!QFileInfo(m_strNewDb).isWritable()) {
        QFile::remove(m_strNewDb);
        return false;
    }
    // mkpath also succeeds when the folder is already there. When it fails, the copied database
    // stays on disk for the caller to delete.
    if (!QDir().mkpath(m_strDstTextures)) {
        m_context.ui->messageBox(kStrFolderNotCreated, LoadStr(kStrFolderNotCreated) + m_strDstTextures,
                                 platform::MessageIcon::Stop);
        return false;
    }
    m_newDb = std::make_unique<CatalogDatabase>();
    if (m_newDb->Open(m_strNewDb, QString()) != CatalogDatabase::OpenResult::Opened
        || EmptyCatalogue(*m_newDb) != 0) {
        // The error text is read before the reset below destroys the object that holds it.
        m_context.ui->messageText(m_newDb->LastError(), platform::MessageIcon::Exclamation);
        m_newDb.reset();
        return false;
    }
    return true;
}

int32_t CFliesenConverter::CloseDatabases()
{
    m_oldDb.Close();
    if (m_newDb)
        m_newDb->Close();
    m_newDb.reset();
    return 0;
}

int32_t CFliesenConverter::RunPasses()
{
    // The order matters: the lighting pass needs the structures and glosses of the lookup pass,
    // and the series pass needs the families of the manufacturer pass. When one pass fails, the
    // rows of the passes before it are already committed.
    const std::pair<uint32_t, Pass> passes[] = {
        {kStrStatusDatabase, &CFliesenConverter::ConvertDatabaseInfo},
        {kStrStatusLanguages, &CFliesenConverter::ConvertLanguages},
        {kStrStatusTypes, &CFliesenConverter::ConvertLookupTables},
        {kStrStatusLighting, &CFliesenConverter::ConvertLighting},
        {kStrStatusManufacturers, &CFliesenConverter::ConvertManufacturers},
        {kStrStatusSeries, &CFliesenConverter::ConvertSeries},
        {kStrStatusTiles, &CFliesenConverter::ConvertTiles},
    };
    for (const auto& [status, pass] : passes)
        if (RunPass(status, pass) != 0)
            return -1;
    return 0;
}

int32_t CFliesenConverter::RunPass(uint32_t status, Pass pass)
{
    m_passStatus = status;
    m_context.progress->ShowStatus(status);
    // Each pass is written whole or not at all.
    QString error;
    // Starts at 0, so a transaction that fails before the pass is even called is also reported
    // below as a transaction failure.
    int32_t result = 0;
    const bool done = RunInTransaction(*m_newDb, error, [&] {
        result = (this->*pass)();
        return result == 0;
    });
    m_context.progress->HideBar();
    if (done)
        return 0;
    // A pass that failed has logged why; a transaction that failed has not.
    if (result == 0)
        DatabaseError(error);
    return -1;
}

void CFliesenConverter::Problem(const QString& line)
{
    m_log.WriteLine(line);
    ++m_nErrors;
}

void CFliesenConverter::TileProblem(uint32_t stringId, const QString& tileId)
{
    Problem(LoadStr(stringId).arg(tileId));
}

QString CFliesenConverter::DatabaseErrorLine(const QString& error)
{
    return LoadStr(kStrConversionDatabaseError) + error.left(kErrorTextLength);
}

std::optional<int32_t> CFliesenConverter::WriteRow(const QString& table, const CatalogRecord& record, bool& failed)
{
    // Three outcomes: an ID means the row is written; no ID with a refused write is a counted
    // problem and `failed` stays false; no ID without a refusal sets `failed`. The flag is
    // overwritten on every call, so callers must look at it before the next one.
    const std::optional<int32_t> id = m_newDb->InsertRow(table, record);
    failed = !id && !m_newDb->LastWriteRefused();
    if (failed)
        DatabaseError(m_newDb->LastError());
    else if (!id)
        Problem(platform::FormatResStr(kStrRowLeftOut, m_newDb->LastError().left(kErrorTextLength)));
    return id;
}

// Returns -1 in every case, so that a pass can report and fail in one return statement.
int32_t CFliesenConverter::DatabaseError(const QString& error)
{
    m_log.WriteLine(DatabaseErrorLine(error));
    m_context.ui->messageText(error, platform::MessageIcon::Exclamation);
    return -1;
}

template <typename Work>
int32_t CFliesenConverter::ForEachRow(uint32_t status, OlderTable table, Work work)
{
    // The table is read whole before the first row is worked on. No value means a read error,
    // while an empty table is a success that shows no progress range.
    const std::optional<std::vector<OlderRow>> rows = m_oldDb.ReadTable(table);
    if (!rows)
        return DatabaseError(m_oldDb.LastError());
    if (rows->empty())
        return 0;
    m_context.progress->BeginRange(status, static_cast<int32_t>(rows->size()));
    for (const OlderRow& row : *rows) {
        if (work(row) != 0)
            return -1;
        // A row that `work` skips with 0 still counts as a step, so the bar reaches the row count.
        m_context.progress->Step();
    }
    return 0;
}

int32_t CFliesenConverter::ConvertDatabaseInfo()
{
    CatalogDatabase& database = *m_newDb;
    QSqlQuery count(database.Connection());
    if (!database.Prepare(count, QStringLiteral("SELECT COUNT(*) FROM tl_Database")) || !database.Run(count)
        || !count.next()) {
        database.ReadToEnd(count);
        return DatabaseError(database.LastError());
    }
    // A row that is already there is kept, so this pass never adds a second one.
    if (count.value(0).toInt() > 0)
        return 0;
    if (!database.InsertRow(QStringLiteral("tl_Database"),
                            NewCatalogueInfoRow(m_context.createdBy, m_context.clock->now())))
        return DatabaseError(database.LastError());
    return 0;
}

int32_t CFliesenConverter::ConvertLanguages()
{
    m_context.progress->BeginRange(m_passStatus, kLanguageCount);
    for (int32_t code = 1; code <= kLanguageCount; ++code) {
        // The names are read from consecutive string ids: code 1 takes kStrFirstLanguage, code 5
        // takes kStrFirstLanguage + 4. Those strings must stay together and in code order.
        const QString language = LoadStr(kStrFirstLanguage + static_cast<uint32_t>(code - 1));
        if (!m_newDb->InsertRow(QStringLiteral("tl_Language"),
                                {{QStringLiteral("Code"), code}, {QStringLiteral("Language"), language}}))
            return DatabaseError(m_newDb->LastError());
        m_context.progress->Step();
    }
    return 0;
}

int32_t CFliesenConverter::ConvertLookupTables()
{
    // The position pairs each map with the entry of kOlderLookupTables at the same index, so both
    // must keep the same order. The status strings follow it too: index 2, the glosses, shows
    // kStrStatusTypes + 2. RunPass has already shown the status for index 0.
    OlderIdPairs* const maps[] = {&m_types, &m_materials, &m_glosses, &m_structures};
    for (size_t i = 0; i < std::size(maps); ++i) {
        if (i > 0) {
            m_passStatus = kStrStatusTypes + static_cast<uint32_t>(i);
            m_context.progress->ShowStatus(m_passStatus);
        }
        if (ConvertLookupTable(kOlderLookupTables[i], *maps[i]) != 0)
            return -1;
    }
    return 0;
}

int32_t CFliesenConverter::ConvertLookupTable(const OlderLookupTable& lookup, OlderIdPairs& map)
{
    const QString nameColumn = QString::fromLatin1(lookup.nameColumn);
    return ForEachRow(m_passStatus, lookup.source, [&](const OlderRow& row) {
        // A row without a name is left out: no row, no pair, no problem.
        if (row.IsNull(nameColumn))
            return 0;
        bool failed = false;
        const std::optional<int32_t> id = WriteRow(
            QString::fromLatin1(lookup.table), {{QString::fromLatin1(lookup.column), row.Text(nameColumn)}}, failed);
        // A refused row gets no pair, so a later lookup of its older ID finds nothing from it.
        if (id)
            AddOlderIdPair(map, row, *id);
        return failed ? -1 : 0;
    });
}

int32_t CFliesenConverter::ConvertLighting()
{
    // The older lighting table must be there; none of its rows is read.
    if (!m_oldDb.ReadTable(OlderTable::TexturParameter))
        return DatabaseError(m_oldDb.LastError());
    // Without structures there is nothing to light, which is a success; structures without a gloss
    // fail the pass, as each row needs a GlossID.
    if (m_structures.empty())
        return 0;
    if (m_glosses.empty()) {
        m_log.WriteLine(LoadStr(kStrNoGloss));
        return -1;
    }
    m_context.progress->BeginRange(m_passStatus, static_cast<int32_t>(m_structures.size()));
    // One row per structure, all with the new ID of the first gloss pair: three structures and
    // four glosses give three rows.
    for (const auto& [olderId, structureId] : m_structures) {
        const CatalogRecord lighting{{QStringLiteral("StructureID"), structureId},
                                     {QStringLiteral("GlossID"), m_glosses.front().second}};
        if (!m_newDb->InsertRow(QStringLiteral("tl_Lighting"), lighting))
            return DatabaseError(m_newDb->LastError());
        m_context.progress->Step();
    }
    return 0;
}

int32_t CFliesenConverter::ConvertManufacturers()
{
    // Every manufacturer becomes a family of one brand, which takes the
    // address of the first manufacturer with a name.
    std::optional<int32_t> brandId;
    return ForEachRow(m_passStatus, OlderTable::Hersteller, [&](const OlderRow& row) {
        if (row.IsNull(QStringLiteral("Hersteller")))
            return 0;
        bool failed = false;
        // A manufacturer whose address is left out leaves the brand to the
        // next one.
        if (!brandId)
            brandId = WriteRow(QStringLiteral("tl_Brand"), BrandRowOfManufacturer(row, QString::fromLatin1(kBrandName)),
                               failed);
        const CatalogRecord family{{QStringLiteral("Family1"), row.Text(QStringLiteral("Hersteller"))},
                                   {QStringLiteral("BrandID"), brandId.value_or(0)}};
        // The family is written only when a brand exists, so the 0 given above as BrandID never
        // reaches the table. It also means this call cannot overwrite a `failed` set by the
        // brand's write, since that leaves no brand ID.
        const std::optional<int32_t> familyId =
            brandId ? WriteRow(QStringLiteral("tl_Family"), family, failed) : std::nullopt;
        if (familyId)
            AddOlderIdPair(m_families, row, *familyId);
        else if (const std::optional<int32_t> olderId = row.Long(QStringLiteral("ID")))
            m_familiesLeftOut.insert(*olderId);
        return failed ? -1 : 0;
    });
}

int32_t CFliesenConverter::ConvertSeries()
{
    return ForEachRow(m_passStatus, OlderTable::Serie, [&](const OlderRow& row) {
        if (row.IsNull(QStringLiteral("Serie")))
            return 0;
        const std::optional<int32_t> olderFamily = row.Long(QStringLiteral("HerstellerID"));
        const std::optional<int32_t> familyId = LookUpOlderId(m_families, olderFamily);
        // This test must come before the next one, which ends the pass. For a series with
        // HerstellerID 7: if 7 has a pair, the series joins that family; if 7 was left out, the
        // series is counted as a problem and skipped; if 7 is in neither, the pass fails.
        // Manufacturers without a name are in neither.
        if (!familyId && olderFamily && m_familiesLeftOut.count(*olderFamily)) {
            Problem(platform::FormatResStr(kStrSerieLeftOut, row.Text(QStringLiteral("Serie"))));
            return 0;
        }
        if (!familyId) {
            m_log.WriteLine(LoadStr(kStrSerieInconsistent));
            return -1;
        }
        bool failed = false;
        const std::optional<int32_t> id = WriteRow(
            QStringLiteral("tl_Serie"),
            {{QStringLiteral("Serie1"), row.Text(QStringLiteral("Serie"))}, {QStringLiteral("FamilyID"), *familyId}},
            failed);
        if (id)
            AddOlderIdPair(m_series, row, *id);
        return failed ? -1 : 0;
    });
}
