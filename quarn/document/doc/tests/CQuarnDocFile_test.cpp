#include "BuildPaths.h"
#include "doc/DocumentParts.h"
#include "doc/tests/DocumentTestSupport.h"

#include "area/CPolygonTileArea.h"
#include "files/DiskSteps.h"
#include "files/FileSetJournal.h"
#include "pattern/CPattern.h"
#include "projectfile/LoadRefusal.h"
#include "projectfile/PatternFileName.h"
#include "projectfile/ProjectFileLimits.h"
#include "strings/ResStrings.h"
#include "undo/CUndoRecord.h"
#include "xml/XmlDocument.h"

#include "ChildProcess.h"
#include "EncodedXml.h"
#include "FolderFingerprint.h"
#include "HostileJournals.h"
#include "ReaderOutput.h"
#include "doc/parts/DocumentOffer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <map>
#include <ostream>
#include <random>
#include <unistd.h>

namespace {

// A straight `Segment` of a wall.
QByteArray Edge(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    return QStringLiteral("<Segment type=\"0\" aX=\"%1\" aY=\"%2\" bX=\"%1\" bY=\"%2\" cX=\"%3\" cY=\"%4\" "
                          "dX=\"%3\" dY=\"%4\"/>")
        .arg(x1)
        .arg(y1)
        .arg(x2)
        .arg(y2)
        .toUtf8();
}

QStringList RootAttributeNames(const QString& path)
{
    platform::XmlDocument document;
    QStringList names;
    if (document.load(path))
        for (const auto& [name, value] : document.root().attributes())
            names.append(name);
    return names;
}

// A project of one 3000 x 2500 wall, as File New makes it.
class QuarnDocFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(doc.OnNewDocument());
        WallDefinition wall;
        wall.width = 3000;
        wall.height = 2500;
        f.frame.wallAnswer = wall;
        ASSERT_TRUE(doc.OnNewDocument());
    }

    CPolygonTileArea* AddArea(const std::vector<QPoint>& vertices)
    {
        auto* area = new CPolygonTileArea(doc);
        for (const QPoint v : vertices)
            area->AppendVertex(true, v.x(), v.y());
        area->OnShapeChanged();
        DocumentParts::Project(doc).tileAreas.Add(area, false, false);
        return area;
    }

    DocumentFixture f;
    CQuarnDoc& doc = *f.document;
};

TEST_F(QuarnDocFileTest, SavingAddsTheExtensionAndWritesTheRootAttributesInOrder)
{
    ASSERT_TRUE(doc.OnSaveDocument(f.FilePath("a")));

    EXPECT_TRUE(QFile::exists(f.FilePath("a.xml")));
    EXPECT_EQ(RootAttributeNames(f.FilePath("a.xml")), QStringList({"quarn", "width", "height"}));
    EXPECT_EQ(doc.Title(), "a");
    EXPECT_FALSE(doc.Project().noFile);
    EXPECT_TRUE(doc.IsModified()); // the Save command clears it, not the writer
    EXPECT_EQ(PatternFilePrefix(f.FilePath("a.XML")), f.FilePath("a_"));
}

TEST_F(QuarnDocFileTest, AProjectReadsBackAsItWasSaved)
{
    doc.Offer().ChangeOfferOrder([&](COrderInfo& order) { order.vatRate = 21.5f; });
    doc.Offer().ChangeOfferOrder([&](COrderInfo& order) { order.customerName = QStringLiteral("Jan Novák"); });
    DocumentParts::Project(doc).paveCoords.push_front(CCoords());
    DocumentParts::Project(doc).paveCoords.front().x = 120;
    DocumentParts::Project(doc).paveCoords.front().SetNote(QStringLiteral("roh"));
    ASSERT_TRUE(doc.OnSaveDocument(f.FilePath("koupelna.xml")));

    DocumentFixture other;
    CQuarnDoc& read = *other.document;
    ASSERT_TRUE(read.OnOpenDocument(f.FilePath("koupelna.xml")));

    EXPECT_FLOAT_EQ(read.Offer().Order().vatRate, 21.5f);
    EXPECT_EQ(read.Offer().Order().customerName, "Jan Novák");
    EXPECT_EQ(read.LayingWorkspaceSize(), QSize(3040, 2540));
    ASSERT_EQ(read.Project().walls.size(), 1u);
    EXPECT_EQ(read.Project().walls.front()->Bounds(), doc.Project().walls.front()->Bounds());
    ASSERT_EQ(read.Project().paveCoords.size(), 1u);
    EXPECT_EQ(read.Project().paveCoords.front().GetNote(), "roh");
    EXPECT_EQ(read.Project().pickedWall, read.Project().walls.front().get());
    EXPECT_FALSE(read.IsModified());
    EXPECT_FALSE(read.Project().noFile);
    // The project names no tile database.
    EXPECT_EQ(other.ui.messageIds(), QList<uint32_t>{59});
}

// Files a user may receive damaged or made to harm, kept in
// tests/fixtures/hostile. Each is refused with its reason or loaded with the
// rule of the values it breaks.
struct HostileCase {
    const char* name;
    const char* file;
    LoadRefusal::Reason refusal;
    uint32_t reasonText; // the string id of the reason; 0 for a file that loads
};

