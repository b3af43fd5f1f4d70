// The older-catalogue conversion of 5,000 tiles with 64 x 64 BMPs in 50
// series, against loading and saving the same pictures alone as the
// reference (the conversion's goal: ours:reference at most 2). Every
// iteration checks, outside its timing, that every tile was converted.
// Both write each picture safely (flushed to the disk): an iteration takes
// about 20 s on two cores, and each repetition is one iteration.
#include "BuildPaths.h"
#include "CFliesenConverter.h"
#include "IConversionProgress.h"

#include "CatalogDatabase.h"
#include "PictureFile.h"
#include "VornikGeometry.h"
#include "VornikModule.h"

#include "support/GuiBenchmarkMain.h"
#include "support/PairedTiming.h"
#include "ui/ScriptedUiServices.h"
#include "ui/SystemClock.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLibrary>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Tile numbers run from 1 to 5000 and a tile's series is its number modulo 50, so each series
// holds 100 tiles.
constexpr int kTiles = 5000;
constexpr int kSide = 64;
constexpr int kSeries = 50;

// The conversion context takes a progress receiver; this one does nothing, so that no display work
// enters the measured time.
class NoProgress : public IConversionProgress {
public:
    void ShowStatus(uint32_t) override {}
    void BeginRange(uint32_t, int32_t) override {}
    void Step() override {}
    void HideBar() override {}
};

// Tile 57 gives "Alfa/S7/t57.bmp". The stored geometry, the written BMP and the reference's
// loading all build their paths from this name, so they stay in step.
QString PictureName(int tile)
{
    return QStringLiteral("Alfa/S%1/t%2.bmp").arg(tile % kSeries).arg(tile);
}

bool Execute(sqlite3* connection, const QByteArray& sql)
{
    char* message = nullptr;
    const bool done = sqlite3_exec(connection, sql.constData(), nullptr, nullptr, &message) == SQLITE_OK;
    if (!done)
        std::printf("%s\n", message ? message : "sqlite error");
    // The message is allocated by SQLite and must go back to it; after a success it is null, which
    // sqlite3_free accepts.
    sqlite3_free(message);
    return done;
}

