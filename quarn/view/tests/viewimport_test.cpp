/*
 * Drives the view through its commands to import areas from another project file, to start and
 * cancel the assignment to a host surface, and to find an area's tile in the catalogue. Dialogs
 * are replaced by factories that return prepared answers, and the results are read from the
 * document, the modes, the overlays and the recorded messages. An import with the mouse has two
 * steps: the command reads the outlines and enters EDIT_PLACE_IMPORTED, then PlaceImportedAreas
 * puts the areas down. The second step needs the source file again, so it can still fail after the
 * first went well.
 */
#include "ViewTestSupport.h"

#include "CommandIds.h"
#include "doc/tests/CatalogueDocumentFixture.h"

#include "area/CRectTileArea.h"
#include "contour/CAreaContour.h"
#include "doc/parts/DocumentCatalogue.h"
#include "doc/DocumentSetUp.h"
#include "doc/parts/DocumentTileDatabases.h"

#include <gtest/gtest.h>

namespace {

// A small project with one rectangle, given by two opposite corners: (100, 100) and (500, 500)
// make an area of 400 × 400.
QByteArray SourceProject()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><QuarnDoc quarn=\"QUARN 3.1\" width=\"4040\" height=\"2640\">"
           "<WallList/><TileAreaList><TileArea type=\"0\"><Geometry><Vertex X=\"100\" Y=\"100\"/>"
           "<Vertex X=\"500\" Y=\"500\"/></Geometry></TileArea></TileAreaList></QuarnDoc>";
}

class ViewImportTest : public CQuarnViewTest
{
protected:
    ViewImportTest()
    {
        ViewDialogFactories dialogs;
        // Reads choice when the view asks, not when the factory is set, so a test can fill it in
        // after the constructor has run.
        dialogs.importAreas = [this] { return choice; };
        view->SetDialogFactories(std::move(dialogs));
        // With no open database the import command is disabled.
        DocumentSetUp(Doc()).SetOpenDatabaseCount(1);
        // A wall under the whole workspace: areas off the wall are removed.
        DocumentSetUp(Doc()).AddWallOutline(CAreaContour::FromRectArea(QRect(0, 0, 4040, 2640)));
        // Comes after the outline is added, so that the wall takes part in the regions.
        Doc().BuildOutlineRegions();
    }
    CQuarnDoc& Doc() { return *fixture.document; }
    // PrepareOutline has to run first, as it fills workOutline; the points are returned as a copy.
    std::vector<QPoint> Outline(CTileArea& area)
    {
        area.PrepareOutline();
        return area.workOutline;
    }

    std::optional<ImportAreasChoice> choice;
};

TEST_F(ViewImportTest, TheImportIsOfferedOnlyWithATileDatabase)
{
    EXPECT_TRUE(Update(cmd::kImportAreas).enabled);
    DocumentSetUp(Doc()).SetOpenDatabaseCount(0);
    EXPECT_FALSE(Update(cmd::kImportAreas).enabled);
}

// The source's left bottom corner (100, 500) is put at the mouse (y grows downwards here). For the
// mouse at (1100, 800) the shift is (+1000, +300), so the corner (100, 100) lands at (1100, 400)
// and (500, 500) at (1500, 800).
TEST_F(ViewImportTest, OutlinesFollowTheMouseAndTheExistingAreasGoOnlyWhenTheyArePutDown)
{
    const QString path = fixture.FilePath(QStringLiteral("zdroj.xml"));
    ASSERT_TRUE(WriteAll(path, SourceProject()));
    AddArea(QRect(QPoint(2000, 1000), QPoint(2200, 1200)), false);
    choice = ImportAreasChoice{path, true, true};
    view->OnCommand(cmd::kImportAreas);

    EXPECT_EQ(view->Modes().editMode, EDIT_PLACE_IMPORTED);
    ASSERT_EQ(view->ImportedOutlines().size(), 1u);
    EXPECT_EQ(view->ImportReferencePoint(), QPoint(100, 500)) << "left, bottom";
    EXPECT_EQ(Doc().Project().tileAreas.areaCount, 1) << "nothing deleted while the outlines wait";
    view->ShowImportedAreasAt(QPoint(1100, 800));
    ASSERT_EQ(view->Overlays().Figures(OverlaySlot::RubberBand).size(), 1u);
    EXPECT_EQ(view->Overlays().Figures(OverlaySlot::RubberBand).front().points.front(), QPoint(1100, 400));

    view->PlaceImportedAreas(QPoint(1100, 800));
    ASSERT_EQ(Doc().Project().tileAreas.areaCount, 1) << "the existing area went, the imported one came";
    // The count is 1 before and after, so only the outline tells that the remaining area is the
    // imported one.
    EXPECT_EQ(Outline(*Doc().TileAreas().front()),
              (std::vector<QPoint>{{1100, 400}, {1100, 800}, {1500, 800}, {1500, 400}}));
    EXPECT_EQ(view->Modes().editMode, EDIT_SELECT);
    EXPECT_TRUE(view->ImportedOutlines().empty());
    EXPECT_TRUE(fixture.ui.messages().isEmpty() || !fixture.ui.messageIds().contains(110));
}

