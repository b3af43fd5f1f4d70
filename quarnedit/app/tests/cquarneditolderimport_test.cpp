/*
 * Runs the import of an older catalogue by its menu command and checks the catalogue, the pictures
 * and the messages afterwards. SetUp builds an older catalogue with a single tile and its picture;
 * the tests queue the answers in the order in which the command asks, then run it. One import
 * succeeds and replaces the catalogue, the other is refused and must leave it alone.
 */
#include "EditorFixture.h"
#include "OlderCatalogueBuilder.h"

#include <QDir>
#include <QImage>

namespace {

// The older catalogue import run from the menu, through the editor's own
// libVornik.so, into a copy of the sample catalogue.
class OlderImportCommandTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        OpenDatabase(samplePath);
        ASSERT_TRUE(State().databaseOpen);
        sourceRoot = folder.filePath(QStringLiteral("source"));
        targetRoot = folder.filePath(QStringLiteral("target"));
        QDir().mkpath(sourceRoot);
        QDir().mkpath(targetRoot);
        // The rows refer to each other by ID: tile 12 belongs to series 20, which belongs to maker
        // 7. Material 4, structure 8, gloss 2 and type 1 are there for the tile's other
        // references.
        older.Execute(QStringLiteral(
            "INSERT INTO tblTyp VALUES (1, 'Obklad'); INSERT INTO tblMaterialien VALUES (4, 'Keramika');"
            "INSERT INTO tblGlanzMatt VALUES (2, 'Mat'); INSERT INTO tblStrukturen VALUES (8, 'Hladká');"
            "INSERT INTO tblHersteller (ID, Hersteller) VALUES (7, 'Alfa');"
            "INSERT INTO tblSerie VALUES (20, 'Rio', 7);"
            "INSERT INTO tblFliesen (ID, SerienID, Beschreibung, MaterialID, StrukturID, \"Glanz/Matt\", Typ) "
            "VALUES (12, 20, 'Rio bílá', 4, 8, 2, 1);"));
        // The geometry names a Windows path that does not exist here. The picture lies in
        // sourceRoot under the same file name, which is all the two have in common.
        older.SetGeometrie(12, RectangleBlock(30.0f, 60.0f, QStringLiteral("C:\\Fliesen\\rio.bmp")));
        QImage picture(6, 4, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        ASSERT_TRUE(picture.save(sourceRoot + QStringLiteral("/rio.bmp"), "BMP"));
    }

    // Answers the command's dialogs up to the import itself: the older
    // catalogue, both texture roots, a new tree, the backup copy, Yes.
    void AnswerUpToTheImport(const QString& olderPath, const QString& backupPath)
    {
        ui.answerPath(olderPath);
        ui.answerPath(sourceRoot);
        ui.answerPath(targetRoot);
        ui.answerMessage(platform::MessageAnswer::No);
        ui.answerPath(backupPath);
        ui.answerMessage(platform::MessageAnswer::Yes);
    }

    QString sourceRoot;
    QString targetRoot;
    // Built in the member initializer, before SetUp runs. That works because folder belongs to the
    // base class and exists already.
    OlderCatalogueBuilder older{folder.filePath(QStringLiteral("Fliesen.mdb"))};
};

TEST_F(OlderImportCommandTest, ReplacesTheCatalogueAndListsTheImportedTile)
{
    ASSERT_TRUE(Enabled(32776));
    const QString backup = folder.filePath(QStringLiteral("backup.mdb"));
    AnswerUpToTheImport(older.Path(), backup);
    ui.answerDialog(platform::kDialogOk, {{QStringLiteral("ctl_1267"), QStringLiteral("QUARN OEM")}},
                    QStringLiteral("CDialogFamilyBrand"));
    frame->RunCommand(32776);

    EXPECT_EQ(ui.messageIds().last(), 641u);
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(Row(0), QStringLiteral("Rio bílá"));
    EXPECT_EQ(Sqlite("SELECT ShortName FROM tl_Brand"), QStringLiteral("QUARN OEM"));
    // The BMP arrives as a JPEG below brand, maker and series. A null QImage would mean that the
    // file is missing or cannot be read.
    EXPECT_FALSE(QImage(targetRoot + QStringLiteral("/QUARN OEM/Alfa/Rio/rio.jpg")).isNull());
    EXPECT_EQ(State().textureRoot, targetRoot);
    // The backup offered before holds the catalogue as it was.
    EXPECT_EQ(Sqlite(backup, QStringLiteral("SELECT COUNT(*) FROM tl_Tile")), QStringLiteral("20"));
}

TEST_F(OlderImportCommandTest, AnAccessCatalogueIsRefusedAndNothingChanges)
{
    const QString access = folder.filePath(QStringLiteral("Access.mdb"));
    QByteArray header(4096, '\0');
    // An Access file has this signature at offset 4. The text has 15 characters and its zero makes
    // 16, so the explicit length is needed and the header stays 4096 bytes long.
    header.replace(4, 16, QByteArray("Standard Jet DB\0", 16));
    ASSERT_TRUE(WriteFile(access, header));
    // An empty path declines the backup copy.
    AnswerUpToTheImport(access, QString());
    frame->RunCommand(32776);

    ASSERT_GE(ui.messages().size(), 2);
    // The reason comes in the message before the last; the last is the general failure 640.
    EXPECT_TRUE(ui.messages()[ui.messages().size() - 2].text.contains(QStringLiteral("Access")));
    EXPECT_EQ(ui.messageIds().last(), 640u);
    // The refusal comes before the brand is asked for, so no answer for that dialog is queued.
    EXPECT_TRUE(ui.modalDialogsRun().filter(QStringLiteral("CDialogFamilyBrand")).isEmpty());
    EXPECT_EQ(Rows(), 20);
    EXPECT_EQ(Sqlite("SELECT COUNT(*) FROM tl_Tile"), QStringLiteral("20"));
}

} // namespace
