/*
 * Checks what a click on the wall creates, and how wide the margins of the whole-wall view become.
 * The region tests put up a wall, build its outline regions and call CreateAreaInRegion with a
 * point; the result is read from the project's area list and from the fixture's beeps and
 * messages. Set-up changes go through DocumentParts, while the expectations read the document's
 * own accessors. The margin tests place areas or a helper line past the workspace and compare what
 * ZoomToWall returns.
 */
#include "DocumentTestSupport.h"
#include "doc/DocumentParts.h"
#include "area/CPolygonTileArea.h"
#include "area/CRectTileArea.h"
#include "contour/CAreaContour.h"
#include "environment/CHLine.h"
#include "undo/CUndoRecord.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A workspace of 3040 × 2540 whose wall is given by each test.
class RegionAreaTest : public testing::Test
{
protected:
    RegionAreaTest()
    {
        DocumentParts::Project(doc).workspaceWidth = 3040;
        DocumentParts::Project(doc).workspaceHeight = 2540;
        DocumentParts::Settings(doc).display.helpLines = true;
    }

    void AddWall(std::unique_ptr<CAreaContour> wall)
    {
        DocumentParts::Project(doc).walls.push_back(std::move(wall));
        // The regions are built from the walls present at this moment, so a test that adds an
        // opening later has to build them again.
        doc.BuildOutlineRegions();
    }
    CRectTileArea* AddArea(QPoint corner1, QPoint corner2)
    {
        auto* area = new CRectTileArea(doc);
        area->SetCorner(true, corner1.x(), corner1.y());
        area->SetCorner(true, corner2.x(), corner2.y());
        DocumentParts::Project(doc).tileAreas.Add(area, false, false);
        return area;
    }

    // Has to stay ahead of doc, which is bound to the document it holds.
    DocumentFixture f;
    CQuarnDoc& doc = *f.document;
};

TEST_F(RegionAreaTest, AnLShapedWallGivesAPolygonOfItsSixCorners)
{
    const std::vector<QPoint> corners{{20, 20}, {1020, 20}, {1020, 1020}, {2020, 1020}, {2020, 2020}, {20, 2020}};
    AddWall(CAreaContour::FromPolygonArea(corners));
    ASSERT_EQ(doc.CreateAreaInRegion(500, 500), 0);
    ASSERT_EQ(doc.Project().tileAreas.areaCount, 1);
    ASSERT_EQ(doc.Project().tileAreas.lastArea->type, CTileArea::kPolygon);
    // The cast relies on the type asserted just above.
    std::vector<QPoint> vertices =
        static_cast<const CPolygonTileArea*>(doc.Project().tileAreas.lastArea.get())->vertices;
    ASSERT_EQ(vertices.size(), 6u);
    // Walking order: the corners follow each other round the outline.
    const auto start = std::find(vertices.begin(), vertices.end(), corners.front());
    ASSERT_NE(start, vertices.end());
    // The outline may start at any corner and run either way. Turning it to start at (20, 20)
    // leaves two valid orders: the corners as given, or the first one followed by the other five
    // backwards.
    std::rotate(vertices.begin(), start, vertices.end());
    std::vector<QPoint> reversed(corners.rbegin(), corners.rend() - 1);
    reversed.insert(reversed.begin(), corners.front());
    EXPECT_TRUE(vertices == corners || vertices == reversed);
    EXPECT_EQ(doc.Project().tileAreas.activeArea, doc.Project().tileAreas.lastArea);
}

TEST_F(RegionAreaTest, AClickInAnAreaIsRefusedBeforeAnyQuestion)
{
    AddWall(CAreaContour::FromRectArea(QRect(20, 20, 3000, 2500)));
    // Small: its copy would be asked about (string 73) before the overlap.
    AddArea({100, 100}, {120, 120});
    // The click at (110, 110) has to find the area just added, so its region is built first.
    DocumentParts::Project(doc).tileAreas.BuildAllRegions();
    EXPECT_EQ(doc.CreateAreaInRegion(110, 110), 0);
    EXPECT_EQ(doc.Project().tileAreas.areaCount, 1);
    EXPECT_TRUE(f.ui.messages().isEmpty()) << "no question about an area that cannot stay";
    EXPECT_EQ(f.ui.beeps(), 1);
}

TEST_F(RegionAreaTest, AnOpeningInsideTheWallIsNotOnTheWallSurface)
{
    AddWall(CAreaContour::FromRectArea(QRect(20, 20, 3000, 2500)));
    DocumentParts::Project(doc).openings.push_back(CAreaContour::FromRectArea(QRect(1000, 1000, 500, 500)));
    doc.BuildOutlineRegions();
    // 0 is returned here although no area is made, as it is for a click in an existing area, so
    // the count has to be checked as well.
    EXPECT_EQ(doc.CreateAreaInRegion(1200, 1200), 0);
    EXPECT_EQ(doc.Project().tileAreas.areaCount, 0);
    EXPECT_EQ(f.ui.messageIds(), QList<uint32_t>{74});
}

