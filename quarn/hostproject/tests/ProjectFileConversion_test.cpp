/*
 * Checks how project files of the first version are brought up to date, on files and catalogues
 * made in the fixture's folder. The table of references supplies both the XML that OlderProject
 * writes and the values that References must read back after the conversion. Three tests call
 * ProjectFileConversion directly: on a whole project, on a current or rootless document, and on a
 * project with pattern files beside it. The last test reaches the conversion by opening a project
 * list. The catalogues must exist before a conversion starts, since the languages they hold decide
 * the results.
 */
#include "ProjectFileConversion.h"
#include "HostProjectFixture.h"
#include "HostProjectFiles.h"

#include "catalogue/tests/CatalogueTestSupport.h"
#include "doc/CQuarnDoc.h"
#include "xml/XmlDocument.h"

#include <QFileInfo>

namespace {

using platform::XmlDocument;
using platform::XmlElement;

// One catalogue reference as an old file stores it and as it must read afterwards. The same row is
// written as a DB entry and as a Tile entry, so both kinds are held to one expected result.
struct ReferenceCase
{
    // Shown by SCOPED_TRACE, so a failure in the loop tells which row it belongs to.
    const char* name;
    const char* fileName;
    const char* language;
    const char* textures;
    QStringList expected; // file name, language, textures
};

// What each stored catalogue reference becomes: catalogue "Obklady" has the
// languages EN and DE, the successor of "Korvelan" has the program's own.
const ReferenceCase kReferences[] = {
    {"a language of the catalogue stays", "Obklady", "DE", "obklady", {"Obklady", "DE", "obklady"}},
    {"another language becomes the first", "Obklady", "FR", "obklady", {"Obklady", "EN", "obklady"}},
    {"a renamed catalogue takes its successor", "korvelan", "DE", "stare", {"KV_12_2004", "CZ", "KV_12_2004"}},
    {"a missing catalogue keeps what it named", "Chybi", "FR", "chybi", {"Chybi", "FR", "chybi"}},
};

// The constructor lays out the catalogue folder anew for each test, so a test may delete a
// catalogue without harming the others.
class ProjectFileConversionTest : public HostProjectTestBase
{
protected:
    // Only two catalogues are made; "Chybi" stays without a file on purpose. KV_12_2004 lists DE
    // before CZ, so the expected CZ for "korvelan" can come neither from keeping the stored DE nor
    // from taking the first language.
    ProjectFileConversionTest()
    {
        databases = fixture.FilePath(QStringLiteral("databases"));
        QDir().mkpath(databases);
        TestCatalogue(databases + QStringLiteral("/Obklady.mdb"), QStringLiteral("1"), {"EN", "DE"});
        TestCatalogue(databases + QStringLiteral("/KV_12_2004.mdb"), QStringLiteral("1"), {"DE", "CZ"});
    }

    // A project file of the first version naming every case's catalogue in
    // its databases and tiles.
    static QByteArray OlderProject(const QByteArray& patterns = {}, const QByteArray& version = "QUARN 1.0")
    {
        // Both lists are filled in table order, so entry i of either list belongs to
        // kReferences[i]; the first test compares by that index.
        QByteArray databases;
        QByteArray tiles;
        for (const ReferenceCase& c : kReferences) {
            databases += QStringLiteral(R"(<DB fileName="%1" version="1" language="%2" textures="%3"/>)")
                             .arg(c.fileName, c.language, c.textures)
                             .toUtf8();
            tiles += QStringLiteral(R"(<Tile name="T" dbName="%1" dbLanguage="%2" dbTextures="%3"/>)")
                         .arg(c.fileName, c.language, c.textures)
                         .toUtf8();
        }
        // The version is a parameter because it decides whether the file is converted at all. The
        // tile area has an X offset of 12 but no Y offset and no tile vertex, which leaves those
        // two for the conversion to fill in.
        return R"(<QuarnDoc quarn=")" + version + R"(" height="2540"><Databases>)" + databases
               + "</Databases><TileList>" + tiles
               + R"(</TileList><TileAreaList><TileArea type="0" paveRefOffsetX="12"/></TileAreaList><PatternList>)"
               + patterns + "</PatternList></QuarnDoc>";
    }

