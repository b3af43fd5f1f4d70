// The picture import of 2,000 JPEGs of 600 x 600 pixels named
// 300x300_Tnnnn.jpg (sizes from names, resampled to 300 x 300) into a new
// catalogue from the template beside the programs, on one thread and on
// four, timed on the clock (the import's threads are what is measured).
// Each repetition imports once on one thread and once on four. Reports
// pictures per second, the speed-up of four threads over one (goal at
// least 3), the cores the process may use (fewer than four cannot show the
// goal), the share of the one-thread time spent resampling, and what limits
// the speed-up: the calling thread's processor time in the four-thread run
// (it walks the tree and writes every tile to the catalogue while the pool
// prepares the pictures, so the one-thread time over it bounds the
// speed-up whatever the cores), the cores the run obtained (the process's
// processor time over the time on the clock: on a loaded machine fewer
// than it asked for) and the processor time of the four-thread run over
// the one-thread run's (above 1: the threads slow each other down). Checks
// (outside the timing) that both catalogues hold the same tiles.
#include "BuildPaths.h"
#include "CImportLog.h"
#include "CatalogDatabase.h"
#include "DatabaseFile.h"
#include "ImportOptions.h"
#include "ImportProgress.h"
#include "PictureImport.h"
#include "ResampleBitmap.h"
#include "support/GuiBenchmarkMain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sched.h>

#include <cstdio>
#include <ctime>

namespace {

constexpr int kPictures = 2000;
constexpr int kSide = 600;
constexpr int kSeries = 20;
constexpr int kThreads = 4;

class NoProgress : public ImportProgress {
public:
    void PictureVisited(int32_t) override {}
    bool StopRequested() override { return false; }
};

QImage SamplePicture(int index)
{
    QImage picture(kSide, kSide, QImage::Format_RGB32);
    for (int y = 0; y < kSide; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < kSide; ++x)
            line[x] = qRgb((x + index) & 255, (y * 3) & 255, (x ^ y) & 255);
    }
    return picture;
}

void MakeTree(const QString& source)
{
    for (int i = 0; i < kPictures; ++i) {
        const QString folder = source + QStringLiteral("/Brand/Family/S%1").arg(i % kSeries);
        QDir().mkpath(folder);
        SamplePicture(i).save(folder + QStringLiteral("/300x300_T%1.jpg").arg(i, 4, 10, QLatin1Char('0')), "JPG", 90);
    }
}

double ProcessorSeconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

struct ImportTimes {
    double seconds = 0.0;
    // The processor time of the thread that walks and writes, and of the
    // whole process.
    double writerSeconds = 0.0;
    double processSeconds = 0.0;
};

// Imports a fresh copy of the tree; the time it took.
ImportTimes Import(const QString& tree, const QString& work, const QString& templatePath, int threads)
{
    const QString source = work + QStringLiteral("/textures");
    QDir(source).removeRecursively();
    QProcess copy;
    copy.start(QStringLiteral("cp"), {QStringLiteral("-r"), tree, source});
    copy.waitForFinished(-1);
    QString error;
    const QString target = work + QStringLiteral("/tiles.mdb");
    QFile::remove(target);
    CopyDatabaseFile(templatePath, target, error);
    ImportOptions options;
    options.sourceFolder = source;
    options.targetPath = target;
    options.dimensionsFromName = true;
    options.resample = true;
    options.resampleMethod = kResampleBilinear;
    ImportCounters counters;
    CImportLog log;
    NoProgress progress;
    QElapsedTimer timer;
    const double writerStart = ProcessorSeconds(CLOCK_THREAD_CPUTIME_ID);
    const double processStart = ProcessorSeconds(CLOCK_PROCESS_CPUTIME_ID);
    timer.start();
    const ImportEnd end = RunPictureImport(options, counters, log, progress, threads);
    const ImportTimes times{timer.nsecsElapsed() / 1e9, ProcessorSeconds(CLOCK_THREAD_CPUTIME_ID) - writerStart,
                            ProcessorSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart};
    if (end != kImportFinished || counters.added != kPictures)
        std::printf("import failed: end %d, %d tiles\n", end, counters.added);
    return times;
}