TEST_F(RegionAreaTest, NothingUnderThePointBeepsAndUndoRemovesOnlyTheNewArea)
{
    AddWall(CAreaContour::FromRectArea(QRect(20, 20, 1000, 1000)));
    // The wall ends at 1020, so (2000, 2000) lies in no region; this is the case that returns 1.
    EXPECT_EQ(doc.CreateAreaInRegion(2000, 2000), 1);
    EXPECT_EQ(f.ui.beeps(), 1);

    // An earlier record is put in first so that the count below can tell replacing from adding: a
    // record merely added would make it 2.
    doc.AddUndoRecord(CTileAreaList::NewAreaRecord(nullptr, CUndoRecord::UNDO_PAVE_REF));
    ASSERT_EQ(doc.CreateAreaInRegion(500, 500), 0);
    ASSERT_EQ(doc.Project().tileAreas.areaCount, 1);
    const auto* area = static_cast<const CRectTileArea*>(doc.Project().tileAreas.lastArea.get());
    // The far corner is 20 + 1000 = 1020, the start plus the width, not QRect's own right edge of
    // 1019.
    EXPECT_EQ(QRect(QPoint(area->x1, area->y1), QPoint(area->x2, area->y2)), QRect(QPoint(20, 20), QPoint(1020, 1020)));
    EXPECT_EQ(area->gap, doc.Settings().paveSettings.gap);
    ASSERT_EQ(doc.Project().undo.GetCount(), 1) << "the earlier record is gone";
    DocumentParts::Project(doc).undo.Restore(false);
    EXPECT_EQ(doc.Project().tileAreas.areaCount, 0);
}

TEST_F(RegionAreaTest, ATriangleBetweenTheWallAndASlantedHelperLine)
{
    AddWall(CAreaContour::FromRectArea(QRect(20, 20, 1000, 1000)));
    // The line runs through the points where x + y = 540, so it meets the wall's edges at (20,
    // 520) and (520, 20). The click at (100, 100) has the sum 200 and falls on the side of the
    // corner (20, 20).
    DocumentParts::Project(doc).paveEnv.InsertHLine(
        std::make_unique<CHLine>(QPoint(-460, 1000), QPoint(1540, -1000), CHLine::kThroughTwoPoints));
    ASSERT_EQ(doc.CreateAreaInRegion(100, 100), 0);
    ASSERT_EQ(doc.Project().tileAreas.areaCount, 1);
    ASSERT_EQ(doc.Project().tileAreas.lastArea->type, CTileArea::kPolygon);
    std::vector<QPoint> vertices =
        static_cast<const CPolygonTileArea*>(doc.Project().tileAreas.lastArea.get())->vertices;
    // Sorted by x, then y, since the outline's start and direction are not what is tested.
    std::sort(vertices.begin(), vertices.end(), [](QPoint a, QPoint b) { return std::pair(a.x(), a.y()) < std::pair(b.x(), b.y()); });
    EXPECT_EQ(vertices, (std::vector<QPoint>{{20, 20}, {20, 520}, {520, 20}}));
}

// ---- Margins for the whole-wall view ----

struct MarginCase
{
    const char* name;
    int32_t left;
    int32_t right;
    int32_t expected;
};

class WallMarginTest : public testing::TestWithParam<MarginCase>
{};

TEST_P(WallMarginTest, TheHorizontalMarginShowsTheAreas)
{
    DocumentFixture f;
    CQuarnDoc& doc = *f.document;
    DocumentParts::Project(doc).workspaceWidth = 4040;
    DocumentParts::Project(doc).workspaceHeight = 2540;
    auto* area = new CRectTileArea(doc);
    area->SetCorner(true, GetParam().left, 100);
    area->SetCorner(true, GetParam().right, 1000);
    DocumentParts::Project(doc).tileAreas.Add(area, false, false);
    EXPECT_EQ(doc.ZoomToWall(), QSize(GetParam().expected, 20));
}

// An overhang past 0 or 4040 gives itself plus 40: -250 gives 290, and 4500 is 460 over and gives
// 500. With both, the result is not simply the larger: 4150 is 110 over, which would make 150, yet
// the left's 140 stays; 4170 is 130 over and gives 170.
INSTANTIATE_TEST_SUITE_P(Cases, WallMarginTest,
                         testing::Values(MarginCase{"BeyondBothSides", -250, 3800, 290},
                                         MarginCase{"BeyondTheRight", 100, 4500, 500},
                                         MarginCase{"BeyondTheLeft", -100, 500, 140},
                                         MarginCase{"RightOverhangBelowTheLeftMargin", -100, 4150, 140},
                                         MarginCase{"RightOverhangAboveTheLeftMargin", -100, 4170, 170}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WallMarginTest2, AnEmptyProjectKeepsTheSmallestMarginsAHelperLineWidensThem)
{
    DocumentFixture f;
    CQuarnDoc& doc = *f.document;
    DocumentParts::Project(doc).workspaceWidth = 4040;
    DocumentParts::Project(doc).workspaceHeight = 2540;
    EXPECT_EQ(doc.ZoomToWall(), QSize(20, 20));
    // The line reaches 500 above the workspace and 3000 - 2540 = 460 below it; the larger, plus
    // 40, makes 540. Its x from 100 to 200 lies inside, so the horizontal margin stays 20.
    DocumentParts::Project(doc).paveEnv.InsertHLine(
        std::make_unique<CHLine>(QPoint(100, -500), QPoint(200, 3000), CHLine::kThroughTwoPoints));
    EXPECT_EQ(doc.ZoomToWall(), QSize(20, 540));
}

} // namespace
