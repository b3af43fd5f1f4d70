/*
 * Builds small lists of areas, has the list compute what each one shows, and probes the results
 * with single points. The list fills two results per area: the visible region, which is cut by the
 * stored regions of higher areas, and the polygon form, which is cut by their current outlines.
 * The two can differ, so most tests ask about both. An area added later lies above the earlier
 * ones. Both results are snapshots: a test sets up areas, walls and switches first and has the
 * list build afterwards.
 */
#include "arealist/tests/AreaListFixture.h"

#include "contour/CAreaContour.h"
#include "polygon/VertexList.h"

#include <memory>
#include <ostream>

namespace {

// A point counts when it lies in an outer ring and in none of that ring's holes. A point in a hole
// does not end the search, as another polygon of the form may still hold it. An empty form holds
// no point.
bool InClip(const CTileArea& area, QPoint point)
{
    for (const IntPolygonWithHoles& polygon : area.clipPolygons) {
        if (!PointInIntPolygon(polygon.points.data(), static_cast<int32_t>(polygon.points.size()), point))
            continue;
        bool inHole = false;
        for (const auto& hole : polygon.holes)
            inHole = inHole || PointInIntPolygon(hole.data(), static_cast<int32_t>(hole.size()), point);
        if (!inHole)
            return true;
    }
    return false;
}

// An area whose region was never built shows nothing, so the region is tested for presence before
// it is read.
bool Visible(const CTileArea& area, QPoint point)
{
    return area.visibleRegion && area.visibleRegion->Contains(point);
}

class VisibleRegions : public AreaListFixture
{
protected:
    // The contours die with this class, before the host and the list in the base. Emptying the
    // host's lists here keeps them from holding dangling pointers during the rest of the teardown.
    ~VisibleRegions() override
    {
        host.walls.walls.clear();
        host.walls.openings.clear();
    }

    // The order of calls matters where walls overlap, because FindWallAt returns the first match.
    // The returned pointer stays good as more contours are added: only the owning pointers move
    // when the vector grows.
    CAreaContour* AddWall(const QRect& rect)
    {
        contours.push_back(CAreaContour::FromRectArea(rect));
        host.walls.walls.push_back(contours.back().get());
        return contours.back().get();
    }

    // Openings are not matched to walls: each one cuts any area whose noHoleCrop is off.
    CAreaContour* AddOpening(const QRect& rect)
    {
        contours.push_back(CAreaContour::FromRectArea(rect));
        host.walls.openings.push_back(contours.back().get());
        return contours.back().get();
    }

    // Owns the walls and openings; the host's lists only borrow them.
    std::vector<std::unique_ptr<CAreaContour>> contours;
};

// Three overlapping squares at levels 0, 1, 2: (0,0)-(100,100),
// (50,0)-(150,100), (100,0)-(200,100).
class ThreeStacked : public VisibleRegions
{
protected:
    void SetUp() override
    {
        low = AddSquare(0, 0, 100);
        middle = AddSquare(50, 0, 100);
        high = AddSquare(100, 0, 100);
        // Built once all three are in, since a region depends on the areas above. With no walls,
        // FindWallAt gives null for each area, so they count as being on one wall and no wall crop
        // applies.
        list.BuildAllRegions();
    }

