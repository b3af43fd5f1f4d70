/*
 * Checks the commands behind opening a catalogue: choosing its texture folder, opening and closing
 * it, and changing its password. The tests work on an editor state whose ini and sample copy lie
 * in a temporary folder, and follow what each command leaves in the state, in the ini and in the
 * file. The password comes from the state when a catalogue is opened, but as an argument when it
 * is changed. Refused opens must leave no database in the state and give a message.
 */
#include "DatabaseCommands.h"
#include "StateFixture.h"
#include "TileLoading.h"

#include "strings/ResStrings.h"
#include "strings/StringTable.h"

#include <QFile>
#include <QSqlQuery>

const platform::StringTable& EditorStrings();

namespace {

// Given wherever a test sets a password. Opening takes no such count, although the file was
// written with this one.
constexpr int32_t kFewIterations = 1000;

// The editor's texts for the messages that the commands make.
struct InstalledEditorStrings {
    // Hands over a pointer, so the table has to live as long as it is installed. The destructor
    // takes it out again, and tests that run later start without it.
    InstalledEditorStrings() { platform::InstallStringTable(&EditorStrings()); }
    ~InstalledEditorStrings() { platform::InstallStringTable(nullptr); }
    // A copy would remove the table in its own destructor while the first object still relies on
    // it.
    InstalledEditorStrings(const InstalledEditorStrings&) = delete;
    InstalledEditorStrings& operator=(const InstalledEditorStrings&) = delete;
};

class DatabaseCommandsTest : public StateFixture {};

TEST_F(DatabaseCommandsTest, AnUnknownDatabaseGetsTheDefaultRootAndTheListOnlyAfterOk)
{
    // The proposed root is this folder plus the file's name without its extension: textures and
    // Katalog.mdb give textures/Katalog.
    state.settings.defaultPaths.textureDir = QStringLiteral("textures");
    const QString path = folder.filePath(QStringLiteral("Katalog.mdb"));
    EXPECT_FALSE(PrepareTextureRoot(state, path));
    EXPECT_EQ(state.textureRoot, QStringLiteral("textures/Katalog"));
    EXPECT_EQ(state.browseStartFolder, QStringLiteral("textures"));
    // Preparing only proposes a root. Neither the list nor the ini on the disk may change before
    // the user confirms.
    EXPECT_EQ(state.ini.databases.GetCount(), 0);
    EXPECT_FALSE(QFile::exists(state.ini.OwnIniPath()));

    ConfirmTextureRoot(state, path, false);
    // Reads the list from the ini again, so the lookup shows that the confirmation reached the
    // file.
    state.ini.ReadDatabaseList();
    QString stored;
    ASSERT_TRUE(state.ini.databases.Lookup(path, stored));
    EXPECT_EQ(stored, QStringLiteral("textures/Katalog"));
}

TEST_F(DatabaseCommandsTest, ADatabaseTheMainProgramListsTakesItsTextureFolderFromThere)
{
    // As the first start writes it for the sample catalogue.
    const QString mainIni = folder.filePath(QStringLiteral("quarn.ini"));
    QFile file(mainIni);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The entry has neither folder nor extension and its texture folder is relative, yet it has to
    // match the full path of QuarnSample.mdb below.
    file.write("[Default paths]\nDatabaseDir=/data/sample\nTextureDir=/data/sample\n"
               "[Databases]\nCount=1\nDb1=QuarnSample\nTex1=textures\n");
    // Closing writes out the buffered text, which ReadMainSettings would otherwise not find.
    file.close();
    state.ini.mainIniPath = mainIni;
    state.ReadMainSettings();

    // The answer is false although the main program lists the database, because only the editor's
    // own list makes a database known. The root is still taken from the main program.
    EXPECT_FALSE(PrepareTextureRoot(state, QStringLiteral("/data/sample/QuarnSample.mdb")));
    EXPECT_EQ(state.textureRoot, QStringLiteral("/data/sample/textures"));
    // Jiny.mdb is not listed there, so its root is again the texture folder plus the name.
    EXPECT_FALSE(PrepareTextureRoot(state, QStringLiteral("/data/sample/Jiny.mdb")));
    EXPECT_EQ(state.textureRoot, QStringLiteral("/data/sample/Jiny"));
}

TEST_F(DatabaseCommandsTest, AKnownDatabaseTakesItsStoredRootWhateverTheCase)
{
    // Stored in capitals and asked for in mixed case, so the match must ignore case. The stored
    // root is used as it stands, without the database's name added.
    state.ini.databases.Add(folder.filePath(QStringLiteral("KATALOG.MDB")), QStringLiteral("/pictures/k"));
    EXPECT_TRUE(PrepareTextureRoot(state, folder.filePath(QStringLiteral("Katalog.mdb"))));
    EXPECT_EQ(state.textureRoot, QStringLiteral("/pictures/k"));
    // Without a TextureDir the browser starts in the database's folder.
    EXPECT_EQ(state.browseStartFolder, folder.path());
}

TEST_F(DatabaseCommandsTest, WithoutTextureDirTheRootIsBesideTheDatabase)
{
    // With no TextureDir set, the root is the database's own path without the extension.
    EXPECT_FALSE(PrepareTextureRoot(state, folder.filePath(QStringLiteral("Katalog.mdb"))));
    EXPECT_EQ(state.textureRoot, folder.filePath(QStringLiteral("Katalog")));
}

TEST_F(DatabaseCommandsTest, TheMainIniGivesTheFoldersAndWithoutItTheDefaultsReturn)
{
    const QString mainIni = folder.filePath(QStringLiteral("quarn.ini"));
    QFile file(mainIni);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Default paths]\nDatabaseDir=/data/db\nTextureDir=/data/tex\n");
    file.close();
    state.ini.mainIniPath = mainIni;
    state.ReadMainSettings();
    EXPECT_EQ(state.settings.defaultPaths.databaseDir, QStringLiteral("/data/db"));
    EXPECT_EQ(state.settings.defaultPaths.textureDir, QStringLiteral("/data/tex"));

