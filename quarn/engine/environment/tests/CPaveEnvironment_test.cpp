/*
 * Exercises snapping in laying mode against a wall with a window, helper lines and a tile area.
 * SnapCursor takes the cursor by reference and moves it to the snapped point on success, so tests
 * check the cursor itself and use a new point for each snap. Crossings and midpoints are lists
 * built ahead of the snap; tests fill them through InsertHLine or the rebuild calls.
 */
#include "environment/CPaveEnvironment.h"

#include "area/CPolygonTileArea.h"
#include "area/tests/FakeSnapSources.h"
#include "host/tests/FakeEngineRoles.h"
#include "contour/CAreaContour.h"
#include "environment/CHLine.h"
#include "environment/SnapTargets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// A 1000 x 800 wall at (20, 20) with a window at (320, 220) - (520, 420).
class LayingSnap : public testing::Test
{
protected:
    LayingSnap()
        : wall(CAreaContour::FromRectArea(QRect(20, 20, 1000, 800))),
          window(CAreaContour::FromRectArea(QRect(320, 220, 200, 200)))
    {
        // The lists hold raw pointers to contours the fixture owns. They are filled after the
        // environment is built, so it has to read them later, when it needs them.
        walls.walls = {wall.get()};
        walls.openings = {window.get()};
    }

    // What the laying environment asks of the document: the walls, the
    // areas and their snaps, and for drawing the settings, view and pens.
    SnappingRoles roles;
    FakeWallSurface& walls = roles.walls;
    FakeProjectLists& lists = roles.lists;
    std::unique_ptr<CAreaContour> wall;
    std::unique_ptr<CAreaContour> window;
    CPaveEnvironment environment{roles};
};

SnapTargets Only(bool SnapTargets::*target)
{
    SnapTargets targets;
    targets.*target = true;
    return targets;
}

} // namespace

TEST_F(LayingSnap, TheRasterAcceptsAPointWithinTheToleranceAndTheCursorFollows)
{
    QPoint cursor(25, 125);
    ASSERT_TRUE(environment.SnapCursor(cursor, Only(&SnapTargets::grid)));
    EXPECT_EQ(cursor, QPoint(20, 120));
    // Half a step from the reference: the raster x is 120, 50 away.
    QPoint half(70, 120);
    EXPECT_FALSE(environment.SnapCursor(half, Only(&SnapTargets::grid)));
    EXPECT_EQ(half, QPoint(70, 120));
    // Losing the earlier snap at (20, 120) counts as a move, so that a marker there gets erased.
    EXPECT_TRUE(environment.snap.moved);
}

TEST_F(LayingSnap, AVertexWinsOverEdgeCrossingLineAndANearerRasterPoint)
{
    SnapTargets all;
    all.grid = all.hlines = all.edges = all.edgesCentre = all.hxPoints = all.vertices = true;
    // Near the wall's corner (20, 20): its top and left sides, a helper line
    // at x = 27 with its crossing (27, 20), and a raster point at (24, 25).
    environment.InsertHLine(std::make_unique<CHLine>(QPoint(27, 0), QPoint(27, 1000), CHLine::kVertical));
    // The raster point is 1 and 1 away, the corner 5 and 6: rank decides, not distance.
    environment.raster = RasterGrid{100, 100, 24, 25};
    QPoint cursor(25, 26);
    ASSERT_TRUE(environment.SnapCursor(cursor, all));
    EXPECT_EQ(cursor, QPoint(20, 20));
    EXPECT_TRUE(environment.snap.pointSnap);
    EXPECT_FALSE(environment.snap.onLine);
    // Without vertices the crossing answers next.
    all.vertices = false;
    QPoint again(25, 26);
    // (27, 20) is where the helper line meets the wall's top side, 2 and 6 from the cursor.
    ASSERT_TRUE(environment.SnapCursor(again, all));
    EXPECT_EQ(again, QPoint(27, 20));
}