TEST_F(ViewImportTest, AFailedPlacementReportsAndReturnsToTheIdleModeKeepingTheAreas)
{
    const QString path = fixture.FilePath(QStringLiteral("zdroj.xml"));
    ASSERT_TRUE(WriteAll(path, SourceProject()));
    AddArea(QRect(QPoint(2000, 1000), QPoint(2200, 1200)), false);
    choice = ImportAreasChoice{path, true, true};
    view->OnCommand(cmd::kImportAreas);
    // The outlines are already read, so the mode is on; taking the file away now makes just the
    // placement fail.
    ASSERT_TRUE(QFile::remove(path));
    view->PlaceImportedAreas(QPoint(1100, 800));
    EXPECT_TRUE(fixture.ui.messageIds().contains(110));
    EXPECT_EQ(view->Modes().editMode, EDIT_SELECT);
    // The existing area may go only once the new ones can be had, so a failed read must leave it.
    EXPECT_EQ(Doc().Project().tileAreas.areaCount, 1);
}

struct FailedImportCase
{
    const char* name;
    // Passed on as the second member of ImportAreasChoice: whether the areas are placed with the
    // mouse.
    bool withMouse;
};

// The fixture is already a gtest Test, so the parameter comes in through WithParamInterface, not
// TestWithParam.
class FailedImportTest : public ViewImportTest, public ::testing::WithParamInterface<FailedImportCase> {};

