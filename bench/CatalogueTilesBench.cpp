// The catalogue tile list of a generated 5,000-tile catalogue, as the
// catalogue bar builds it (every tile filled from the join, its geometry
// decoded, its lighting set), against reading the bare join's rows with each
// structure-and-gloss lighting pair read once. Then the sample catalogue's
// whole open against SQLite's page check alone, and the memory that a brand
// name of a maker's own length on every tile takes in the tile list.
#include "BuildPaths.h"
#include "catalogue/CTileDatabase.h"
#include "catalogue/CatalogueFile.h"
#include "catalogue/CatalogueQueries.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentCatalogue.h"
#include "doc/parts/DocumentTileDatabases.h"

#include "CatalogDatabase.h"
#include "CatalogTileRow.h"
#include "DatabaseFile.h"
#include "TileGeometry.h"
#include "TileGeometryRecord.h"

#include "support/GuiBenchmarkMain.h"
#include "support/PairedTiming.h"
#include "ui/CRuntimeRandom.h"
#include "ui/FixedClock.h"
#include "ui/ScriptedUiServices.h"

#include <QFile>
#include <QSqlDatabase>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <utility>

namespace {

constexpr int kTiles = 5000;
constexpr int kBrands = 10;
constexpr int kSeriesPerBrand = 25;
constexpr int kStructures = 4;
constexpr int kGlosses = 2;

// A catalogue of `tiles` tiles over `brands` brands (one family each) and
// their series, with every structure and gloss combined and lit.
bool MakeCatalogue(const QString& path, int tiles = kTiles, int brands = kBrands)
{
    QString error;
    if (!CopyDatabaseFile(QString::fromUtf8(QUARN_CATALOG_TEMPLATE), path, error))
        return false;
    CatalogDatabase file;
    if (file.Open(path, QString()) != CatalogDatabase::OpenResult::Opened)
        return false;
    QSqlDatabase connection = file.Connection();
    connection.transaction();
    const auto insert = [&](const char* table, const CatalogRecord& record) {
        return file.InsertRow(QString::fromLatin1(table), record).value_or(-1);
    };
    insert("tl_Database", {{"Version", "1"}, {"Languages", 1}});
    insert("tl_Language", {{"Language", "CZ"}});
    const int32_t type = insert("tl_Type", {{"Type1", "Obklad"}});
    const int32_t material = insert("tl_Material", {{"Material1", "Keramika"}});
    std::vector<int32_t> structures, glosses, series;
    for (int i = 0; i < kStructures; ++i)
        structures.push_back(insert("tl_Structure", {{"Structure1", QStringLiteral("Struktura %1").arg(i)}}));
    for (int i = 0; i < kGlosses; ++i)
        glosses.push_back(insert("tl_Gloss", {{"Gloss1", QStringLiteral("Lesk %1").arg(i)}}));
    for (const int32_t structure : structures)
        for (const int32_t gloss : glosses)
            insert("tl_Lighting", {{"StructureID", structure}, {"GlossID", gloss}});
    for (int b = 0; b < brands; ++b) {
        const int32_t brand = insert("tl_Brand", {{"ShortName", QStringLiteral("Značka %1").arg(b)}});
        const int32_t family = insert("tl_Family", {{"BrandID", brand}, {"Family1", QStringLiteral("Program %1").arg(b)}});
        for (int s = 0; s < kSeriesPerBrand; ++s)
            series.push_back(insert("tl_Serie", {{"FamilyID", family}, {"Serie1", QStringLiteral("Série %1").arg(s)}}));
    }
    for (int t = 0; t < tiles; ++t) {
        TileGeometry geometry;
        geometry.fileName = QStringLiteral("dlazdice%1.jpg").arg(t);
        geometry.width = float(100 + t % 500);
        geometry.height = float(100 + t % 300);
        BuildTileOutline(geometry);
        insert("tl_Tile", {{"SerieID", series[size_t(t) % series.size()]},
                           {"TypeID", type},
                           {"MaterialID", material},
                           {"StructureID", structures[size_t(t) % structures.size()]},
                           {"GlossID", glosses[size_t(t / kStructures) % glosses.size()]},
                           {"Title1", QStringLiteral("Dlaždice %1").arg(t)},
                           {"Price1", 100.0f + float(t)},
                           {"Currency1", "CZK"},
                           {"SupplyNumber", QStringLiteral("S-%1").arg(t)},
                           {"Geometry", SerializeTileGeometry(geometry)}});
    }
    return connection.commit();
}

// The reference: every row of the join read, then each lighting pair.
int64_t ReadBareJoin(CatalogDatabase& file)
{
    int64_t sum = 0;
    QSqlQuery rows(file.Connection());
    rows.setForwardOnly(true);
    file.Prepare(rows, CatalogTileJoinSql(1, TileLookupRows::Required));
    file.Run(rows);
    CatalogTileRowReader reader;
    while (rows.next())
        sum += reader.Read(rows).geometry.size();
    QSqlQuery lighting(file.Connection());
    lighting.setForwardOnly(true);
    file.Prepare(lighting, QStringLiteral("SELECT StructureID, GlossID, Ambient, Diffuse, Mirror, Lustre, "
                                          "ColorMirrorRed, ColorMirrorGreen, ColorMirrorBlue, ColorTilesRed, "
                                          "ColorTilesGreen, ColorTilesBlue FROM tl_Lighting"));
    file.Run(lighting);
    while (lighting.next())
        sum += lighting.value(2).toInt();
    return sum;
}

void CatalogueTileList(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bench.mdb"));
    if (!MakeCatalogue(path)) {
        state.SkipWithError("the catalogue could not be made");
        return;
    }
    platform::ScriptedUiServices ui;
    platform::CRuntimeRandom random;
    platform::FixedClock clock{QDateTime(QDate(2026, 12, 14), QTime(10, 0), Qt::UTC)};
    CQuarnDoc::Context context;
    context.iniPath = folder.filePath(QStringLiteral("quarn.ini"));
    context.dataFolder = folder.path();
    context.ui = &ui;
    context.random = &random;
    context.clock = &clock;
    CQuarnDoc doc(std::move(context));
    const int32_t id = doc.TileDatabases().AddDatabase({}, path, QStringLiteral("bench"), {});
    doc.TileDatabases().OpenAddedDatabase(id);
    doc.Catalogue().ReloadCatalogueBars(0);
    CatalogDatabase reference;
    QString error;
    OpenCatalogueFile(reference, path, error);

    PairedTiming timing(state, "catalogue tile", kTiles, kTiles);
    int64_t sum = 0;
    for (auto _ : state)
        timing.Iteration([&] { doc.Catalogue().LoadCatalogueTiles(); }, [&] { sum += ReadBareJoin(reference); });
    benchmark::DoNotOptimize(sum);
    state.counters["tiles"] = std::as_const(doc).Catalogue().Tiles().Count();
    timing.Report();
    doc.TileDatabases().CloseAllDatabases();
}

BENCHMARK(CatalogueTileList)->UseManualTime()->Unit(benchmark::kMillisecond);

// The sample catalogue opened read-only and closed, as every program opens a
// catalogue (the file's checks included), against PRAGMA quick_check alone
// on a connection kept open.
void SampleCatalogueOpen(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sample.mdb"));
    QString error;
    if (!CopyDatabaseFile(QString::fromUtf8(QUARN_SAMPLE_CATALOG), path, error)) {
        state.SkipWithError("the sample could not be copied");
        return;
    }
    bool opened = true;
    {
        QSqlDatabase plain = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("quick_check"));
        plain.setDatabaseName(path);
        plain.open();
        QSqlQuery check(plain);
        PairedTiming timing(state, "open", 1, 1);
        for (auto _ : state)
            timing.Iteration(
                [&] {
                    CatalogDatabase database;
                    opened = opened && database.Open(path, QString(), CatalogDatabase::Sharing::ReadOnly)
                                           == CatalogDatabase::OpenResult::Opened;
                },
                [&] {
                    check.exec(QStringLiteral("PRAGMA quick_check"));
                    check.next();
                });
        timing.Report();
        check.finish();
        plain.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("quick_check"));
    if (!opened)
        state.SkipWithError("the sample did not open");
}

