#include "doc/tests/DocumentTestSupport.h"
#include "doc/DocumentParts.h"

#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"
#include "pattern/tests/PatternTestTiles.h"
#include "projectfile/PatternFileName.h"
#include "tile/CAreaTile.h"

#include "ReaderOutput.h"
#include "NonRegularFiles.h"
#include "files/RegularFile.h"
#include "doc/parts/DocumentAutoSave.h"
#include "doc/parts/DocumentImport.h"
#include "doc/parts/DocumentOffer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct PatternTile
{
    QPoint position;
    QSize size;
};

// A project of one wall, as File New makes it, on an ini file of the test's.
class PatternFilesFixture
{
public:
    explicit PatternFilesFixture(const QByteArray& ini = {}) : f(false, ini)
    {
        WallDefinition wall;
        wall.width = 3000;
        wall.height = 2500;
        f.frame.wallAnswer = wall;
        doc.OnNewDocument();
        doc.OnNewDocument();
    }

    // A pattern of the tiles with its origin at its primary tile.
    CPattern* AddPattern(const QString& name, const std::vector<PatternTile>& tiles, int32_t gap, QPoint nextH,
                         QPoint nextV)
    {
        CPattern* pattern = DocumentParts::Project(doc).patterns.AddNew(std::make_unique<CPattern>(doc));
        pattern->name = name;
        pattern->gap = gap;
        pattern->nextH = nextH;
        pattern->nextV = nextV;
        for (const PatternTile& tile : tiles)
            pattern->areas.Append(
                pattern_test::MakeArea(doc, tile.size.width(), tile.size.height(), tile.position, gap));
        pattern->DefineOrigin();
        return pattern;
    }

    // Two patterns, the second active.
    void AddTwoPatterns()
    {
        AddPattern(QStringLiteral("Vzor 1"), {{{500, 500}, {300, 300}}, {{803, 500}, {300, 150}}}, 3,
                   QPoint(606, 0), QPoint(0, 303));
        DocumentParts::Project(doc).patterns.SetActive(
            AddPattern(QStringLiteral("Kříž"), {{{600, 600}, {200, 200}}}, 5, QPoint(205, 0), QPoint(0, 205)));
    }

    DocumentFixture f;
    CQuarnDoc& doc = *f.document;
};

// ---- Preview ----

struct PreviewCase
{
    std::string name;
    int32_t patternResize;
    std::vector<PatternTile> tiles;
    int32_t gap;
    QPoint nextH;
    QPoint nextV;
    QSize picture;
};

void PrintTo(const PreviewCase& c, std::ostream* os) { *os << c.name; }

class PatternPreview : public testing::TestWithParam<PreviewCase> {};

TEST_P(PatternPreview, TilesAndVectorsWithTwentyUnitsAroundReduced)
{
    const PreviewCase& c = GetParam();
    PatternFilesFixture project("[JPG export]\nPatternResize=" + QByteArray::number(c.patternResize) + "\n");
    const CPattern* pattern = project.AddPattern(QStringLiteral("P"), c.tiles, c.gap, c.nextH, c.nextV);
    const QString path = project.f.FilePath(QStringLiteral("preview.jpg"));

    ASSERT_EQ(project.doc.DrawPatternPreview(path, *pattern), 0);

    const QImage picture(path);
    EXPECT_EQ(picture.size(), c.picture);
    EXPECT_EQ(ReadAll(path).left(2), QByteArray("\xFF\xD8")); // JPEG by the extension
}

const std::vector<PatternTile> kTwoSquares = {{{0, 0}, {100, 100}}, {{103, 0}, {100, 100}}};
const std::vector<PatternTile> kOneOblong = {{{0, 0}, {100, 60}}};

const PreviewCase kPreviewCases[] = {
    {"TwoTilesGapThree", 0, kTwoSquares, 3, {206, 0}, {0, 103}, {246, 143}},
    {"TwoTilesQuarterSize", 2, kTwoSquares, 3, {206, 0}, {0, 103}, {61, 35}},
    {"ExtentHundredBySixty", 0, kOneOblong, 5, {100, 0}, {0, 60}, {140, 100}},
    {"ExtentHundredBySixtyHalfSize", 1, kOneOblong, 5, {100, 0}, {0, 60}, {70, 50}},
};
INSTANTIATE_TEST_SUITE_P(Cases, PatternPreview, testing::ValuesIn(kPreviewCases),
                         [](const auto& info) { return info.param.name; });

// ---- Saving and loading ----

TEST(PatternFiles, TwoPatternsSaveAndLoadBackTheSameBytes)
{
    PatternFilesFixture saved;
    saved.AddTwoPatterns();
    const QString project = saved.f.FilePath(QStringLiteral("koupelna.xml"));
    ASSERT_TRUE(saved.doc.OnSaveDocument(project));
    const QStringList files = {QStringLiteral("koupelna.xml"), QStringLiteral("koupelna_Vzor 1.xml"),
                               QStringLiteral("koupelna_Kříž.xml")};
    EXPECT_FALSE(QFile::exists(saved.f.FilePath(QStringLiteral("koupelna_Vzor 1.jpg")))); // AutoPatternSave off

    // An independent reader takes all three files.
    for (const QString& file : files)
        EXPECT_EQ(XmlComplaints({saved.f.FilePath(file)}), QString()) << file.toStdString();

    PatternFilesFixture loaded;
    ASSERT_TRUE(loaded.doc.OnOpenDocument(project));
    const CPatternList& patterns = loaded.doc.Project().patterns;
    ASSERT_EQ(patterns.GetCount(), 2);
    EXPECT_EQ(patterns.Active(), patterns.GetAt(1));
    for (int32_t i = 0; i < 2; ++i) {
        const CPattern& a = *patterns.GetAt(i);
        const CPattern& b = *saved.doc.Project().patterns.GetAt(i);
        EXPECT_EQ(a.id, b.id);
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.gap, b.gap);
        EXPECT_EQ(a.origin, b.origin);
        EXPECT_TRUE(a.originUpdated);
        ASSERT_EQ(a.areas.GetCount(), b.areas.GetCount());
        for (int32_t j = 0; j < a.areas.GetCount(); ++j) {
            EXPECT_EQ(a.areas.GetAreaAt(j)->outline, b.areas.GetAreaAt(j)->outline);
            EXPECT_EQ(a.areas.GetAreaAt(j)->offset, b.areas.GetAreaAt(j)->offset);
        }
        EXPECT_FALSE(a.smallThumbnail.isNull());
    }
    EXPECT_EQ(patterns.SmallImages().size(), 2u);
    EXPECT_EQ(loaded.doc.Project().patternFileFailures, 0);
    EXPECT_TRUE(loaded.f.frame.patternBarShown);

    ASSERT_TRUE(loaded.doc.OnSaveDocument(loaded.f.FilePath(QStringLiteral("koupelna.xml"))));
    for (const QString& file : files)
        EXPECT_EQ(ReadAll(loaded.f.FilePath(file)), ReadAll(saved.f.FilePath(file))) << file.toStdString();
}