    CTileArea* low = nullptr;
    CTileArea* middle = nullptr;
    CTileArea* high = nullptr;
};

TEST_F(ThreeStacked, EachAreaIsCutByTheAreasAboveIt)
{
    // x = 25 lies in low alone, 75 in low and middle, 125 in middle and high.
    EXPECT_TRUE(Visible(*low, {25, 50}));
    EXPECT_FALSE(Visible(*low, {75, 50}));
    EXPECT_TRUE(Visible(*middle, {75, 50}));
    EXPECT_FALSE(Visible(*middle, {125, 50}));
    EXPECT_EQ(*high->visibleRegion, *high->outlineRegion);

    EXPECT_TRUE(InClip(*low, {25, 50}));
    EXPECT_FALSE(InClip(*low, {75, 50}));
    EXPECT_TRUE(InClip(*middle, {75, 50}));
    EXPECT_FALSE(InClip(*middle, {125, 50}));
    EXPECT_TRUE(InClip(*high, {150, 50}));
}

TEST_F(ThreeStacked, BroughtToFrontTheLowestIsWholeAndUndoRestoresTheOrder)
{
    // Only low covers this point, so the selection does not depend on the order of the areas.
    list.SelectAt(false, 25, 50);
    ASSERT_EQ(list.activeArea, low);
    ASSERT_TRUE(list.BringToFront());
    EXPECT_EQ(low->level, 2);
    EXPECT_EQ(Chain(), (std::vector<CTileArea*>{middle, high, low}));
    EXPECT_EQ(*low->visibleRegion, *low->outlineRegion);
    EXPECT_FALSE(Visible(*middle, {75, 50}));
    EXPECT_EQ(document.snapPointRebuilds, 1);
    EXPECT_EQ(document.midpointRebuilds, 0);

    // Asserted, not expected, because the next line indexes the buffer.
    ASSERT_EQ(host.edits.undoRecords.size(), 1u);
    const CUndoRecord& record = *host.edits.undoRecords[0];
    EXPECT_EQ(record.categories, CUndoRecord::UNDO_AREA);
    EXPECT_EQ(record.areaFlags, CUndoRecord::UNDO_LEVEL);
    EXPECT_TRUE(record.area.Names(low));
    // The level before the move: ApplyUndo hands it to MoveToIndex to put low back at the bottom.
    EXPECT_EQ(record.level, 0);

    // Renumbers and rebuilds the regions itself, so no build follows. It also empties the buffer,
    // so the record has to be read before this.
    ApplyUndo();
    EXPECT_EQ(Chain(), (std::vector<CTileArea*>{low, middle, high}));
    EXPECT_EQ(low->level, 0);
    EXPECT_FALSE(Visible(*low, {75, 50}));
    EXPECT_TRUE(Visible(*middle, {75, 50}));
}

// Fault: the higher area was subtracted through the working outline of its
// last laying, which a move leaves behind and a load leaves empty.
TEST_F(ThreeStacked, AHigherAreaCutsThroughItsCurrentOutlineAfterAMove)
{
    // Takes high from x 100-200 to 0-100, so middle should keep only x 100-150.
    high->Move({0, 0}, {-100, 0});
    list.BuildAreaRegion(middle);
    EXPECT_FALSE(Visible(*middle, {75, 50}));
    EXPECT_TRUE(Visible(*middle, {125, 50}));
    EXPECT_FALSE(InClip(*middle, {75, 50}));
    EXPECT_TRUE(InClip(*middle, {125, 50}));
}

// The square (0,0)-(100,100) with a square above it, among areas far to
// the right on the same wall: points of the square that stay visible or are
// cut off, in its region and in its polygon form. The outline shift moves the
// upper square's outline but not its stored region.
struct CutCase
{
    // Also becomes the test's name, so it must be unique and hold only characters that GoogleTest
    // accepts there.
    const char* name;
    QPoint corner;
    int32_t size;
    QPoint outlineShift;
    std::vector<QPoint> visible;
    std::vector<QPoint> hidden;
    std::vector<QPoint> inForm;
    std::vector<QPoint> outOfForm;
};

void PrintTo(const CutCase& c, std::ostream* os)
{
    *os << c.name;
}

// In the last two cases region and form disagree. With the outline moved away, the region still
// spans x 50-150 and hides (75,50), while the form keeps it; with the outline moved over the
// square, it is the other way round.
const CutCase kCutCases[] = {
    {"TouchingAtAnEdge", {100, 0}, 100, {}, {{50, 50}, {95, 50}}, {}, {{50, 50}, {95, 50}}, {}},
    {"InsideIt", {40, 40}, 20, {}, {{20, 20}, {80, 80}}, {{50, 50}}, {{20, 20}, {80, 80}}, {{50, 50}}},
    {"AroundIt", {-50, -50}, 200, {}, {}, {{50, 50}, {5, 5}}, {}, {{50, 50}, {5, 5}}},
    {"OverlappingHalf", {50, 0}, 100, {}, {{25, 50}}, {{75, 50}}, {{25, 50}}, {{75, 50}}},
    {"OutlineMovedAwayRegionLeftOverIt", {50, 0}, 100, {500, 0}, {{25, 50}}, {{75, 50}}, {{25, 50}, {75, 50}}, {}},
    {"OutlineMovedOverItRegionLeftAway", {500, 0}, 100, {-450, 0}, {{25, 50}, {75, 50}}, {}, {{25, 50}}, {{75, 50}}},
};

class CutByAnAreaAbove : public VisibleRegions, public testing::WithParamInterface<CutCase>
{
};

TEST_P(CutByAnAreaAbove, CutsTheRegionByItsRegionAndTheFormByItsOutline)
{
    const CutCase& c = GetParam();
    CTileArea* square = AddSquare(0, 0, 100);
    // Four columns and three rows, 300 apart: i = 5 lands at (2300,300). They lie above the square
    // but must not cut it.
    for (int32_t i = 0; i < 12; ++i)
        AddSquare(2000 + 300 * (i % 4), 300 * (i / 4), 200);
    auto* above = static_cast<CPolygonTileArea*>(AddSquare(c.corner.x(), c.corner.y(), c.size));
    // Writing the vertices directly, without OnShapeChanged, is what leaves the stored region
    // behind.
    for (QPoint& vertex : above->vertices)
        vertex += c.outlineShift;
    list.BuildAllRegions();
    for (const QPoint point : c.visible)
        EXPECT_TRUE(Visible(*square, point)) << point.x() << "," << point.y();
    for (const QPoint point : c.hidden)
        EXPECT_FALSE(Visible(*square, point)) << point.x() << "," << point.y();
    for (const QPoint point : c.inForm)
        EXPECT_TRUE(InClip(*square, point)) << point.x() << "," << point.y();
    for (const QPoint point : c.outOfForm)
        EXPECT_FALSE(InClip(*square, point)) << point.x() << "," << point.y();
}

INSTANTIATE_TEST_SUITE_P(AreaList, CutByAnAreaAbove, testing::ValuesIn(kCutCases),
                         [](const testing::TestParamInfo<CutCase>& info) { return info.param.name; });

// A form drawn with a point in the middle of an edge: a cut cleans it away,
// even the cut by an area above that lies apart; with no area above, the form
// stays as drawn.
struct CleaningCase
{
    const char* name;
    bool farAreaAbove;
    // Five points as drawn, four once a cut has dropped (50,0).
    size_t formPoints;
};

void PrintTo(const CleaningCase& c, std::ostream* os)
{
    *os << c.name;
}

const CleaningCase kCleaningCases[] = {
    {"AnAreaAboveApartCleansTheForm", true, 4},
    {"AnAreaBelowLeavesTheFormAsDrawn", false, 5},
};

class FormCleaning : public VisibleRegions, public testing::WithParamInterface<CleaningCase>
{
};

TEST_P(FormCleaning, FollowsTheFirstCutOfTheForm)
{
    const CleaningCase& c = GetParam();
    // The order of adding decides which area is on top. At 900 units away the other square removes
    // nothing; it reaches the form only as the first area above on the same wall.
    if (!c.farAreaAbove)
        AddSquare(1000, 0, 100);
    CTileArea* drawn = MakeArea({{0, 0}, {50, 0}, {100, 0}, {100, 100}, {0, 100}});
    list.Add(drawn, false, false);
    if (c.farAreaAbove)
        AddSquare(1000, 0, 100);
    list.BuildAllRegions();
    ASSERT_EQ(drawn->clipPolygons.size(), 1u);
    EXPECT_EQ(drawn->clipPolygons[0].points.size(), c.formPoints);
}

INSTANTIATE_TEST_SUITE_P(AreaList, FormCleaning, testing::ValuesIn(kCleaningCases),
                         [](const testing::TestParamInfo<CleaningCase>& info) { return info.param.name; });

TEST_F(VisibleRegions, ALoadedHigherAreaCutsBeforeItWasEverLaid)
{
    CTileArea* low = AddSquare(0, 0, 100);
    CTileArea* high = AddSquare(50, 0, 100);
    // Checked before the build, because building the index brings the working outline up to date.
    ASSERT_TRUE(high->workOutline.empty());
    list.BuildAreaRegion(low);
    EXPECT_FALSE(Visible(*low, {75, 50}));
    EXPECT_FALSE(InClip(*low, {75, 50}));
}

TEST_F(VisibleRegions, AHigherAreaOnAnotherWallDoesNotCut)
{
    AddWall(QRect(0, 0, 100, 300));
    AddWall(QRect(100, 0, 100, 300));
    CTileArea* low = AddSquare(0, 0, 150);
    CTileArea* high = AddSquare(50, 0, 150);
    // By default the reference point would be (51,1), on the first wall with low. Moving it to the
    // second wall is what stops the cut.
    high->wallRefPoint = QPoint(150, 10);
    list.BuildAllRegions();
    EXPECT_TRUE(Visible(*low, {75, 50}));
    EXPECT_TRUE(InClip(*low, {75, 50}));
}

// The crop switches: an opening at (20,20)-(40,40) inside the area
// (0,0)-(100,100), a wall (0,0)-(60,100) covering the area's left part.
struct CropCase
{
    const char* name;
    bool noHoleCrop;
    bool noWallCrop;
    bool openingVisible;
    bool openingInPolygon;
    bool outsideWallVisible;
};

void PrintTo(const CropCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each probe answers to one switch: (30,30) lies in the opening and on the wall, (80,50) lies off
// both.
const CropCase kCropCases[] = {
    {"BothCrops", false, false, false, false, false},
    {"NoHoleCrop", true, false, true, true, false},
    {"NoWallCropTheNewAreaDefault", false, true, false, false, true},
    {"NoCrops", true, true, true, true, true},
};

class CropSwitches : public VisibleRegions, public testing::WithParamInterface<CropCase>
{
};

TEST_P(CropSwitches, CutTheRegionAndThePolygonForm)
{
    const CropCase& c = GetParam();
    AddWall(QRect(0, 0, 60, 100));
    AddOpening(QRect(20, 20, 20, 20));
    CTileArea* area = AddSquare(0, 0, 100);
    area->noHoleCrop = c.noHoleCrop;
    area->noWallCrop = c.noWallCrop;
    list.BuildAreaRegion(area);
    EXPECT_EQ(Visible(*area, {30, 30}), c.openingVisible);
    EXPECT_EQ(InClip(*area, {30, 30}), c.openingInPolygon);
    EXPECT_EQ(Visible(*area, {80, 50}), c.outsideWallVisible);
    // The wall crop cuts the polygon form as it cuts the region: the tiles
    // are counted and drawn against the form.
    EXPECT_EQ(InClip(*area, {80, 50}), c.outsideWallVisible);
    // On the wall and clear of the opening, so it stays visible under every combination.
    EXPECT_TRUE(Visible(*area, {10, 10}));
}

INSTANTIATE_TEST_SUITE_P(AreaList, CropSwitches, testing::ValuesIn(kCropCases),
                         [](const testing::TestParamInfo<CropCase>& info) { return info.param.name; });

TEST_F(VisibleRegions, NoHoleCropRegionUnitesTheDeviceRegionsOfThoseAreas)
{
    CTileArea* a = AddSquare(0, 0, 100);
    CTileArea* b = AddSquare(0, 0, 100);
    CTileArea* c = AddSquare(0, 0, 100);
    a->deviceRegion = CRegion::FromRect(QRect(0, 0, 10, 10));
    b->deviceRegion = CRegion::FromRect(QRect(50, 50, 10, 10));
    c->deviceRegion = CRegion::FromRect(QRect(90, 90, 10, 10));
    a->noHoleCrop = true;
    c->noHoleCrop = true;
    // Starts with unrelated content to show that the first matching area replaces it instead of
    // joining it.
    CRegion region = CRegion::FromRect(QRect(500, 500, 5, 5));
    EXPECT_EQ(list.GetNoHoleCropRegion(region), 0);
    // b keeps its hole crop, so its rectangle must be absent.
    EXPECT_EQ(region, a->deviceRegion->Union(*c->deviceRegion));
}

TEST_F(VisibleRegions, WallsAreFoundByRegionInTheDocumentsOrder)
{
    CAreaContour* first = AddWall(QRect(0, 0, 100, 100));
    CAreaContour* second = AddWall(QRect(50, 0, 100, 100));
    // Both walls hold this point; the one added first wins.
    EXPECT_EQ(list.FindWallAt({75, 10}), first);
    EXPECT_EQ(list.FindWallAt({120, 10}), second);
    EXPECT_EQ(list.FindWallAt({500, 10}), nullptr);
}

} // namespace