const HostileCase kHostileCases[] = {
    {"EntityBomb", "entity-bomb.xml", LoadRefusal::Reason::DocumentType, 172},
    {"EntityInAKeptSection", "entity-in-kept-section.xml", LoadRefusal::Reason::DocumentType, 172},
    {"ExternalDtd", "external-dtd.xml", LoadRefusal::Reason::DocumentType, 172},
    {"SegmentAKilometreAway", "segment-beyond-the-limit.xml", LoadRefusal::Reason::OutOfRange, 175},
    {"WorkspaceBeyondThirtyTwoBits", "workspace-beyond-32-bits.xml", LoadRefusal::Reason::OutOfRange, 175},
    {"HelperLineAtTheEndsOfThirtyTwoBits", "helper-line-at-32-bits.xml", LoadRefusal::Reason::OutOfRange, 175},
    {"RasterReferenceAtTheEndsOfThirtyTwoBits", "raster-reference-at-32-bits.xml", LoadRefusal::Reason::OutOfRange,
     175},
    {"CombTwoKilometresHigh", "comb-two-kilometres-high.xml", LoadRefusal::Reason::OutOfRange, 175},
    {"TileBeyondTheLimit", "tile-beyond-the-limit.xml", LoadRefusal::Reason::OutOfRange, 175},
    {"TileAngleBeyondATurn", "tile-angle-beyond-a-turn.xml", LoadRefusal::Reason::ImproperTile, 179},
    {"AreaVertexAtTheEndOfThirtyTwoBits", "area-beyond-the-limit.xml", LoadRefusal::Reason::OutOfRange, 175},
    {"DecorAngleBeyondATurn", "decor-angle-beyond-a-turn.xml", LoadRefusal::Reason::ImproperTile, 179},
    {"WallWithoutSegments", "wall-without-segments.xml", LoadRefusal::Reason::ImproperOutline, 174},
    {"NotWellFormed", "not-well-formed.xml", LoadRefusal::Reason::NotXml, 0},
    // The unsupported version is the first fault: the parse ends there, before
    // the entities in the attributes would be expanded ten billion times.
    {"EntityBombAfterAnUnsupportedVersion", "entity-bomb-after-an-unsupported-version.xml",
     LoadRefusal::Reason::NotXml, 0},
    {"NotAProject", "not-a-project.xml", LoadRefusal::Reason::NotAProject, 45},
    {"SettingsBeyondTheirRanges", "settings-beyond-their-ranges.xml", LoadRefusal::Reason::None, 0},
    {"RasterStepsBeyondTheLimit", "raster-steps-beyond-the-limit.xml", LoadRefusal::Reason::None, 0},
    // The lines of the wall's left side and the area's right edge cross some
    // 5 * 10^10 mm away: no snap point there, and no number out of range.
    {"AreaEdgeNearlyParallelToAWall", "area-edge-nearly-parallel-to-a-wall.xml", LoadRefusal::Reason::None, 0},
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

QString HostileFile(const char* name)
{
    return QString::fromUtf8(QUARN_HOSTILE_FIXTURES) + QStringLiteral("/") + QString::fromUtf8(name);
}

class HostileFileTest : public QuarnDocFileTest, public testing::WithParamInterface<HostileCase> {};

// The user's own project is open, saved once and changed since.
TEST_P(HostileFileTest, IsRefusedWithoutTouchingTheOpenProjectOrLoadedByItsRules)
{
    const HostileCase& c = GetParam();
    const QString mine = f.FilePath("mine.xml");
    ASSERT_TRUE(doc.OnSaveDocument(mine));
    doc.SetPathName(mine);
    doc.SetModifiedFlag(true);
    const QByteArray before = ReadAll(mine);
    ASSERT_TRUE(QFile::exists(HostileFile(c.file))) << HostileFile(c.file).toStdString();

    const bool loaded = doc.OnOpenDocument(HostileFile(c.file));

    if (c.refusal == LoadRefusal::Reason::None) {
        ASSERT_TRUE(loaded);
        EXPECT_EQ(f.ui.messageIds(), QList<uint32_t>{59}) << "the file names no tile database";
        EXPECT_FALSE(doc.IsModified());
        // What it loaded saves and loads again.
        ASSERT_TRUE(doc.OnSaveDocument(f.FilePath("loaded.xml")));
        EXPECT_TRUE(doc.OnOpenDocument(f.FilePath("loaded.xml")));
        return;
    }
    EXPECT_FALSE(loaded);
    ASSERT_EQ(f.ui.messages().size(), 1);
    const QString text = f.ui.messages().front().text;
    EXPECT_TRUE(text.startsWith(platform::LoadStr(46))) << text.toStdString();
    if (c.reasonText != 0) {
        EXPECT_TRUE(text.contains(platform::LoadStr(c.reasonText).left(20))) << text.toStdString();
    }
    EXPECT_TRUE(text.contains(HostileFile(c.file))) << "the file is named: " << text.toStdString();
    EXPECT_EQ(f.ui.messages().front().icon, platform::MessageIcon::Stop);
    EXPECT_EQ(doc.PathName(), mine);
    EXPECT_EQ(doc.Title(), "mine");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(doc.Project().noFile);

    // Save, as the user would next: the file is the one it was.
    ASSERT_TRUE(doc.OnSaveDocument(doc.PathName()));
    EXPECT_EQ(ReadAll(mine), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileFileTest, testing::ValuesIn(kHostileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A file that cannot be read or parsed is refused in the program's
// language: neither the parser's nor the system's English text, the file
// named and, for a text, its line.
struct UnreadableCase
{
    const char* name;
    // Makes what lies at or on the way to the project's path; the path the
    // user opens.
    QString (*make)(const QString& path);
    const char* expected;
};

void WriteProject(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

template <const char* Content>
QString Written(const QString& path)
{
    WriteProject(path, Content);
    return path;
}

constexpr char kUnfinishedStartTag[] = "<QuarnDoc>\n<WallList\n\n";
constexpr char kMismatchedEndTag[] = "<QuarnDoc>\n<WallList>\n</Wall>\n</QuarnDoc>";

void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class UnreadableFile : public QuarnDocFileTest, public testing::WithParamInterface<UnreadableCase>
{
};

TEST_P(UnreadableFile, IsRefusedInCzechNamingTheFileAndLine)
{
    const UnreadableCase& c = GetParam();
    const QString path = c.make(f.FilePath("cizi.xml"));
    platform::XmlDocument parsed;
    parsed.load(path);
    const QString parserText = parsed.error().reason;
    ASSERT_FALSE(parserText.isEmpty());

    EXPECT_FALSE(doc.OnOpenDocument(path));
    ASSERT_EQ(f.ui.messages().size(), 1);
    const QString text = f.ui.messages().front().text;
    EXPECT_TRUE(text.contains(path)) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.expected))) << text.toStdString();
    EXPECT_FALSE(text.contains(parserText)) << text.toStdString();
}

const UnreadableCase kUnreadableCases[] = {
    {"Missing", [](const QString& path) { return path; }, "soubor neexistuje"},
    {"Folder",
     [](const QString& path) {
         QDir().mkpath(path);
         return path;
     },
     "je to složka, ne soubor"},
    // The reasons of the system that a save names in words too.
    {"LinkLoop",
     [](const QString& path) {
         QFile::link(path, path);
         return path;
     },
     "cesta vede přes smyčku symbolických odkazů"},
    {"NameTooLong", [](const QString& path) { return path.chopped(4) + QString(300, u'a') + QStringLiteral(".xml"); },
     "název souboru nebo cesta k němu je příliš dlouhá"},
    {"FileWhereAFolderShouldBe",
     [](const QString& path) {
         WriteProject(path, "<QuarnDoc/>");
         return path + QStringLiteral("/plan.xml");
     },
     "část cesty k souboru není složka"},
    {"UnfinishedStartTag", Written<kUnfinishedStartTag>, "řádek "},
    {"MismatchedEndTag", Written<kMismatchedEndTag>, "řádek 3: prvek není uzavřen"},
};

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableFile, testing::ValuesIn(kUnreadableCases),
                         [](const testing::TestParamInfo<UnreadableCase>& info) { return info.param.name; });

// A file beyond what the parser takes is refused with what it broke, not
// as badly written XML, and the file named.
struct ParserLimitCase
{
    const char* name;
    QByteArray (*content)();
    const char* expected;
};

void PrintTo(const ParserLimitCase& c, std::ostream* os) { *os << c.name; }

class ParserLimitFile : public QuarnDocFileTest, public testing::WithParamInterface<ParserLimitCase>
{
};

TEST_P(ParserLimitFile, IsRefusedNamingTheCauseAndTheFile)
{
    const ParserLimitCase& c = GetParam();
    const QString path = f.FilePath("velky.xml");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.write(c.content()) > 0);
    file.close();

    // File Open's check, then the open itself (the start choice's last
    // project): each names the cause.
    for (const bool check : {true, false}) {
        const qsizetype before = f.ui.messages().size();
        EXPECT_FALSE(check ? doc.ReadProjectToOpen(path) : doc.OnOpenDocument(path));
        ASSERT_EQ(f.ui.messages().size(), before + 1);
        const QString text = f.ui.messages().back().text;
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.expected))) << text.toStdString();
        EXPECT_TRUE(text.contains(path)) << text.toStdString();
        EXPECT_FALSE(text.contains(platform::LoadStr(1538))) << text.toStdString();
    }
}

QByteArray TileOfAttributes(int count)
{
    QByteArray tile = "<QuarnDoc>\n<TileList>\n<Tile";
    for (int i = 0; i < count; ++i)
        tile += " a" + QByteArray::number(i) + "=\"1\"";
    return tile + "/></TileList><WallList/></QuarnDoc>";
}

QByteArray TileOfFiftyMegabytes()
{
    return "<QuarnDoc>\n<TileList>\n<Tile name=\"" + QByteArray(50'000'000, 'x') + "\"/></TileList></QuarnDoc>";
}

// Tiles of 500 attributes, one a line from line 3, every attribute's name
// new to the file.
QByteArray TilesOfDistinctNames(int names)
{
    QByteArray text = "<QuarnDoc>\n<TileList>";
    for (int i = 0; i < names; ++i)
        text += (i % 500 == 0 ? (i == 0 ? "\n<Tile" : "/>\n<Tile") : "") + (" n" + QByteArray::number(i)) + "=\"1\"";
    return text + "/></TileList><WallList/></QuarnDoc>";
}

// As a file from anywhere may be written: the declaration in ASCII, the
// markup in UTF-7 (`=` as `+AD0-`), or all of it in EBCDIC.
const XmlEncoding kUtf7{"UTF-7", "", true};
const XmlEncoding kEbcdic{"IBM037", "", false};

