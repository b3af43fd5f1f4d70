/*
 * Tests how a document finds the wall, opening, edge or vertex under or near a point, how it
 * converts between view and document coordinates, and which extent it reports for a drawing.
 * Outlines go straight into the project's lists through DocumentParts, and the document's own
 * queries are then asked about them. Picking a wall or selecting an opening leaves a pointer in
 * the project, which later calls such as deleting or clearing work on or reset. Edge and vertex
 * searches instead answer through output arguments, which must stay untouched on a miss.
 */
#include "doc/CQuarnDoc.h"
#include "doc/DocumentParts.h"
#include "doc/tests/DocumentTestSupport.h"

#include "area/CRectTileArea.h"
#include "contour/CArcSegment.h"
#include "contour/CAreaContour.h"
#include "region/CRegion.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// An L: the square (0, 0)-(200, 200) without its top-right quarter.
std::unique_ptr<CAreaContour> LOutline()
{
    return CAreaContour::FromPolygonArea({{0, 0}, {0, 200}, {200, 200}, {200, 100}, {100, 100}, {100, 0}});
}

// A full circle about (500, 500) made of two arcs.
std::unique_ptr<CAreaContour> ArcOnlyOutline()
{
    auto outline = std::make_unique<CAreaContour>();
    // The first arc ends at (600, 500), where the second starts, and the second returns to (400,
    // 500), so the outline closes without a straight segment.
    outline->AppendSegment(std::make_unique<CArcSegment>(500, 500, 100, 100, 400, 500, 600, 500, true));
    outline->AppendSegment(std::make_unique<CArcSegment>(500, 500, 100, 100, 600, 500, 400, 500, true));
    outline->UpdateBounds();
    return outline;
}

class DocumentHitTests : public testing::Test
{
protected:
    CQuarnDoc& Doc() { return *fixture.document; }
    CAreaContour* AddWall(std::unique_ptr<CAreaContour> wall)
    {
        // The list owns the wall. The raw pointer handed back stays valid while more walls are
        // added, because only the owning pointers move, but it dies with the list entry.
        DocumentParts::Project(Doc()).walls.push_back(std::move(wall));
        return DocumentParts::Project(Doc()).walls.back().get();
    }
    CAreaContour* AddOpening(std::unique_ptr<CAreaContour> opening)
    {
        DocumentParts::Project(Doc()).openings.push_back(std::move(opening));
        return DocumentParts::Project(Doc()).openings.back().get();
    }

    DocumentFixture fixture;
};

// ---- Walls and openings under a point ----

TEST_F(DocumentHitTests, PointInTheNotchOfAWall)
{
    CAreaContour* l = AddWall(LOutline());
    // Lies wholly inside the notch, which spans 100 to 200 across and 0 to 100 down, so (150, 50)
    // is in this wall and in the bounding rectangle of the L, but not in the L itself.
    CAreaContour* behind = AddWall(RectOutline(120, 20, 180, 80));
    const QPoint notch(150, 50);

    // Picking trusts the built region and goes on to the next wall...
    EXPECT_TRUE(Doc().HitTestWall(notch.x(), notch.y()));
    EXPECT_EQ(Doc().Project().pickedWall, behind);
    // ...while finding the wall of a point settles for the rectangle.
    EXPECT_EQ(Doc().FindWallAt(notch.x(), notch.y()), l);
    EXPECT_TRUE(Doc().HitTestWallForPolygon(notch.x(), notch.y()));
    EXPECT_EQ(Doc().Project().pickedWall, l);

    // Without a built region the rectangle decides for picking too.
    l->InvalidateRegion();
    // The L comes first in the list and its rectangle (0, 0)-(200, 200) holds the point, so the
    // search stops there and never reaches the wall behind.
    EXPECT_TRUE(Doc().HitTestWall(notch.x(), notch.y()));
    EXPECT_EQ(Doc().Project().pickedWall, l);
}

TEST_F(DocumentHitTests, OverlappingWallsTheEarlierWins)
{
    CAreaContour* first = AddWall(RectOutline(0, 0, 300, 300));
    AddWall(RectOutline(200, 200, 500, 500));
    // The walls share the square from 200 to 300, so list order alone decides here.
    EXPECT_TRUE(Doc().HitTestWall(250, 250));
    EXPECT_EQ(Doc().Project().pickedWall, first);
    EXPECT_EQ(Doc().FindWallAt(250, 250), first);
}

