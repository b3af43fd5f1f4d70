#include "BuildPaths.h"
#include "EditorFixture.h"

#include "EditorCommandIds.h"
#include "FolderCopy.h"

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

TEST_F(TransferViewTest, AFileWithoutSerieListIsRefusedAndNothingChanges)
{
    const QString file = folder.filePath(QStringLiteral("bad.xml"));
    ASSERT_TRUE(WriteFile(file, "<QuarnDatabase><Database/><LanguageList/><TypeList/><MaterialList/><GlossList/>"
                                "<StructureList/><LightingList/><BrandList/><FamilyList/><TileList/></QuarnDatabase>"));
    ImportThroughTheCommand(file);
    ASSERT_GE(ui.messages().size(), 2);
    EXPECT_TRUE(ui.messages()[ui.messages().size() - 2].text.contains(QStringLiteral("SerieList")));
    EXPECT_EQ(LastMessage().stringId, 640u);
    EXPECT_EQ(Rows(), 20);
    EXPECT_EQ(Sqlite(QStringLiteral("SELECT min(ID) FROM tl_Tile")), QStringLiteral("1"));
}

} // namespace