BENCHMARK(SampleCatalogueOpen)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A status line of this process in kB ("VmHWM", "VmRSS").
double StatusKiloBytes(const char* name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(int(qstrlen(name)) + 1).trimmed().split(' ').value(0).toDouble();
    return -1;
}

// One brand whose name is state.range(0) characters long on all of 2,000
// tiles (the maker's file past the schema's 255), opened through the
// catalogue bar: the peak memory of the tile list over what the process held
// before, next to the file's size. A name past the catalogue's value limit is
// refused at the read (no tiles).
void OneBrandsLongNameOnEveryTile(benchmark::State& state)
{
    constexpr int kLongNameTiles = 2000;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("brand.mdb"));
    if (!MakeCatalogue(path, kLongNameTiles, 1)) {
        state.SkipWithError("the catalogue could not be made");
        return;
    }
    {
        QSqlDatabase maker = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("maker"));
        maker.setDatabaseName(path);
        maker.open();
        QSqlQuery update(maker);
        update.exec(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
        update.exec(QStringLiteral("UPDATE tl_Brand SET ShortName = printf('%.*c', %1, 'x')").arg(state.range(0)));
        update.finish();
        maker.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("maker"));
    platform::ScriptedUiServices ui;
    platform::CRuntimeRandom random;
    platform::FixedClock clock{QDateTime(QDate(2026, 12, 14), QTime(10, 0), Qt::UTC)};
    CQuarnDoc::Context context;
    context.iniPath = folder.filePath(QStringLiteral("quarn.ini"));
    context.dataFolder = folder.path();
    context.ui = &ui;
    context.random = &random;
    context.clock = &clock;
    CQuarnDoc doc(std::move(context));
    // The peak is counted again from what the process holds now.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    clear.close();
    const double before = StatusKiloBytes("VmRSS:");
    for (auto _ : state) {
        const int32_t id = doc.TileDatabases().AddDatabase({}, path, QStringLiteral("brand"), {});
        doc.TileDatabases().OpenAddedDatabase(id);
        doc.Catalogue().ReloadCatalogueBars(0);
        doc.Catalogue().LoadCatalogueTiles();
    }
    state.counters["tiles"] = std::as_const(doc).Catalogue().Tiles().Count();
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
    state.counters["rss_before_MB"] = before / 1e3;
    state.counters["peak_MB"] = StatusKiloBytes("VmHWM:") / 1e3;
    state.counters["peak_over_before_MB"] = (StatusKiloBytes("VmHWM:") - before) / 1e3;
    doc.TileDatabases().CloseAllDatabases();
}

BENCHMARK(OneBrandsLongNameOnEveryTile)->Arg(200000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunInGuiApplication(argc, argv);
}