TEST_F(DocumentHitTests, MissingTheWalls)
{
    CAreaContour* wall = AddWall(RectOutline(0, 0, 300, 300));
    // A pick has to exist first, otherwise the checks below could not tell a kept pick from one
    // that was never made.
    ASSERT_TRUE(Doc().HitTestWall(10, 10));

    // The polygon test keeps the wall picked before...
    EXPECT_FALSE(Doc().HitTestWallForPolygon(1000, 1000));
    EXPECT_EQ(Doc().Project().pickedWall, wall);
    // The wall spans 0 to 300 and x = 300 already misses: the right edge does not belong to the
    // wall.
    EXPECT_EQ(Doc().FindWallAt(300, 10), nullptr);
    // ...the picking test forgets it.
    EXPECT_FALSE(Doc().HitTestWall(300, 10));
    EXPECT_EQ(Doc().Project().pickedWall, nullptr);
}

TEST_F(DocumentHitTests, SelectingOpenings)
{
    CAreaContour* left = AddOpening(RectOutline(0, 0, 100, 100));
    CAreaContour* right = AddOpening(RectOutline(200, 0, 300, 100));

    EXPECT_TRUE(Doc().HitTestOpening(50, 50));
    // A second hit on the opening that is already selected keeps it selected; it does not toggle.
    EXPECT_TRUE(Doc().HitTestOpening(60, 60));
    EXPECT_EQ(Doc().Project().selectedOpening, left);
    EXPECT_TRUE(left->selected);

    // The selection lives in two places, the project's pointer and the flag on each opening. Both
    // must change together, so the opening left behind loses its flag.
    EXPECT_TRUE(Doc().HitTestOpening(250, 50));
    EXPECT_EQ(Doc().Project().selectedOpening, right);
    EXPECT_FALSE(left->selected);
    EXPECT_TRUE(right->selected);

    // x = 150 falls in the gap between the openings, and a miss clears both the pointer and the
    // flag.
    EXPECT_FALSE(Doc().HitTestOpening(150, 50));
    EXPECT_EQ(Doc().Project().selectedOpening, nullptr);
    EXPECT_FALSE(left->selected);
    EXPECT_FALSE(right->selected);
}

TEST_F(DocumentHitTests, DeletingTheLastOpeningGivesTheAreasTheWholeWall)
{
    AddWall(RectOutline(0, 0, 1000, 1000));
    AddOpening(RectOutline(100, 100, 300, 300));
    auto* area = new CRectTileArea(*fixture.document);
    area->SetCorner(true, 0, 0);
    area->SetCorner(true, 500, 500);
    // With this off, the opening is cut out of the area's visible region, which the assertion on
    // (200, 200) below depends on.
    area->noHoleCrop = false;
    DocumentParts::Project(Doc()).tileAreas.Add(area, false, false);
    Doc().BuildOutlineRegions();
    DocumentParts::Project(Doc()).tileAreas.BuildAllRegions();
    // An area without a visible region is treated as having an empty one, so the test fails
    // cleanly instead of reading an empty optional.
    ASSERT_FALSE(area->visibleRegion.value_or(CRegion()).Contains({200, 200}));
    // Cleared so that the later check proves the deletion itself marks the document.
    Doc().SetModifiedFlag(false);

    ASSERT_TRUE(Doc().HitTestOpening(200, 200));
    // No rebuild is requested after this call, so the deletion has to refresh the wall surface and
    // the areas' visible regions itself.
    Doc().DeleteSelectedOpening();

    EXPECT_TRUE(Doc().IsModified());
    EXPECT_TRUE(Doc().Project().openings.empty());
    EXPECT_EQ(Doc().Project().selectedOpening, nullptr);
    // Without openings the model is null, not an empty region, so users of it must check before
    // dereferencing.
    EXPECT_EQ(Doc().OpeningRegionModel(), nullptr);
    ASSERT_NE(Doc().WallSurfaceRegion(), nullptr);
    EXPECT_TRUE(Doc().WallSurfaceRegion()->Contains({200, 200}));
    EXPECT_TRUE(area->visibleRegion.value_or(CRegion()).Contains({200, 200}));
}

