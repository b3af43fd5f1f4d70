#include "BuildPaths.h"
#include "EditorFixture.h"

#include "CatalogDatabase.h"
#include "ChildProcess.h"
#include "EditorCommandIds.h"
#include "FolderCopy.h"
#include "ImportPictures.h"
#include "strings/ResStrings.h"

#include <QDir>
#include <QSqlDatabase>

#include <csignal>
#include <ostream>
#include <unistd.h>

namespace {

class TransferViewTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        OpenDatabase(samplePath);
        ASSERT_EQ(Rows(), 20);
    }

    const platform::UiMessage& LastMessage() const { return ui.messages().back(); }

    // Import XML with the backup copy declined and the question answered Yes.
    void ImportThroughTheCommand(const QString& file)
    {
        ui.answerPath(file);
        ui.answerPath(QString());
        ui.answerMessage(platform::MessageAnswer::Yes);
        frame->RunCommand(editcmd::kImportXml);
    }
};

TEST_F(TransferViewTest, ACleanExportImportsBackWithoutFaultsItsEmptyPricesANoteAndTheListReloaded)
{
    EXPECT_TRUE(Enabled(editcmd::kExportXml));
    const QString file = folder.filePath(QStringLiteral("catalogue.xml"));
    ui.answerPath(file);
    frame->RunCommand(editcmd::kExportXml);
    ASSERT_EQ(LastMessage().stringId, 639u);

    // Narrowed to one brand before; the import shows every tile again.
    State().tileEntries.brandNarrowing = State().brandList.front().id;
    // The pictures where the import finds them.
    const QString textures = folder.filePath(QStringLiteral("textures"));
    ASSERT_TRUE(CopyFolderTree(QString::fromUtf8(QUARN_SAMPLE_DIR) + QStringLiteral("/textures"), textures));
    State().textureRoot = textures;
    ImportThroughTheCommand(file);
    ASSERT_EQ(LastMessage().stringId, 641u);
    // The sample's 82 empty prices are how it was written, not damage.
    EXPECT_EQ(LastMessage().text, QStringLiteral("Import databáze úspěšně dokončen.\nprázdné ceny: 82"));
    EXPECT_EQ(app->Document().errorCount, 82);
    EXPECT_EQ(Rows(), 20);
    EXPECT_EQ(Sqlite(QStringLiteral("SELECT count(*) FROM tl_Tile")), QStringLiteral("20"));
    EXPECT_EQ(Sqlite(QStringLiteral("SELECT min(ID) FROM tl_Tile")), QStringLiteral("21"));
}

TEST_F(TransferViewTest, PicturesNotFoundAreFaultsAndEmptyPricesStillANote)
{
    const QString file = folder.filePath(QStringLiteral("catalogue.xml"));
    ui.answerPath(file);
    frame->RunCommand(editcmd::kExportXml);
    ImportThroughTheCommand(file);
    ASSERT_EQ(LastMessage().stringId, 642u);
    // Without a texture folder no picture is found (20).
    EXPECT_TRUE(LastMessage().text.startsWith(QStringLiteral("Import databáze úspěšně dokončen.\nzjištěno 20 nekritických chyb")))
        << LastMessage().text.toStdString();
    EXPECT_TRUE(LastMessage().text.endsWith(QStringLiteral("\nprázdné ceny: 82"))) << LastMessage().text.toStdString();
}

// A failed transfer is one box: what failed, the file and why; the
// catalogue is unchanged.
struct FailedTransferCase {
    const char* name;
    bool import;
    // The file's content; null: the path is a folder.
    const char* content;
    uint32_t failed;
    const char* says;
};

void PrintTo(const FailedTransferCase& c, std::ostream* os) { *os << c.name; }

class FailedTransfer : public TransferViewTest, public testing::WithParamInterface<FailedTransferCase> {};

