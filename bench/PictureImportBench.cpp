// The picture import of 2,000 JPEGs of 600 x 600 pixels named
// 300x300_Tnnnn.jpg (sizes from names, resampled to 300 x 300) into a new
// catalogue, on one thread and on all cores. Prints pictures per second and
// the share of the single-threaded time spent resampling, and checks
// (outside the timing) that both catalogues hold the same tiles.
#include "CImportLog.h"
#include "CatalogDatabase.h"
#include "DatabaseFile.h"
#include "ImportOptions.h"
#include "ImportProgress.h"
#include "PictureImport.h"
#include "ResampleBitmap.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

namespace {

constexpr int kPictures = 2000;
constexpr int kSide = 600;
constexpr int kSeries = 20;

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

// Imports a fresh copy of the tree; the seconds it took.
double Import(const QString& tree, const QString& work, const QString& templatePath, int threads)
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
    timer.start();
    const ImportEnd end = RunPictureImport(options, counters, log, progress, threads);
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (end != kImportFinished || counters.added != kPictures)
        std::printf("import failed: end %d, %d tiles\n", end, counters.added);
    return seconds;
}

QString Tiles(const QString& target)
{
    CatalogDatabase database;
    database.Open(target, QString());
    QSqlQuery query(database.Connection());
    query.exec(QStringLiteral("SELECT group_concat(ID || Title1 || SerieID || hex(Geometry)) FROM tl_Tile"));
    return query.next() ? query.value(0).toString() : QString();
}

double ResamplingSeconds()
{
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
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (argc < 2) {
        std::printf("usage: bench_picture_import <QuarnEdit.dbt>\n");
        return 1;
    }
    const QString templatePath = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir work;
    const QString tree = work.filePath(QStringLiteral("tree"));
    MakeTree(tree);

    const double single = Import(tree, work.path(), templatePath, 1);
    const QString singleTiles = Tiles(work.filePath(QStringLiteral("tiles.mdb")));
    const int cores = QThread::idealThreadCount();
    const double parallel = Import(tree, work.path(), templatePath, cores);
    const QString parallelTiles = Tiles(work.filePath(QStringLiteral("tiles.mdb")));

    std::printf("1 thread:   %.1f pictures/s, %.0f %% of the time resampling\n", kPictures / single,
                100.0 * ResamplingSeconds() / single);
    std::printf("%d threads: %.1f pictures/s (%.2f x)\n", cores, kPictures / parallel, single / parallel);
    std::printf("catalogues %s\n", singleTiles == parallelTiles && !singleTiles.isEmpty() ? "equal" : "DIFFER");
    return singleTiles == parallelTiles ? 0 : 1;
}
