// A sound catalogue of 1.5 GB (made here at the first row, in a temporary
// folder, never kept): how long its open takes, the check of every page
// included, against the time limit the open gives a file of its size; and
// how soon the user's Storno ends that check: from the moment the stop is
// wished until the open has returned "not now".
#include "BuildPaths.h"
#include "CatalogDatabase.h"
#include "CatalogReadWatch.h"
#include "DatabaseFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <sys/resource.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

constexpr qint64 kCatalogueBytes = 1536LL * 1024 * 1024;
// Tiles added per transaction while the file grows.
constexpr int kTilesPerRound = 1000000;

// The generated file, made once for every row of this process.
struct LargeCatalogue {
    QTemporaryDir folder;
    QString path;
    qint64 tiles = 0;
};

bool Exec(sqlite3* connection, const char* sql)
{
    return sqlite3_exec(connection, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Copies of the sample's first tile, each under its own name, until the
// file holds kCatalogueBytes.
std::unique_ptr<LargeCatalogue> MakeLargeCatalogue()
{
    auto made = std::make_unique<LargeCatalogue>();
    made->path = made->folder.filePath(QStringLiteral("large.mdb"));
    QString error;
    if (!made->folder.isValid() || !CopyDatabaseFile(QString::fromUtf8(QUARN_SAMPLE_CATALOG), made->path, error))
        return nullptr;
    sqlite3* connection = nullptr;
    bool ok = sqlite3_open_v2(QFile::encodeName(made->path).constData(), &connection, SQLITE_OPEN_READWRITE,
                              nullptr) == SQLITE_OK
              && Exec(connection, "PRAGMA journal_mode = OFF") && Exec(connection, "PRAGMA synchronous = OFF");
    const QByteArray grow =
        QStringLiteral("INSERT INTO tl_Tile (Title1, Description1, SupplyNumber, SerieID, TypeID, MaterialID, "
                       "StructureID, GlossID, Price1, Currency1, Geometry) "
                       "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r LIMIT %1) "
                       "SELECT 'Dlažba ' || n, 'Obklad koupelna, mrazuvzdorná, rektifikovaná', 'D-' || n, SerieID, "
                       "TypeID, MaterialID, StructureID, GlossID, 412.5, 'CZK', Geometry "
                       "FROM r, (SELECT * FROM tl_Tile ORDER BY ID LIMIT 1)")
            .arg(kTilesPerRound)
            .toUtf8();
    while (ok && QFileInfo(made->path).size() < kCatalogueBytes) {
        ok = Exec(connection, "BEGIN") && Exec(connection, grow.constData()) && Exec(connection, "COMMIT");
        made->tiles += kTilesPerRound;
    }
    sqlite3_close(connection);
    return ok ? std::move(made) : nullptr;
}

LargeCatalogue* TheCatalogue()
{
    static const std::unique_ptr<LargeCatalogue> catalogue = MakeLargeCatalogue();
    return catalogue.get();
}

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// The read-only open every program makes, its check of the file included;
// the counters give the file's size, its time limit per step and the
// process's peak memory.
void LargeCatalogueOpen(benchmark::State& state)
{
    LargeCatalogue* catalogue = TheCatalogue();
    if (!catalogue) {
        state.SkipWithError("the catalogue could not be made");
        return;
    }
    bool opened = true;
    for (auto _ : state) {
        CatalogDatabase database;
        opened = opened && database.Open(catalogue->path, QString(), CatalogDatabase::Sharing::ReadOnly)
                               == CatalogDatabase::OpenResult::Opened;
    }
    if (!opened)
        state.SkipWithError("the catalogue did not open");
    const qint64 bytes = QFileInfo(catalogue->path).size();
    state.counters["file_MB"] = double(bytes) / (1024.0 * 1024.0);
    state.counters["tiles"] = double(catalogue->tiles);
    state.counters["limit_s"] = CatalogStatementLimit(bytes) / 1000.0;
    state.counters["peak_MB"] = PeakMegabytes();
}

BENCHMARK(LargeCatalogueOpen)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

// Stands in for the program's window: the user presses Storno from another
// thread at a moment of the check; the window sees it at its next turn.
class StornoAfter : public CatalogReadWatch
{
public:
    bool Continue(const QString&, double) override { return !pressed.load(); }
    std::atomic<bool> pressed{false};
};

// From the press of Storno, a second into the open's check, until the open
// has returned; the manual time is that delay.
void StornoDuringTheCheck(benchmark::State& state)
{
    LargeCatalogue* catalogue = TheCatalogue();
    if (!catalogue) {
        state.SkipWithError("the catalogue could not be made");
        return;
    }
    bool stopped = true;
    for (auto _ : state) {
        StornoAfter watch;
        WatchCatalogReads(&watch);
        QElapsedTimer sincePress;
        std::thread user([&] {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            sincePress.start();
            watch.pressed = true;
        });
        CatalogDatabase database;
        stopped = stopped && database.Open(catalogue->path, QString(), CatalogDatabase::Sharing::ReadOnly)
                                 == CatalogDatabase::OpenResult::NotNow;
        user.join();
        state.SetIterationTime(double(sincePress.nsecsElapsed()) / 1e9);
        WatchCatalogReads(nullptr);
    }
    if (!stopped)
        state.SkipWithError("the open was not stopped");
}

BENCHMARK(StornoDuringTheCheck)->Iterations(5)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