TEST(PatternFiles, PreviewsWrittenBesideWhenAsked)
{
    PatternFilesFixture project("[JPG export]\nAutoPatternSave=1\n");
    project.AddTwoPatterns();
    ASSERT_TRUE(project.doc.OnSaveDocument(project.f.FilePath(QStringLiteral("a.XML"))));
    EXPECT_FALSE(QImage(project.f.FilePath(QStringLiteral("a_Vzor 1.jpg"))).isNull());
    EXPECT_FALSE(QImage(project.f.FilePath(QStringLiteral("a_Kříž.jpg"))).isNull());
}

// Where a save puts the project and its pattern file.
struct SaveNameCase
{
    std::string name;
    QString saveAs;
    QString projectFile;
    QString patternFile;
};

void PrintTo(const SaveNameCase& c, std::ostream* os) { *os << c.name; }

class PatternFileBesideTheProject : public testing::TestWithParam<SaveNameCase> {};

TEST_P(PatternFileBesideTheProject, NamedByTheProjectWithoutItsExtension)
{
    const SaveNameCase& c = GetParam();
    PatternFilesFixture project;
    project.AddPattern(QStringLiteral("P"), {{{500, 500}, {100, 100}}}, 3, QPoint(103, 0), QPoint(0, 103));
    ASSERT_TRUE(project.doc.OnSaveDocument(project.f.FilePath(c.saveAs)));
    EXPECT_TRUE(QFile::exists(project.f.FilePath(c.projectFile)));
    EXPECT_TRUE(QFile::exists(project.f.FilePath(c.patternFile)));
}

const SaveNameCase kSaveNameCases[] = {
    {"LowerCaseExtension", QStringLiteral("bath.xml"), QStringLiteral("bath.xml"), QStringLiteral("bath_P.xml")},
    {"UpperCaseExtension", QStringLiteral("bath.XML"), QStringLiteral("bath.XML"), QStringLiteral("bath_P.xml")},
    {"NoExtension", QStringLiteral("bath"), QStringLiteral("bath.xml"), QStringLiteral("bath_P.xml")},
};
INSTANTIATE_TEST_SUITE_P(Cases, PatternFileBesideTheProject, testing::ValuesIn(kSaveNameCases),
                         [](const auto& info) { return info.param.name; });

TEST(PatternFiles, RenamedPatternIsWrittenAndReadUnderItsNewName)
{
    PatternFilesFixture saved;
    CPattern* pattern =
        saved.AddPattern(QStringLiteral("Old"), {{{500, 500}, {100, 100}}}, 3, QPoint(103, 0), QPoint(0, 103));
    const QString project = saved.f.FilePath(QStringLiteral("p.xml"));
    ASSERT_TRUE(saved.doc.OnSaveDocument(project));
    pattern->name = QStringLiteral("New");
    ASSERT_TRUE(saved.doc.OnSaveDocument(project));
    // The old name's file went with the save that wrote the new one.
    EXPECT_FALSE(QFile::exists(saved.f.FilePath(QStringLiteral("p_Old.xml"))));

    PatternFilesFixture loaded;
    ASSERT_TRUE(loaded.doc.OnOpenDocument(project));
    EXPECT_EQ(loaded.doc.Project().patternFileFailures, 0);
    EXPECT_EQ(loaded.doc.Project().patterns.GetAt(0)->areas.GetCount(), 1);
}

struct DamageCase
{
    std::string name;
    QByteArray (*damage)(const QByteArray& file);
    bool parseError; // shown as the parser's reason besides the notice
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedPatternFile : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedPatternFile, CountedNoticedAndTheOtherPatternWhole)
{
    PatternFilesFixture saved;
    saved.AddTwoPatterns();
    const QString project = saved.f.FilePath(QStringLiteral("p.xml"));
    ASSERT_TRUE(saved.doc.OnSaveDocument(project));
    const QString damaged = saved.f.FilePath(QStringLiteral("p_Kříž.xml"));
    const QByteArray bytes = GetParam().damage(ReadAll(damaged));
    QFile::remove(damaged);
    if (!bytes.isEmpty()) {
        ASSERT_TRUE(WriteAll(damaged, bytes));
    }

    PatternFilesFixture loaded;
    ASSERT_TRUE(loaded.doc.OnOpenDocument(project));

    EXPECT_EQ(loaded.doc.Project().patternFileFailures, 1);
    EXPECT_FALSE(loaded.doc.IsModified());
    EXPECT_TRUE(loaded.f.ui.messageIds().contains(62u));
    const auto stops = std::count_if(loaded.f.ui.messages().begin(), loaded.f.ui.messages().end(),
                                     [](const auto& m) { return m.icon == platform::MessageIcon::Stop; });
    EXPECT_EQ(stops, GetParam().parseError ? 1 : 0);
    for (const auto& message : loaded.f.ui.messages()) {
        if (message.icon == platform::MessageIcon::Stop) {
            EXPECT_TRUE(message.text.contains(damaged)) << "the file is named: " << message.text.toStdString();
        }
    }
    const CPatternList& patterns = loaded.doc.Project().patterns;
    ASSERT_EQ(patterns.GetCount(), 2);
    EXPECT_EQ(patterns.GetAt(0)->areas.GetCount(), 2);
    EXPECT_EQ(patterns.GetAt(1)->name, "Kříž");
    EXPECT_EQ(patterns.GetAt(1)->id, saved.doc.Project().patterns.GetAt(1)->id);
    EXPECT_TRUE(patterns.GetAt(1)->areas.IsEmpty());
}