const ParserLimitCase kParserLimitCases[] = {
    {"NestedThreeHundredDeep",
     [] { return "<QuarnDoc>\n" + QByteArray("<a>").repeated(300) + QByteArray("</a>").repeated(300) + "</QuarnDoc>"; },
     "Prvky XML jsou v souboru vnořeny hlouběji než do 256 úrovní (řádek 2)."},
    {"AttributeOfThirtyMegabytes",
     [] {
         return "<QuarnDoc>\n<TileList>\n<Tile name=\"" + QByteArray(30'000'000, 'x') + "\"/></TileList></QuarnDoc>";
     },
     "Hodnota atributu name na řádku 3 je delší než 10000000 bajtů."},
    {"TextOfThirtyMegabytes",
     [] {
         return "<QuarnDoc><Order><Info>\n<Line>" + QByteArray(30'000'000, 'x') + "</Line></Info></Order></QuarnDoc>";
     },
     "Text prvku Line na řádku 2 je delší než 10000000 bajtů."},
    {"TwoHundredThousandAttributesOnOneTile",
     [] {
         QByteArray tile = "<QuarnDoc>\n<TileList>\n<Tile";
         for (int i = 0; i < 200'000; ++i)
             tile += " a" + QByteArray::number(i) + "=\"1\"";
         return tile + "/></TileList></QuarnDoc>";
     },
     "Prvek Tile na řádku 3 má víc než 1000 atributů."},
    {"AttributeOfFiftyMegabytes", [] { return TileOfFiftyMegabytes(); },
     "Hodnota atributu name na řádku 3 je delší než 10000000 bajtů."},
    {"OneAttributeTooManyInUtf7", [] { return EncodedXml(kUtf7, TileOfAttributes(1'001)); },
     "Prvek Tile na řádku 4 má víc než 1000 atributů."},
    {"TwoHundredThousandAttributesInUtf7", [] { return EncodedXml(kUtf7, TileOfAttributes(200'000)); },
     "Prvek Tile na řádku 4 má víc než 1000 atributů."},
    {"TwoHundredThousandAttributesInEbcdic", [] { return EncodedXml(kEbcdic, TileOfAttributes(200'000)); },
     "Prvek Tile na řádku 4 má víc než 1000 atributů."},
    {"AttributeOfFiftyMegabytesInUtf7", [] { return EncodedXml(kUtf7, TileOfFiftyMegabytes()); },
     "Hodnota atributu name na řádku 4 je delší než 10000000 bajtů."},
    {"AttributeOfFiftyMegabytesInEbcdic", [] { return EncodedXml(kEbcdic, TileOfFiftyMegabytes()); },
     "Hodnota atributu name na řádku 4 je delší než 10000000 bajtů."},
    // With QuarnDoc, TileList and Tile, the twentieth tile's names are 10,003.
    {"AHundredThousandDistinctNames", [] { return TilesOfDistinctNames(100'000); },
     "Soubor má víc než 10000 různých názvů prvků a atributů (prvek Tile na řádku 22)."},
    {"AHundredThousandDistinctNamesInEbcdic", [] { return EncodedXml(kEbcdic, TilesOfDistinctNames(100'000)); },
     "Soubor má víc než 10000 různých názvů prvků a atributů (prvek Tile na řádku 23)."},
    // Both environments' helper lines at their limit are 500: the read stops
    // at the 501st and never reaches the broken text after it.
    {"HelperLinesPastBothEnvironmentsStopTheRead",
     [] {
         return "<QuarnDoc>\n<PaveEnvironment><HLineList>\n" + QByteArray("<HLine/>\n").repeated(501)
                + "<broken text";
     },
     "Jeden režim návrhu má v souboru více než 250 pomocných čar."},
};

// The open after File Open's check takes what the check read: the file is
// parsed once. What the file holds after the check is not read; the next
// open, with no check before it, reads the file again.
TEST_F(QuarnDocFileTest, TheOpenAfterFileOpensCheckParsesTheFileNoSecondTime)
{
    const QString path = f.FilePath("a.xml");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    ASSERT_TRUE(doc.ReadProjectToOpen(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.write("no XML") > 0);
    file.close();

    EXPECT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(DocumentParts::Project(doc).walls.size(), 1u);
    EXPECT_FALSE(doc.OnOpenDocument(path));
}

// A file that reads as XML but holds no project is refused by the check
// with 45, and nothing is kept for an open.
TEST_F(QuarnDocFileTest, FileOpensCheckRefusesXmlThatIsNoProject)
{
    const QString path = f.FilePath("jiny.xml");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.write("<QuarnDoc><TileList/></QuarnDoc>") > 0);
    file.close();
    EXPECT_FALSE(doc.ReadProjectToOpen(path));
    ASSERT_EQ(f.ui.messages().size(), 1);
    EXPECT_EQ(f.ui.messages().front().stringId, 45u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParserLimitFile, testing::ValuesIn(kParserLimitCases),
                         [](const testing::TestParamInfo<ParserLimitCase>& info) { return info.param.name; });

// Kilobyte files within every limit of the file whose laying would place
// hundreds of millions of tiles: they open and save, the area refused and
// left unlaid with one message.
class OversizedLayingFile : public QuarnDocFileTest, public testing::WithParamInterface<const char*>
{
};

TEST_P(OversizedLayingFile, OpensAndSavesWithItsAreaUnlaid)
{
    ASSERT_TRUE(doc.OnOpenDocument(HostileFile(GetParam())));
    ASSERT_TRUE(doc.OnSaveDocument(f.FilePath("saved.xml")));
    ASSERT_EQ(doc.Project().tileAreas.areaCount, 1);
    EXPECT_FALSE(doc.TileAreas().front()->isTiled);
    EXPECT_EQ(f.ui.messageIds().count(187), 1) << f.ui.messageIds().size();
    const QByteArray saved = ReadAll(f.FilePath("saved.xml"));
    EXPECT_TRUE(saved.contains("isTiled=\"0\"")) << saved.constData();
    ASSERT_TRUE(doc.OnOpenDocument(f.FilePath("saved.xml")));
    EXPECT_EQ(f.ui.messageIds().count(187), 1) << "an unlaid area is not refused again";
}

INSTANTIATE_TEST_SUITE_P(Cases, OversizedLayingFile,
                         testing::Values("one-millimetre-tile-on-a-hundred-metre-wall.xml",
                                         "gap-leaving-a-millimetre-step.xml", "pattern-repeating-every-millimetre.xml"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name;
                             for (const char* c = info.param; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

// Storno while a save counts a long laying (a 10 mm mosaic over a
// 99 x 3 m wall): a file of an area's partial counts would be wrong, so the
// file stays as it was and the user hears why; the area is unlaid, and the
// next save writes it so.
TEST_F(QuarnDocFileTest, AStornoWhileTheSaveCountsLeavesTheFileAsItWas)
{
    QByteArray content = ReadAll(HostileFile("one-millimetre-tile-on-a-hundred-metre-wall.xml"));
    content.replace("width=\"1\" height=\"1\"", "width=\"10\" height=\"10\"");
    const QString path = f.FilePath("mozaika.xml");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    ASSERT_TRUE(doc.OnOpenDocument(path));
    CTileArea* area = doc.TileAreas().front();
    ASSERT_TRUE(area->isTiled);
    f.clock.stepMs = 200;
    f.frame.cancelJobAt = 0;
    // What the open said about the file's missing databases.
    const qsizetype opened = f.ui.messages().size();

    EXPECT_FALSE(doc.OnSaveDocument(path));
    EXPECT_EQ(ReadAll(path), content);
    ASSERT_EQ(f.frame.jobProgress.size(), 3) << f.frame.jobProgress.join(u',').toStdString();
    EXPECT_EQ(f.frame.jobProgress.front(), QStringLiteral("begin Pokládám plochu %1…").arg(area->FormatAreaLabel()));
    EXPECT_EQ(f.frame.jobProgress.back(), QStringLiteral("end"));
    ASSERT_EQ(f.ui.messages().size(), opened + 1);
    EXPECT_TRUE(f.ui.messages().back().text.contains(area->FormatAreaLabel()));
    EXPECT_TRUE(f.ui.messages().back().text.contains(QStringLiteral("nebyl uložen")));
    EXPECT_FALSE(area->isTiled);
    EXPECT_EQ(area->primTileCount, 0);

    ASSERT_TRUE(doc.OnSaveDocument(path));
    EXPECT_TRUE(ReadAll(path).contains("isTiled=\"0\""));
    EXPECT_EQ(f.ui.messages().size(), opened + 1);
}

TEST_F(QuarnDocFileTest, ARefusedFileInHostMacroModeIsCollectedOnce)
{
    DocumentFixture host(true);
    host.document->OnNewDocument();
    EXPECT_FALSE(host.document->OnOpenDocument(HostileFile("wall-without-segments.xml")));
    EXPECT_EQ(host.document->Host().Binding().messages.size(), 1);
    EXPECT_EQ(host.ui.messages().size(), 1);
}

TEST_F(QuarnDocFileTest, SectionsOfLaterPartsGoBackIntoTheFileUnchangedBesideTheAreas)
{
    const QByteArray sections =
        "<Databases/>"
        "<TileList><Tile id=\"7\" name=\"Bílá &amp; lesk\"/></TileList>"
        "<TileAreaList><TileArea primTileID=\"1\" iID=\"3\"><Geometry><Vertex X=\"100\" Y=\"100\"/>"
        "<Vertex X=\"500\" Y=\"500\"/></Geometry></TileArea></TileAreaList>";
    ASSERT_TRUE(WriteAll(f.FilePath("full.xml"),
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><QuarnDoc quarn=\"QUARN 3.1\" width=\"1040\" "
                         "height=\"1040\"><WallList><Wall><Segment i=\"0\" type=\"0\" aX=\"20\" aY=\"20\" bX=\"20\" "
                         "bY=\"20\" cX=\"1020\" cY=\"20\" dX=\"1020\" dY=\"20\"/>" + Edge(1020, 20, 1020, 1020) +
                         Edge(1020, 1020, 20, 1020) + Edge(20, 1020, 20, 20) + "</Wall></WallList>"
                         + sections + "</QuarnDoc>"));
    ASSERT_TRUE(doc.OnOpenDocument(f.FilePath("full.xml")));
    // No database is open: the tile comes from its element.
    EXPECT_EQ(f.ui.messageIds(), QList<uint32_t>({59, 33}));
    ASSERT_TRUE(doc.OnSaveDocument(f.FilePath("again.xml")));

    const QByteArray written = ReadAll(f.FilePath("again.xml"));
    EXPECT_TRUE(written.contains("<Databases actDB=\"0\" actManufacturer=\"0\" actFamily=\"0\" actSerie=\"0\" "
                                 "filterON=\"0\"/>"))
        << written.constData();
    // The area's tile is read (no database is open: the tile is built from
    // its element) and written in full.
    EXPECT_TRUE(written.contains("<TileList><Tile id=\"7\" sn=\"\" dbName=\"\" dbVersion=\"\" dbTextures=\"\" "
                                 "dbLanguage=\"\" name=\"Bílá &amp; lesk\" brand=\"\" brandFull=\"\" family=\"\" "
                                 "serie=\"\" coefTrimm=\"1.000000\" width=\"100.000000\" height=\"100.000000\" "
                                 "price=\"0.00\" currency=\"\" cornerCode=\"0\" cornerXY=\"0\" lRev=\"0\" rRev=\"0\" "
                                 "angle=\"0.000000\"/></TileList>"));
    EXPECT_TRUE(written.contains("<TileAreaList level=\"1\"><TileArea primTileID=\"1\""));
    EXPECT_TRUE(written.contains("<PatternList activePatternIndex=\"-1\"/>"));
    // In the file's order: the tile list before the walls, the areas before the patterns.
    EXPECT_LT(written.indexOf("<TileList"), written.indexOf("<WallList"));
    EXPECT_LT(written.indexOf("<HoleList"), written.indexOf("<TileAreaList"));
    EXPECT_LT(written.indexOf("<TileAreaList"), written.indexOf("<PatternList"));
    // The written file opens again and writes the same sections.
    ASSERT_TRUE(doc.OnOpenDocument(f.FilePath("again.xml")));
    ASSERT_TRUE(doc.OnSaveDocument(f.FilePath("third.xml")));
    EXPECT_EQ(ReadAll(f.FilePath("third.xml")), written);
}

// File New after an opened project: the new project's file holds none of
// the old one's areas or tiles, and its patterns only when they are kept.
TEST(QuarnDocFileNewTest, FileNewAfterAnOpenedProjectWritesNoneOfItsAreas)
{
    for (const bool keep : {true, false}) {
        DocumentFixture f(false, keep ? "[NewProject]\nKeepPatterns=1\n" : "[NewProject]\nKeepPatterns=0\n");
        CQuarnDoc& doc = *f.document;
        ASSERT_TRUE(doc.OnNewDocument());
        ASSERT_TRUE(WriteAll(f.FilePath("old.xml"),
                             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><QuarnDoc quarn=\"QUARN 3.1\" width=\"1040\" "
                             "height=\"1040\"><TileList><Tile id=\"7\" name=\"Stará\"/></TileList>"
                             "<TileAreaList><TileArea primTileID=\"1\"><Geometry><Vertex X=\"100\" Y=\"100\"/>"
                             "<Vertex X=\"500\" Y=\"500\"/></Geometry></TileArea></TileAreaList>"
                             "<PatternList><Pattern id=\"2\" name=\"Vzor 2\"/></PatternList></QuarnDoc>"));
        ASSERT_TRUE(doc.OnOpenDocument(f.FilePath("old.xml")));
        WallDefinition wall;
        wall.width = 1000;
        wall.height = 1000;
        f.frame.wallAnswer = wall;
        ASSERT_TRUE(doc.OnNewDocument());
        ASSERT_TRUE(doc.OnSaveDocument(f.FilePath("new.xml")));

        const QByteArray written = ReadAll(f.FilePath("new.xml"));
        EXPECT_FALSE(written.contains("<TileArea ")) << "KeepPatterns=" << keep;
        EXPECT_EQ(written.contains("Pattern id=\"2\""), keep) << "KeepPatterns=" << keep;
        EXPECT_FALSE(written.contains("Stará")) << "KeepPatterns=" << keep;
    }
}

TEST_F(QuarnDocFileTest, AFileOfTheHostProjectIsAnnouncedAfterLoading)
{
    ASSERT_TRUE(WriteAll(f.FilePath("host.xml"),
                         "<QuarnDoc quarn=\"QUARN Domal 3.1\" width=\"1040\" height=\"1040\"/>"));
    ASSERT_TRUE(doc.OnOpenDocument(f.FilePath("host.xml")));
    EXPECT_TRUE(doc.Host().Binding().isDomalProject);
    EXPECT_EQ(f.ui.messageIds(), QList<uint32_t>({59, 63}));

    ASSERT_TRUE(WriteAll(f.FilePath("lower.xml"), "<QuarnDoc quarn=\"quarn domal 3.1\" width=\"1040\" height=\"1040\"/>"));
    ASSERT_TRUE(doc.OnOpenDocument(f.FilePath("lower.xml")));
    EXPECT_FALSE(doc.Host().Binding().isDomalProject);
    EXPECT_EQ(f.ui.messageIds(), QList<uint32_t>({59, 63, 59}));
}

TEST_F(QuarnDocFileTest, SavingKeepsAnAreaOffEveryWall)
{
    AddArea({{5000, 5000}, {5100, 5000}, {5100, 5100}, {5000, 5100}});
    AddArea({{100, 100}, {200, 100}, {200, 200}, {100, 200}});
    ASSERT_TRUE(doc.OnSaveDocument(f.FilePath("areas.xml")));
    // Saving keeps both: an area off every wall is the user's, not the writer's, to remove.
    EXPECT_EQ(doc.Project().tileAreas.areaCount, 2);
}

// Areas the open leaves out as lying on no wall: the file still holds them,
// so the opened project counts as unchanged and New or Close asks nothing.
struct LeftOutAtOpenCase {
    const char* name;
    std::vector<QRect> areas;
    std::vector<QRect> openings;
    int32_t kept;
};

class LeftOutAtOpen : public QuarnDocFileTest, public testing::WithParamInterface<LeftOutAtOpenCase> {};

TEST_P(LeftOutAtOpen, TheOpenedProjectCountsAsUnchanged)
{
    const LeftOutAtOpenCase& c = GetParam();
    for (const QRect& opening : c.openings)
        doc.AddOpening(RectOutline(opening.left(), opening.top(), opening.right(), opening.bottom()));
    // Cut to the walls: only such an area can lie on none.
    for (const QRect& area : c.areas)
        AddArea({area.topLeft(), area.topRight(), area.bottomRight(), area.bottomLeft()})->noWallCrop = false;
    ASSERT_TRUE(doc.OnSaveDocument(f.FilePath("left-out.xml")));

    // The reader holds a changed project of its own before the open.
    DocumentFixture other;
    CQuarnDoc& read = *other.document;
    read.SetModifiedFlag(true);
    ASSERT_TRUE(read.OnOpenDocument(f.FilePath("left-out.xml")));

    EXPECT_EQ(read.Project().tileAreas.areaCount, c.kept);
    EXPECT_TRUE(other.ui.messageIds().contains(64)) << "no notice of the areas left out";
    EXPECT_FALSE(read.IsModified());
}

const LeftOutAtOpenCase kLeftOutAtOpen[] = {
    {"AnAreaOffEveryWall", {QRect(5000, 5000, 100, 100)}, {}, 0},
    {"AnAreaOffEveryWallBesideOneOnIt", {QRect(5000, 5000, 100, 100), QRect(100, 100, 100, 100)}, {}, 1},
    {"AnAreaWhollyInAnOpening", {QRect(300, 300, 100, 100)}, {QRect(200, 200, 400, 400)}, 0},
};

INSTANTIATE_TEST_SUITE_P(QuarnDocFile, LeftOutAtOpen, testing::ValuesIn(kLeftOutAtOpen),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuarnDocFileTest, AFailedSaveKeepsTheOldFileTheTitleAndTheModifiedMark)
{
    ASSERT_TRUE(doc.OnSaveDocument(f.FilePath("keep.xml")));
    const QByteArray before = ReadAll(f.FilePath("keep.xml"));
    doc.SetTitle("keep");

    EXPECT_FALSE(doc.OnSaveDocument(f.FilePath("no such folder/keep.xml")));
    EXPECT_EQ(doc.Title(), "keep");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(ReadAll(f.FilePath("keep.xml")), before);
    EXPECT_EQ(f.ui.messages().size(), 1);
}

// The elements xmllint finds in the file.
int32_t CountElements(const QString& path)
{
    return XPath(path, QStringLiteral("count(//*)")).toInt();
}

// A project file of a square wall and that many 10 x 10 areas, each with a
// tile of its own, in rows from the wall's top left corner (up to 2,025).
constexpr int32_t kAreasInARow = 45;
QByteArray AreasFile(int32_t areas)
{
    QByteArray tiles, list;
    for (int32_t i = 0; i < areas; ++i) {
        const QByteArray x = QByteArray::number(40 + 20 * (i % kAreasInARow)),
                         x2 = QByteArray::number(50 + 20 * (i % kAreasInARow));
        const QByteArray y = QByteArray::number(40 + 20 * (i / kAreasInARow)),
                         y2 = QByteArray::number(50 + 20 * (i / kAreasInARow));
        tiles += "<Tile id=\"" + QByteArray::number(i) + "\" name=\"Dlažba\" width=\"10.0\" height=\"10.0\"/>";
        list += "<TileArea iID=\"" + QByteArray::number(i + 1) + "\" type=\"1\" isTiled=\"1\" paveType=\"1\" primTileID=\""
                + QByteArray::number(i + 1) + "\"><Geometry vertexCount=\"4\"><Vertex X=\"" + x + "\" Y=\"" + y
                + "\"/><Vertex X=\"" + x2 + "\" Y=\"" + y + "\"/><Vertex X=\"" + x2 + "\" Y=\"" + y2 + "\"/><Vertex X=\""
                + x + "\" Y=\"" + y2 + "\"/></Geometry></TileArea>";
    }
    return "<QuarnDoc quarn=\"QUARN 3.1\" width=\"1040\" height=\"1040\"><TileList>" + tiles
           + "</TileList><WallList><Wall>" + Edge(20, 20, 1020, 20) + Edge(1020, 20, 1020, 1020)
           + Edge(1020, 1020, 20, 1020) + Edge(20, 1020, 20, 20) + "</Wall></WallList><TileAreaList>" + list
           + "</TileAreaList></QuarnDoc>";
}

// "Soubor obsahuje více než %i prvků XML." and "Projekt by měl více než %i
// prvků XML a takový soubor by již nešlo otevřít."
constexpr uint32_t kFileTooLarge = 173, kSaveTooLarge = 186;

// Which count of a file a limit is set against: its own elements, or those
// its save writes (more: a count list for every area).
enum class CountOf { File, Save };

struct ElementLimitCase
{
    const char* name;
    int32_t areas;
    CountOf limitAt;
    int32_t beyond; // the limit is the count plus this
    uint32_t refusal; // the text that refuses the open; 0: it opens
};

void PrintTo(const ElementLimitCase& c, std::ostream* os)
{
    *os << c.name;
}

class QuarnDocElementLimitTest : public testing::TestWithParam<ElementLimitCase> {};

// One limit for the open and the save: the open refuses a file of more
// elements than the limit as it reads it, and one whose save would write
// more once it is read; a project that opens is saved and opens again.
TEST_P(QuarnDocElementLimitTest, AProjectThatOpensIsSavedAndOpensAgain)
{
    const ElementLimitCase& c = GetParam();
    DocumentFixture counting;
    const QString small = counting.FilePath("small.xml");
    QFile file(small);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(AreasFile(c.areas));
    file.close();
    const int32_t read = CountElements(small);
    ASSERT_TRUE(counting.document->OnOpenDocument(small));
    ASSERT_TRUE(counting.document->OnSaveDocument(counting.FilePath("counted.xml")));
    const int32_t saved = CountElements(counting.FilePath("counted.xml"));
    ASSERT_GT(saved, read);

    const int32_t limit = (c.limitAt == CountOf::File ? read : saved) + c.beyond;
    DocumentFixture tight(false, {}, 0, {}, limit);
    CQuarnDoc& doc = *tight.document;
    // A project open before, saved and read again under the same limit.
    const QString before = tight.FilePath("before.xml");
    ASSERT_TRUE(doc.OnSaveDocument(before));
    ASSERT_TRUE(doc.OnOpenDocument(before));
    doc.SetPathName(before);
    const QByteArray beforeBytes = ReadAll(before);

    if (c.refusal != 0) {
        EXPECT_FALSE(doc.OnOpenDocument(small));
        ASSERT_FALSE(tight.ui.messages().isEmpty());
        EXPECT_TRUE(tight.ui.messages().last().text.contains(platform::FormatResStr(c.refusal, projectfile::kElementLimit)))
            << tight.ui.messages().last().text.toStdString();
        EXPECT_EQ(doc.Project().tileAreas.areaCount, 0);
        EXPECT_FALSE(doc.IsModified());
        // Refused while reading, the project open before stays; refused once
        // read, an empty project without a file takes its place, so that no
        // save writes it over the file open before.
        EXPECT_EQ(doc.PathName(), c.refusal == kFileTooLarge ? before : QString());
        EXPECT_EQ(ReadAll(before), beforeBytes);
        return;
    }
    ASSERT_TRUE(doc.OnOpenDocument(small));
    ASSERT_TRUE(doc.OnSaveDocument(tight.FilePath("exact.xml")));
    EXPECT_EQ(ReadAll(tight.FilePath("exact.xml")), ReadAll(counting.FilePath("counted.xml")));
    EXPECT_TRUE(doc.OnOpenDocument(tight.FilePath("exact.xml")));
}

const ElementLimitCase kElementLimitCases[] = {
    {"WallsOnlySaveOneOver", 0, CountOf::Save, -1, kSaveTooLarge},
    {"WallsOnlySaveAtTheLimit", 0, CountOf::Save, 0, 0},
    {"AreasFileOneOver", 20, CountOf::File, -1, kFileTooLarge},
    {"AreasFileAtTheLimitSaveOver", 20, CountOf::File, 0, kSaveTooLarge},
    {"AreasSaveOneOver", 20, CountOf::Save, -1, kSaveTooLarge},
    {"AreasSaveAtTheLimit", 20, CountOf::Save, 0, 0},
    {"AreasSaveUnderTheLimit", 20, CountOf::Save, 1, 0},
};

INSTANTIATE_TEST_SUITE_P(QuarnDocFile, QuarnDocElementLimitTest, testing::ValuesIn(kElementLimitCases),
                         [](const testing::TestParamInfo<ElementLimitCase>& info) { return info.param.name; });

TEST_F(QuarnDocFileTest, SavingEmptiesTheUndoBuffer)
{
    CPolygonTileArea* area = AddArea({{100, 100}, {200, 100}, {200, 200}, {100, 200}});
    auto record = std::make_shared<CUndoRecord>();
    record->categories = CUndoRecord::UNDO_AREA;
    record->areaFlags = CUndoRecord::UNDO_GAP;
    record->area = area;
    doc.AddUndoRecord(record);
    ASSERT_EQ(doc.Project().undo.GetCount(), 1);

    ASSERT_TRUE(doc.OnSaveDocument(f.FilePath("undo.xml")));
    EXPECT_EQ(doc.Project().undo.GetCount(), 0);
}

// A save interrupted at any moment by the end of the process leaves the
// file as it was before or as it is after, never a mix.
TEST_F(QuarnDocFileTest, KillingTheProgramWhileItSavesLeavesAWholeFile)
{
    const QString path = f.FilePath("killed.xml");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    const QByteArray before = ReadAll(path);
    for (int32_t i = 0; i < 200; ++i) // a bigger project takes longer to write
        DocumentParts::Project(doc).paveCoords.push_back(CCoords());
    ASSERT_TRUE(doc.OnSaveDocument(f.FilePath("after.xml")));
    const QByteArray after = ReadAll(f.FilePath("after.xml"));

    for (const int delayMicroseconds : {0, 200, 1000, 3000, 10000}) {
        quarntest::ForkedChild child([this, &path]() -> int {
            for (;;)
                doc.OnSaveDocument(path);
        });
        usleep(delayMicroseconds);
        const quarntest::ChildEnd end = child.Kill();
        ASSERT_TRUE(end.KilledBy(SIGKILL)) << "after " << delayMicroseconds << " us: " << end;
        const QByteArray now = ReadAll(path);
        EXPECT_TRUE(now == before || now == after) << "after " << delayMicroseconds << " us";
        platform::XmlDocument parsed;
        EXPECT_TRUE(parsed.loadFromBytes(now)) << "after " << delayMicroseconds << " us";
    }
    // The temporary files of the killed saves go with the next save.
    ASSERT_TRUE(doc.OnSaveDocument(path));
    EXPECT_TRUE(QDir(QFileInfo(path).path()).entryList({"killed.xml.*"}, QDir::Files | QDir::Hidden).isEmpty());
}

// ---- A save that a crash interrupts, a save the disk refuses ----

using namespace Qt::StringLiterals;

// The project's files in the folder with the SHA-256 of each. Temporary
// files that a save killed before its journal left are no file of the
// project: the next write of their targets removes them.
std::map<QString, QByteArray> ProjectDigests(const QString& folder)
{
    std::map<QString, QByteArray> digests;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        if (!name.contains(QStringLiteral(".quarn-save-")))
            digests[name] = QCryptographicHash::hash(ReadAll(QDir(folder).filePath(name)), QCryptographicHash::Sha256);
    }
    return digests;
}

// A project of one wall and a file for each pattern, in a folder of its
// own: the old generation as saved, the new one as a save over it writes
// it (another customer, every gap wider, the first pattern renamed, so that
// its old file goes).
class TwoGenerations
{
public:
    explicit TwoGenerations(int32_t files)
    {
        WallDefinition wall;
        wall.width = 3000;
        wall.height = 2500;
        f.frame.wallAnswer = wall;
        doc.OnNewDocument();
        doc.OnNewDocument();
        for (int32_t i = 1; i < files; ++i)
            DocumentParts::Project(doc).patterns.Add(i, QStringLiteral("Vzor %1").arg(i), true);
        QDir().mkpath(Folder());
        // Each generation as a save of the opened project writes it.
        EXPECT_TRUE(doc.OnSaveDocument(Path()));
        EXPECT_TRUE(OpenAndSave(doc, false));
        old = ProjectDigests(Folder());
        for (const auto& [name, digest] : old)
            m_oldFiles[name] = ReadAll(QDir(Folder()).filePath(name));
        EXPECT_TRUE(OpenAndSave(doc, true));
        fresh = ProjectDigests(Folder());

        RestoreOld();
    }

    QString Folder() const { return f.FilePath(QStringLiteral("projekt")); }
    QString Path() const { return f.FilePath(QStringLiteral("projekt/koupelna.xml")); }

    void RestoreOld() const
    {
        for (const QString& name : QDir(Folder()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(QDir(Folder()).filePath(name));
        for (const auto& [name, bytes] : m_oldFiles)
            WriteAll(QDir(Folder()).filePath(name), bytes);
    }

    // The project as the other generation holds it.
    static void TurnTo(CQuarnDoc& doc, bool newGeneration)
    {
        doc.Offer().ChangeOfferOrder([&](COrderInfo& order) { order.customerName = newGeneration ? QStringLiteral("Nová") : QString(); });
        CPatternList& patterns = DocumentParts::Project(doc).patterns;
        for (int32_t i = 0; i < patterns.GetCount(); ++i)
            patterns.GetAt(i)->gap = newGeneration ? 4 : 0;
        if (patterns.GetCount() > 0)
            patterns.GetAt(0)->name = newGeneration ? QStringLiteral("Vzor 1 nový") : QStringLiteral("Vzor 1");
    }

    // Opens the project and saves the generation over it.
    bool OpenAndSave(CQuarnDoc& document, bool newGeneration) const
    {
        if (!document.OnOpenDocument(Path()))
            return false;
        TurnTo(document, newGeneration);
        return document.OnSaveDocument(Path());
    }

    // The generation the folder holds once the project was opened: "old",
    // "new", or the names of a mix.
    QString GenerationAfterOpening(QList<uint32_t>& notices) { return GenerationAfterOpeningIn(Folder(), notices); }
    // The same of the project in another folder (a copy of the project's).
    QString GenerationAfterOpeningIn(const QString& folder, QList<uint32_t>& notices)
    {
        const qsizetype shown = reader.ui.messageIds().size();
        if (!reader.document->OnOpenDocument(QDir(folder).filePath(QFileInfo(Path()).fileName())))
            return QStringLiteral("not opened");
        notices = reader.ui.messageIds().mid(shown);
        const std::map<QString, QByteArray> now = ProjectDigests(folder);
        if (now == old)
            return QStringLiteral("old");
        if (now == fresh)
            return QStringLiteral("new");
        QStringList names;
        for (const auto& [name, digest] : now)
            names << name + (old.count(name) && old.at(name) == digest ? u" (old)"_s : u""_s);
        return names.join(u", ");
    }

    DocumentFixture f;
    CQuarnDoc& doc = *f.document;
    // Another program's document, which opens the project after each save.
    DocumentFixture reader;
    std::map<QString, QByteArray> old;
    std::map<QString, QByteArray> fresh;

private:
    std::map<QString, QByteArray> m_oldFiles;
};

int g_killAtStep = 0;
int g_stepsTaken = 0;

int KillAtDiskStep(platform::DiskStep)
{
    if (++g_stepsTaken == g_killAtStep)
        ::raise(SIGKILL);
    return 0;
}

// The project's old generation opened in a child, turned to the new one and
// saved there, the child killed before the save's step-th change on the
// disk (or saving whole when there are fewer).
quarntest::ChildEnd SaveKilledAtDiskStep(TwoGenerations& project, int32_t step)
{
    return quarntest::RunInChild([&project, step] {
        if (!project.doc.OnOpenDocument(project.Path()))
            return 2;
        TwoGenerations::TurnTo(project.doc, true);
        g_killAtStep = step;
        g_stepsTaken = 0;
        platform::SetDiskStepObserver(KillAtDiskStep);
        return project.doc.OnSaveDocument(project.Path()) ? 0 : 1;
    });
}

struct SaveSizeCase
{
    const char* name;
    int32_t files; // the project's and one for each pattern
};

void PrintTo(const SaveSizeCase& c, std::ostream* os) { *os << c.name; }

class KilledSave : public testing::TestWithParam<SaveSizeCase>
{
};

// The process ends before each change the save makes on the disk in turn
// (each file written, each second name, the journal, each rename and
// removal, each folder synced): the next open finds one generation, and
// says so where it finished the save's journal.
TEST_P(KilledSave, OpensAsOneGenerationAndTellsWhereItFinishedTheSave)
{
    TwoGenerations project(GetParam().files);
    const QString journal = platform::FileSetJournal::PathOf(project.Path());
    int32_t step = 1;
    for (;; ++step) {
        project.RestoreOld();
        const quarntest::ChildEnd end = SaveKilledAtDiskStep(project, step);
        const bool saved = end.ExitedWith(0);
        ASSERT_TRUE(saved || end.KilledBy(SIGKILL)) << "step " << step << ": " << end;
        const bool interrupted = QFile::exists(journal);

        QList<uint32_t> notices;
        const QString generation = project.GenerationAfterOpening(notices);

        ASSERT_TRUE(generation == u"old"_s || generation == u"new"_s) << "step " << step << ": " << qPrintable(generation);
        EXPECT_EQ(notices.contains(1650u), interrupted && generation == u"new"_s) << "step " << step;
        EXPECT_EQ(notices.contains(1651u), interrupted && generation == u"old"_s) << "step " << step;
        EXPECT_FALSE(QFile::exists(journal)) << "step " << step;
        if (saved)
            break;
    }
    EXPECT_GT(step, 2 * GetParam().files) << "each file written and renamed at least";
}

const SaveSizeCase kSaveSizes[] = {
    {"OneFile", 1}, {"TwoFiles", 2}, {"ThreeFiles", 3}, {"FourFiles", 4}, {"FiveFiles", 5},
};

INSTANTIATE_TEST_SUITE_P(Cases, KilledSave, testing::ValuesIn(kSaveSizes),
                         [](const auto& info) { return std::string(info.param.name); });

// A hundred saves of a project with three pattern files, each killed at a
// moment of its own (the same moments in every run) while it saves one
// generation after the other over and over: each time the project opens
// whole.
TEST(KilledSaves, AHundredKillsAtRandomMomentsEachLeaveOneGeneration)
{
    TwoGenerations project(4);
    std::mt19937 moments(83);
    std::uniform_int_distribution<int> delayMicroseconds(0, 60000);
    std::map<QString, int32_t> found;
    for (int32_t round = 0; round < 100; ++round) {
        project.RestoreOld();
        quarntest::ForkedChild child([&project]() -> int {
            for (bool newGeneration = true;; newGeneration = !newGeneration)
                project.OpenAndSave(project.doc, newGeneration);
        });
        usleep(useconds_t(delayMicroseconds(moments)));
        const quarntest::ChildEnd end = child.Kill();
        ASSERT_TRUE(end.KilledBy(SIGKILL)) << "kill " << round << ": " << end;
        const bool interrupted = QFile::exists(platform::FileSetJournal::PathOf(project.Path()));

        QList<uint32_t> notices;
        const QString generation = project.GenerationAfterOpening(notices);

        ASSERT_TRUE(generation == u"old"_s || generation == u"new"_s) << "kill " << round << ": " << qPrintable(generation);
        EXPECT_EQ(notices.contains(1650u) || notices.contains(1651u), interrupted) << "kill " << round;
        ++found[generation + (interrupted ? u", journal finished"_s : u""_s)];
    }
    for (const auto& [what, count] : found)
        std::cout << count << " x " << qPrintable(what) << "\n";
}

// Every file of the folder, and what it holds.
std::map<QString, QByteArray> FolderContents(const QString& folder)
{
    std::map<QString, QByteArray> contents;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        contents[name] = ReadAll(QDir(folder).filePath(name));
    return contents;
}

// The folder's files copied into a new folder, as a user copies a folder to
// a stick or a backup: each a content of its own.
void CopyFolder(const QString& from, const QString& to)
{
    ASSERT_TRUE(QDir(to).removeRecursively() && QDir().mkpath(to));
    for (const auto& [name, bytes] : FolderContents(from))
        ASSERT_TRUE(WriteAll(QDir(to).filePath(name), bytes));
}

// What the opening of a project in a folder found, as the user sees it.
struct Opened
{
    QString generation;
    QList<uint32_t> notices;
    QStringList leftovers; // journals and files written aside
};

Opened OpenIn(TwoGenerations& project, const QString& folder)
{
    Opened opened;
    opened.generation = project.GenerationAfterOpeningIn(folder, opened.notices);
    opened.leftovers = QDir(folder).entryList({QStringLiteral("*.quarn-*")}, QDir::Files | QDir::Hidden);
    return opened;
}

// The save of a project with three pattern files killed before each change
// it makes on the disk; the folder then copied and the copy opened, and
// the original renamed and opened: each finishes its own save and keeps
// nothing of it aside, the copy leaves the original as the crash left it,
// and each says truly where it finished the save.
TEST(KilledSaves, ACopiedAndARenamedFolderEachFinishTheirOwnSave)
{
    TwoGenerations project(4);
    const QString journal = platform::FileSetJournal::PathOf(project.Path());
    const QString copy = project.f.FilePath(QStringLiteral("kopie"));
    const QString renamed = project.f.FilePath(QStringLiteral("projekt-prejmenovany"));
    int32_t step = 1;
    for (;; ++step) {
        project.RestoreOld();
        const quarntest::ChildEnd end = SaveKilledAtDiskStep(project, step);
        const bool saved = end.ExitedWith(0);
        ASSERT_TRUE(saved || end.KilledBy(SIGKILL)) << "step " << step << ": " << end;
        const bool interrupted = QFile::exists(journal);
        const std::map<QString, QByteArray> crashed = FolderContents(project.Folder());
        CopyFolder(project.Folder(), copy);

        const Opened fromCopy = OpenIn(project, copy);
        EXPECT_EQ(FolderContents(project.Folder()), crashed) << "step " << step << ": the copy's open left the original";
        ASSERT_TRUE(QDir().rename(project.Folder(), renamed));
        const Opened fromRenamed = OpenIn(project, renamed);

        for (const Opened& opened : {fromCopy, fromRenamed}) {
            ASSERT_TRUE(opened.generation == u"old"_s || opened.generation == u"new"_s)
                << "step " << step << ": " << qPrintable(opened.generation);
            EXPECT_EQ(opened.notices.contains(1650u), interrupted && opened.generation == u"new"_s) << "step " << step;
            EXPECT_EQ(opened.notices.contains(1651u), interrupted && opened.generation == u"old"_s) << "step " << step;
            EXPECT_FALSE(opened.notices.contains(1652u)) << "step " << step;
            EXPECT_EQ(opened.leftovers, QStringList()) << "step " << step;
        }
        EXPECT_EQ(fromCopy.generation, fromRenamed.generation) << "step " << step;
        ASSERT_TRUE(QDir().rename(renamed, project.Folder()));
        if (saved)
            break;
    }
    EXPECT_GT(step, 8) << "each file written and renamed at least";
}

struct DiskErrorCase
{
    const char* name;
    int error;
    const char* reason; // the user's words for it
};

void PrintTo(const DiskErrorCase& c, std::ostream* os) { *os << c.name; }

int g_diskError = 0;

int RefuseEveryWrite(platform::DiskStep step)
{
    return step == platform::DiskStep::Write ? g_diskError : 0;
}

class RefusingDisk : public testing::TestWithParam<DiskErrorCase>
{
};

// The disk refuses what the save writes: one message names the file and
// the reason in the user's words (the system's own go to the log), and
// every file is as it was to the byte.
TEST_P(RefusingDisk, LeavesEveryFileAndTellsWhyInCzech)
{
    TwoGenerations project(3);
    ASSERT_TRUE(project.doc.OnOpenDocument(project.Path()));
    TwoGenerations::TurnTo(project.doc, true);
    const qsizetype shown = project.f.ui.messages().size();
    g_diskError = GetParam().error;
    platform::SetDiskStepObserver(RefuseEveryWrite);
    const bool saved = project.doc.OnSaveDocument(project.Path());
    platform::SetDiskStepObserver(nullptr);

    EXPECT_FALSE(saved);
    EXPECT_EQ(ProjectDigests(project.Folder()), project.old);
    ASSERT_EQ(project.f.ui.messages().size(), shown + 1);
    const QString text = project.f.ui.messages().last().text;
    EXPECT_EQ(project.f.ui.messageIds().last(), 191u);
    EXPECT_TRUE(text.contains(QString::fromUtf8(GetParam().reason))) << qPrintable(text);
    EXPECT_TRUE(text.contains(u"Projekt nebyl uložen"_s)) << qPrintable(text);
    EXPECT_TRUE(text.contains(project.Folder())) << qPrintable(text);
    EXPECT_FALSE(text.contains(QString::fromLocal8Bit(std::strerror(GetParam().error)))) << qPrintable(text);
}

const DiskErrorCase kDiskErrors[] = {
    {"Full", ENOSPC, "na disku není dost volného místa"},
    {"QuotaSpent", EDQUOT, "je vyčerpána vaše kvóta místa na disku"},
    {"NoPermission", EACCES, "nemáte oprávnění zapisovat"},
    {"NotPermitted", EPERM, "nemáte oprávnění zapisovat"},
    {"ReadOnly", EROFS, "disk nebo složka jsou jen pro čtení"},
    {"NameTooLong", ENAMETOOLONG, "název souboru nebo cesta k němu je příliš dlouhá"},
    {"AnyOther", EXDEV, "chyba systému č. 18"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RefusingDisk, testing::ValuesIn(kDiskErrors),
                         [](const auto& info) { return std::string(info.param.name); });

// A project of 1,500 areas: its file (some 2.5 MB) is written in several
// pieces, each its own step on the disk.
constexpr int32_t kAreasOfSeveralPieces = 1500;
// The second piece of the project file (a piece is a megabyte or more):
// the journal's start and the line naming the folder are the first two
// writes, the first piece the third.
constexpr int32_t kSecondPieceWrite = 4;

int g_writesTaken = 0;
bool g_killMidStream = false;

int StopAtSecondPiece(platform::DiskStep step)
{
    if (step != platform::DiskStep::Write || ++g_writesTaken != kSecondPieceWrite)
        return 0;
    if (g_killMidStream)
        ::raise(SIGKILL);
    return ENOSPC;
}

struct MidStreamCase
{
    const char* name;
    bool killed; // else the disk refuses the piece
};

void PrintTo(const MidStreamCase& c, std::ostream* os) { *os << c.name; }

class SaveStoppedMidStream : public testing::TestWithParam<MidStreamCase>
{
};

// The save stops while the project's text is being written into its
// temporary file: the old file stays to the byte, and what the save left
// (a killed one its journal and temporary file) goes with the next open.
TEST_P(SaveStoppedMidStream, LeavesTheOldFileAndNothingTheNextOpenDoesNotClear)
{
    DocumentFixture f;
    const QString folder = f.FilePath(QStringLiteral("velky"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(QStringLiteral("projekt.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(AreasFile(kAreasOfSeveralPieces));
    file.close();
    const std::map<QString, QByteArray> old = ProjectDigests(folder);

    const auto save = [&f, &path] {
        if (!f.document->OnOpenDocument(path))
            return 2;
        f.document->SetModifiedFlag(true);
        g_writesTaken = 0;
        g_killMidStream = GetParam().killed;
        platform::SetDiskStepObserver(StopAtSecondPiece);
        const bool saved = f.document->OnSaveDocument(path);
        platform::SetDiskStepObserver(nullptr);
        return saved ? 0 : 1;
    };
    const QString journal = platform::FileSetJournal::PathOf(path);
    // The file a whole save writes, elsewhere.
    DocumentFixture whole;
    ASSERT_TRUE(whole.document->OnOpenDocument(path));
    ASSERT_TRUE(whole.document->OnSaveDocument(whole.FilePath(QStringLiteral("whole.xml"))));
    if (GetParam().killed) {
        const quarntest::ChildEnd end = quarntest::RunInChild(save);
        ASSERT_TRUE(end.KilledBy(SIGKILL)) << end;
        EXPECT_TRUE(QFile::exists(journal));
        // Killed with a first piece of the text, not all of it, in the
        // set's file.
        const QStringList aside = QDir(folder).entryList({QStringLiteral("*.quarn-save-*")}, QDir::Files | QDir::Hidden);
        ASSERT_EQ(aside.size(), 1) << qPrintable(aside.join(u' '));
        const qint64 written = QFileInfo(QDir(folder).filePath(aside.first())).size();
        EXPECT_GE(written, qint64(1) << 20);
        EXPECT_LT(written, QFileInfo(whole.FilePath(QStringLiteral("whole.xml"))).size());
    } else {
        EXPECT_EQ(save(), 1);
        EXPECT_EQ(g_writesTaken, kSecondPieceWrite);
        EXPECT_FALSE(QFile::exists(journal));
    }

    DocumentFixture reader;
    ASSERT_TRUE(reader.document->OnOpenDocument(path));
    EXPECT_EQ(reader.ui.messageIds().contains(1651u), GetParam().killed) << "the save rolled back";
    EXPECT_FALSE(QFile::exists(journal));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("projekt.xml")});
    EXPECT_EQ(ProjectDigests(folder), old);
}

const MidStreamCase kMidStreamCases[] = {{"Killed", true}, {"DiskFull", false}};

INSTANTIATE_TEST_SUITE_P(Cases, SaveStoppedMidStream, testing::ValuesIn(kMidStreamCases),
                         [](const auto& info) { return std::string(info.param.name); });

class HostileJournalOnOpen : public testing::TestWithParam<hostilejournal::Case>
{
};

// The user's words for the refusal of the case.
uint32_t ReasonId(hostilejournal::Refusal refusal)
{
    switch (refusal) {
    case hostilejournal::Refusal::Outside: return 1665;
    case hostilejournal::Refusal::NoFolder: return 1694;
    case hostilejournal::Refusal::TooLarge: return 1695;
    case hostilejournal::Refusal::NotAJournal: return 1681;
    case hostilejournal::Refusal::NotRegular: return 1682;
    case hostilejournal::Refusal::Link: return 1683;
    case hostilejournal::Refusal::Folder: return 1541;
    }
    return 0;
}

// A project received with a journal made by hand beside it, a decoy folder
// beside the project's: the open says the save could not be finished and
// why, never that it was, and changes nothing in either folder.
TEST_P(HostileJournalOnOpen, IsRefusedWithTheTrueReasonAndTouchesNothing)
{
    TwoGenerations project(1);
    const QString decoy = project.f.FilePath(QStringLiteral("decoy"));
    ASSERT_TRUE(QDir().mkpath(decoy));
    ASSERT_TRUE(WriteAll(QDir(decoy).filePath(QStringLiteral("victim.txt")), "the user's other file"));
    GetParam().build({platform::FileSetJournal::PathOf(project.Path()), project.Folder(), decoy});
    const std::map<QString, QByteArray> decoyBefore = FolderFingerprint(decoy);
    const std::map<QString, QByteArray> folderBefore = FolderFingerprint(project.Folder());

    project.reader.document->OnOpenDocument(project.Path());

    const QList<uint32_t> ids = project.reader.ui.messageIds();
    EXPECT_TRUE(ids.contains(1652u));
    EXPECT_FALSE(ids.contains(1650u));
    EXPECT_FALSE(ids.contains(1651u));
    const QString reason = platform::LoadStr(ReasonId(GetParam().refusal));
    bool told = false;
    for (const auto& message : project.reader.ui.messages())
        told = told || message.text.contains(reason);
    EXPECT_TRUE(told) << qPrintable(reason);
    EXPECT_EQ(FolderFingerprint(decoy), decoyBefore);
    EXPECT_EQ(FolderFingerprint(project.Folder()), folderBefore);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileJournalOnOpen, testing::ValuesIn(hostilejournal::kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// The document's undo buffer takes what the area list hands it.
class QuarnDocUndoTest : public QuarnDocFileTest
{
protected:
    // Four areas side by side; the first, third and fourth selected.
    std::vector<CTileArea*> DeleteThreeOfFour()
    {
        std::vector<CTileArea*> areas;
        for (int32_t i = 0; i < 4; ++i)
            areas.push_back(AddArea({{100 + 300 * i, 100}, {300 + 300 * i, 100}, {300 + 300 * i, 300},
                                     {100 + 300 * i, 300}}));
        for (const int32_t i : {0, 2, 3})
            EXPECT_TRUE(DocumentParts::Project(doc).tileAreas.SelectAt(true, 200 + 300 * i, 200));
        DocumentParts::Project(doc).tileAreas.DeleteSelected();
        return areas;
    }

    std::vector<CTileArea*> ListedAreas() const
    {
        std::vector<CTileArea*> listed;
        for (CTileArea* area = DocumentParts::Project(doc).tileAreas.firstArea; area; area = area->nextArea)
            listed.push_back(area);
        return listed;
    }
};

TEST_F(QuarnDocUndoTest, UndoingTheDeletionOfThreeAreasBringsThemBackAtTheirLevelsSelected)
{
    const std::vector<CTileArea*> areas = DeleteThreeOfFour();
    ASSERT_EQ(ListedAreas(), std::vector<CTileArea*>({areas[1]}));
    ASSERT_EQ(doc.Project().undo.GetCount(), 3);

    doc.RestoreUndoBuffer();

    EXPECT_EQ(ListedAreas(), areas);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(areas[i]->level, i);
    EXPECT_EQ(doc.Project().tileAreas.selection.size(), 3u);
    for (const int32_t i : {0, 2, 3})
        EXPECT_NE(
            std::find(doc.Project().tileAreas.selection.begin(), doc.Project().tileAreas.selection.end(), areas[i]),
            doc.Project().tileAreas.selection.end());
    EXPECT_EQ(doc.Project().undo.GetCount(), 0);
}

// The deleted areas belong to the buffer; saving drops it and with it them
// (LeakSanitizer fails the test when they are not freed).
TEST_F(QuarnDocUndoTest, DroppingTheBufferFreesTheDeletedAreas)
{
    DeleteThreeOfFour();
    ASSERT_TRUE(doc.OnSaveDocument(f.FilePath("dropped.xml")));
    EXPECT_EQ(doc.Project().undo.GetCount(), 0);
    EXPECT_EQ(doc.Project().tileAreas.areaCount, 1);
}

TEST_F(QuarnDocUndoTest, AProjectClosedWithDeletedAreasInTheBufferFreesThem)
{
    DeleteThreeOfFour();
    f.document.reset();
}

} // namespace
