// The older-catalogue conversion in the running program: the database
// manager's "Fliesen..." over libVornik.so loaded from the program folder.
#include "BuildPaths.h"
#include "CDatabaseBar.h"
#include "CMainFrame.h"
#include "CQuarnApp.h"
#include "CommandIds.h"
#include "ShellTestSupport.h"
#include "databases/conversion/tests/OlderCatalogueFixture.h"

#include "TileGeometry.h"
#include "TileGeometryRecord.h"
#include "catalogue/CTileDatabase.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentCatalogue.h"
#include "doc/parts/DocumentTileDatabases.h"
#include "tile/CAreaTile.h"

#include "files/Paths.h"
#include "ui/RecordingProcessLauncher.h"
#include "ui/ScriptedUiServices.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds a complete program folder, starts the application from it and points its default paths
// into the fixture's own folder. The tests add tiles to the older catalogue first and then call
// ConvertFromTheManager().
class OlderConversionRoadTest : public ::testing::Test, public OlderCatalogueFixture {
protected:
    void SetUp() override
    {
        // The bundle, the library and the catalogue template must lie in the program folder before
        // InitInstance runs; IsConversionAvailable() is asserted straight after it.
        ASSERT_TRUE(QFile::copy(BuildBundlePath(), programFolder.filePath(QStringLiteral("QuarnRes.rcc"))));
        ASSERT_TRUE(QFile::copy(QString::fromUtf8(QUARN_VORNIK_LIBRARY), programFolder.filePath(QStringLiteral("libVornik.so"))));
        ASSERT_TRUE(QFile::copy(QString::fromUtf8(QUARN_CATALOG_TEMPLATE), programFolder.filePath(QStringLiteral("QuarnEdit.dbt"))));
        app = std::make_unique<CQuarnApp>(ui, launcher, programFolder.path(), runtime.path());
        app->SetSplashDelay(0);
        ASSERT_TRUE(app->InitInstance({}));
        ASSERT_TRUE(app->IsConversionAvailable());
        CQuarnDoc& doc = ProgramDocument(*app);
        // Both folders exist before the settings name them. The conversion writes below them: the
        // database as databases/Fliesen2Quarn.mdb, the pictures under textures/Fliesen2Quarn/.
        QDir(folder.path()).mkpath(QStringLiteral("databases"));
        QDir(folder.path()).mkpath(QStringLiteral("textures"));
        doc.ChangeSettings([this](CQuarnSettings& settings) {
            settings.defaultPaths.databaseDir = Path(QStringLiteral("databases"));
            settings.defaultPaths.textureDir = Path(QStringLiteral("textures"));
        });
    }
    void TearDown() override { app->ExitInstance(); }

    // The manager run from its command, its "Fliesen..." clicked and the
    // older catalogue, its textures and the question answered.
    void ConvertFromTheManager()
    {
        // The answers are queued before the command is triggered, because the dialogs run inside
        // trigger(). The two path answers keep their order: the catalogue first, then the root of
        // its textures.
        ui.answerDialog(platform::kDialogOk, {{QStringLiteral("ctl_6"), true}},
                        QStringLiteral("CDialogProjectDatabases"));
        ui.answerPath(older.Path());
        ui.answerPath(SourceRoot());
        ui.answerMessage(platform::MessageAnswer::Yes);
        app->MainFrame()->Action(cmd::kDatabaseManager)->trigger();
        EXPECT_TRUE(ui.problems().isEmpty()) << ui.problems().join(u'\n').toStdString();
    }

    QTemporaryDir programFolder;
    QTemporaryDir runtime;
    platform::ScriptedUiServices ui;
    platform::RecordingProcessLauncher launcher;
    // Declared last, so it is destroyed first, while the folders, UI services and launcher it was
    // built with still exist.
    std::unique_ptr<CQuarnApp> app;
};

TEST_F(OlderConversionRoadTest, TheConvertedCatalogueFillsTheCatalogueBar)
{
    AddTile(4);
    AddTile(5);
    ConvertFromTheManager();
    const CQuarnDoc& doc = ProgramDocument(*app);
    // The converted catalogue is expected at index 1. The null check is fatal because the
    // following lines dereference the pointer.
    ASSERT_NE(doc.TileDatabases().Database(1), nullptr);
    EXPECT_EQ(doc.TileDatabases().Database(1)->path, Path(QStringLiteral("databases/Fliesen2Quarn.mdb")));
    QComboBox* brands = app->MainFrame()->DatabaseBar()->ComboBox(CDatabaseBar::kBrand);
    EXPECT_GE(brands->findText(QStringLiteral("QUARN OEM")), 0);
    // Two tiles were added to the older catalogue, so the bar's catalogue must list exactly two,
    // each under the brand the conversion assigns.
    ASSERT_EQ(doc.Catalogue().Tiles().Count(), 2);
    for (const CAreaTile* tile = doc.Catalogue().Tiles().Head(); tile; tile = tile->next)
        EXPECT_EQ(tile->brand, QStringLiteral("QUARN OEM"));
    // Geometry is a binary record, while Query returns strings. SQL hex() turns each byte into two
    // digits, a byte of 10 into "0A", and fromHex reverses that before parsing.
    for (const QString& row : Query(doc.TileDatabases().Database(1)->path, QStringLiteral("SELECT hex(Geometry) FROM tl_Tile"))) {
        TileGeometry geometry;
        ASSERT_EQ(ParseTileGeometry(QByteArray::fromHex(row.toLatin1()), geometry), TileGeometryStatus::Ok);
        QImageReader jpeg(platform::ToFileSystemPath(Path(QStringLiteral("textures/Fliesen2Quarn/"))
                                                     + geometry.folderPart + geometry.fileName));
        // read() decodes the whole picture, so a file that exists but holds no valid image fails
        // too.
        EXPECT_FALSE(jpeg.read().isNull()) << jpeg.fileName().toStdString();
    }
    // A conversion without problems starts nothing; the log is opened only in the case tested
    // below.
    EXPECT_TRUE(launcher.launches().isEmpty());
}

TEST_F(OlderConversionRoadTest, WithProblemsTheDesktopOpensTheLog)
{
    // This tile names its own texture path, and the conversion reports a problem for it through
    // message 134 and the log.
    AddTile(12, QStringLiteral("C:\\Fliesen\\Textures\\Alfa\\Rio\\chybi.bmp"));
    ConvertFromTheManager();
    EXPECT_TRUE(ui.messageIds().contains(134u));
    ASSERT_EQ(launcher.launches().size(), 1);
    // The program recorded is the log file's own path, not a viewer's name, which leaves the
    // choice of viewer to the desktop.
    EXPECT_EQ(launcher.launches().front().program, app->DataFolder() + QStringLiteral("/QUARN_Fliesen.log"));
    // A problem with a tile's texture does not undo the conversion: the database is still added to
    // the project.
    EXPECT_NE(ProgramDocument(*app).TileDatabases().Database(1), nullptr);
}

} // namespace
