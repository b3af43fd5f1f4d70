/*
 * Checks that a choice in the database bar's boxes filters the catalogue's tiles and enables the
 * boxes that depend on it. SetUp starts the application, adds and opens the sample catalogue and
 * then reloads the bars, in that order. A test chooses through the combo box signal and reads the
 * result from the document's tile list, where hidden tiles stay linked.
 */
#include "BuildPaths.h"
#include "CDatabaseBar.h"
#include "CMainFrame.h"
#include "CQuarnApp.h"
#include "ShellTestSupport.h"

#include "catalogue/CTileDatabase.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentCatalogue.h"
#include "doc/parts/DocumentTileDatabases.h"
#include "tile/CAreaTile.h"

#include "ui/RecordingProcessLauncher.h"
#include "ui/ScriptedUiServices.h"

#include <QComboBox>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>

namespace {

// The program's own main frame and document with the sample catalogue open
// as the active database; a choice in a box goes the way a user's does.
class CatalogueBoxesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(BuildBundlePath(), programFolder.filePath(QStringLiteral("QuarnRes.rcc"))));
        app = std::make_unique<CQuarnApp>(ui, launcher, programFolder.path(), runtime.path());
        app->SetSplashDelay(0);
        ASSERT_TRUE(app->InitInstance({}));
        CQuarnDoc& doc = ProgramDocument(*app);
        // The first database added gets id 1, and the open reports success with 0.
        const int32_t id = doc.TileDatabases().AddDatabase({}, QString::fromUtf8(QUARN_SAMPLE_CATALOG), QStringLiteral("QuarnSample"), {});
        ASSERT_EQ(id, 1);
        // Starting the application may already have recorded messages, so the count is compared
        // around the open and not with zero.
        const qsizetype messagesBefore = ui.messageIds().size();
        ASSERT_EQ(doc.TileDatabases().OpenAddedDatabase(id), 0);
        ASSERT_EQ(ui.messageIds().size(), messagesBefore) << "the lookup tables are read";
        doc.Catalogue().ReloadCatalogueBars(0);
    }

    QComboBox* Box(int combo) const { return app->MainFrame()->DatabaseBar()->ComboBox(combo); }

    // Qt emits activated for a user's choice but not for setCurrentIndex, so the signal is sent by
    // hand. The index is set first, so that a handler which reads the box finds the new item.
    void Choose(int combo, int item)
    {
        Box(combo)->setCurrentIndex(item);
        emit Box(combo)->activated(item);
    }

    const CTileList& CatalogueTiles() const { return std::as_const(ProgramDocument(*app)).Catalogue().Tiles(); }

    // Walks the linked list and skips hidden tiles. The set folds repeated brands, so three
    // visible tiles of one brand give one entry.
    QSet<QString> VisibleBrands() const
    {
        QSet<QString> brands;
        for (const CAreaTile* tile = CatalogueTiles().Head(); tile; tile = tile->next) {
            if (tile->visible)
                brands << tile->brand;
        }
        return brands;
    }

    // The application is declared last and thus destroyed first, before the services and folders
    // it uses.
    QTemporaryDir programFolder;
    QTemporaryDir runtime;
    platform::ScriptedUiServices ui;
    platform::RecordingProcessLauncher launcher;
    std::unique_ptr<CQuarnApp> app;
};

TEST_F(CatalogueBoxesTest, ABrandShowsItsTilesAndTheAllItemEveryTile)
{
    const int32_t all = CatalogueTiles().Count();
    ASSERT_GT(all, 0);
    EXPECT_TRUE(Box(CDatabaseBar::kDatabase)->isEnabled());
    EXPECT_TRUE(Box(CDatabaseBar::kBrand)->isEnabled());
    EXPECT_FALSE(Box(CDatabaseBar::kProgram)->isEnabled());
    // findText gives -1 for a missing brand and item 0 is the one for all tiles, so a real brand
    // must lie above 0.
    const int brand = Box(CDatabaseBar::kBrand)->findText(QStringLiteral("Sole"));
    ASSERT_GT(brand, 0);

    Choose(CDatabaseBar::kBrand, brand);
    EXPECT_TRUE(Box(CDatabaseBar::kProgram)->isEnabled());
    EXPECT_FALSE(Box(CDatabaseBar::kSeries)->isEnabled());
    EXPECT_EQ(VisibleBrands(), QSet<QString>{QStringLiteral("Sole")});
    EXPECT_EQ(CatalogueTiles().VisibleCount(), 3);

    // Going back to item 0 must restore the full count taken at the start and disable the program
    // box again, so the filter leaves nothing behind.
    Choose(CDatabaseBar::kBrand, 0);
    EXPECT_EQ(CatalogueTiles().VisibleCount(), all);
    EXPECT_FALSE(Box(CDatabaseBar::kProgram)->isEnabled());
    EXPECT_FALSE(Box(CDatabaseBar::kSeries)->isEnabled());
}

} // namespace