// Every row of the tables an import writes, in row order, one line a row
// (blobs as hex); empty with the reason in `error` when the catalogue cannot
// be read. Read row by row: the whole table as one value would pass the
// catalogue's limit on the length of a value.
QStringList CatalogueRows(const QString& target, QString& error)
{
    CatalogDatabase database;
    if (database.Open(target, QString()) != CatalogDatabase::OpenResult::Opened) {
        error = database.LastError();
        return {};
    }
    QStringList rows;
    for (const char* table : {"tl_Brand", "tl_Family", "tl_Serie", "tl_Tile", "tl_Lighting", "tl_Material",
                              "tl_Gloss", "tl_Type", "tl_Structure"}) {
        QSqlQuery query(database.Connection());
        query.setForwardOnly(true);
        if (!database.Prepare(query, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(table)))
            || !database.Run(query)) {
            error = database.LastError();
            return {};
        }
        while (query.next()) {
            QStringList values{QLatin1String(table)};
            for (int column = 0; column < query.record().count(); ++column) {
                const QVariant value = query.value(column);
                values << (value.typeId() == QMetaType::QByteArray ? QString::fromLatin1(value.toByteArray().toHex())
                                                                   : value.toString());
            }
            rows << values.join(QLatin1Char('|'));
        }
        if (!database.ReadToEnd(query)) {
            error = database.LastError();
            return {};
        }
    }
    return rows;
}

// The time to resample the 2,000 pictures alone, measured once per process:
// the share it gives has no goal, and the resampling takes seconds.
double ResamplingSeconds()
{
    static const double seconds = [] {
        const QImage picture = SamplePicture(0);
        QImage source;
        ConvertTo24Bit(&source, &picture);
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kPictures; ++i) {
            QImage scaled;
            ResamplePicture(&scaled, &source, kSide / 2, kSide / 2, kResampleBilinear);
        }
        return timer.nsecsElapsed() / 1e9;
    }();
    return seconds;
}

// The processors this process may run on.
int UsableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof(set), &set) == 0 ? CPU_COUNT(&set) : 0;
}

// The picture tree, made once for all repetitions.
const QString& PictureTree()
{
    static QTemporaryDir folder;
    static const QString tree = [] {
        const QString path = folder.filePath(QStringLiteral("tree"));
        MakeTree(path);
        return path;
    }();
    return tree;
}

void FourThreadsAgainstOneThread(benchmark::State& state)
{
    const QString templatePath = QString::fromUtf8(QUARN_CATALOG_TEMPLATE);
    QTemporaryDir work;
    const QString& tree = PictureTree();
    double single = 0.0, parallel = 0.0, writer = 0.0, singleProcessor = 0.0, parallelProcessor = 0.0;
    for (auto _ : state) {
        const ImportTimes one = Import(tree, work.path(), templatePath, 1);
        single += one.seconds;
        singleProcessor += one.processSeconds;
        QString error;
        const QStringList singleRows = CatalogueRows(work.filePath(QStringLiteral("tiles.mdb")), error);
        const ImportTimes times = Import(tree, work.path(), templatePath, kThreads);
        parallel += times.seconds;
        writer += times.writerSeconds;
        parallelProcessor += times.processSeconds;
        state.SetIterationTime(times.seconds);
        const QStringList parallelRows =
            error.isEmpty() ? CatalogueRows(work.filePath(QStringLiteral("tiles.mdb")), error) : QStringList();
        if (!error.isEmpty()) {
            state.SkipWithError(("a catalogue could not be read: " + error.toStdString()).c_str());
            return;
        }
        if (singleRows != parallelRows) {
            state.SkipWithError("the catalogues of one thread and of four differ");
            return;
        }
    }
    const auto iterations = double(state.iterations());
    state.counters["threads"] = kThreads;
    state.counters["cores available"] = UsableCores();
    state.counters["pictures/s"] = kPictures * iterations / parallel;
    state.counters["one thread pictures/s"] = kPictures * iterations / single;
    state.counters["speed-up"] = single / parallel;
    state.counters["resampling share"] = ResamplingSeconds() * iterations / single;
    state.counters["writer thread s"] = writer / iterations;
    state.counters["speed-up bound"] = single / writer;
    state.counters["cores obtained"] = parallelProcessor / parallel;
    state.counters["processor time four threads:one thread"] = parallelProcessor / singleProcessor;
}
BENCHMARK(FourThreadsAgainstOneThread)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunInGuiApplication(argc, argv);
}