// The older catalogue and its pictures below <work>/Textures.
bool MakeOlderCatalogue(const QString& work, const QString& schemaPath)
{
    QFile schema(schemaPath);
    if (!schema.open(QIODevice::ReadOnly))
        return false;
    sqlite3* connection = nullptr;
    sqlite3_open(QFile::encodeName(work + QStringLiteral("/old.mdb")).constData(), &connection);
    // The BEGIN stays open until the COMMIT below, so all rows go in as one transaction; without
    // it each insert would be committed on its own.
    bool done = Execute(connection, schema.readAll())
                && Execute(connection, "BEGIN; INSERT INTO tblTyp VALUES (1, 'Obklad'); INSERT INTO tblMaterialien "
                                       "VALUES (1, 'Keramika'); INSERT INTO tblGlanzMatt VALUES (1, 'Lesk'); INSERT "
                                       "INTO tblStrukturen VALUES (1, 'Hladká'); INSERT INTO tblTexturParameter VALUES "
                                       "(1, 1); INSERT INTO tblHersteller (ID, Hersteller) VALUES (1, 'Alfa');");
    // Series IDs run from 0 to 49 to match tile % kSeries: tile 5000 belongs to series 0.
    for (int serie = 0; done && serie < kSeries; ++serie)
        done = Execute(connection, QStringLiteral("INSERT INTO tblSerie VALUES (%1, 'S%1', 1);").arg(serie).toUtf8());
    sqlite3_stmt* insert = nullptr;
    // The fixed 1s refer to the single rows put into the lookup tables above; the four
    // placeholders are the ID, series, description and geometry. "Glanz/Matt" is quoted because
    // the bare slash would read as a division.
    sqlite3_prepare_v2(connection,
                       "INSERT INTO tblFliesen (ID, SerienID, Beschreibung, MaterialID, StrukturID, \"Glanz/Matt\", "
                       "Typ, HerstellerID, Geometrie) VALUES (?, ?, ?, 1, 1, 1, 1, 1, ?)",
                       -1, &insert, nullptr);
    QImage picture(kSide, kSide, QImage::Format_RGB32);
    for (int tile = 1; done && tile <= kTiles; ++tile) {
        VornikGeometry block;
        // The stored path is a Windows one, for tile 57 C:\Fliesen\Textures\Alfa\S7\t57.bmp, while
        // the file itself lies below <work>/Textures, the folder handed to the converter.
        block.SetPicturePath(QStringLiteral("C:\\Fliesen\\Textures\\") + QString(PictureName(tile)).replace(u'/', u'\\'));
        block.SetSize(20.0f, 20.0f);
        block.SetPointCount(4);
        // A square centred on the origin, 20 along each side like the size set above.
        const CPoint2D corners[] = {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}};
        for (int i = 0; i < 4; ++i)
            block.SetPoint(i, corners[i]);
        const QByteArray description = QStringLiteral("Dlaždice %1").arg(tile).toUtf8();
        sqlite3_bind_int(insert, 1, tile);
        sqlite3_bind_int(insert, 2, tile % kSeries);
        // SQLITE_TRANSIENT makes SQLite copy the bytes: a reset keeps the bindings, and both the
        // description and the block are gone by the next round.
        sqlite3_bind_text(insert, 3, description.constData(), int(description.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(insert, 4, block.bytes.data(), VornikGeometry::size, SQLITE_TRANSIENT);
        done = sqlite3_step(insert) == SQLITE_DONE;
        // A stepped statement takes new bindings only after a reset.
        sqlite3_reset(insert);
        const QString path = work + QStringLiteral("/Textures/") + PictureName(tile);
        QDir().mkpath(QFileInfo(path).path());
        // Neighbouring tiles differ in colour: tile 57 gets red 57 and green 399 & 255 = 143. The
        // colours repeat after 256 tiles.
        picture.fill(qRgb(tile & 255, (tile * 7) & 255, 90));
        done = done && picture.save(path, "BMP");
    }
    // The statement has to go before the connection, as sqlite3_close refuses while one is left.
    // After a failure no COMMIT runs, and closing rolls the open transaction back.
    sqlite3_finalize(insert);
    done = done && Execute(connection, "COMMIT");
    sqlite3_close(connection);
    return done;
}

void PicturesAlone(const QString& work)
{
    const QString target = work + QStringLiteral("/alone");
    QDir(target).removeRecursively();
    QDir().mkpath(target);
    for (int tile = 1; tile <= kTiles; ++tile) {
        QImage picture;
        picture.load(work + QStringLiteral("/Textures/") + PictureName(tile));
        SavePicture(picture, target + QStringLiteral("/t%1.jpg").arg(tile));
    }
}

// Database and folder are the two targets Convert writes to; both go, so that an iteration doesn't
// meet the result of the one before.
void RemoveResult(const QString& work)
{
    QFile::remove(work + QStringLiteral("/Fliesen2Quarn.mdb"));
    QDir(work + QStringLiteral("/Fliesen2Quarn")).removeRecursively();
}

// True only when the converter returns 0 and has counted no errors. The services are declared
// before the converter because the context holds their addresses. The databases are closed here,
// before ConvertedTiles opens the result.
bool Convert(const QString& work, IVornikLibrary& vornik)
{
    platform::ScriptedUiServices ui;
    platform::SystemClock clock;
    NoProgress progress;
    FliesenConversionContext context{&ui,  &clock, &vornik, &progress, QString::fromUtf8(QUARN_CATALOG_TEMPLATE),
                                     work, QStringLiteral("bench")};
    CFliesenConverter converter(context);
    const int32_t result = converter.Convert(work + QStringLiteral("/old.mdb"), work + QStringLiteral("/Textures"),
                                             work + QStringLiteral("/Fliesen2Quarn.mdb"),
                                             work + QStringLiteral("/Fliesen2Quarn"), false);
    converter.CloseDatabases();
    return result == 0 && converter.m_nErrors == 0;
}

// A database that can't be opened or queried gives -1, which never equals kTiles, so the caller
// needs just one comparison.
int ConvertedTiles(const QString& work)
{
    CatalogDatabase database;
    if (database.Open(work + QStringLiteral("/Fliesen2Quarn.mdb"), QString()) != CatalogDatabase::OpenResult::Opened)
        return -1;
    QSqlQuery count(database.Connection());
    return count.exec(QStringLiteral("SELECT COUNT(*) FROM tl_Tile")) && count.next() ? count.value(0).toInt() : -1;
}

// The older catalogue, made once and converted by every repetition: its
// pictures and database take about as long to make as a repetition.
const QTemporaryDir* OlderCatalogue()
{
    // Being static, the folder lasts until the process ends and the making runs once. A failure is
    // remembered too: later calls return null without another try.
    static const QTemporaryDir work;
    static const bool made = MakeOlderCatalogue(work.path(), QString::fromUtf8(QUARN_OLDER_SCHEMA));
    return made ? &work : nullptr;
}

void BM_FliesenConversion(benchmark::State& state)
{
    const QTemporaryDir* older = OlderCatalogue();
    if (older == nullptr) {
        state.SkipWithError("the older catalogue could not be made");
        return;
    }
    QLibrary library(QString::fromUtf8(QUARN_VORNIK_LIBRARY));
    if (!library.load()) {
        state.SkipWithError("libVornik.so could not be loaded");
        return;
    }
    VornikModule vornik(library);
    const QTemporaryDir& work = *older;
    PairedTiming timing(state, "tile", kTiles, kTiles);
    for (auto _ : state) {
        state.PauseTiming();
        RemoveResult(work.path());
        state.ResumeTiming();
        bool converted = false;
        // The conversion and the reference read the same BMPs. The outcome leaves the first
        // callable through the captured flag and is judged after both have run.
        timing.Iteration([&] { converted = Convert(work.path(), vornik); }, [&] { PicturesAlone(work.path()); });
        if (!converted || ConvertedTiles(work.path()) != kTiles) {
            state.SkipWithError("the conversion lost tiles");
            return;
        }
    }
    // Reached only when no iteration failed, since the error paths return before it.
    timing.Report();
}
// The fixed count keeps the library from adding iterations to fill its minimum time.
BENCHMARK(BM_FliesenConversion)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunInGuiApplication(argc, argv);
}
