// The catalogue tile list of a generated 5,000-tile catalogue, as the
// catalogue bar builds it (every tile filled from the join, its geometry
// decoded, its lighting set), against reading the bare join's rows with each
// structure-and-gloss lighting pair read once.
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

#include <QSqlDatabase>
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

// A catalogue of kTiles tiles over kBrands brands (one family each) and
// their series, with every structure and gloss combined and lit.
bool MakeCatalogue(const QString& path)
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
    for (int b = 0; b < kBrands; ++b) {
        const int32_t brand = insert("tl_Brand", {{"ShortName", QStringLiteral("Značka %1").arg(b)}});
        const int32_t family = insert("tl_Family", {{"BrandID", brand}, {"Family1", QStringLiteral("Program %1").arg(b)}});
        for (int s = 0; s < kSeriesPerBrand; ++s)
            series.push_back(insert("tl_Serie", {{"FamilyID", family}, {"Serie1", QStringLiteral("Série %1").arg(s)}}));
    }
    for (int t = 0; t < kTiles; ++t) {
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

} // namespace

int main(int argc, char** argv)
{
    return RunInGuiApplication(argc, argv);
}