const DamageCase kDamageCases[] = {
    {"Missing", [](const QByteArray&) { return QByteArray(); }, true},
    {"NotXml", [](const QByteArray& file) { return file.left(file.size() / 2); }, true},
    {"IndexPastTheTiles",
     [](const QByteArray& file) { return QByteArray(file).replace("tileListIndex=\"1\"", "tileListIndex=\"2\""); },
     false},
};
INSTANTIATE_TEST_SUITE_P(Cases, DamagedPatternFile, testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return info.param.name; });

TEST(PatternFiles, NameIsOneFileNameInTheProjectsFolder)
{
    PatternFilesFixture saved;
    saved.AddPattern(QStringLiteral("../x"), {{{500, 500}, {100, 100}}}, 3, QPoint(103, 0), QPoint(0, 103));
    const QString project = saved.f.FilePath(QStringLiteral("p.xml"));
    ASSERT_TRUE(saved.doc.OnSaveDocument(project));
    EXPECT_TRUE(QFile::exists(saved.f.FilePath(QStringLiteral("p____x.xml"))));

    PatternFilesFixture loaded;
    ASSERT_TRUE(loaded.doc.OnOpenDocument(project));
    EXPECT_EQ(loaded.doc.Project().patternFileFailures, 0);
    EXPECT_EQ(loaded.doc.Project().patterns.GetAt(0)->name, "../x");
    EXPECT_EQ(loaded.doc.Project().patterns.GetAt(0)->areas.GetCount(), 1);
}

// The files of the folder with the SHA-256 of each.
// The regular files of the folder (a link to a device is no file to read).
std::map<QString, QByteArray> FolderDigests(const QString& folder)
{
    std::map<QString, QByteArray> digests;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        const QString path = QDir(folder).filePath(name);
        if (platform::KindInPlace(path) == platform::FileKind::Regular)
            digests[name] = QCryptographicHash::hash(ReadAll(path), QCryptographicHash::Sha256);
    }
    return digests;
}

// A project saved once with its two patterns, then changed so that its next
// save would write other content into every file.
class FailedPatternSave : public testing::Test
{
protected:
    void SetUp() override
    {
        project.AddTwoPatterns();
        ASSERT_TRUE(project.doc.OnSaveDocument(Path(QStringLiteral("p.xml"))));
        before = FolderDigests(project.f.FilePath(QString()));
        ASSERT_EQ(before.size(), 4u); // the ini file, the project and two patterns
        project.doc.Offer().ChangeOfferOrder([&](COrderInfo& order) { order.customerName = QStringLiteral("Jan Novák"); });
        for (int32_t i = 0; i < 2; ++i)
            DocumentParts::Project(project.doc).patterns.GetAt(i)->gap += 1;
        project.doc.SetModifiedFlag(true);
    }

    QString Path(const QString& name) const { return project.f.FilePath(name); }

    // Nothing of the failed save is on the disk, and it says so once.
    void ExpectEveryOldFileAsItWas(const QString& namedFile)
    {
        EXPECT_EQ(FolderDigests(project.f.FilePath(QString())), before);
        EXPECT_TRUE(project.doc.IsModified());
        ASSERT_EQ(project.f.ui.messages().size(), 1);
        EXPECT_EQ(project.f.ui.messages().front().icon, platform::MessageIcon::Stop);
        EXPECT_TRUE(project.f.ui.messages().front().text.contains(namedFile))
            << project.f.ui.messages().front().text.toStdString();
    }

    PatternFilesFixture project{"[JPG export]\nAutoPatternSave=0\n"};
    std::map<QString, QByteArray> before;
};

TEST_F(FailedPatternSave, ANameOfTwoHundredAndFiftySixBytesLeavesEveryOldFile)
{
    // 128 Czech letters of two bytes each: the pattern's file name alone is
    // over the 255 bytes a file name may have.
    const QString name(128, QChar(u'ř'));
    DocumentParts::Project(project.doc).patterns.GetAt(1)->name = name;

    EXPECT_FALSE(project.doc.OnSaveDocument(Path(QStringLiteral("p.xml"))));

    ExpectEveryOldFileAsItWas(Path(QStringLiteral("p_") + name + QStringLiteral(".xml")));
    EXPECT_EQ(project.f.ui.messageIds(), QList<uint32_t>{190});
}

TEST_F(FailedPatternSave, AFileThatCannotBeReplacedLeavesEveryOldFile)
{
    // A folder where the pattern's file should go cannot be replaced by it.
    ASSERT_TRUE(QFile::remove(Path(QStringLiteral("p_Kříž.xml"))));
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("p_Kříž.xml"))));
    before.erase(QStringLiteral("p_Kříž.xml"));

    EXPECT_FALSE(project.doc.OnSaveDocument(Path(QStringLiteral("p.xml"))));

    ExpectEveryOldFileAsItWas(Path(QStringLiteral("p_Kříž.xml")));
}

TEST_F(FailedPatternSave, CoincidingFileNamesLeaveEveryOldFile)
{
    project.AddPattern(QStringLiteral("a/b"), {{{500, 500}, {100, 100}}}, 3, QPoint(103, 0), QPoint(0, 103));
    project.AddPattern(QStringLiteral("a\\b"), {{{500, 500}, {200, 100}}}, 3, QPoint(203, 0), QPoint(0, 103));

    EXPECT_FALSE(project.doc.OnSaveDocument(Path(QStringLiteral("p.xml"))));

    ExpectEveryOldFileAsItWas(Path(QStringLiteral("p_a_b.xml")));
}