    // Gives one row per entry of the named list, with the attribute values in the order of the
    // names asked for, so that a row can be compared with an expected list as a whole.
    static QList<QStringList> References(const XmlElement& root, const char* list, const char* entry,
                                         const QStringList& names)
    {
        QList<QStringList> found;
        for (const XmlElement& element :
             FirstListEntries(root, QString::fromLatin1(list), QString::fromLatin1(entry))) {
            QStringList values;
            for (const QString& name : names)
                values << element.attribute(name);
            found << values;
        }
        return found;
    }

    // Handed to each conversion as the folder in which catalogues are looked for.
    QString databases;
};

TEST_F(ProjectFileConversionTest, EveryReferenceIsBroughtToTheCurrentCatalogue)
{
    const QString path = fixture.FilePath(QStringLiteral("byt_0.xml"));
    Write(path, OlderProject());
    XmlDocument document;
    ASSERT_TRUE(document.load(path));
    ProjectFileConversion conversion(fixture.ui, databases, QStringLiteral("QUARN Domal 3.1"));
    ASSERT_EQ(conversion.ConvertProjectFile(document.root(), path), 0);

    const QList<QStringList> dbs = References(document.root(), "Databases", "DB", {"fileName", "language", "textures"});
    const QList<QStringList> tiles =
        References(document.root(), "TileList", "Tile", {"dbName", "dbLanguage", "dbTextures"});
    // The sizes must match before the loop, as it indexes both lists by the table's positions.
    ASSERT_EQ(dbs.size(), std::size(kReferences));
    ASSERT_EQ(tiles.size(), std::size(kReferences));
    for (size_t i = 0; i < std::size(kReferences); ++i) {
        SCOPED_TRACE(kReferences[i].name);
        EXPECT_EQ(dbs[qsizetype(i)], kReferences[i].expected);
        EXPECT_EQ(tiles[qsizetype(i)], kReferences[i].expected);
    }
    // The stored 12 is kept, while the missing vertex becomes 1 and the missing Y offset 0.
    EXPECT_EQ(References(document.root(), "TileAreaList", "TileArea",
                         {"paveRefTileVertex", "paveRefOffsetX", "paveRefOffsetY"}),
              QList<QStringList>({{"1", "12", "0"}}));
    EXPECT_EQ(document.root().attribute("quarn"), "QUARN Domal 3.1");

    // Each reference was looked up once: the run needs its catalogues no more.
    QFile::remove(databases + QStringLiteral("/Obklady.mdb"));
    // Counted after the first run, which has already reported the missing catalogue. Another
    // lookup of "Chybi", or one of the deleted "Obklady", would raise the number.
    const qsizetype shown = fixture.ui.messages().size();
    XmlDocument second;
    ASSERT_TRUE(second.load(path));
    // Marks the document as old again; with a current version the second call would leave it alone
    // and prove nothing about the lookups.
    second.root().setAttribute(QStringLiteral("quarn"), QStringLiteral("QUARN 1.0"));
    ASSERT_EQ(conversion.ConvertProjectFile(second.root(), path), 0);
    EXPECT_EQ(fixture.ui.messages().size(), shown);
}

TEST_F(ProjectFileConversionTest, ACurrentFileStaysAndAFileWithoutRootIsRefused)
{
    const QString path = fixture.FilePath(QStringLiteral("byt_0.xml"));
    // 1.3 is older than the program's 3.1 and still counts as current: what matters is the file's
    // format, not equality with the running version. The references inside are old ones, so any
    // conversion would show in the bytes.
    const QByteArray current = OlderProject({}, "QUARN Domal 1.3");
    Write(path, current);
    XmlDocument document;
    ASSERT_TRUE(document.load(path));
    const QByteArray before = document.toBytes();
    ProjectFileConversion conversion(fixture.ui, databases, QStringLiteral("QUARN Domal 3.1"));
    EXPECT_EQ(conversion.ConvertProjectFile(document.root(), path), 0);
    EXPECT_EQ(document.toBytes(), before);
    // An empty element stands for a document without a root; it is the one call here that must
    // return -1.
    EXPECT_EQ(conversion.ConvertProjectFile(XmlElement(), path), -1);
}

TEST_F(ProjectFileConversionTest, PatternFilesBesideTheProjectAreConvertedAndABrokenOneIsReported)
{
    const QString path = fixture.FilePath(QStringLiteral("byt_1.xml"));
    // Three patterns, three outcomes: a file that does not parse, a name that would leave the
    // project's folder, and a good file. A pattern's file is named after the project file and the
    // pattern, here "byt_1" and "Kříž" giving "byt_1_Kříž.xml".
    Write(path, OlderProject(R"(<Pattern name="Rozbity"/><Pattern name="../venku"/><Pattern name="Kříž"/>)"));
    Write(fixture.FilePath(QStringLiteral("byt_1_Rozbity.xml")), "<Pattern");
    Write(fixture.FilePath(QStringLiteral("byt_1_Kříž.xml")),
          R"(<Pattern quarn="QUARN 1.0" name="Kříž"><TileList><Tile dbName="korvelan" dbLanguage="EN"/></TileList></Pattern>)");
    XmlDocument document;
    ASSERT_TRUE(document.load(path));
    ProjectFileConversion conversion(fixture.ui, databases, QStringLiteral("QUARN Domal 3.1"));
    // Still 0: a pattern that fails is reported but does not fail the project.
    ASSERT_EQ(conversion.ConvertProjectFile(document.root(), path), 0);

    // The broken file and the name that leads out of the folder, each once.
    EXPECT_EQ(fixture.ui.messages().size(), 3); // the missing catalogue's message too
    // Loaded from disk, so this also proves that the converted pattern was saved. Its tile had no
    // dbTextures; the successor's name is filled in.
    XmlDocument pattern;
    ASSERT_TRUE(pattern.load(fixture.FilePath(QStringLiteral("byt_1_Kříž.xml"))));
    EXPECT_EQ(pattern.root().attribute("quarn"), "QUARN Domal 3.1");
    EXPECT_EQ(References(pattern.root(), "TileList", "Tile", {"dbName", "dbLanguage", "dbTextures"}),
              QList<QStringList>({{"KV_12_2004", "CZ", "KV_12_2004"}}));
}

TEST_F(ProjectFileConversionTest, AListOfTheFirstVersionHasItsDocumentsConvertedOnce)
{
    // OpenProjectList is given no catalogue folder, so the settings must name it before the list
    // is opened.
    fixture.document->ChangeSettings(
        [this](CQuarnSettings& settings) { settings.defaultPaths.databaseDir = databases; });
    Write(ListPath(), R"(<QuarnDomalProject quarn="QUARN Domal 1.0" domalProject="Byt" lastIndex="1">)"
                      R"(<QuarnDocList><QuarnDoc fileName="byt_0.xml" count="1"/></QuarnDocList></QuarnDomalProject>)");
    // The list names the bare file "byt_0.xml"; the document itself lies in the folder
    // "byt_soubory" beside the list.
    Write(fixture.FilePath(QStringLiteral("byt_soubory/byt_0.xml")), OlderProject());
    project.SetLink(nullptr);
    ASSERT_TRUE(project.OpenProjectList(ListPath(), QStringLiteral("Byt"), true));

    XmlDocument converted;
    ASSERT_TRUE(converted.load(fixture.FilePath(QStringLiteral("byt_soubory/byt_0.xml"))));
    EXPECT_EQ(converted.root().attribute("quarn"), fixture.document->ProductText());
    // Row 1 is the one whose language changes, FR to EN, so it cannot pass on an unconverted file.
    // value(1) gives an empty row instead of failing an assertion if the list is too short.
    EXPECT_EQ(References(converted.root(), "Databases", "DB", {"fileName", "language", "textures"}).value(1),
              kReferences[1].expected);
    XmlDocument list;
    ASSERT_TRUE(list.load(ListPath()));
    EXPECT_EQ(list.root().attribute("quarn"), fixture.document->ProductText());
}

} // namespace