TEST_P(FailedTransfer, IsOneBoxNamingTheFileAndWhy)
{
    const FailedTransferCase& c = GetParam();
    const QString file = folder.filePath(QStringLiteral("transfer.xml"));
    if (c.content)
        ASSERT_TRUE(WriteFile(file, c.content));
    else
        ASSERT_TRUE(QDir().mkpath(file));
    const qsizetype before = ui.messages().size();
    if (c.import) {
        ImportThroughTheCommand(file);
    } else {
        ui.answerPath(file);
        frame->RunCommand(editcmd::kExportXml);
    }
    // The boxes that tell, the question before the import aside.
    QStringList shown;
    for (qsizetype i = before; i < ui.messages().size(); ++i)
        if (ui.messages()[i].buttons == platform::MessageButtons::Ok)
            shown << ui.messages()[i].text;
    ASSERT_EQ(shown.size(), 1) << shown.join(QStringLiteral("\n---\n")).toStdString();
    EXPECT_EQ(LastMessage().stringId, c.failed);
    EXPECT_TRUE(LastMessage().text.startsWith(platform::LoadStr(c.failed))) << LastMessage().text.toStdString();
    EXPECT_TRUE(LastMessage().text.contains(QDir::toNativeSeparators(file))) << LastMessage().text.toStdString();
    EXPECT_TRUE(LastMessage().text.contains(QString::fromUtf8(c.says))) << LastMessage().text.toStdString();
    EXPECT_EQ(Rows(), 20);
    EXPECT_EQ(Sqlite(QStringLiteral("SELECT min(ID) FROM tl_Tile")), QStringLiteral("1"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedTransfer,
    testing::Values(
        FailedTransferCase{"ImportOfAFileWithoutSerieList", true,
                           "<QuarnDatabase><Database/><LanguageList/><TypeList/><MaterialList/><GlossList/>"
                           "<StructureList/><LightingList/><BrandList/><FamilyList/><TileList/></QuarnDatabase>",
                           640, "SerieList"},
        FailedTransferCase{"ImportOfAFileThatIsNoXml", true, "<QuarnDatabase><Database>", 640, "transfer.xml"},
        FailedTransferCase{"ExportOntoAFolder", false, nullptr, 638, "transfer.xml"}),
    [](const testing::TestParamInfo<FailedTransferCase>& info) { return std::string(info.param.name); });

// What an import killed around the catalogue's commit leaves: its
// pictures written aside and their journal. The next open of the catalogue
// through File Open puts them as the catalogue is and tells which.
struct KilledImportCase
{
    const char* name;
    bool committed; // the catalogue's transaction committed before the kill
    uint32_t notice;
};

void PrintTo(const KilledImportCase& c, std::ostream* os) { *os << c.name; }

class KilledImportThenOpen : public TransferViewTest, public testing::WithParamInterface<KilledImportCase> {
};

TEST_P(KilledImportThenOpen, PutsThePicturesAsTheCatalogueIsAndSaysSo)
{
    const QString katalog = folder.filePath(QStringLiteral("Katalog.mdb"));
    // An import puts its pictures below the texture root, which the open
    // takes as the folder named after a catalogue it does not know.
    QString error;
    ASSERT_TRUE(CopyDatabaseFile(samplePath, katalog, error)) << error.toStdString();
    const QString savedOver = folder.filePath(QStringLiteral("Katalog/B/300x200_S1.jpg"));
    const QString made = folder.filePath(QStringLiteral("Katalog/B/300x200_S2.jpg"));
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("Katalog/B"))));
    ASSERT_TRUE(WriteFile(savedOver, "the picture before the import"));
    const quarntest::ChildEnd end = quarntest::RunInChild([&] {
        CatalogDatabase database;
        if (database.Open(katalog, QString()) != CatalogDatabase::OpenResult::Opened)
            return 1;
        QSqlDatabase connection = database.Connection();
        connection.transaction();
        ImportPictures pictures(database);
        QString failure;
        if (!pictures.Add(savedOver, "the imported picture") || !pictures.Add(made, "a new picture")
            || !pictures.Prepare(failure) || (GetParam().committed && !connection.commit()))
            return 1;
        return ::raise(SIGKILL);
    });
    ASSERT_TRUE(end.KilledBy(SIGKILL)) << end;

    ui.answerPath(katalog);
    ui.answerDialog(platform::kDialogCancel);
    frame->RunCommand(57601);

    ASSERT_TRUE(State().databaseOpen);
    EXPECT_TRUE(ui.messageIds().contains(GetParam().notice)) << LastMessage().text.toStdString();
    QFile picture(savedOver);
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    EXPECT_EQ(picture.readAll(),
              GetParam().committed ? QByteArray("the imported picture") : QByteArray("the picture before the import"));
    EXPECT_EQ(QFile::exists(made), GetParam().committed);
    EXPECT_FALSE(QFile::exists(katalog + QStringLiteral(".quarn-journal")));
    EXPECT_EQ(QDir(folder.filePath(QStringLiteral("Katalog/B"))).entryList(QDir::Files | QDir::Hidden).size(),
              GetParam().committed ? 2 : 1);
}

const KilledImportCase kKilledImportCases[] = {
    {"BeforeTheCatalogueCommitted", false, 1231},
    {"AfterTheCatalogueCommitted", true, 1232},
};

INSTANTIATE_TEST_SUITE_P(Cases, KilledImportThenOpen, testing::ValuesIn(kKilledImportCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
