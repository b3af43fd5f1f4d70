// The XML catalogue import of 10,000 brands, each with one family and one
// serie, in update mode against replace mode (the goal: update at most 1.5
// times replace). Update mode looks every brand, family and serie up among
// the stored rows before it adds one:
// - UpdateOverItself: into the catalogue that the replace import of the
//   same file made, where every look-up finds its row and nothing is added;
// - UpdateIntoEmpty: into an empty catalogue, where every look-up misses and
//   every row is added, the rows added before included in the look-ups.
// Each iteration runs both imports of its pair, one right after the other,
// and makes a repetition (seconds each: the medians of the repetitions
// steady the ratio); the catalogues are copied and checked (every list
// holds its 10,000 rows) outside the timing.
#include "BuildPaths.h"
#include "CatalogDatabase.h"
#include "DatabaseFile.h"
#include "ImportLog.h"
#include "XmlCatalogImport.h"

#include "support/GuiBenchmarkMain.h"
#include "support/PairedTiming.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kBrands = 10000;

QByteArray CatalogueText()
{
    QByteArray brands, families, series;
    for (int i = 1; i <= kBrands; ++i) {
        const QByteArray id = QByteArray::number(i);
        brands += "<Brand id=\"" + id + "\" fullName=\"Výrobce " + id + " a.s.\" shortName=\"Značka " + id + "\"/>\n";
        families += "<Family id=\"" + id + "\" family1=\"Program " + id + "\" brandID=\"" + id + "\"/>\n";
        series += "<Serie id=\"" + id + "\" serie1=\"Série " + id + "\" familyID=\"" + id + "\"/>\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QuarnDatabase>\n<Database languages=\"1\"/>\n"
           "<LanguageList><Language id=\"1\" code=\"CZ\"/></LanguageList>\n"
           "<TypeList/><MaterialList/><GlossList/><StructureList/><LightingList/>\n"
           "<BrandList>\n" + brands + "</BrandList>\n<FamilyList>\n" + families + "</FamilyList>\n<SerieList>\n"
           + series + "</SerieList>\n<TileList/>\n</QuarnDatabase>\n";
}

class XmlImportRun {
public:
    explicit XmlImportRun(const QString& folder) : m_folder(folder)
    {
        m_file = folder + QStringLiteral("/catalogue.xml");
        QFile file(m_file);
        if (file.open(QIODevice::WriteOnly))
            file.write(CatalogueText());
    }

    // A fresh copy of the template, or of another catalogue, at `name`.
    QString Copy(const QString& source, const QString& name) const
    {
        const QString target = m_folder + u'/' + name;
        QFile::remove(target);
        QString error;
        return CopyDatabaseFile(source, target, error) ? target : QString();
    }
    QString Template() const { return QString::fromUtf8(QUARN_CATALOG_TEMPLATE); }

    bool Import(const QString& catalogue, bool update)
    {
        CatalogDatabase database;
        if (database.Open(catalogue, QString()) != CatalogDatabase::OpenResult::Opened)
            return false;
        XmlImportOptions options;
        options.update = update;
        options.logFolder = m_folder;
        return ImportXmlCatalog(database, m_file, options, m_log, nullptr).outcome
               == XmlImportResult::Outcome::Imported;
    }

    // Every list holds the file's rows, once.
    static bool Whole(const QString& catalogue)
    {
        CatalogDatabase database;
        if (database.Open(catalogue, QString()) != CatalogDatabase::OpenResult::Opened)
            return false;
        QSqlQuery query(database.Connection());
        return query.exec(QStringLiteral("SELECT (SELECT count(*) FROM tl_Brand) || ' ' || (SELECT count(*) FROM "
                                         "tl_Family) || ' ' || (SELECT count(*) FROM tl_Serie)"))
               && query.next() && query.value(0).toString() == QStringLiteral("%1 %1 %1").arg(kBrands);
    }

private:
    QString m_folder;
    QString m_file;
    ImportLog m_log;
};

void Run(benchmark::State& state, bool overItself)
{
    QTemporaryDir folder;
    XmlImportRun run(folder.path());
    // The catalogue the replace import makes, once.
    QString own;
    if (overItself) {
        own = run.Copy(run.Template(), QStringLiteral("own.mdb"));
        if (own.isEmpty() || !run.Import(own, false)) {
            state.SkipWithError("the replace import of the file failed");
            return;
        }
    }
    PairedTiming timing(state, "brand", kBrands, kBrands);
    for (auto _ : state) {
        const QString updated = run.Copy(overItself ? own : run.Template(), QStringLiteral("update.mdb"));
        const QString replaced = run.Copy(run.Template(), QStringLiteral("replace.mdb"));
        bool imported = !updated.isEmpty() && !replaced.isEmpty();
        timing.Iteration([&] { imported = run.Import(updated, true) && imported; },
                         [&] { imported = run.Import(replaced, false) && imported; });
        if (!imported || !XmlImportRun::Whole(updated) || !XmlImportRun::Whole(replaced)) {
            state.SkipWithError("an import failed or its catalogue is not whole");
            return;
        }
    }
    timing.Report();
}

void RegisterBenchmarks()
{
    benchmark::RegisterBenchmark("XmlImport/UpdateOverItself/Replace", Run, true)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("XmlImport/UpdateIntoEmpty/Replace", Run, false)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    RegisterBenchmarks();
    return RunInGuiApplication(argc, argv);
}
