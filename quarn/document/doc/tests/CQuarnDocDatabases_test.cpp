/*
 * Checks the numbered slots in which a document keeps its open tile databases: what adding and
 * removing return, which slot a database gets, and what becomes of the slots when a project is
 * opened, refused, reopened or saved. The tests write small catalogue files and close them before
 * the document opens them. Projects then come in as XML, or patterns and tiles are put straight
 * into the document. Answers to questions are queued before the call that asks, and the recorded
 * messages are compared afterwards. Two table-driven suites cover the modified flag and the choice
 * of language.
 */
#include "doc/tests/CatalogueDocumentFixture.h"
#include "doc/DocumentParts.h"

#include "catalogue/CTileDatabase.h"
#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"
#include "tile/CAreaTile.h"
#include "doc/parts/DocumentTileDatabases.h"

#include <QFileInfo>

#include <functional>

#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new object for each test, so the document starts with empty slots and
// nothing one test adds can shift the identifiers another expects.
class DatabasesTest : public testing::Test, public CatalogueDocumentFixture
{
protected:
    // A file that cannot be opened reads as an empty array, so a check that the text contains
    // something fails, while a check that it lacks something would pass.
    QByteArray ReadAll(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(DatabasesTest, ThirtyOneAddsFillTheSlotsAndAFreedIdentifierIsReused)
{
    TestCatalogue catalogue(DatabasePath("tiles"));
    catalogue.Close();
    // The same file may be open many times: an add does not look for an existing database with
    // that path, it takes the lowest free slot. The assertion stops at the first wrong identifier,
    // since the steps below need all 31 slots taken.
    for (int32_t expected = 1; expected <= 31; ++expected)
        ASSERT_EQ(doc.TileDatabases().AddDatabase({}, catalogue.path, "tiles", {}), expected);
    EXPECT_EQ(doc.TileDatabases().AddDatabase({}, catalogue.path, "tiles", {}), CQuarnDoc::kNoFreeDatabaseId);
    EXPECT_EQ(doc.Databases().openCount, 31);
    // With 31 slots taken, freeing 3 leaves one place, so the next add has to return 3 and not a
    // number that goes on counting upwards.
    EXPECT_EQ(doc.TileDatabases().RemoveDatabase(3), 0);
    ASSERT_EQ(doc.TileDatabases().AddDatabase({}, catalogue.path, "tiles", {}), 3);
    // No alias was passed, so it is made from the file name and the slot: "tiles" in slot 3 gives
    // "tiles(3)". That tells several openings of one file apart.
    EXPECT_EQ(doc.TileDatabases().Database(3)->alias, "tiles(3)");
    // The two refusals differ: 32 lies past the last slot, while 0 counts as a slot that is merely
    // empty, because adding starts at 1.
    EXPECT_EQ(doc.TileDatabases().RemoveDatabase(32), CQuarnDoc::kDatabaseIdOutOfRange);
    EXPECT_EQ(doc.TileDatabases().RemoveDatabase(0), CQuarnDoc::kDatabaseSlotEmpty);
}

TEST_F(DatabasesTest, DatabaseUsedByAPatternIsNotRemoved)
{
    TestCatalogue catalogue(DatabasePath("tiles"));
    catalogue.Close();
    const int32_t id = doc.TileDatabases().AddDatabase({}, catalogue.path, "tiles", {});
    ASSERT_EQ(id, 1);
    CPattern* pattern = DocumentParts::Project(doc).patterns.Add(1, "Vzor", false);
    CAreaTile tile(doc);
    tile.width = tile.height = 100.0f;
    // The number is the link between tile and database. Here the tile carries no database name,
    // and the removal below is refused all the same.
    tile.databaseNumber = id;
    auto area = std::make_unique<CPatternArea>(doc);
    area->SetTile(tile, 0);
    pattern->areas.Append(std::move(area));
    // The removal has to find the tile by going through project, pattern and area. A refusal
    // leaves the database in its slot, and the use count of 1 stands for this one tile.
    EXPECT_EQ(doc.TileDatabases().RemoveDatabase(id), CQuarnDoc::kDatabaseInUse);
    EXPECT_NE(doc.TileDatabases().Database(id), nullptr);
    EXPECT_EQ(doc.TileDatabases().Database(id)->useCount, 1);
}

TEST_F(DatabasesTest, PatternFileNamesTheOpenDatabaseOfItsTiles)
{
    TestCatalogue catalogue(DatabasePath("tiles"));
    catalogue.Close();
    // The first argument is the texture folder, which has to come back as dbTextures in the
    // pattern file. No version is asked for, so the "1" written there is the catalogue's own.
    const int32_t id = doc.TileDatabases().AddDatabase("tex", catalogue.path, "tiles", {});
    ASSERT_EQ(id, 1);
    CPattern* pattern = DocumentParts::Project(doc).patterns.Add(1, "Vzor", false);
    CAreaTile tile(doc);
    tile.width = tile.height = 100.0f;
    tile.BuildOutline();
    // Just the name and the number are set on the tile. The version and the texture folder in the
    // written element therefore have to be looked up in the database open in slot 1.
    tile.databaseName = "tiles";
    tile.databaseNumber = id;
    auto area = std::make_unique<CPatternArea>(doc);
    area->SetTile(tile, 0);
    pattern->areas.Append(std::move(area));
    // Saving writes the pattern to a file of its own, named after the project file and the
    // pattern: p.xml and "Vzor" give p_Vzor.xml. That is why the attributes are looked for there.
    ASSERT_TRUE(doc.OnSaveDocument(f.FilePath("p.xml")));
    // Without them a reopening would take the tile's database for another
    // one and open the file once more.
    const QByteArray written = ReadAll(f.FilePath("p_Vzor.xml"));
    EXPECT_TRUE(written.contains("dbName=\"tiles\" dbVersion=\"1\" dbTextures=\"tex\"")) << written.constData();
}

// The project is marked modified only by an add or a removal that changed
// its databases: after a refused one, closing has nothing to ask about.
struct DatabaseChangeCase
{
    const char* name;
    // The action under test. It gets the fixture too, because the database paths depend on the
    // temporary folder of the running test and cannot stand in the static table.
    std::function<int32_t(CQuarnDoc& doc, const CatalogueDocumentFixture& files)> change;
    int32_t result;
    bool modified;
    // Counts the two databases opened by the setup as well: 3 after an add, 1 after a removal, 2
    // after a refusal.
    int32_t openDatabases;
    // Identifiers of the messages shown, in order. An empty list demands silence.
    QList<uint32_t> messages;
};

// Results of zero or more are successes: an add returns the new identifier, a removal 0. Among the
// refused adds just the missing file shows a message; a missing version row and an unexpected
// version are reported by the return value alone.
const DatabaseChangeCase kDatabaseChangeCases[] = {
    {"AddedFile",
     [](CQuarnDoc& doc, const CatalogueDocumentFixture& files) {
         // The file is already open in slots 1 and 2, so a third opening of it gets 3.
         return doc.TileDatabases().AddDatabase({}, files.DatabasePath("tiles"), "tiles", {});
     },
     3, true, 3, {}},
    {"FileWithoutVersionRow",
     [](CQuarnDoc& doc, const CatalogueDocumentFixture& files) {
         return doc.TileDatabases().AddDatabase({}, files.DatabasePath("empty"), "empty", {});
     },
     -401, false, 2, {}},
    {"FileOfAnotherVersion",
     [](CQuarnDoc& doc, const CatalogueDocumentFixture& files) {
         // The catalogue is written with version "1". Asking for "2" makes the add fail although
         // the file itself opens.
         return doc.TileDatabases().AddDatabase({}, files.DatabasePath("tiles"), "tiles", "2");
     },
     -402, false, 2, {}},
    {"MissingFile",
     [](CQuarnDoc& doc, const CatalogueDocumentFixture& files) {
         return doc.TileDatabases().AddDatabase({}, files.DatabasePath("missing"), "missing", {});
     },
     -400, false, 2, {6}},
    {"RemovedUnusedDatabase",
     [](CQuarnDoc& doc, const CatalogueDocumentFixture&) { return doc.TileDatabases().RemoveDatabase(2); }, 0, true, 1,
     {}},
    {"DatabaseUsedByAPattern",
     [](CQuarnDoc& doc, const CatalogueDocumentFixture&) { return doc.TileDatabases().RemoveDatabase(1); },
     CQuarnDoc::kDatabaseInUse, false, 2, {}},
    {"EmptySlot", [](CQuarnDoc& doc, const CatalogueDocumentFixture&) { return doc.TileDatabases().RemoveDatabase(5); },
     CQuarnDoc::kDatabaseSlotEmpty, false, 2, {}},
    {"IdentifierOutsideTheSlots",
     [](CQuarnDoc& doc, const CatalogueDocumentFixture&) { return doc.TileDatabases().RemoveDatabase(32); },
     CQuarnDoc::kDatabaseIdOutOfRange, false, 2, {}},
};

class DatabaseChangeTest : public testing::TestWithParam<DatabaseChangeCase>, public CatalogueDocumentFixture
{
};

TEST_P(DatabaseChangeTest, OnlyAChangeMarksTheProjectModified)
{
    const DatabaseChangeCase& c = GetParam();
    TestCatalogue tiles(DatabasePath("tiles"));
    tiles.Close();
    // A null version string gives a catalogue without a version row, which the
    // FileWithoutVersionRow case needs.
    TestCatalogue empty(DatabasePath("empty"), QString());
    empty.Close();
    // Database 1 holds a pattern's tile, database 2 nothing.
    ASSERT_EQ(doc.TileDatabases().AddDatabase({}, tiles.path, "tiles", {}), 1);
    ASSERT_EQ(doc.TileDatabases().AddDatabase({}, tiles.path, "tiles", {}), 2);
    CPattern* pattern = DocumentParts::Project(doc).patterns.Add(1, "Vzor", false);
    CAreaTile tile(doc);
    tile.width = tile.height = 100.0f;
    tile.databaseNumber = 1;
    auto area = std::make_unique<CPatternArea>(doc);
    area->SetTile(tile, 0);
    pattern->areas.Append(std::move(area));
    // The two adds above are changes themselves and have marked the project. Without this reset
    // the refused cases would find it modified whatever they did.
    doc.SetModifiedFlag(false);

    EXPECT_EQ(c.change(doc, *this), c.result);
    EXPECT_EQ(doc.IsModified(), c.modified);
    EXPECT_EQ(doc.Databases().openCount, c.openDatabases);
    // The list also covers the setup, so the two adds there must not show a message either.
    EXPECT_EQ(f.ui.messageIds(), c.messages);
}

// The case name becomes part of the test name, so it has to be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Changes, DatabaseChangeTest, testing::ValuesIn(kDatabaseChangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DatabasesTest, ReopeningAProjectNamingTheOpenDatabasesKeepsThemAndOpensNoFile)
{
    TestCatalogue catalogue(DatabasePath("tiles"), "1", {"EN", "DE"});
    catalogue.Close();
    const QString project = WriteProject("p.xml", "<Databases actDB=\"0\">" + Db(1, "tiles", "1", "EN") + "</Databases>");
    ASSERT_TRUE(doc.OnOpenDocument(project));
    ASSERT_NE(doc.TileDatabases().Database(1), nullptr);
    EXPECT_EQ(doc.TileDatabases().Database(1)->GetLanguage(), "EN");
    EXPECT_EQ(doc.TileDatabases().Database(1)->alias, "alias 1");
    // The project file does not hold this flag. If the database were closed and opened again, the
    // flag would be lost, which the pointer comparison alone might miss, as a new object can land
    // at the old address.
    doc.TileDatabases().Database(1)->filter->wON = true;
    const CTileDatabase* before = doc.TileDatabases().Database(1);
    ASSERT_TRUE(QFile::remove(catalogue.path)) << "a file opened now would be missing";
    // Messages of the first opening are left out of the comparison, so the check below speaks for
    // the reopening alone.
    const qsizetype messages = f.ui.messages().size();
    ASSERT_TRUE(doc.OnOpenDocument(project));
    EXPECT_EQ(f.ui.messages().size(), messages);
    EXPECT_EQ(doc.TileDatabases().Database(1), before);
    EXPECT_TRUE(doc.TileDatabases().Database(1)->filter->wON);
    EXPECT_EQ(doc.TileDatabases().Database(1)->GetLanguage(), "EN");
}

// The settings' database folder changed while the project's database was
// open: reopened, the project shows the new folder's catalogue of that name,
// without a restart and without a question.
TEST_F(DatabasesTest, ReopeningAfterTheDatabaseFolderChangedOpensTheNewFoldersFile)
{
    // Both catalogues hold the same tile under the same brand, family and series, and differ in
    // price alone: 100 in the old folder, 250 in the new. The price therefore shows which file was
    // read. Each inner call returns the parent that the next one needs.
    const auto catalogueWithPrice = [](const QString& path, float price) {
        TestCatalogue catalogue(path);
        catalogue.Tile(catalogue.Serie(catalogue.Family(catalogue.Brand("Keram"), "Rodina"), "Serie"), "Bílá",
                       "B-1", 200.0f, 200.0f, price);
        catalogue.Close();
    };
    catalogueWithPrice(DatabasePath("tiles"), 100.0f);
    const QString newFolder = data.filePath(QStringLiteral("db2"));
    ASSERT_TRUE(QDir().mkpath(newFolder));
    catalogueWithPrice(newFolder + QStringLiteral("/tiles.mdb"), 250.0f);
    const QString project = WriteProject("p.xml", "<Databases actDB=\"0\">" + Db(1, "tiles") + "</Databases>");
    ASSERT_TRUE(doc.OnOpenDocument(project));
    ASSERT_NE(doc.Catalogue().Tiles().Head(), nullptr);
    EXPECT_EQ(doc.Catalogue().Tiles().Head()->price, 100.0f);

    // The setting is changed while the old file is still open in slot 1 and takes effect at the
    // next opening. The project names the database just by its file name, so an equal name must
    // not be enough to keep the open one.
    DocumentParts::Settings(doc).defaultPaths.databaseDir = newFolder;
    const qsizetype messages = f.ui.messages().size();
    ASSERT_TRUE(doc.OnOpenDocument(project));

    ASSERT_NE(doc.TileDatabases().Database(1), nullptr);
    // Comparing QFileInfo objects compares the files meant, so a different spelling of the same
    // path does not fail the test.
    EXPECT_EQ(QFileInfo(doc.TileDatabases().Database(1)->path), QFileInfo(newFolder + QStringLiteral("/tiles.mdb")));
    ASSERT_NE(doc.Catalogue().Tiles().Head(), nullptr);
    EXPECT_EQ(doc.Catalogue().Tiles().Head()->price, 250.0f);
    EXPECT_EQ(f.ui.messages().size(), messages);
}

TEST_F(DatabasesTest, RefusedProjectLeavesTheOpenDatabasesAlone)
{
    TestCatalogue catalogue(DatabasePath("tiles"));
    catalogue.Close();
    ASSERT_TRUE(doc.OnOpenDocument(WriteProject("p.xml", "<Databases>" + Db(1, "tiles") + "</Databases>")));
    const CTileDatabase* open = doc.TileDatabases().Database(1);
    ASSERT_NE(open, nullptr);
    const qsizetype messages = f.ui.messages().size();
    // The oversized tile gets the whole file refused. The databases section comes before it and
    // names a missing file, so one message in total proves that nobody was asked about "gone" for
    // a project that does not come in.
    EXPECT_FALSE(doc.OnOpenDocument(WriteProject(
        "refused.xml", "<Databases>" + Db(3, "gone") + "</Databases><TileList><Tile width=\"999999999\"/></TileList>")));
    EXPECT_EQ(doc.TileDatabases().Database(1), open);
    EXPECT_EQ(doc.Databases().openCount, 1);
    ASSERT_EQ(f.ui.messages().size(), messages + 1) << "only the reason, no database question";
    EXPECT_EQ(f.ui.messages().last().icon, platform::MessageIcon::Stop);
}

// The catalogue's record is a 200 m tile, one a project cannot hold: it is
// left out of what the catalogue gives, so the file's own element (as
// large) is all there is, and the tile list refuses the file after its
// databases section has been read.
TEST_F(DatabasesTest, FileRefusedForItsCatalogueTileLeavesTheDatabasesAndTheSavedFileAsBefore)
{
    TestCatalogue tiles(DatabasePath("tiles"));
    tiles.Close();
    TestCatalogue huge(DatabasePath("huge"));
    huge.Tile(huge.Serie(huge.Family(huge.Brand("Obr"), "Velké"), "Haly"), "Hala", "H-1", 200'000.0f, 200'000.0f);
    huge.Close();
    const QString project = WriteProject("p.xml", "<Databases actDB=\"0\">" + Db(1, "tiles") + "</Databases>");
    ASSERT_TRUE(doc.OnOpenDocument(project));
    doc.SetModifiedFlag(false);
    const CTileDatabase* open = doc.TileDatabases().Database(1);
    ASSERT_NE(open, nullptr);

    // Consent is queued before the opening, so that the reading can go on past a question and the
    // refusal still has to undo what the databases section did.
    f.ui.answerMessage(platform::MessageAnswer::Yes);
    // The refused file claims slot 1 under the same alias as the open project. A database left
    // behind by it would show in the file name, which is "tiles" before and "huge" in the refused
    // file.
    EXPECT_FALSE(doc.OnOpenDocument(WriteProject(
        "refused.xml", "<Databases actDB=\"0\">" + Db(1, "huge")
                           + "</Databases><TileList><Tile id=\"1\" sn=\"H-1\" dbName=\"huge\" dbVersion=\"1\" "
                             "brand=\"Jiny\" serie=\"Haly\" width=\"200000\" height=\"200000\"/></TileList>")));
    EXPECT_EQ(f.ui.messages().last().icon, platform::MessageIcon::Stop);
    EXPECT_EQ(doc.Databases().openCount, 1);
    ASSERT_NE(doc.TileDatabases().Database(1), nullptr);
    EXPECT_EQ(doc.TileDatabases().Database(1)->fileName, "tiles");
    EXPECT_EQ(doc.TileDatabases().Database(1)->alias, "alias 1");
    EXPECT_EQ(doc.Databases().activeDatabase, doc.TileDatabases().Database(1));
    EXPECT_FALSE(doc.IsModified());

    ASSERT_TRUE(doc.OnSaveDocument(f.FilePath("saved.xml")));
    const QByteArray written = ReadAll(f.FilePath("saved.xml"));
    EXPECT_TRUE(written.contains("fileName=\"tiles\"")) << written.constData();
    // An unreadable file would pass this check as well, so it counts together with the one above,
    // which needs real content.
    EXPECT_FALSE(written.contains("huge")) << written.constData();
}

TEST_F(DatabasesTest, SavedDatabasesReadBackWithTheirIdentifierAliasAndRecountedUse)
{
    TestCatalogue catalogue(DatabasePath("tiles"));
    catalogue.Close();
    // The stored counts, dbUsed 1 and dbRef 9, are wrong on purpose: no tile in the project uses
    // the database. Saving has to write 0 for both, which shows that they are counted again and
    // not copied through.
    const QString project = WriteProject(
        "p.xml", "<Databases actDB=\"0\" filterON=\"1\">" + Db(4, "tiles", "1", "CZ", " dbUsed=\"1\" dbRef=\"9\"")
                     + "</Databases>");
    ASSERT_TRUE(doc.OnOpenDocument(project));
    ASSERT_TRUE(doc.OnSaveDocument(f.FilePath("saved.xml")));
    const QByteArray written = ReadAll(f.FilePath("saved.xml"));
    EXPECT_TRUE(written.contains("<DB dbID=\"4\" fileName=\"tiles\" version=\"1\" textures=\"tex\" language=\"CZ\" "
                                 "alias=\"alias 4\" dbUsed=\"0\" dbRef=\"0\">"))
        << written.constData();
    EXPECT_TRUE(written.contains("filterON=\"1\""));
}

TEST_F(DatabasesTest, NumbersOutsideTheSlotsOrRepeatedTakeTheLowestFree)
{
    TestCatalogue catalogue(DatabasePath("tiles"));
    catalogue.Close();
    // Taken in file order, the first element keeps 2, the repeated 2 gets 1, then 40 gets 3 and -1
    // gets 4. No element is dropped, and the next add finds 5 free.
    ASSERT_TRUE(doc.OnOpenDocument(WriteProject(
        "p.xml", "<Databases>" + Db(2, "tiles") + Db(2, "tiles") + Db(40, "tiles") + Db(-1, "tiles") + "</Databases>")));
    EXPECT_EQ(doc.Databases().openCount, 4);
    for (const int32_t slot : {1, 2, 3, 4})
        EXPECT_NE(doc.TileDatabases().Database(slot), nullptr) << slot;
    EXPECT_EQ(doc.TileDatabases().AddDatabase({}, catalogue.path, "tiles", {}), 5);
}

TEST_F(DatabasesTest, MissingDatabaseDeclinedOnceIsNotAskedForAgain)
{
    const QString project = WriteProject("p.xml", "<Databases>" + Db(1, "gone") + "</Databases>");
    f.ui.answerMessage(platform::MessageAnswer::No);
    ASSERT_TRUE(doc.OnOpenDocument(project));
    // The checks below index the first two messages, so fewer than two must end the test here.
    ASSERT_GE(f.ui.messages().size(), 2);
    EXPECT_EQ(f.ui.messages()[0].stringId, 98u);
    EXPECT_TRUE(f.ui.messages()[0].text.contains(DatabasePath("gone"))) << f.ui.messages()[0].text.toStdString();
    EXPECT_EQ(f.ui.messages()[1].stringId, 59u);
    ASSERT_TRUE(doc.OnOpenDocument(project));
    // The refusal is remembered by the document: the second opening skips question 98, yet message
    // 59 comes again, once for each opening.
    EXPECT_EQ(f.ui.messageIds().count(98), 1);
    EXPECT_EQ(f.ui.messageIds().count(59), 2);
    EXPECT_EQ(doc.Catalogue().Bar().path, "fliesen.mdb");
}

// The question names the path once: a name that is a path (relative or
// absolute) is not joined to the database folder.
TEST_F(DatabasesTest, FileNameThatLeavesTheDatabaseFolderCountsAsMissing)
{
    // The file does exist, one level above the database folder, so "../tiles" and the absolute
    // path both lead to it. It is the form of the name, not a failed lookup, that makes it count
    // as missing.
    TestCatalogue outside(data.filePath("tiles.mdb"));
    outside.Close();
    const QString absolute = data.filePath("tiles");
    for (const QString& name : {QStringLiteral("../tiles"), absolute}) {
        // A declined question is not asked again by the same document, so the second name needs a
        // document of its own.
        DocumentFixture fresh(false, "[Default paths]\nDatabaseDir=" + DatabaseFolder().toUtf8() + "\n");
        fresh.ui.answerMessage(platform::MessageAnswer::No);
        ASSERT_TRUE(fresh.document->OnOpenDocument(WriteProject("p.xml", "<Databases>" + Db(1, name) + "</Databases>")));
        EXPECT_EQ(fresh.document->Databases().openCount, 0);
        ASSERT_EQ(fresh.ui.messageIds().first(), 98u);
        const QString question = fresh.ui.messages().first().text;
        EXPECT_TRUE(question.contains(name + ".mdb")) << question.toStdString();
        EXPECT_FALSE(question.contains(DatabaseFolder())) << question.toStdString();
    }
}

TEST_F(DatabasesTest, ReplacementChosenForAMissingDatabaseIsKeptForLaterProjects)
{
    TestCatalogue chosen(data.filePath("elsewhere.mdb"), "7");
    chosen.Close();
    const QString project = WriteProject("p.xml", "<Databases>" + Db(1, "gone") + "</Databases>");
    f.ui.answerMessage(platform::MessageAnswer::Yes);
    // Answers are used up in this order: Yes to the question, a path to a file that does not
    // exist, which leads to another request, then the existing file, and last its texture folder.
    f.ui.answerPath(data.filePath("missing.mdb"));
    f.ui.answerPath(chosen.path);
    f.ui.answerPath(TextureFolder() + "/sub/inner");
    ASSERT_TRUE(doc.OnOpenDocument(project));
    ASSERT_NE(doc.TileDatabases().Database(1), nullptr);
    EXPECT_EQ(doc.TileDatabases().Database(1)->fileName, "elsewhere");
    EXPECT_EQ(doc.TileDatabases().Database(1)->version, "7");
    // The texture folder is kept relative to the common one and with backslashes, whatever
    // separators the chosen path had.
    EXPECT_EQ(doc.TileDatabases().Database(1)->textures, "sub\\inner");
    // With the database still open, the reopening could simply keep it. Closing it forces the name
    // "gone" to be resolved again, this time from the remembered choice and without question 98.
    doc.TileDatabases().CloseAllDatabases();
    ASSERT_TRUE(doc.OnOpenDocument(project));
    EXPECT_EQ(f.ui.messageIds().count(98), 1);
    ASSERT_NE(doc.TileDatabases().Database(1), nullptr);
    EXPECT_EQ(doc.TileDatabases().Database(1)->fileName, "elsewhere");
    EXPECT_TRUE(f.ui.problems().isEmpty());
}

TEST_F(DatabasesTest, FirstVersionNameOpensItsSuccessorWithItsTextureFolder)
{
    TestCatalogue catalogue(DatabasePath("KV_12_2004"));
    catalogue.Close();
    // No file exists under the name in the project. The document replaces it with the successor's
    // name, and the texture folder changes along with it.
    ASSERT_TRUE(doc.OnOpenDocument(WriteProject("p.xml", "<Databases>" + Db(1, "KORVELAN") + "</Databases>")));
    ASSERT_NE(doc.TileDatabases().Database(1), nullptr);
    EXPECT_EQ(doc.TileDatabases().Database(1)->fileName, "KV_12_2004");
    EXPECT_EQ(doc.TileDatabases().Database(1)->textures, "KV_12_2004");
}

struct LanguageCase
{
    const char* name;
    QStringList languages;
    const char* saved;
    // Set exactly where a question is expected: it is queued as the answer and also decides
    // whether message 11 must appear once or not at all.
    std::optional<platform::MessageAnswer> answer;
    const char* expected;
};

// The program runs in "CZ" here. If the catalogue offers it, it wins over an empty saved language,
// and a different saved one leads to a question. If not, the saved language is used when the
// catalogue has it, otherwise the first listed: "PL" with DE and EN gives "DE".
const LanguageCase kLanguageCases[] = {
    {"EmptyLanguageTakesTheProgramsWithoutAQuestion", {"DE", "CZ"}, "", std::nullopt, "CZ"},
    {"OtherLanguageAskedAndKeptOnNo", {"DE", "CZ"}, "DE", platform::MessageAnswer::No, "DE"},
    {"OtherLanguageAskedAndReplacedOnYes", {"DE", "CZ"}, "DE", platform::MessageAnswer::Yes, "CZ"},
    {"WithoutTheProgramsLanguageTheSavedOne", {"DE", "EN"}, "EN", std::nullopt, "EN"},
    {"UnknownSavedLanguageGivesTheFirst", {"DE", "EN"}, "PL", std::nullopt, "DE"},
};

class DatabaseLanguageTest : public testing::TestWithParam<LanguageCase>, public CatalogueDocumentFixture
{
};

TEST_P(DatabaseLanguageTest, SavedLanguageIsRestored)
{
    const LanguageCase& c = GetParam();
    TestCatalogue catalogue(DatabasePath("tiles"), "1", c.languages);
    catalogue.Close();
    if (c.answer)
        f.ui.answerMessage(*c.answer);
    ASSERT_TRUE(doc.OnOpenDocument(WriteProject("p.xml", "<Databases>" + Db(1, "tiles", "1", c.saved) + "</Databases>")));
    ASSERT_NE(doc.TileDatabases().Database(1), nullptr);
    EXPECT_EQ(doc.TileDatabases().Database(1)->GetLanguage(), c.expected);
    EXPECT_EQ(f.ui.messageIds().count(11), c.answer ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, DatabaseLanguageTest, testing::ValuesIn(kLanguageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DatabasesTest, TextureFolderMustLieBelowTheCommonOne)
{
    // The common folder itself has no relative part left and gives an empty result without a
    // message, as the single 103 recorded below shows.
    f.ui.answerPath(TextureFolder());
    EXPECT_TRUE(doc.TileDatabases().AskTextureFolder("tiles").isEmpty());
    f.ui.answerPath(TextureFolder() + "/sub/inner");
    EXPECT_EQ(doc.TileDatabases().AskTextureFolder("tiles"), "sub\\inner");
    // A folder beside the common one is refused with message 103. The list is compared after three
    // requests, so this is the one that caused it.
    f.ui.answerPath(data.filePath("db"));
    EXPECT_TRUE(doc.TileDatabases().AskTextureFolder("tiles").isEmpty());
    EXPECT_EQ(f.ui.messageIds(), QList<uint32_t>{103});
    // An empty path stands for a cancelled dialog and gives the same empty result as a refused
    // folder.
    f.ui.answerPath(QString());
    EXPECT_TRUE(doc.TileDatabases().AskTextureFolder("tiles").isEmpty());
}

} // namespace
