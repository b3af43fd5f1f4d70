// Large files at and beyond the README's limits, opened as the program opens
// them: a pattern file of as many tiles as a pattern may hold and one of
// 200,000 areas (refused by the limit), a project of 100,000 wall
// segments with 250 helper lines in each mode, opened and saved by the
// document, and projects near the element limit of tiles no area uses and
// of 140,000 small areas with their tiles. Each shows its time, the peak memory of the process so far and
// the limit it stands beside.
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

#include "xml/XmlDocument.h"
#include "xml/XmlNameTable.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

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
    const QByteArray file = MosaicPatternFile(static_cast<int32_t>(state.range(0)));
    bool read = false;
    for (auto _ : state) {
        platform::XmlDocument document;
        document.setElementLimit(projectfile::kElementLimit);
        FakeEngineRoles host;
        NoDatabaseLookup lookup;
        CPattern pattern(host);
        bool tilesMissing = false;
        read = document.loadFromBytes(file) && ReadPatternFileXml(document.root(), pattern, lookup, tilesMissing);
        benchmark::DoNotOptimize(pattern);
    }
    state.SetLabel(read ? "read" : "refused");
    state.counters["peakMB"] = PeakMegabytes();
    state.counters["tileLimit"] = projectfile::kPatternTileLimit;
}
// The refused file takes seconds per repetition.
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

} // namespace

int main(int argc, char** argv)
{
    return RunInGuiApplication(argc, argv);
}
