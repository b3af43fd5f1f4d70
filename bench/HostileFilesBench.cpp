// Large files at and beyond the README's limits, opened as the program opens
// them: a pattern file of as many tiles as a pattern may hold and one of
// 200,000 areas (refused by the limit), a project of 100,000 wall
// segments with 250 helper lines in each mode, opened and saved by the
// document, and projects near the element limit of tiles no area uses and
// of 140,000 small areas with their tiles. Each shows its time, the peak memory of the process so far and
// the limit it stands beside. Beyond a limit, a file is refused where it
// passes it: the rows of padding in a start tag, of segments, elements and
// areas beyond their limits, and of empty elements into the catalogue
// import show the peak memory over what the process held at their start
// (peakOverStartMB), which stays near nothing whatever the file's size. A
// crash journal naming 100,000 folders below the texture root is
// recovered in time that grows with its entries.
#include "projectfile/PatternFileXml.h"
#include "projectfile/ProjectFileLimits.h"
#include "projectfile/tests/NoDatabaseLookup.h"
#include "host/tests/FakeEngineRoles.h"

#include "DocumentTestSupport.h"
#include "EncodedXml.h"
#include "SmallAreasProject.h"
#include "pattern/CPattern.h"
#include "support/GuiBenchmarkMain.h"
#include "support/RowsWithoutGoal.h"

#include "files/FileSetJournal.h"
#include "files/FileSetRecovery.h"
#include "xml/XmlDocument.h"
#include "BuildPaths.h"
#include "CatalogDatabase.h"
#include "DatabaseFile.h"
#include "ImportLog.h"
#include "XmlCatalogImport.h"
#include "xml/XmlNameTable.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace {

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A line of this process's status in kB ("VmHWM:", "VmRSS:"); -1 without it.
double StatusKiloBytes(const char* name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(name))
            return line.mid(qstrlen(name)).trimmed().split(' ').value(0).toDouble();
    }
    return -1;
}

// The peak memory of a row over what the process holds at its start: the
// kernel's peak is set back to the memory held now (clear_refs 5) first.
class PeakOverStart {
public:
    PeakOverStart()
    {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
        m_start = StatusKiloBytes("VmRSS:");
    }
    void Report(benchmark::State& state) const
    {
        state.counters["peakOverStartMB"] = (StatusKiloBytes("VmHWM:") - m_start) / 1024.0;
    }

private:
    double m_start = 0;
};

// A file the benchmarks open, written once per process into a folder that
// lasts as long as the process: every repetition (and every benchmark that
// opens the same file) opens that one, and a file of hundreds of megabytes
// is not written again for each. Empty when it could not be written.
QString WrittenOnce(const QString& name, const std::function<bool(const QString&)>& write)
{
    static QTemporaryDir folder;
    static std::map<QString, bool> written;
    const QString path = folder.filePath(name);
    const auto [known, first] = written.try_emplace(name, false);
    if (first)
        known->second = folder.isValid() && write(path);
    return known->second ? path : QString();
}