// What the pattern reader would refuse is not written: two 10 m tiles
// cover more than a pattern file may.
TEST_F(FailedPatternSave, APatternBeyondTheFileLimitsLeavesEveryOldFile)
{
    project.AddPattern(QStringLiteral("Hala"), {{{500, 500}, {10'000, 10'000}}, {{500, 500}, {10'000, 1}}}, 3,
                       QPoint(10'003, 0), QPoint(0, 10'003));

    EXPECT_FALSE(project.doc.OnSaveDocument(Path(QStringLiteral("p.xml"))));

    ExpectEveryOldFileAsItWas(QStringLiteral("Hala"));
}

// ---- Files a save did not write ----

struct TakenNameCase
{
    std::string name;
    QByteArray content; // of the file that already bears the pattern's file name
};

void PrintTo(const TakenNameCase& c, std::ostream* os) { *os << c.name; }

class TakenPatternFileName : public FailedPatternSave, public testing::WithParamInterface<TakenNameCase>
{
};

// A new pattern "Vzor 2" of the project p.xml would be written as p_Vzor
// 2.xml: a file of that name that is not this pattern's own file is
// refused before anything is written, naming the file and the pattern.
TEST_P(TakenPatternFileName, IsRefusedBeforeAnythingIsWrittenNamingFileAndPattern)
{
    const QString taken = Path(QStringLiteral("p_Vzor 2.xml"));
    ASSERT_TRUE(WriteAll(taken, GetParam().content));
    before = FolderDigests(project.f.FilePath(QString()));
    project.AddPattern(QStringLiteral("Vzor 2"), {{{500, 500}, {100, 100}}}, 3, QPoint(103, 0), QPoint(0, 103));

    EXPECT_FALSE(project.doc.OnSaveDocument(Path(QStringLiteral("p.xml"))));

    ExpectEveryOldFileAsItWas(taken);
    EXPECT_EQ(project.f.ui.messageIds(), QList<uint32_t>{1654});
    EXPECT_TRUE(project.f.ui.messages().front().text.contains(QStringLiteral("Přejmenujte vzor Vzor 2")));
}

const TakenNameCase kTakenNameCases[] = {
    // The user's separate project "p_Vzor 2", whose own pattern list holds
    // a pattern of the same name.
    {"AnotherProject",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QuarnDoc quarn=\"QUARN 3.1\" width=\"1040\" height=\"1040\">"
     "<WallList/><PatternList activePatternIndex=\"0\"><Pattern id=\"1\" name=\"Vzor 2\"/></PatternList></QuarnDoc>"},
    // The pattern "2" of the project "p_Vzor".
    {"PatternFileOfAnotherName", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Pattern quarn=\"QUARN 3.1\" name=\"2\"/>"},
    {"NoXml", "nákupní seznam"},
};
INSTANTIATE_TEST_SUITE_P(Cases, TakenPatternFileName, testing::ValuesIn(kTakenNameCases),
                         [](const auto& info) { return info.param.name; });

// A picture bearing a preview's name beside no pattern file is the user's:
// the save writes the pattern's file and leaves the picture as it was.
TEST(PatternFiles, APictureOfAPreviewsNameBesideNoPatternFileIsLeftAsItWas)
{
    PatternFilesFixture project("[JPG export]\nAutoPatternSave=1\n");
    project.AddTwoPatterns();
    const QString picture = project.f.FilePath(QStringLiteral("p_Vzor 1.jpg"));
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    ASSERT_TRUE(photo.save(picture, "JPG"));
    const QByteArray before = ReadAll(picture);

    ASSERT_TRUE(project.doc.OnSaveDocument(project.f.FilePath(QStringLiteral("p.xml"))));

    EXPECT_EQ(QCryptographicHash::hash(ReadAll(picture), QCryptographicHash::Sha256),
              QCryptographicHash::hash(before, QCryptographicHash::Sha256));
    EXPECT_TRUE(QFile::exists(project.f.FilePath(QStringLiteral("p_Vzor 1.xml"))));
    EXPECT_FALSE(QImage(project.f.FilePath(QStringLiteral("p_Kříž.jpg"))).isNull());
}

// The project file is a link into another folder, and one of the files
// beside the file it leads to is a link too: the project opened through
// the link reads its patterns from beside that file, and its save writes
// every file there, through the pattern file's link, and nothing beside
// the link; the links stay. The bytes are those of the same project saved
// to a plain file.
TEST(PatternFiles, ASaveThroughALinkWritesTheWholeProjectWhereTheLinkLeads)
{
    PatternFilesFixture made;
    made.AddTwoPatterns();
    made.AddPattern(QStringLiteral("Vlna"), {{{500, 500}, {100, 100}}}, 3, QPoint(103, 0), QPoint(0, 103));
    const QString real = made.f.FilePath(QStringLiteral("real"));
    const QString work = made.f.FilePath(QStringLiteral("work"));
    const QString elsewhere = made.f.FilePath(QStringLiteral("elsewhere"));
    for (const QString& folder : {real, work, elsewhere})
        ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(made.doc.OnSaveDocument(real + QStringLiteral("/p.xml")));
    ASSERT_TRUE(QFile::rename(real + QStringLiteral("/p_Kříž.xml"), elsewhere + QStringLiteral("/kriz.xml")));
    ASSERT_TRUE(QFile::link(elsewhere + QStringLiteral("/kriz.xml"), real + QStringLiteral("/p_Kříž.xml")));
    ASSERT_TRUE(QFile::link(QStringLiteral("../real/p.xml"), work + QStringLiteral("/p.xml")));

    PatternFilesFixture project;
    const QString link = work + QStringLiteral("/p.xml");
    ASSERT_TRUE(project.doc.OnOpenDocument(link));
    EXPECT_EQ(project.doc.Project().patternFileFailures, 0);
    ASSERT_EQ(project.doc.Project().patterns.GetCount(), 3);
    project.doc.Offer().ChangeOfferOrder([&](COrderInfo& order) { order.customerName = QStringLiteral("Jan Novák"); });
    for (int32_t i = 0; i < 3; ++i)
        DocumentParts::Project(project.doc).patterns.GetAt(i)->gap += 1;
    const std::map<QString, QByteArray> realBefore = FolderDigests(real);
    const std::map<QString, QByteArray> elsewhereBefore = FolderDigests(elsewhere);

    ASSERT_TRUE(project.doc.OnSaveDocument(link));
    const QString plain = made.f.FilePath(QStringLiteral("plain"));
    ASSERT_TRUE(QDir().mkpath(plain));
    ASSERT_TRUE(project.doc.OnSaveDocument(plain + QStringLiteral("/p.xml")));

    // Beside the link: the link alone, no pattern file, temporary or journal.
    EXPECT_EQ(QDir(work).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("p.xml")});
    EXPECT_EQ(QFile::symLinkTarget(link), real + QStringLiteral("/p.xml"));
    EXPECT_EQ(QFile::symLinkTarget(real + QStringLiteral("/p_Kříž.xml")), elsewhere + QStringLiteral("/kriz.xml"));
    // Where it leads: the same files, each with the new bytes.
    const std::map<QString, QByteArray> written = FolderDigests(plain);
    const std::map<QString, QByteArray> realAfter = FolderDigests(real);
    ASSERT_EQ(realAfter.size(), realBefore.size());
    for (const auto& [name, digest] : realAfter) {
        EXPECT_NE(digest, realBefore.at(name)) << name.toStdString();
        EXPECT_EQ(digest, written.at(name)) << name.toStdString();
    }
    EXPECT_NE(FolderDigests(elsewhere).at(QStringLiteral("kriz.xml")), elsewhereBefore.at(QStringLiteral("kriz.xml")));

    // Read back from the real folder: one save's patterns.
    PatternFilesFixture loaded;
    ASSERT_TRUE(loaded.doc.OnOpenDocument(real + QStringLiteral("/p.xml")));
    EXPECT_EQ(loaded.doc.Project().patternFileFailures, 0);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(loaded.doc.Project().patterns.GetAt(i)->gap, project.doc.Project().patterns.GetAt(i)->gap);

    // Imported through the link: its patterns are read from where it leads.
    PatternFilesFixture importing;
    ASSERT_TRUE(importing.doc.Import().ImportAreas(link, false, QPoint(), QPoint()));
    EXPECT_EQ(importing.doc.Project().patternFileFailures, 0);
    EXPECT_EQ(importing.doc.Project().patterns.GetCount(), 3);
}

// A new project saved through a link made before its file: a link to
// "../real/p.xml" that leads nowhere yet, an absolute one, and a link to
// such a link. Every file goes where the links lead, nothing beside the
// link; opened again through the link, the project reads its patterns and
// saves them back to the byte.
struct LinkAheadCase
{
    const char* name;
    // Makes the link in work/ that leads (by way of any others) to real/p.xml.
    void (*link)(const QString& work, const QString& real);
};

void PrintTo(const LinkAheadCase& c, std::ostream* os) { *os << c.name; }

class SaveThroughALinkAheadOfItsFile : public testing::TestWithParam<LinkAheadCase> {};

TEST_P(SaveThroughALinkAheadOfItsFile, WritesTheWholeProjectWhereTheLinkLeads)
{
    PatternFilesFixture made;
    made.AddTwoPatterns();
    const QString real = made.f.FilePath(QStringLiteral("real"));
    const QString work = made.f.FilePath(QStringLiteral("work"));
    for (const QString& folder : {real, work})
        ASSERT_TRUE(QDir().mkpath(folder));
    GetParam().link(work, real);
    const QString link = work + QStringLiteral("/p.xml");
    const QStringList linksBefore = QDir(work).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    ASSERT_FALSE(QFileInfo::exists(link));

    ASSERT_TRUE(made.doc.OnSaveDocument(link));
    EXPECT_EQ(QDir(work).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              linksBefore);
    const std::map<QString, QByteArray> saved = FolderDigests(real);
    EXPECT_EQ(saved.size(), 3u);
    EXPECT_TRUE(saved.count(QStringLiteral("p_Kříž.xml")));

    PatternFilesFixture reopened;
    ASSERT_TRUE(reopened.doc.OnOpenDocument(link));
    EXPECT_EQ(reopened.doc.Project().patternFileFailures, 0);
    for (const platform::UiMessage& message : reopened.f.ui.messages())
        EXPECT_NE(message.icon, platform::MessageIcon::Stop) << message.text.toStdString();
    ASSERT_TRUE(reopened.doc.OnSaveDocument(link));
    EXPECT_EQ(FolderDigests(real), saved);
}

const LinkAheadCase kLinkAheadCases[] = {
    {"RelativeLink", [](const QString& work, const QString&) {
         ASSERT_TRUE(QFile::link(QStringLiteral("../real/p.xml"), work + QStringLiteral("/p.xml")));
     }},
    {"AbsoluteLink", [](const QString& work, const QString& real) {
         ASSERT_TRUE(QFile::link(real + QStringLiteral("/p.xml"), work + QStringLiteral("/p.xml")));
     }},
    {"LinkToALink", [](const QString& work, const QString&) {
         ASSERT_TRUE(QFile::link(QStringLiteral("../real/p.xml"), work + QStringLiteral("/next.xml")));
         ASSERT_TRUE(QFile::link(QStringLiteral("next.xml"), work + QStringLiteral("/p.xml")));
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, SaveThroughALinkAheadOfItsFile, testing::ValuesIn(kLinkAheadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Another project's files beside the project ----

// This project and another in its folder whose files share their names
// with this project's but for letter case or the extension.
struct NeighbourCase
{
    std::string name;
    // The other project's file, saved first with the patterns Vzor0 and Vzor1.
    QString neighbour;
    // The file this project was opened from with the patterns first;
    // empty for a new project.
    QString opened;
    QStringList first;
    // The patterns (the first ones renamed, in order) and the file saved to.
    QStringList patterns;
    QString saveTo;
    // The save's outcome: the files it wrote, or the file its refusal names.
    QStringList written;
    QString refused;
};

void PrintTo(const NeighbourCase& c, std::ostream* os) { *os << c.name; }

class AnotherProjectBeside : public testing::TestWithParam<NeighbourCase>
{
};

// Every file's SHA-256 is as before but for the files the save wrote.
TEST_P(AnotherProjectBeside, KeepsItsFilesWhateverThisProjectSaves)
{
    const NeighbourCase& c = GetParam();
    PatternFilesFixture made;
    PatternFilesFixture neighbour;
    PatternFilesFixture project;
    const auto addPattern = [](PatternFilesFixture& to, const QString& name, int32_t size) {
        to.AddPattern(name, {{{500, 500}, {size, size}}}, 3, QPoint(size + 3, 0), QPoint(0, size + 3));
    };
    const auto path = [&project](const QString& name) { return project.f.FilePath(name); };
    if (!c.opened.isEmpty()) {
        // Made under another name, then named as the case wants.
        for (const QString& name : c.first)
            addPattern(made, name, 200);
        ASSERT_TRUE(made.doc.OnSaveDocument(path(QStringLiteral("made.xml"))));
        ASSERT_TRUE(QFile::rename(path(QStringLiteral("made.xml")), path(c.opened)));
        for (const QString& name : c.first)
            ASSERT_TRUE(QFile::rename(path(QStringLiteral("made_") + name + QStringLiteral(".xml")),
                                      PatternFilePrefix(path(c.opened)) + name + QStringLiteral(".xml")));
        ASSERT_TRUE(project.doc.OnOpenDocument(path(c.opened)));
        project.doc.SetPathName(path(c.opened));
        ASSERT_EQ(project.doc.Project().patternFileFailures, 0);
    }
    addPattern(neighbour, QStringLiteral("Vzor0"), 100);
    addPattern(neighbour, QStringLiteral("Vzor1"), 100);
    ASSERT_TRUE(neighbour.doc.OnSaveDocument(path(c.neighbour)));
    CPatternList& patterns = DocumentParts::Project(project.doc).patterns;
    for (int32_t i = 0; i < c.patterns.size(); ++i) {
        if (i < patterns.GetCount())
            patterns.GetAt(i)->name = c.patterns[i];
        else
            addPattern(project, c.patterns[i], 300);
    }
    // Every file of the project gets other bytes.
    project.doc.Offer().ChangeOfferOrder([&](COrderInfo& order) { order.customerName = QStringLiteral("Jan Novák"); });
    for (int32_t i = 0; i < patterns.GetCount(); ++i)
        patterns.GetAt(i)->gap += 1;
    const std::map<QString, QByteArray> before = FolderDigests(project.f.FilePath(QString()));
    // The open's notices (no catalogue here) are not the save's.
    const qsizetype opening = project.f.ui.messages().size();

    EXPECT_EQ(project.doc.OnSaveDocument(path(c.saveTo)), c.refused.isEmpty());

    std::map<QString, QByteArray> after = FolderDigests(project.f.FilePath(QString()));
    for (const QString& name : c.written) {
        ASSERT_TRUE(after.contains(name)) << name.toStdString();
        EXPECT_TRUE(!before.contains(name) || before.at(name) != after.at(name)) << name.toStdString();
        after.erase(name);
    }
    std::map<QString, QByteArray> unwritten = before;
    for (const QString& name : c.written)
        unwritten.erase(name);
    EXPECT_EQ(after, unwritten);
    const QList<platform::UiMessage> shown = project.f.ui.messages().mid(opening);
    if (c.refused.isEmpty()) {
        EXPECT_TRUE(shown.isEmpty());
        return;
    }
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.front().stringId, 1654u);
    EXPECT_TRUE(shown.front().text.contains(path(c.refused))) << shown.front().text.toStdString();
}

const NeighbourCase kNeighbourCases[] = {
    // A new project saved as p.xml beside p.XML: both name their pattern
    // files p_<name>.xml.
    {"ExtensionInAnotherCase", QStringLiteral("p.XML"), {}, {}, {"Vzor0", "Vzor1"}, QStringLiteral("p.xml"), {},
     QStringLiteral("p_Vzor0.xml")},
    // A project opened from p.xml with its pattern vzor0, renamed Vzor0:
    // the file p_Vzor0.xml is p.XML's, not the one it read.
    {"PatternNameInAnotherCase", QStringLiteral("p.XML"), QStringLiteral("p.xml"), {"vzor0"}, {"Vzor0"},
     QStringLiteral("p.xml"), {}, QStringLiteral("p_Vzor0.xml")},
    // A project opened from the file p, saved: p itself, not p.xml.
    {"OpenedWithoutExtension", QStringLiteral("p.xml"), QStringLiteral("p"), {"Jiný"}, {"Jiný"}, QStringLiteral("p"),
     {"p", "p_Jiný.xml"}, {}},
    // Its own files still are its own.
    {"OpenedAndSavedAgain", QStringLiteral("q.xml"), QStringLiteral("p.XML"), {"Vzor0", "Vzor1"}, {"Vzor0", "Vzor1"},
     QStringLiteral("p.XML"), {"p.XML", "p_Vzor0.xml", "p_Vzor1.xml"}, {}},
};
INSTANTIATE_TEST_SUITE_P(Cases, AnotherProjectBeside, testing::ValuesIn(kNeighbourCases),
                         [](const auto& info) { return info.param.name; });

// ---- Saving over the user's own project ----

// The project p.xml with the patterns "Vzor 1" and "Kříž" is there; the user
// saves over it a project that holds the same patterns' names: a backup of
// it, its autosave copy recovered after a crash, or another project whose
// Save As the user confirmed over it. Its pattern files go with it and are
// the user's own to replace; a third project's file of a name beside them
// (p.XML names its pattern files p_<name>.xml as well) is not.
struct OwnProjectCase
{
    const char* name;
    // Makes project hold what is saved over p.xml, which original saved.
    void (*open)(PatternFilesFixture& original, PatternFilesFixture& project);
    bool thirdProjectBeside;
};

void PrintTo(const OwnProjectCase& c, std::ostream* os) { *os << c.name; }

class SaveOverTheUsersOwnProject : public testing::TestWithParam<OwnProjectCase>
{
protected:
    QByteArray AutoSaveIni() const { return "[Default paths]\nAutoSaveDir=" + m_autoSave.path().toUtf8() + "\n"; }

private:
    QTemporaryDir m_autoSave;
};

TEST_P(SaveOverTheUsersOwnProject, ReplacesItsPatternFilesButNoThirdProjectsFile)
{
    const OwnProjectCase& c = GetParam();
    // Every fixture lives to the end: one that goes takes the texts with it.
    PatternFilesFixture third;
    PatternFilesFixture original(AutoSaveIni());
    original.AddTwoPatterns();
    const QString path = original.f.FilePath(QStringLiteral("p.xml"));
    ASSERT_TRUE(original.doc.OnSaveDocument(path));
    PatternFilesFixture project(AutoSaveIni());
    c.open(original, project);
    ASSERT_EQ(project.doc.Project().patterns.GetCount(), 2);
    CPatternList& patterns = DocumentParts::Project(project.doc).patterns;
    for (int32_t i = 0; i < patterns.GetCount(); ++i)
        patterns.GetAt(i)->gap += 1;
    if (c.thirdProjectBeside) {
        third.AddPattern(QStringLiteral("Vlna"), {{{500, 500}, {100, 100}}}, 3, QPoint(103, 0), QPoint(0, 103));
        ASSERT_TRUE(third.doc.OnSaveDocument(original.f.FilePath(QStringLiteral("p.XML"))));
        project.AddPattern(QStringLiteral("Vlna"), {{{500, 500}, {200, 200}}}, 3, QPoint(203, 0), QPoint(0, 203));
    }
    const std::map<QString, QByteArray> before = FolderDigests(original.f.FilePath(QString()));
    const qsizetype opening = project.f.ui.messages().size();

    const bool saved = project.doc.OnSaveDocument(path);

    const QList<platform::UiMessage> shown = project.f.ui.messages().mid(opening);
    if (c.thirdProjectBeside) {
        EXPECT_FALSE(saved);
        EXPECT_EQ(FolderDigests(original.f.FilePath(QString())), before);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.front().stringId, 1654u);
        EXPECT_TRUE(shown.front().text.contains(original.f.FilePath(QStringLiteral("p_Vlna.xml"))))
            << shown.front().text.toStdString();
        return;
    }
    EXPECT_TRUE(saved);
    EXPECT_TRUE(shown.isEmpty());
    PatternFilesFixture loaded;
    ASSERT_TRUE(loaded.doc.OnOpenDocument(path));
    EXPECT_EQ(loaded.doc.Project().patternFileFailures, 0);
    ASSERT_EQ(loaded.doc.Project().patterns.GetCount(), 2);
    for (int32_t i = 0; i < 2; ++i)
        EXPECT_EQ(loaded.doc.Project().patterns.GetAt(i)->gap, patterns.GetAt(i)->gap);
}

void OpenBackupCopy(PatternFilesFixture& original, PatternFilesFixture& project)
{
    for (const char* name : {"", "_Vzor 1", "_Kříž"}) {
        const QString suffix = QString::fromUtf8(name) + QStringLiteral(".xml");
        ASSERT_TRUE(QFile::copy(original.f.FilePath(QStringLiteral("p") + suffix),
                                original.f.FilePath(QStringLiteral("zaloha") + suffix)));
    }
    ASSERT_TRUE(project.doc.OnOpenDocument(original.f.FilePath(QStringLiteral("zaloha.xml"))));
}

void RecoverAutoSaveCopy(PatternFilesFixture& original, PatternFilesFixture& project)
{
    original.doc.SetModifiedFlag(true);
    original.doc.AutoSaving().AutoSave();
    // The original lives on and holds its slot: the copy as a crashed
    // program of the original would have left it, in a slot of its own.
    const QDir slot(original.doc.AutoSaving().AutoSaveFolder());
    const QDir left(slot.filePath(QStringLiteral("instance_1")));
    ASSERT_TRUE(QDir().mkpath(left.path()));
    for (const char* name : {"", "_Vzor 1", "_Kříž"}) {
        const QString file = QStringLiteral("quarn_autosave") + QString::fromUtf8(name) + QStringLiteral(".xml");
        ASSERT_TRUE(QFile::copy(slot.filePath(file), left.filePath(file)));
    }
    project.f.ui.answerMessage(platform::MessageAnswer::Yes);
    ASSERT_EQ(project.doc.AutoSaving().RecoverAutoSave(), 1);
}

void MakeAnotherProject(PatternFilesFixture&, PatternFilesFixture& project)
{
    project.AddTwoPatterns();
}

const OwnProjectCase kOwnProjectCases[] = {
    {"BackupCopySavedBackOverItsOriginal", OpenBackupCopy, false},
    {"RecoveredAutosaveSavedOverItsOriginal", RecoverAutoSaveCopy, false},
    {"ConfirmedSaveAsOverAnOlderProjectOfTheSameNames", MakeAnotherProject, false},
    {"ThirdProjectsFileBesideABackupCopy", OpenBackupCopy, true},
    {"ThirdProjectsFileBesideARecoveredAutosave", RecoverAutoSaveCopy, true},
    {"ThirdProjectsFileBesideAnOlderProject", MakeAnotherProject, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, SaveOverTheUsersOwnProject, testing::ValuesIn(kOwnProjectCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Renamed and deleted patterns' files go with the save that writes the
// project without them; a file that no longer is that pattern's stays.
TEST(PatternFiles, FilesOfPatternsTheProjectNoLongerHasGoWithTheSave)
{
    PatternFilesFixture project("[JPG export]\nAutoPatternSave=1\n");
    project.AddTwoPatterns();
    project.AddPattern(QStringLiteral("Vlna"), {{{500, 500}, {100, 100}}}, 3, QPoint(103, 0), QPoint(0, 103));
    const QString path = project.f.FilePath(QStringLiteral("p.xml"));
    ASSERT_TRUE(project.doc.OnSaveDocument(path));
    // The user put another file under the name of the pattern "Vlna".
    ASSERT_TRUE(QFile::remove(project.f.FilePath(QStringLiteral("p_Vlna.xml"))));
    ASSERT_TRUE(WriteAll(project.f.FilePath(QStringLiteral("p_Vlna.xml")), "moje poznámky"));

    CPatternList& patterns = DocumentParts::Project(project.doc).patterns;
    patterns.GetAt(0)->name = QStringLiteral("Vzor 1 nový");
    patterns.SetActive(patterns.GetAt(1));
    patterns.RemoveActive();
    patterns.SetActive(patterns.GetAt(patterns.GetCount() - 1));
    patterns.RemoveActive();
    ASSERT_TRUE(project.doc.OnSaveDocument(path));

    QStringList files = QDir(project.f.FilePath(QString())).entryList({QStringLiteral("p*")}, QDir::Files, QDir::Name);
    // Kříž and Vzor 1 went with their previews; Vlna's file is no longer its
    // own, so neither it nor the picture beside it is the save's to remove.
    EXPECT_EQ(files, (QStringList{"p.xml", "p_Vlna.jpg", "p_Vlna.xml", "p_Vzor 1 nový.jpg", "p_Vzor 1 nový.xml"}));
    EXPECT_EQ(ReadAll(project.f.FilePath(QStringLiteral("p_Vlna.xml"))), QByteArray("moje poznámky"));
}

// The names that fit are those whose file name beside the project's file
// has at most 255 bytes.
TEST(PatternFiles, ANameFitsWhenItsFileNameHasAtMost255Bytes)
{
    PatternFilesFixture project;
    project.doc.SetPathName(project.f.FilePath(QStringLiteral("ab.xml")));
    // "ab_" and ".xml" leave 248 bytes: 124 two-byte letters.
    EXPECT_TRUE(project.doc.PatternNameFitsFile(QString(124, QChar(u'ř'))));
    EXPECT_FALSE(project.doc.PatternNameFitsFile(QString(124, QChar(u'ř')) + QStringLiteral("a")));
    EXPECT_TRUE(project.doc.PatternNameFitsFile(QString(248, QChar(u'a'))));
}

} // namespace

// ---- A received project with something else in a file's place ----

// A project received from someone else whose project file or pattern file
// is a named pipe, a device, a socket or a folder: the open says which file
// and what it is, and never waits for it.
struct SpecialFileCase
{
    std::string name;
    quarntest::NonRegularFile made;
    const char* reason;
    bool projectFile; // else the pattern file
};

void PrintTo(const SpecialFileCase& c, std::ostream* os) { *os << c.name; }

// A project saved with its two patterns, then the case's thing put in
// place of its project file or a pattern file.
class ProjectWithSpecialFile : public testing::TestWithParam<SpecialFileCase>
{
protected:
    void SetUp() override
    {
        saved.AddTwoPatterns();
        ASSERT_TRUE(saved.doc.OnSaveDocument(project));
        ASSERT_TRUE(QFile::remove(special));
        ASSERT_TRUE(quarntest::MakeNonRegularFile(GetParam().made, special));
    }

    PatternFilesFixture saved;
    const QString project = saved.f.FilePath(QStringLiteral("p.xml"));
    const QString special = GetParam().projectFile ? project : saved.f.FilePath(QStringLiteral("p_Kříž.xml"));
};

class ReceivedProjectWithSpecialFile : public ProjectWithSpecialFile {};

TEST_P(ReceivedProjectWithSpecialFile, IsRefusedNamingTheFileAndWhatItIs)
{
    const SpecialFileCase& c = GetParam();

    const std::optional<std::string> shown = quarntest::RunWithWatchdog([this] {
        PatternFilesFixture loaded;
        std::string text = loaded.doc.OnOpenDocument(project) ? "opened" : "refused";
        for (const auto& message : loaded.f.ui.messages()) {
            if (message.icon == platform::MessageIcon::Stop)
                text += '\n' + message.text.toStdString();
        }
        return text;
    });
    ASSERT_TRUE(shown) << "the open did not end";
    EXPECT_EQ(shown->substr(0, shown->find('\n')), c.projectFile ? "refused" : "opened");
    EXPECT_NE(shown->find(special.toStdString()), std::string::npos) << *shown;
    EXPECT_NE(shown->find(c.reason), std::string::npos) << *shown;
}

std::vector<SpecialFileCase> SpecialFileCases()
{
    const struct {
        const char* name;
        quarntest::NonRegularFile made;
        const char* reason;
    } kinds[] = {
        {"Pipe", quarntest::NonRegularFile::Pipe, "je to pojmenovaná roura (FIFO), ne soubor"},
        {"LinkToDevZero", quarntest::NonRegularFile::LinkToDevZero, "je to zařízení, ne soubor"},
        {"Socket", quarntest::NonRegularFile::Socket, "je to soket, ne soubor"},
        {"Folder", quarntest::NonRegularFile::Folder, "je to složka, ne soubor"},
    };
    std::vector<SpecialFileCase> cases;
    for (const bool projectFile : {true, false}) {
        for (const auto& kind : kinds)
            cases.push_back({std::string(projectFile ? "ProjectFileIs" : "PatternFileIs") + kind.name, kind.made,
                             kind.reason, projectFile});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, ReceivedProjectWithSpecialFile, testing::ValuesIn(SpecialFileCases()),
                         [](const auto& info) { return info.param.name; });

// The same things in the place where a save writes the project or one of
// its pattern files: the save never waits for them and never replaces
// them; it is refused before anything is written, naming the file and what
// it is, and every other file stays as it was.
class SaveOverSpecialFile : public ProjectWithSpecialFile {};

TEST_P(SaveOverSpecialFile, IsRefusedNamingTheFileAndWhatItIs)
{
    const SpecialFileCase& c = GetParam();
    const std::map<QString, QByteArray> before = FolderDigests(saved.f.FilePath(QString()));

    const std::optional<std::string> shown = quarntest::RunWithWatchdog([this] {
        saved.doc.SetModifiedFlag(true);
        std::string text = saved.doc.OnSaveDocument(project) ? "saved" : "refused";
        for (const auto& message : saved.f.ui.messages())
            text += '\n' + message.text.toStdString();
        return text;
    });
    ASSERT_TRUE(shown) << "the save did not end";
    EXPECT_EQ(shown->substr(0, shown->find('\n')), "refused");
    // Named as the user named it, or where its link leads.
    const bool named = shown->find(special.toStdString()) != std::string::npos
                       || (QFileInfo(special).isSymLink()
                           && shown->find(QFileInfo(special).symLinkTarget().toStdString()) != std::string::npos);
    EXPECT_TRUE(named) << *shown;
    EXPECT_NE(shown->find(c.reason), std::string::npos) << *shown;
    EXPECT_EQ(FolderDigests(saved.f.FilePath(QString())), before);
    EXPECT_NE(platform::KindInPlace(special), platform::FileKind::Regular) << "the thing itself is left alone";
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveOverSpecialFile, testing::ValuesIn(SpecialFileCases()),
                         [](const auto& info) { return info.param.name; });
