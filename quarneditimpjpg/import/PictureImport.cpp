#include "PictureImport.h"

#include "CImportCatalog.h"
#include "CImportLog.h"
#include "CatalogDatabase.h"
#include "ImportOptions.h"
#include "ImportProgress.h"
#include "PicturePreparation.h"
#include "PictureTree.h"
#include "TileFormLimits.h"

#include <QSqlDatabase>
#include <QThreadPool>

#include <algorithm>
#include <deque>
#include <future>
#include <memory>

namespace {

// A picture on its way: prepared on the pool, written in walk order.
struct PictureInFlight {
    const PictureEntry* entry;
    std::future<PreparedPicture> prepared;
};

class ImportRun {
public:
    ImportRun(const ImportOptions& options, ImportCounters& counters, CImportLog& log, CatalogDatabase& database,
              CImportCatalog& catalog, int threadCount)
        : m_options(options), m_counters(counters), m_log(log), m_database(database), m_catalog(catalog)
    {
        m_pool.setMaxThreadCount(std::max(threadCount, 1));
        // Enough pictures ahead to keep every thread busy, few enough to
        // hold little memory.
        m_window = static_cast<size_t>(2 * std::max(threadCount, 1));
    }

    ~ImportRun()
    {
        // Whatever ended the run, the whole tiles written so far stay.
        CommitBatch();
        // The pool's tasks refer to the entries: they finish first.
        for (PictureInFlight& picture : m_inFlight)
            picture.prepared.wait();
        m_pool.waitForDone();
    }

    void Submit(const PictureEntry& entry)
    {
        auto task = std::make_shared<std::packaged_task<PreparedPicture()>>(
            [&entry, this] { return PreparePicture(entry, m_options); });
        m_inFlight.push_back({&entry, task->get_future()});
        m_pool.start([task] { (*task)(); });
    }

    // Writes the oldest pictures until at most `keep` are in flight.
    bool WriteUntil(size_t keep)
    {
        while (m_inFlight.size() > keep) {
            PictureInFlight picture = std::move(m_inFlight.front());
            m_inFlight.pop_front();
            if (!Write(*picture.entry, picture.prepared.get()))
                return false;
        }
        return true;
    }

    size_t Window() const { return m_window; }
    // Writes what is in flight and commits; false when either fails.
    bool Finish() { return WriteUntil(0) && CommitBatch(); }

private:
    // Tiles are committed in batches: one commit a tile would make the
    // writes, not the pictures, the pace of the run.
    static constexpr int kTilesPerCommit = 64;

    bool BeginBatch()
    {
        if (m_batchOpen)
            return true;
        m_batchOpen = m_database.Connection().transaction();
        return m_batchOpen;
    }

    bool CommitBatch()
    {
        if (!m_batchOpen)
            return true;
        m_batchOpen = false;
        m_tilesInBatch = 0;
        return m_database.Connection().commit();
    }

    bool Write(const PictureEntry& entry, const PreparedPicture& picture)
    {
        const QString place = FolderPartOf(entry) + entry.pictureName;
        if (!picture.loaded) {
            ++m_counters.notLoaded;
            m_log.WriteNotLoaded(place, picture);
            return true;
        }
        if (picture.noDimensions) {
            ++m_counters.namesWithoutDimensions;
            m_log.WriteLine(CImportLog::kNoDimensions, place);
        }
        if (picture.notResampled) {
            ++m_counters.notResampled;
            m_log.WriteLine(CImportLog::kNotResampled, place);
        }
        // The folders become brand, family and serie, the name the tile's
        // title: what a catalogue text cannot hold leaves the picture out.
        if (const qsizetype at = ForbiddenTextCharacter(place); at >= 0) {
            ++m_counters.unstorableName;
            m_log.WriteUnstorableName(place, at);
            return true;
        }
        if (picture.outsideTheForm) {
            ++m_counters.outsideTheForm;
            m_log.WriteOutsideTheForm(place, picture.width, picture.height);
            return true;
        }
        if (!BeginBatch() || m_catalog.AddTile(entry, picture) != 0)
            return false;
        ++m_counters.added;
        return ++m_tilesInBatch < kTilesPerCommit || CommitBatch();
    }

    const ImportOptions& m_options;
    ImportCounters& m_counters;
    CImportLog& m_log;
    CatalogDatabase& m_database;
    CImportCatalog& m_catalog;
    bool m_batchOpen = false;
    int m_tilesInBatch = 0;
    QThreadPool m_pool;
    size_t m_window = 2;
    std::deque<PictureInFlight> m_inFlight;
};

ImportEnd Walk(const ImportOptions& options, ImportCounters& counters, CImportLog& log, ImportProgress& progress,
               CatalogDatabase& database, CImportCatalog& catalog, int threadCount)
{
    const std::vector<PictureEntry> pictures = ListPictures(options.sourceFolder);
    ImportRun run(options, counters, log, database, catalog, threadCount);
    for (const PictureEntry& entry : pictures) {
        if (progress.StopRequested()) {
            // What was visited is written; nothing more is.
            return run.Finish() ? kImportStopped : kImportFailed;
        }
        progress.PictureVisited(++counters.processed);
        if (options.updateMode) {
            const int32_t found = catalog.FindTile(entry);
            // A read stopped by the stop ends the run as the stop does.
            if (found < 0)
                return progress.StopRequested() && run.Finish() ? kImportStopped : kImportFailed;
            if (found == 1)
                continue;
        }
        run.Submit(entry);
        if (!run.WriteUntil(run.Window() - 1))
            return kImportFailed;
    }
    return run.Finish() ? kImportFinished : kImportFailed;
}

} // namespace

ImportEnd RunPictureImport(const ImportOptions& options, ImportCounters& counters, CImportLog& log,
                           ImportProgress& progress, int threadCount)
{
    CatalogDatabase database;
    database.SetStopFlag(progress.StopFlag());
    if (database.Open(options.targetPath, QString()) != CatalogDatabase::OpenResult::Opened)
        return progress.StopRequested() ? kImportStopped : kImportFailed;
    CImportCatalog catalog(database, options, counters, log);
    // Nothing is written before the walk: a stop before it leaves the
    // catalogue as it was.
    if (catalog.LoadTables() != 0)
        return progress.StopRequested() ? kImportStopped : kImportFailed;
    if (options.updateMode && catalog.DetectRemovedTextures() != 0)
        return progress.StopRequested() ? kImportStopped : kImportFailed;
    const ImportEnd end = Walk(options, counters, log, progress, database, catalog, threadCount);
    if (end != kImportFinished)
        return end;
    return catalog.RemoveEmptyRecords() == 0 ? kImportFinished : kImportFailed;
}