TEST_F(LayingSnap, TheTargetChoosesConstructionOrAreas)
{
    FakeEngineRoles areaRoles;
    CPolygonTileArea area(areaRoles);
    area.vertices = {{600, 600}, {700, 600}, {700, 700}, {600, 700}};
    lists.areas = {&area};
    SnapTargets vertices = Only(&SnapTargets::vertices);
    QPoint nearArea(604, 603);
    ASSERT_TRUE(environment.SnapCursor(nearArea, vertices));
    EXPECT_EQ(nearArea, QPoint(600, 600));
    vertices.target = SnapTargets::kConstruction;
    QPoint again(604, 603);
    // The area is ignored now, and the wall and window have no corner near (604, 603).
    EXPECT_FALSE(environment.SnapCursor(again, vertices));
    vertices.target = SnapTargets::kAreas;
    // The mirror case: the wall's corner (20, 20) is 2 and 3 away but is not asked.
    QPoint nearWall(22, 23);
    EXPECT_FALSE(environment.SnapCursor(nearWall, vertices));
}

TEST_F(LayingSnap, EdgesSnapToTheFootAndCountAsOnALine)
{
    QPoint cursor(500, 24);
    ASSERT_TRUE(environment.SnapCursor(cursor, Only(&SnapTargets::edges)));
    EXPECT_EQ(cursor, QPoint(500, 20));
    EXPECT_TRUE(environment.snap.onLine);
    EXPECT_FALSE(environment.snap.pointSnap);
}

TEST_F(LayingSnap, TwoCrossingHelperLinesGiveOneLineCrossingAndTwoSnapCrossings)
{
    walls.walls.clear();
    walls.openings.clear();
    environment.InsertHLine(std::make_unique<CHLine>(QPoint(0, 500), QPoint(1000, 500), CHLine::kHorizontal));
    environment.InsertHLine(std::make_unique<CHLine>(QPoint(700, 0), QPoint(700, 1000), CHLine::kVertical));
    EXPECT_EQ(environment.lineCrossings, (std::vector<QPoint>{{700, 500}}));
    // The same point is listed twice here and once in lineCrossings; the duplicate does not
    // disturb the snap.
    EXPECT_EQ(environment.crossings, (std::vector<QPoint>{{700, 500}, {700, 500}}));
    QPoint cursor(705, 497);
    ASSERT_TRUE(environment.SnapCursor(cursor, Only(&SnapTargets::hxPoints)));
    EXPECT_EQ(cursor, QPoint(700, 500));
}

TEST_F(LayingSnap, SnapPointsCollectLinesWallsOpeningsAndAreas)
{
    // Added to hlines directly, not through InsertHLine, so crossings are rebuilt by an explicit
    // call.
    environment.hlines.AddHLine(std::make_unique<CHLine>(QPoint(0, 300), QPoint(1100, 300), CHLine::kHorizontal));
    environment.RebuildSnapPoints();
    // The line meets the wall's left and right sides and the window's sides;
    // the window itself lies inside the wall and crosses none of its sides.
    std::vector<QPoint> sorted = environment.crossings;
    // The expected x values all differ, so sorting by x alone gives one fixed order and the test
    // does not depend on the collecting order.
    std::sort(sorted.begin(), sorted.end(), [](QPoint a, QPoint b) { return a.x() < b.x(); });
    EXPECT_EQ(sorted, (std::vector<QPoint>{{20, 300}, {320, 300}, {520, 300}, {1020, 300}}));
    environment.RebuildMidpoints();
    // Four sides each for wall and window; the helper line adds none. (420, 220) is the middle of
    // the window's top side, (320 + 520) / 2.
    EXPECT_EQ(environment.midpoints.size(), 8u);
    EXPECT_NE(std::find(environment.midpoints.begin(), environment.midpoints.end(), QPoint(420, 220)),
              environment.midpoints.end());
    QPoint cursor(423, 226);
    ASSERT_TRUE(environment.SnapCursor(cursor, Only(&SnapTargets::edgesCentre)));
    EXPECT_EQ(cursor, QPoint(420, 220));
}

TEST_F(LayingSnap, ResetEmptiesEveryList)
{
    environment.InsertHLine(std::make_unique<CHLine>(QPoint(0, 300), QPoint(1100, 300), CHLine::kHorizontal));
    environment.RebuildMidpoints();
    // The wall and window stay registered, so the empty lists show that Reset does not rebuild
    // them.
    environment.Reset();
    EXPECT_TRUE(environment.crossings.empty());
    EXPECT_TRUE(environment.lineCrossings.empty());
    EXPECT_TRUE(environment.midpoints.empty());
    EXPECT_EQ(environment.hlines.Count(), 0);
}