TEST_F(DocumentHitTests, DeletingWithoutASelectedOpeningOnlyMarksTheDocument)
{
    AddWall(RectOutline(0, 0, 1000, 1000));
    AddOpening(RectOutline(100, 100, 300, 300));
    Doc().BuildOutlineRegions();
    // Taken as a copy, because comparing the document's region with a pointer to that same region
    // would prove nothing.
    const CRegion surface = *Doc().WallSurfaceRegion();
    Doc().SetModifiedFlag(false);

    // No opening was hit before, so there is nothing to remove, yet the document still becomes
    // modified.
    Doc().DeleteSelectedOpening();

    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(Doc().Project().openings.size(), 1u);
    EXPECT_EQ(*Doc().WallSurfaceRegion(), surface);
}

TEST_F(DocumentHitTests, ClearingAListForgetsWhatPointedIntoIt)
{
    AddWall(RectOutline(0, 0, 300, 300));
    AddOpening(RectOutline(0, 0, 100, 100));
    ASSERT_TRUE(Doc().HitTestWall(10, 10));
    ASSERT_TRUE(Doc().HitTestOpening(10, 10));

    // The lists own the outlines, so a pick or selection that survived the clearing would point at
    // a destroyed object.
    EXPECT_EQ(Doc().ClearWallOutlines(), 0);
    EXPECT_EQ(Doc().ClearOpeningOutlines(), 0);
    EXPECT_TRUE(Doc().Project().walls.empty());
    EXPECT_TRUE(Doc().Project().openings.empty());
    EXPECT_EQ(Doc().Project().pickedWall, nullptr);
    EXPECT_EQ(Doc().Project().selectedOpening, nullptr);
}

// ---- Edges and vertices near a point ----