// Tiles of 20 mm mosaic in rows of 100, each area with its own `Tile` as
// the program writes them.
QByteArray MosaicPatternFile(int32_t tiles)
{
    QByteArray list = "<TileList>";
    QByteArray areas = "<PatternAreaList primaryAreaId=\"0\">";
    for (int32_t i = 0; i < tiles; ++i) {
        list += "<Tile id=\"1\" width=\"20\" height=\"20\"/>";
        areas += "<PatternArea patternAreaId=\"" + QByteArray::number(i) + "\" tileListIndex=\""
                 + QByteArray::number(i + 1) + "\" originX=\"" + QByteArray::number(10 + 20 * (i % 100))
                 + "\" originY=\"" + QByteArray::number(10 + 20 * (i / 100 % 100)) + "\"/>";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Pattern quarn=\"QUARN 3.1\" gap=\"0\" originX=\"10\" "
           "originY=\"10\" nextVX=\"0\" nextVY=\"2000\" nextHX=\"2000\" nextHY=\"0\" id=\"1\" name=\"M\" "
           "originUpdated=\"1\">"
           + list + "</TileList>" + areas + "</PatternAreaList></Pattern>\n";
}

void BM_OpenPatternFile(benchmark::State& state)
{
    const auto tiles = static_cast<int32_t>(state.range(0));
    const QString path = WrittenOnce(QStringLiteral("pattern-%1.xml").arg(tiles), [tiles](const QString& at) {
        QFile file(at);
        return file.open(QIODevice::WriteOnly) && file.write(MosaicPatternFile(tiles)) > 0;
    });
    if (path.isEmpty()) {
        state.SkipWithError("the file could not be written");
        return;
    }
    bool read = false;
    const PeakOverStart peak;
    for (auto _ : state) {
        platform::XmlDocument document;
        FakeEngineRoles host;
        NoDatabaseLookup lookup;
        CPattern pattern(host);
        bool tilesMissing = false;
        read = LoadPatternFile(document, path) && ReadPatternFileXml(document.root(), pattern, lookup, tilesMissing);
        benchmark::DoNotOptimize(pattern);
    }
    state.SetLabel(read ? "read" : "refused");
    state.counters["peakMB"] = PeakMegabytes();
    peak.Report(state);
    state.counters["tileLimit"] = projectfile::kPatternTileLimit;
}
// The refused file is refused at its 10,001st tile, before its areas.
BENCHMARK(BM_OpenPatternFile)->Arg(projectfile::kPatternTileLimit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenPatternFile)->Arg(200'000)->Repetitions(kLongRowRepetitions)->Unit(benchmark::kMillisecond);

QByteArray HelperLines(int32_t count)
{
    QByteArray lines = "<HLineList>";
    for (int32_t i = 0; i < count; ++i)
        lines += "<HLine aX=\"0\" aY=\"" + QByteArray::number(20 + i * 7) + "\" bX=\"100000\" bY=\""
                 + QByteArray::number(20 + i * 11) + "\" type=\"9\" isDomal=\"0\"/>";
    return lines + "</HLineList>";
}

// One wall: a square wave of 49,999 steps 2 mm wide and 0.3 m high along
// 100 m above a base: 100,000 segments, 15 km of edges (the edge-length
// limit is 20 km), every point within the coordinate limit.
QByteArray LargestProjectFile()
{
    QByteArray wall = "<WallList><Wall>";
    const int32_t steps = projectfile::kSegmentLimit / 2 - 1;
    QPoint at(0, 420);
    for (int32_t i = 0; i < steps; ++i) {
        const QPoint turn(at.x(), i % 2 == 0 ? 20 : 320);
        wall += Segment(at, turn);
        at = QPoint(at.x() + 2, turn.y());
        wall += Segment(turn, at);
    }
    wall += Segment(at, QPoint(at.x(), 420)) + Segment(QPoint(at.x(), 420), QPoint(0, 420));
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QuarnDoc quarn=\"QUARN 3.1\" width=\"100040\" "
           "height=\"1040\"><PaveEnvironment>"
           + HelperLines(projectfile::kHelperLineLimit) + "</PaveEnvironment><PatternEnvironment>"
           + HelperLines(projectfile::kHelperLineLimit) + "</PatternEnvironment>" + wall
           + "</Wall></WallList></QuarnDoc>\n";
}

void BM_OpenAndSaveLargestProject(benchmark::State& state)
{
    DocumentFixture fixture;
    const QString path = WrittenOnce(QStringLiteral("large.xml"), [](const QString& at) {
        QFile file(at);
        return file.open(QIODevice::WriteOnly) && file.write(LargestProjectFile()) >= 0;
    });
    if (path.isEmpty()) {
        state.SkipWithError("the file could not be written");
        return;
    }
    for (auto _ : state) {
        if (!fixture.document->OnOpenDocument(path)
            || !fixture.document->OnSaveDocument(fixture.FilePath(QStringLiteral("saved.xml"))))
            state.SkipWithError("the project was refused");
    }
    state.counters["peakMB"] = PeakMegabytes();
    state.counters["segmentLimit"] = projectfile::kSegmentLimit;
    state.counters["helperLineLimit"] = projectfile::kHelperLineLimit;
}
BENCHMARK(BM_OpenAndSaveLargestProject)->Iterations(1)->Repetitions(kLongRowRepetitions)->Unit(benchmark::kMillisecond);

// A project of nothing but tiles that no area uses, each written as the
// program writes a tile (every attribute, about 340 bytes): what a file of
// the most elements costs whatever the elements are. Written piece by piece:
// the peak is the load's, not the making of the file.
bool WriteUnusedTilesProjectFile(const QString& path, int32_t tiles)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    bool written = file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QuarnDoc quarn=\"QUARN 3.1\" "
                              "width=\"4040\" height=\"2640\"><TileList>") > 0;
    for (int32_t i = 0; written && i < tiles; ++i)
        written = file.write("<Tile id=\"" + QByteArray::number(i) + "\" sn=\"SN-" + QByteArray::number(i)
                             + "\" dbName=\"fliesen\" dbVersion=\"3\" dbTextures=\"textures\" dbLanguage=\"cz\" "
                               "name=\"Dlažba bílá\" brand=\"B\" brandFull=\"Brand s.r.o.\" family=\"Rodina\" "
                               "serie=\"Série\" coefTrimm=\"1.100000\" width=\"300.000000\" height=\"200.000000\" "
                               "price=\"12.50\" currency=\"Kč\" cornerCode=\"0\" cornerXY=\"0\" lRev=\"0\" "
                               "rRev=\"0\" angle=\"0.000000\"/>")
                  > 0;
    return written
           && file.write("</TileList><WallList><Wall>" + Segment({20, 20}, {4020, 20})
                         + Segment({4020, 20}, {4020, 2620}) + Segment({4020, 2620}, {20, 2620})
                         + Segment({20, 2620}, {20, 20}) + "</Wall></WallList></QuarnDoc>\n")
                  > 0;
}