    // Reading without a main ini must reset the folders. Keeping the values from the previous read
    // would leave /data/tex in force.
    state.ini.mainIniPath.clear();
    state.ReadMainSettings();
    EXPECT_EQ(state.settings.defaultPaths.textureDir, QString());
}

TEST_F(DatabaseCommandsTest, AChangedPasswordOpensAndTheOldOneNoLonger)
{
    {
        // The block ends the connection before the password is changed, since the change has to
        // open the file itself.
        CatalogDatabase database;
        ASSERT_EQ(database.Open(samplePath, QString()), CatalogDatabase::OpenResult::Opened);
        ASSERT_TRUE(database.SetPassword(QStringLiteral("old"), kFewIterations));
    }
    QString error;
    ASSERT_TRUE(ChangeDatabasePassword(samplePath, QStringLiteral("old"), QStringLiteral("abc"), error,
                                       kFewIterations))
        << error.toStdString();

    // OpenCatalogDatabase takes the password from the state, so it must be set before the call.
    state.password = QStringLiteral("abc");
    ASSERT_TRUE(OpenCatalogDatabase(state, samplePath, error)) << error.toStdString();
    EXPECT_EQ(LoadTileEntries(*state.database, 1, state.tileEntries).ok, true);
    EXPECT_EQ(state.tileEntries.Count(), 20);
    // Closing empties the tile list as well and puts the given text in place of the title.
    CloseCatalogDatabase(state, QStringLiteral("žádná databáze"));
    EXPECT_EQ(state.tileEntries.Count(), 0);
    EXPECT_EQ(state.databaseTitle, QStringLiteral("žádná databáze"));

    state.password = QStringLiteral("old");
    // Emptied so that the check below sees a message from this attempt and not an older one.
    error.clear();
    EXPECT_FALSE(OpenCatalogDatabase(state, samplePath, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(state.database, nullptr);
}

TEST_F(DatabaseCommandsTest, APasswordWithASemicolonIsOnePlainPassword)
{
    QString error;
    {
        CatalogDatabase database;
        ASSERT_EQ(database.Open(samplePath, QString()), CatalogDatabase::OpenResult::Opened);
        ASSERT_TRUE(database.SetPassword(QStringLiteral("a;pwd=b"), kFewIterations));
    }
    // If the password were cut at the semicolon, the part before it would open the catalogue. It
    // must fail, and the full text must work.
    state.password = QStringLiteral("a");
    EXPECT_FALSE(OpenCatalogDatabase(state, samplePath, error));
    state.password = QStringLiteral("a;pwd=b");
    EXPECT_TRUE(OpenCatalogDatabase(state, samplePath, error)) << error.toStdString();
}

// The catalogue is locked by another program (the picture importer, another
// editor saving it): the editor tells it is in use and to try again, and
// takes it once the other program lets go.
TEST_F(DatabaseCommandsTest, ALockHeldElsewhereIsAFileInUse)
{
    // Has to stay alive until the last message is compared, because the commands take their texts
    // from the installed table.
    const InstalledEditorStrings strings;
    {
        CatalogDatabase database;
        ASSERT_EQ(database.Open(samplePath, QString()), CatalogDatabase::OpenResult::Opened);
        ASSERT_TRUE(database.SetPassword(QStringLiteral("old"), kFewIterations));
    }
    // Stays open across both attempts below. The exclusive mode is what makes them find the file
    // in use.
    CatalogDatabase holder;
    ASSERT_EQ(holder.Open(samplePath, QStringLiteral("old"), CatalogDatabase::Sharing::Exclusive),
              CatalogDatabase::OpenResult::Opened);
    // The password given is right, so a message about a wrong one would mislead. Both commands
    // must give this text with the path in it.
    const QString inUse = QStringLiteral("Databázi „%1“ právě používá jiný program, který do ní zapisuje. Zkuste to "
                                         "znovu za chvíli.")
                              .arg(samplePath);
    QString error;
    EXPECT_FALSE(ChangeDatabasePassword(samplePath, QStringLiteral("old"), QStringLiteral("abc"), error,
                                        kFewIterations));
    EXPECT_EQ(error, inUse);
    state.password = QStringLiteral("old");
    EXPECT_FALSE(OpenCatalogDatabase(state, samplePath, error));
    EXPECT_EQ(error, inUse);
    EXPECT_EQ(state.database, nullptr);
    // Releases the lock. The same change that was refused above now succeeds with the same
    // arguments.
    holder.Close();
    EXPECT_TRUE(ChangeDatabasePassword(samplePath, QStringLiteral("old"), QStringLiteral("abc"), error,
                                       kFewIterations));
    state.password = QStringLiteral("abc");
    EXPECT_TRUE(OpenCatalogDatabase(state, samplePath, error)) << error.toStdString();
}

// A null content stands for the sample catalogue protected with another password. Other content is
// written to a file of its own and opened instead.
struct OpenFailureCase {
    const char* name;
    QByteArray content;
    const char* password;
};

class OpenFailureTest : public StateFixture, public ::testing::WithParamInterface<OpenFailureCase> {};

TEST_P(OpenFailureTest, TheStoresMessageAndNothingOpened)
{
    QString path = samplePath;
    // Tests for null and not for empty, so a case with an empty but non-null content would still
    // get its own file.
    if (!GetParam().content.isNull()) {
        path = folder.filePath(QStringLiteral("other.mdb"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GetParam().content);
    } else {
        CatalogDatabase database;
        ASSERT_EQ(database.Open(samplePath, QString()), CatalogDatabase::OpenResult::Opened);
        ASSERT_TRUE(database.SetPassword(QStringLiteral("right"), kFewIterations));
    }
    state.password = QString::fromUtf8(GetParam().password);
    QString error;
    EXPECT_FALSE(OpenCatalogDatabase(state, path, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(state.database, nullptr);
    // The change must fail for the same files and passwords as the open, so it cannot serve as a
    // way round it.
    EXPECT_FALSE(ChangeDatabasePassword(path, state.password, QStringLiteral("new"), error, kFewIterations));
}

// The length of 20 is given because the content begins with a zero byte. Without it the array
// would end there and be empty.
INSTANTIATE_TEST_SUITE_P(
    Files, OpenFailureTest,
    ::testing::Values(OpenFailureCase{"WrongPassword", QByteArray(), "wrong"},
                      OpenFailureCase{"AccessFile", QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20), "x"},
                      OpenFailureCase{"NoDatabase", QByteArray("just some text"), "x"}),
    [](const auto& info) { return std::string(info.param.name); });

struct PasswordCheckCase {
    const char* name;
    const char* path;
    const char* oldPassword;
    const char* newPassword;
    const char* verification;
    uint32_t message;
};

class PasswordCheckTest : public ::testing::TestWithParam<PasswordCheckCase> {};

// Several cases fail more than one check, so they fix the order: with everything empty the missing
// database is reported, and with both new fields empty it is 607, not 608. A result of 0 means
// that the change may go ahead.
TEST_P(PasswordCheckTest, TheFirstFailingCheckNamesItsMessage)
{
    const PasswordCheckCase& c = GetParam();
    EXPECT_EQ(CheckPasswordChange(QString::fromUtf8(c.path), QString::fromUtf8(c.oldPassword),
                                  QString::fromUtf8(c.newPassword), QString::fromUtf8(c.verification)),
              c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, PasswordCheckTest,
    ::testing::Values(PasswordCheckCase{"NoDatabase", "", "", "", "", 605},
                      PasswordCheckCase{"NoOldPassword", "/a.mdb", "", "n", "n", 606},
                      PasswordCheckCase{"NoNewPassword", "/a.mdb", "o", "", "", 607},
                      PasswordCheckCase{"NoVerification", "/a.mdb", "o", "n", "", 608},
                      PasswordCheckCase{"VerificationDiffers", "/a.mdb", "o", "n", "m", 609},
                      PasswordCheckCase{"AllGiven", "/a.mdb", "o", "n", "n", 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

struct ForeignTriggerCase {
    const char* name;
    const char* trigger;
};

class ForeignTriggerTest : public StateFixture, public ::testing::WithParamInterface<ForeignTriggerCase> {};

// Returns all bytes of the file for a before and after comparison. A file that cannot be opened
// fails the test and gives an empty array.
QByteArray ContentOf(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// A catalogue carrying its maker's trigger is never open in the editor, so
// no "Přepsat" or "Přidat" can set the trigger off and delete the user's
// tiles behind a success: the open is refused in Czech naming the trigger,
// and the file is as it was.
TEST_P(ForeignTriggerTest, KeepsTheCatalogueClosedAndWhole)
{
    {
        // The trigger is added through CatalogDatabase directly, and the block closes this
        // connection before the command tries the file.
        CatalogDatabase database;
        ASSERT_EQ(database.Open(samplePath, QString()), CatalogDatabase::OpenResult::Opened);
        QSqlQuery query(database.Connection());
        ASSERT_TRUE(query.exec(QString::fromUtf8(GetParam().trigger)));
    }
    // Taken after the trigger is in the file, so the comparison covers the refused open alone.
    const QByteArray before = ContentOf(samplePath);
    QString error;
    EXPECT_FALSE(OpenCatalogDatabase(state, samplePath, error));
    EXPECT_TRUE(error.contains(QStringLiteral("spoušť"))) << error.toStdString();
    EXPECT_EQ(state.database, nullptr);
    EXPECT_EQ(ContentOf(samplePath), before);
}

// The third trigger deletes nothing and is refused like the others, so the refusal does not depend
// on what a trigger's body does.
INSTANTIATE_TEST_SUITE_P(
    Triggers, ForeignTriggerTest,
    ::testing::Values(
        ForeignTriggerCase{"AfterUpdateDeletingEverything",
                           "CREATE TRIGGER wipe AFTER UPDATE ON tl_Tile BEGIN DELETE FROM tl_Tile; "
                           "DELETE FROM tl_Serie; DELETE FROM tl_Brand; END"},
        ForeignTriggerCase{"AfterInsertKeepingOneTile",
                           "CREATE TRIGGER keep_one AFTER INSERT ON tl_Tile BEGIN "
                           "DELETE FROM tl_Tile WHERE ID <> NEW.ID; END"},
        ForeignTriggerCase{"BeforeUpdateRaising",
                           "CREATE TRIGGER refuse BEFORE UPDATE ON tl_Tile BEGIN SELECT RAISE(ABORT, 'ne'); END"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