// Walls: the square (0, 0)-(100, 100), whose top edge runs from (100, 0) to
// (0, 0), last in its edge order. Openings: a thin triangle whose first edge
// runs from (300, 0) to (400, 0); no other edge comes near that edge's line
// beyond its ends.
struct EdgeCase
{
    std::string name;
    // 0 searches the walls and 1 the openings; the case with 2 finds nothing.
    int32_t kind;
    QPoint point;
    // The distance must be strictly smaller than this.
    int32_t tolerance;
    bool hit;
    // The point of the edge nearest to the tested one. It is compared only on a hit, as are the
    // two ends, so cases that miss leave all three empty.
    QPoint foot;
    QPoint start;
    QPoint end;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failure messages instead of its raw bytes.
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class OutlineEdge : public DocumentHitTests, public testing::WithParamInterface<EdgeCase>
{
protected:
    void SetUp() override
    {
        AddWall(RectOutline(0, 0, 100, 100));
        AddOpening(CAreaContour::FromPolygonArea({{300, 0}, {400, 0}, {300, 10}}));
    }
};

TEST_P(OutlineEdge, FirstEdgeCloserThanTheTolerance)
{
    const EdgeCase& c = GetParam();
    // No case expects this value, so any write to an output on a miss shows up.
    const QPoint untouched(-7, -7);
    QPoint foot = untouched, start = untouched, end = untouched;
    EXPECT_EQ(Doc().HitTestOutlineEdge(c.kind, c.point, c.tolerance, foot, start, end), c.hit);
    EXPECT_EQ(foot, c.hit ? c.foot : untouched);
    EXPECT_EQ(start, c.hit ? c.start : untouched);
    EXPECT_EQ(end, c.hit ? c.end : untouched);
}

// For the wall's top edge at y = 0, (40, 3) is 3 away and hits with tolerance 5, while (40, 5) is
// exactly 5 away and misses. The end of an edge still counts, so (400, -2) has its foot at (400,
// 0). One step further, (401, 0) lies on the edge's line but its foot would fall outside the edge.
const EdgeCase kEdgeCases[] = {
    {"WallEdge", 0, {40, 3}, 5, true, {40, 0}, {100, 0}, {0, 0}},
    {"OpeningEdge", 1, {350, -2}, 5, true, {350, 0}, {300, 0}, {400, 0}},
    {"AtTheEndOfTheEdge", 1, {400, -2}, 5, true, {400, 0}, {300, 0}, {400, 0}},
    {"AtTheToleranceIsNoHit", 0, {40, 5}, 5, false, {}, {}, {}},
    {"OneBeyondTheEndOnTheLineIsNoHit", 1, {401, 0}, 5, false, {}, {}, {}},
    {"WallsOnlyForKindZero", 0, {350, -2}, 5, false, {}, {}, {}},
    {"OtherKindsFindNothing", 2, {40, 3}, 5, false, {}, {}, {}},
};

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(DocumentHitTests, OutlineEdge, testing::ValuesIn(kEdgeCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(DocumentHitTests, NearestVertexOnEqualDistancesIsTheEarlierOutline)
{
    AddWall(RectOutline(0, 0, 100, 100));
    AddWall(RectOutline(110, 0, 200, 100));
    double distance = -1.0;
    QPoint vertex;

    // The corners (100, 0) and (110, 0) are both 5 away from (105, 0); from (107, 0) below they
    // are 7 and 3 away.
    ASSERT_TRUE(Doc().FindNearestOutlineVertex(0, {105, 0}, 10, distance, vertex));
    EXPECT_EQ(vertex, QPoint(100, 0));
    EXPECT_DOUBLE_EQ(distance, 5.0);

    // A strictly nearer vertex of a later outline wins.
    ASSERT_TRUE(Doc().FindNearestOutlineVertex(0, {107, 0}, 10, distance, vertex));
    EXPECT_EQ(vertex, QPoint(110, 0));
    EXPECT_DOUBLE_EQ(distance, 3.0);
}

TEST_F(DocumentHitTests, EdgeDirectionOfTheFirstEdgeCloserThanFour)
{
    AddWall(RectOutline(0, 0, 100, 100));
    int32_t dx = 0, dy = 0;
    QPoint foot;
    // The left edge runs from (0, 0) to (0, 100) and passes 3 from the point. The direction is the
    // end less the start, not scaled to unit length.
    ASSERT_TRUE(Doc().FindOutlineEdgeDirection(0, 3, 40, dx, dy, foot));
    EXPECT_EQ(QPoint(dx, dy), QPoint(0, 100));
    EXPECT_EQ(foot, QPoint(0, 40));

    // At x = 4 the distance equals the limit of four, which is already a miss.
    EXPECT_FALSE(Doc().FindOutlineEdgeDirection(0, 4, 40, dx, dy, foot));
    // Kind 1 asks the openings, and this document has none.
    EXPECT_FALSE(Doc().FindOutlineEdgeDirection(1, 3, 40, dx, dy, foot));
}

TEST_F(DocumentHitTests, SearchesMissInEmptyListsAndOutlinesOfArcs)
{
    double distance = -1.0;
    QPoint vertex(-7, -7), foot(-7, -7), start, end;
    int32_t dx = -7, dy = -7;
    EXPECT_FALSE(Doc().FindNearestOutlineVertex(0, {0, 0}, 10, distance, vertex));

    AddWall(ArcOnlyOutline());
    // The point is exactly where the two arcs meet, but ends of arcs are not vertices to this
    // search.
    EXPECT_FALSE(Doc().FindNearestOutlineVertex(0, {400, 500}, 10, distance, vertex));
    // (500, 401) is only 1 away from the circle's point (500, 400), so a miss here shows that arcs
    // are passed over as edges.
    EXPECT_FALSE(Doc().HitTestOutlineEdge(0, {500, 401}, 10, foot, start, end));
    EXPECT_FALSE(Doc().FindOutlineEdgeDirection(0, 500, 401, dx, dy, foot));
    EXPECT_EQ(distance, -1.0);
    EXPECT_EQ(vertex, QPoint(-7, -7));
    EXPECT_EQ(foot, QPoint(-7, -7));
    EXPECT_EQ(QPoint(dx, dy), QPoint(-7, -7));
}

// ---- View and document coordinates ----

struct ConversionCase
{
    std::string name;
    QPoint view;
    QSize size;
    QPoint document;
};

void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }

class Conversion : public DocumentHitTests, public testing::WithParamInterface<ConversionCase> {};

TEST_P(Conversion, BothWays)
{
    const ConversionCase& c = GetParam();
    EXPECT_EQ(Doc().MakeDocPoint(c.view.x(), c.view.y(), c.size), c.document);
    EXPECT_EQ(Doc().MakeViewPoint(c.document.x(), c.document.y(), c.size), c.view);
    // The in-place variants must agree with the ones that return a point, and going there and back
    // must restore the view point exactly.
    QPoint point = c.view;
    Doc().ViewToDocPoint(point, c.size);
    EXPECT_EQ(point, c.document);
    Doc().DocToViewPoint(point, c.size);
    EXPECT_EQ(point, c.view);
}

// The document's x is the view's x less 20, and its y is the height less 20 less the view's y, so
// the vertical axis flips. A size of zero by zero takes the workspace height, here 2640: 2640 - 20
// - 2520 = 100. Given 3000 the same point yields 460. A width alone still counts as a given size,
// so its height of 0 is used and yields -2540.
const ConversionCase kConversionCases[] = {
    {"OriginOfTheDocument", {20, 2620}, {0, 0}, {0, 0}},
    {"InsideTheWorkspace", {120, 2520}, {0, 0}, {100, 100}},
    {"GivenHeight", {120, 2520}, {0, 3000}, {100, 460}},
    {"WidthAloneGivesHeightZero", {120, 2520}, {500, 0}, {100, -2540}},
    {"OutsideTheWorkspace", {-30, 2700}, {0, 0}, {-50, -80}},
};

INSTANTIATE_TEST_SUITE_P(DocumentHitTests, Conversion, testing::ValuesIn(kConversionCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(DocumentHitTests, ConversionFollowsTheWorkspaceHeight)
{
    DocumentParts::Project(Doc()).workspaceHeight = 1000;
    // 1000 - 20 - 980 = 0, so the height is read at the time of the call.
    EXPECT_EQ(Doc().MakeDocPoint(20, 980), QPoint(0, 0));
    EXPECT_EQ(Doc().MakeViewPoint(0, 0), QPoint(20, 980));
}

// ---- The extent of a picture of the project ----

struct ExtentCase
{
    const char* name;
    bool patternMode;
    int32_t margin;
    // Built from two corner points because QRect then keeps the right and bottom as given; the
    // form with width and height would put them one lower.
    QRect extent;
};

void PrintTo(const ExtentCase& c, std::ostream* os) { *os << c.name; }

class DrawingExtents : public testing::TestWithParam<ExtentCase>
{
};

TEST_P(DrawingExtents, ComeFromTheWorkspaceAndTheViewsMargins)
{
    const ExtentCase& c = GetParam();
    DocumentFixture fixture;
    CQuarnDoc& doc = *fixture.document;
    // All four sizes differ, so taking a measure from the wrong workspace or swapping width and
    // height changes the result.
    DocumentParts::Project(doc).workspaceWidth = 3040;
    DocumentParts::Project(doc).workspaceHeight = 2540;
    DocumentParts::Project(doc).patternWorkspaceWidth = 3000;
    DocumentParts::Project(doc).patternWorkspaceHeight = 2000;
    fixture.view.patternMode = c.patternMode;
    fixture.view.marginX = fixture.view.marginY = c.margin;
    EXPECT_EQ(doc.GetDrawingExtent(), c.extent);
}

// In laying mode a margin of 100 pushes each side out by 60, giving -60 and 3040 + 60 = 3100,
// while margins of 10 and 20 never cut into the workspace. Pattern mode uses the pattern workspace
// and moves each side in by 20: 3000 - 20 = 2980 and 2000 - 20 = 1980.
const ExtentCase kExtentCases[] = {
    {"LayingWithDefaultMarginsIsTheWorkspace", false, 20, QRect(QPoint(0, 0), QPoint(3040, 2540))},
    {"LayingWithWideMarginsReachesBeyondIt", false, 100, QRect(QPoint(-60, -60), QPoint(3100, 2600))},
    {"LayingWithNarrowMarginsStillHoldsIt", false, 10, QRect(QPoint(0, 0), QPoint(3040, 2540))},
    {"PatternDesignIsShrunkByTwentyEachSide", true, 20, QRect(QPoint(20, 20), QPoint(2980, 1980))},
};

INSTANTIATE_TEST_SUITE_P(Document, DrawingExtents, testing::ValuesIn(kExtentCases),
                         [](const testing::TestParamInfo<ExtentCase>& info) { return info.param.name; });

} // namespace