void BM_OpenUnusedTiles(benchmark::State& state)
{
    DocumentFixture fixture;
    const auto tiles = static_cast<int32_t>(state.range(0));
    const QString path = WrittenOnce(QStringLiteral("tiles-%1.xml").arg(tiles),
                                     [tiles](const QString& at) { return WriteUnusedTilesProjectFile(at, tiles); });
    if (path.isEmpty()) {
        state.SkipWithError("the file could not be written");
        return;
    }
    for (auto _ : state) {
        if (!fixture.document->OnOpenDocument(path))
            state.SkipWithError("the project was refused");
    }
    state.counters["peakMB"] = PeakMegabytes();
    state.counters["elementLimit"] = projectfile::kElementLimit;
}
// The file's other elements: the root, `TileList`, and the wall's four
// segments in `WallList` and `Wall`.
constexpr int32_t kUnusedTilesFileFrame = 8;
BENCHMARK(BM_OpenUnusedTiles)
    ->Arg(500'000)
    ->Arg(projectfile::kElementLimit - kUnusedTilesFileFrame)
    ->Iterations(1)
    ->Repetitions(kLongRowRepetitions)
    ->Unit(benchmark::kMillisecond);

void BM_OpenUsedTiles(benchmark::State& state)
{
    // With textures shown the open lays every area.
    DocumentFixture fixture(false, state.range(2) != 0 ? "[Settings]\nColor=1\n" : "");
    const auto areas = static_cast<int32_t>(state.range(0));
    const bool tilePerArea = state.range(1) != 0;
    const auto write = [&](const QString& at) { return WriteUsedTilesProjectFile(at, areas, tilePerArea); };
    const QString path = WrittenOnce(QStringLiteral("used-%1-%2.xml").arg(areas).arg(int(tilePerArea)), write);
    if (path.isEmpty()) {
        state.SkipWithError("the file could not be written");
        return;
    }
    for (auto _ : state) {
        if (!fixture.document->OnOpenDocument(path))
            state.SkipWithError("the project was refused");
    }
    state.counters["peakMB"] = PeakMegabytes();
    state.counters["elementLimit"] = projectfile::kElementLimit;
}
// Arguments: the areas, whether each has a tile of its own, whether the
// textures are shown.
BENCHMARK(BM_OpenUsedTiles)
    ->Args({140'000, 1, 0})
    ->Args({140'000, 0, 0})
    ->Args({140'000, 1, 1})
    ->Args({140'000, 0, 1})
    ->Iterations(1)
    ->Repetitions(kLongRowRepetitions)
    ->Unit(benchmark::kMillisecond);

// A project whose one tile has as many attributes as the argument says, in
// an encoding where the markup's bytes are no ASCII (UTF-7, EBCDIC) or not
// one a character (UTF-16): refused at the 1,001st attribute whatever the
// count, in time that does not grow with it. Before the text was turned into
// UTF-8 the limit saw no tag in UTF-7 or EBCDIC, and the parser took time
// growing with the square of the count.
const XmlEncoding kHostileEncodings[] = {
    {"UTF-8", "", true}, {"UTF-7", "", true}, {"IBM037", "", false}, {"UTF-16LE", "\xFF\xFE", false}};

QByteArray ProjectOfOneTile(const QByteArray& tile)
{
    return "<QuarnDoc quarn=\"QUARN 3.1\" width=\"4040\" height=\"2640\">\n<TileList>\n" + tile
           + "</TileList><WallList><Wall>" + Segment({20, 20}, {4020, 20}) + Segment({4020, 20}, {4020, 2620})
           + Segment({4020, 2620}, {20, 2620}) + Segment({20, 2620}, {20, 20}) + "</Wall></WallList></QuarnDoc>\n";
}

void BM_OpenEncodedAttributes(benchmark::State& state)
{
    DocumentFixture fixture;
    const XmlEncoding& encoding = kHostileEncodings[state.range(0)];
    const auto attributes = static_cast<int32_t>(state.range(1));
    const QString path = WrittenOnce(QStringLiteral("encoded-%1-%2.xml").arg(state.range(0)).arg(attributes),
                                     [&](const QString& at) {
        QByteArray tile = "<Tile";
        for (int32_t i = 0; i < attributes; ++i)
            tile += " a" + QByteArray::number(i) + "=\"1\"";
        QFile file(at);
        return file.open(QIODevice::WriteOnly) && file.write(EncodedXml(encoding, ProjectOfOneTile(tile + "/>"))) > 0;
    });
    if (path.isEmpty()) {
        state.SkipWithError("the file could not be written");
        return;
    }
    bool read = false;
    for (auto _ : state)
        read = fixture.document->OnOpenDocument(path);
    state.SetLabel(std::string(encoding.name) + (read ? " read" : " refused"));
    state.counters["peakMB"] = PeakMegabytes();
    state.counters["attributeLimit"] = double(platform::XmlDocument::kAttributeLimit);
}
// Arguments: the encoding (UTF-8, UTF-7, IBM037, UTF-16LE), the attributes.
BENCHMARK(BM_OpenEncodedAttributes)
    ->ArgsProduct({{0, 1, 2, 3}, {50'000, 100'000, 200'000}})
    ->MinTime(kShortRowMinTime)
    ->Unit(benchmark::kMillisecond);

// Elements of 100 attributes each, every attribute name new to the file, or
// all of them built to land on the same few slots of the name table (their
// unseeded hash alike in the low 8 bits of a slot): read in time linear in
// the file, names beyond the table's probe going to its tree. A file of more
// than XmlDocument::kNameLimit names is refused where its names pass the
// limit: beyond it, libxml2's own table of names would make each new name
// cost time growing with the names before it.
QByteArray DistinctNames(int32_t names, bool colliding)
{
    QByteArray text = "<r>";
    uint64_t candidate = 0;
    std::optional<uint64_t> slot;
    for (int32_t i = 0; i < names; ++i) {
        QByteArray name;
        do {
            name = "n" + QByteArray::number(candidate++, 36);
        } while (colliding && slot && (platform::XmlNameTable::Hash(name) >> 32 & 0xFF) != *slot);
        slot = platform::XmlNameTable::Hash(name) >> 32 & 0xFF;
        text += (i % 100 == 0 ? (i == 0 ? "<e" : "/><e") : "") + (" " + name) + "=\"1\"";
    }
    return text + "/></r>";
}

void BM_ReadDistinctNames(benchmark::State& state)
{
    const QByteArray text = DistinctNames(static_cast<int32_t>(state.range(0)), state.range(1) != 0);
    bool read = false;
    for (auto _ : state) {
        platform::XmlDocument document;
        document.setReadOnly(true);
        read = document.loadFromBytes(text);
        // A reader asks each element for a name or two.
        for (platform::XmlElement element = document.root().firstChild(); element; element = element.nextSibling())
            benchmark::DoNotOptimize(element.attribute(QStringLiteral("n1")));
    }
    state.SetLabel(read ? "read" : "refused");
    state.counters["fileMB"] = double(text.size()) / 1e6;
    state.counters["perName"] = benchmark::Counter(double(state.range(0)) * double(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Arguments: the names, whether they collide. Up to 9,900 attribute names
// (and the two elements') the file is read, 100,000 are refused.
BENCHMARK(BM_ReadDistinctNames)
    ->ArgsProduct({{2'500, 5'000, 9'900, 100'000}, {0, 1}})
    ->MinTime(kShortRowMinTime)
    ->Unit(benchmark::kMillisecond);

// Files beyond a limit, each refused where it passes the limit, opened as
// the program opens a project: elements of one byte padding a start tag
// (whitespace, which no other limit counts), tiles beyond the element
// limit, wall segments beyond the segment limit. Written piece by piece, so
// that the process holds nothing of them at the row's start.
enum class BeyondLimit { PaddedStartTag, Elements, Segments };

// The file's pieces: its start, count repeats of one piece, its end.
bool WritePieces(const QString& path, const QByteArray& start, const QByteArray& piece, int64_t count,
                 const QByteArray& end)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(start) < 0)
        return false;
    // Pieces of about a megabyte a write.
    const int64_t perWrite = std::max<int64_t>(1, (1 << 20) / piece.size());
    const QByteArray block = piece.repeated(perWrite);
    for (int64_t written = 0; written < count; written += perWrite) {
        const QByteArray& bytes = count - written >= perWrite ? block : piece.repeated(count - written);
        if (file.write(bytes) != bytes.size())
            return false;
    }
    return file.write(end) >= 0;
}

bool WriteBeyondLimit(const QString& path, BeyondLimit kind, int64_t count)
{
    const QByteArray project = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QuarnDoc quarn=\"QUARN 3.1\" "
                               "width=\"4040\" height=\"2640\">";
    switch (kind) {
    case BeyondLimit::PaddedStartTag:
        return WritePieces(path, project + "<TileList><Tile", " ", count, "/></TileList></QuarnDoc>\n");
    case BeyondLimit::Elements:
        return WritePieces(path, project + "<TileList>", "<Tile/>", count, "</TileList></QuarnDoc>\n");
    case BeyondLimit::Segments:
        return WritePieces(path, project + "<WallList><Wall>", Segment({20, 20}, {4020, 20}), count,
                           "</Wall></WallList></QuarnDoc>\n");
    }
    return false;
}

void BM_OpenBeyondLimit(benchmark::State& state)
{
    DocumentFixture fixture;
    const auto kind = static_cast<BeyondLimit>(state.range(0));
    const int64_t count = state.range(1);
    const QString path = WrittenOnce(QStringLiteral("beyond-%1-%2.xml").arg(state.range(0)).arg(count),
                                     [&](const QString& at) { return WriteBeyondLimit(at, kind, count); });
    if (path.isEmpty()) {
        state.SkipWithError("the file could not be written");
        return;
    }
    bool read = false;
    const PeakOverStart peak;
    for (auto _ : state)
        read = fixture.document->OnOpenDocument(path);
    state.SetLabel(read ? "read" : "refused");
    state.counters["fileMB"] = double(QFileInfo(path).size()) / 1e6;
    peak.Report(state);
}
// Arguments: what is beyond its limit, and how many: 500 MB of spaces in a
// start tag (the limit 11 MB), twice the element limit in tiles,
// 500,000 segments (the segment limit 100,000).
BENCHMARK(BM_OpenBeyondLimit)
    ->Args({int64_t(BeyondLimit::PaddedStartTag), 500'000'000})
    ->Args({int64_t(BeyondLimit::Elements), 2 * int64_t(projectfile::kElementLimit)})
    ->Args({int64_t(BeyondLimit::Segments), 500'000})
    ->Iterations(1)
    ->Repetitions(kLongRowRepetitions)
    ->Unit(benchmark::kMillisecond);

// The same into the catalogue's XML import: 80 MB of empty elements (the
// catalogue's element limit 1,000,000) and 500 MB of spaces in a start tag,
// refused before the catalogue is touched.
void BM_ImportCatalogueBeyondLimit(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString catalogue = folder.filePath(QStringLiteral("catalogue.mdb"));
    QString error;
    if (!CopyDatabaseFile(QString::fromUtf8(QUARN_CATALOG_TEMPLATE), catalogue, error)) {
        state.SkipWithError("the template could not be copied");
        return;
    }
    const bool padded = state.range(0) != 0;
    const QByteArray start = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QuarnDatabase><TileList>";
    const QString path = WrittenOnce(QStringLiteral("catalogue-%1.xml").arg(state.range(0)), [&](const QString& at) {
        return padded ? WritePieces(at, start + "<Tile", " ", 500'000'000, "/></TileList></QuarnDatabase>\n")
                      : WritePieces(at, start, "<a/>", 20'000'000, "</TileList></QuarnDatabase>\n");
    });
    CatalogDatabase database;
    if (path.isEmpty() || database.Open(catalogue, QString()) != CatalogDatabase::OpenResult::Opened) {
        state.SkipWithError("the file or the catalogue could not be made");
        return;
    }
    XmlImportOptions options;
    options.logFolder = folder.path();
    ImportLog log;
    bool imported = false;
    const PeakOverStart peak;
    for (auto _ : state)
        imported = ImportXmlCatalog(database, path, options, log, nullptr).outcome == XmlImportResult::Outcome::Imported;
    state.SetLabel(imported ? "imported" : "refused");
    state.counters["fileMB"] = double(QFileInfo(path).size()) / 1e6;
    peak.Report(state);
}
// Arguments: empty elements (0) or a padded start tag (1).
BENCHMARK(BM_ImportCatalogueBeyondLimit)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Repetitions(kLongRowRepetitions)
    ->Unit(benchmark::kMillisecond);

// A received folder whose crash journal names 100,000 files, each in a
// folder of its own below the texture root (missing, as a hostile journal's
// are), recovered as a catalogue's journal is: the folders are opened once
// each, so the time grows with the entries, not with their square.
void BM_RecoverJournalIntoManyFolders(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString owner = folder.filePath(QStringLiteral("catalogue.mdb"));
    const QString textures = folder.filePath(QStringLiteral("textures"));
    const QString journal = platform::FileSetJournal::PathOf(owner);
    struct stat identity {};
    if (!QDir().mkpath(textures) || ::stat(QFile::encodeName(folder.path()).constData(), &identity) != 0) {
        state.SkipWithError("the folder could not be made");
        return;
    }
    QByteArray text = "quarn-file-set 2\nfolder " + QByteArray::number(quint64(identity.st_dev)) + ':'
                      + QByteArray::number(quint64(identity.st_ino)) + "\ntag abcd\nstaging .\ndecision -\n";
    for (int64_t i = 0; i < state.range(0); ++i)
        text += "entry textures/d" + QByteArray::number(i) + "/tile.jpg - - - - 1:1:7 - " + QByteArray(64, 'a') + '\n';
    text += "end\n";
    platform::FileSetScope scope;
    scope.folders = {textures};
    platform::FileSetRecovery recovery;
    const PeakOverStart peak;
    for (auto _ : state) {
        state.PauseTiming();
        QFile written(journal);
        if (!written.open(QIODevice::WriteOnly) || written.write(text) != text.size()) {
            state.SkipWithError("the journal could not be written");
            return;
        }
        written.close();
        state.ResumeTiming();
        recovery = platform::FinishInterruptedFileSet(owner, {}, scope);
    }
    state.SetLabel(recovery.outcome == platform::FileSetRecovery::Outcome::Unresolved ? "unresolved" : "resolved");
    state.counters["journalMB"] = double(text.size()) / 1e6;
    peak.Report(state);
}
// Arguments: the entries, each into a folder of its own; a fifth of them
// shows the growth.
BENCHMARK(BM_RecoverJournalIntoManyFolders)
    ->Arg(20'000)
    ->Arg(100'000)
    ->Iterations(1)
    ->Repetitions(kLongRowRepetitions)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunInGuiApplication(argc, argv);
}