TEST_P(FailedImportTest, AFileThatIsNotXmlShowsTheParsersReasonThenTheFailure)
{
    const QString path = fixture.FilePath(QStringLiteral("zdroj.xml"));
    ASSERT_TRUE(WriteAll(path, "no xml"));
    AddArea(QRect(QPoint(2000, 1000), QPoint(2200, 1200)), false);
    choice = ImportAreasChoice{path, GetParam().withMouse, true};
    view->OnCommand(cmd::kImportAreas);
    // Exactly two messages in this order: the parser's reason with the Stop icon, then 110 for the
    // failed import.
    ASSERT_EQ(fixture.ui.messages().size(), 2);
    EXPECT_EQ(fixture.ui.messages().front().icon, platform::MessageIcon::Stop);
    EXPECT_EQ(fixture.ui.messageIds().back(), 110u);
    EXPECT_EQ(Doc().Project().tileAreas.areaCount, 1);
    EXPECT_NE(view->Modes().editMode, EDIT_PLACE_IMPORTED);
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedImportTest,
                         ::testing::Values(FailedImportCase{"SamePlace", false}, FailedImportCase{"WithTheMouse", true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ViewImportTest, CancellingTheAssignmentClearsOnlyAssignedSelectedAreas)
{
    CRectTileArea* assigned = AddArea(QRect(QPoint(100, 100), QPoint(300, 300)), true);
    // One area is selected without the mark, the other marked without being selected. Neither
    // alone counts as a manual assignment, so the first cancel must change nothing.
    CRectTileArea* other = AddArea(QRect(QPoint(400, 100), QPoint(600, 300)), false);
    other->isUserWallId = true;
    // Building the areas may have marked the document as modified; clearing the flag makes it
    // speak for the command alone.
    Doc().SetModifiedFlag(false);
    EXPECT_FALSE(view->HasManualAssignment());
    view->OnCommand(cmd::kCancelHostAssignment);
    EXPECT_FALSE(Doc().IsModified()) << "no assigned area among the selection";
    assigned->isUserWallId = true;
    EXPECT_TRUE(view->HasManualAssignment());
    view->OnCommand(cmd::kCancelHostAssignment);
    EXPECT_FALSE(assigned->isUserWallId);
    EXPECT_TRUE(other->isUserWallId);
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(ViewImportTest, TheAssignmentWaitsForAClickAndReturnsToTheModeBefore)
{
    // Puts the view in a known mode, which the assignment then has to keep in returnMode.
    view->OnCommand(cmd::kSelectArea);
    view->OnCommand(cmd::kAssignToHostSurface);
    EXPECT_EQ(view->Modes().editMode, EDIT_ASSIGN_HOST);
    EXPECT_EQ(view->Modes().returnMode, EDIT_SELECT);
}

// ---- Finding a tile in the catalogue ----

struct FindCase
{
    const char* name;
    const char* brand;
    const char* serie;
    // The message numbers expected, in the order shown; empty when the tile is found.
    QList<uint32_t> messages;
};

class ViewFindTileTest : public ::testing::TestWithParam<FindCase>, public CatalogueDocumentFixture
{
protected:
    ViewFindTileTest()
    {
        // Both databases get the same brand, family and series and differ in the tile's name,
        // "Bílá A" or "Bílá B". The catalogue object ends with each round, before a test opens the
        // database.
        for (const char* name : {"A", "B"}) {
            TestCatalogue catalogue(DatabasePath(QString::fromLatin1(name)));
            const int32_t serie = catalogue.Serie(catalogue.Family(catalogue.Brand("Rako"), "Program"), "Série");
            catalogue.Tile(serie, QStringLiteral("Bílá %1").arg(name), "S", 200, 200);
        }
        view = std::make_unique<CQuarnView>(&doc, nullptr);
    }

    std::unique_ptr<CQuarnView> view;
};

TEST_P(ViewFindTileTest, TheTilesDatabaseIsFoundByItsPlaceInTheDatabaseBox)
{
    const FindCase& c = GetParam();
    AddOpenDatabase(QStringLiteral("A"));
    AddOpenDatabase(QStringLiteral("B"));
    // Removing A from slot 1 leaves B at slot 2. The dialog answers with 2, which has to be taken
    // as the slot and not as a position among the open databases, of which there is just one.
    ASSERT_EQ(doc.TileDatabases().RemoveDatabase(1), 0);
    doc.Catalogue().ReloadCatalogueBars(0);
    f.frame.panelTiles = &std::as_const(doc).Catalogue().Tiles();
    ViewDialogFactories dialogs;
    dialogs.findAreaTile = [&c] {
        return std::optional<CatalogueTileChoice>(CatalogueTileChoice{2, QString::fromUtf8(c.brand), "Program",
                                                                      QString::fromUtf8(c.serie), "Bílá B", "S", 200, 200});
    };
    view->SetDialogFactories(std::move(dialogs));
    view->OnCommand(cmd::kFindAreaTileInCatalogue);
    EXPECT_EQ(f.ui.messageIds(), c.messages);
    // Holds for the failing rows too: the database becomes active even if the brand or the series
    // is then not found.
    EXPECT_EQ(std::as_const(doc).Databases().activeDatabase, doc.TileDatabases().Database(2)) << "the only database, at slot 2";
}

INSTANTIATE_TEST_SUITE_P(Cases, ViewFindTileTest,
                         ::testing::Values(FindCase{"Found", "Rako", "Série", {}},
                                           FindCase{"BrandRemoved", "Omega", "Série", {106}},
                                           FindCase{"SeriesRemoved", "Rako", "Stará série", {108}}),
                         [](const auto& info) { return info.param.name; });

} // namespace
