/*
 * Checks how a pointer position is matched to an element: hit strength, pick area, snap offers,
 * and the handles and reference points used for dragging. Small builders make element data by
 * value, and the wrappers around them change one property of a copy, so the shared line, oval and
 * box stay as they are. Most results are plain return values; snapping instead reports through a
 * sink, which records the offers in order. Corners count from the top left down and round, with y
 * pointing up.
 */
#include "ElementDrag.h"
#include "ElementHitTest.h"
#include "ElementSnap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace dmconn {
namespace {

constexpr uint32_t kPlanScale = 50;
constexpr float kPixelScale = 0.02f;
constexpr uint32_t kSnapRadius = 3;

// Visible with back style 1 by default, so a hit inside a closed shape is firm unless a case
// changes this. x2 and y2 are the end point for a line and the size for a box.
GraphicElementData Element(uint16_t kind, float x1, float y1, float x2, float y2, uint16_t flags = kFlagVisible)
{
    GraphicElementData data{};
    data.kind = kind;
    data.x1 = x1;
    data.y1 = y1;
    data.x2 = x2;
    data.y2 = y2;
    data.flags = flags;
    data.backStyle = 1;
    return data;
}

GraphicElementData WithMarks(GraphicElementData data, uint16_t marks)
{
    data.marksMode = marks;
    return data;
}

GraphicElementData WithBackStyle(GraphicElementData data, int16_t backStyle)
{
    data.backStyle = backStyle;
    return data;
}

float g_triangle[] = {0, 0, 5, 0, 0, 2};
float g_square[] = {0, 0, 2, 0, 2, 2, 0, 2};

// count is in points, not floats, and the element borrows the array. The four corner fields stay
// 0, so the expected results come from the points alone.
GraphicElementData Polygon(float* points, uint32_t count, uint16_t flags = kFlagVisible)
{
    GraphicElementData data = Element(kKindPolygon, 0, 0, 0, 0, flags);
    data.buffer = points;
    data.bufferSize = count;
    return data;
}

GraphicElementData WithCustomMarks(GraphicElementData data, float* points, uint32_t count)
{
    data.marksMode = kCustomMarks;
    data.customMarks = points;
    data.customMarkCount = count;
    return data;
}

struct HitCase {
    const char* name;
    GraphicElementData data;
    PlanPoint point;
    int32_t expected;
};

class ElementHitTest_test : public ::testing::TestWithParam<HitCase> {};

TEST_P(ElementHitTest_test, HitsAsFirmlyAsTheElementAllows)
{
    const HitCase& c = GetParam();
    EXPECT_EQ(HitTestElement(c.data, {c.point, kPixelScale, kSnapRadius}, kPlanScale), c.expected);
}

const GraphicElementData kLine = Element(kKindLine, 2, 1, 2, 9);
const GraphicElementData kOval = Element(kKindOval, 0, 2, 4, 2);
const GraphicElementData kBox = Element(kKindRectangle, 0, 2, 4, 2);

// A line of no length loses the width part of the tolerance: 3 * 0.02 = 0.06 takes 0.05 and
// refuses 0.07. The oval has centre (2, 1) and radii 2 and 1, so (0.1, 1.9) gives 0.9025 + 0.81,
// more than 1, and misses. Square and circle use the shorter side, 2, from the top left: x = 3 is
// outside, and the circle has centre (1, 1) and radius 1. Handles are tested even on an invisible
// element, and the area inside custom marks gives a weak hit where the line itself is missed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ElementHitTest_test,
    ::testing::Values(
        // Tolerance: 3 px * 0.02 + a 1 mm line at 1:50 = 0.11.
        HitCase{"LineWithinTolerance", kLine, {2.1f, 5}, kFirmHit},
        HitCase{"LineBeyondTolerance", kLine, {2.12f, 5}, kNoHit},
        HitCase{"LineNotExtendedAtItsEnd", kLine, {2, 9.05f}, kNoHit},
        HitCase{"ZeroLengthLineNearItsStart", Element(kKindLine, 1, 1, 1, 1), {1.05f, 1}, kFirmHit},
        HitCase{"ZeroLengthLineAddsNoWidth", Element(kKindLine, 1, 1, 1, 1), {1.07f, 1}, kNoHit},
        HitCase{"OvalInside", kOval, {2, 1}, kFirmHit},
        HitCase{"OvalOutsideAboveItsMiddle", kOval, {2, 2.1f}, kNoHit},
        HitCase{"OvalCornerOfItsBox", kOval, {0.1f, 1.9f}, kNoHit},
        HitCase{"TransparentOvalHitsWeakly", WithBackStyle(kOval, 0), {2, 1}, kWeakHit},
        HitCase{"BoxEdgeIsInside", kBox, {4, 0}, kFirmHit},
        HitCase{"BoxOutside", kBox, {4.01f, 0}, kNoHit},
        HitCase{"InvisibleBoxAreaGivesNothing", Element(kKindRectangle, 0, 2, 4, 2, 0), {1, 1}, kNoHit},
        HitCase{"InvisibleBoxHandleHitsFirmly", WithMarks(Element(kKindRectangle, 0, 2, 4, 2, 0), kBoxMarks), {4.05f, 2.05f},
                kFirmHit},
        HitCase{"BoxMarkOnEdgeMiddle", WithMarks(kBox, kBoxMarks), {2, 2.07f}, kFirmHit},
        HitCase{"CornerMarksHaveNoEdgeMiddle", WithMarks(kBox, kBoxCornerMarks), {2, 2.07f}, kNoHit},
        HitCase{"LineMarkAtItsEnd", WithMarks(kLine, kBoxMarks), {2.07f, 9.07f}, kFirmHit},
        HitCase{"ImageInsideIsFirm", WithBackStyle(Element(kKindImage, 0, 2, 4, 2), 0), {1, 1}, kFirmHit},
        HitCase{"TransparentLabelIsWeak", WithBackStyle(Element(kKindText, 0, 2, 4, 2), 0), {1, 1}, kWeakHit},
        HitCase{"SquareIsTheTopLeftSquareOfItsBox", Element(kKindSquare, 0, 2, 4, 2), {3, 1}, kNoHit},
        HitCase{"SquareInside", Element(kKindSquare, 0, 2, 4, 2), {1.5f, 0.5f}, kFirmHit},
        HitCase{"CircleInside", Element(kKindCircle, 0, 2, 4, 2), {1, 1.9f}, kFirmHit},
        HitCase{"CircleOutsideItsBoxCorner", Element(kKindCircle, 0, 2, 4, 2), {0.1f, 1.9f}, kNoHit},
        HitCase{"ClosedPolygonInside", Polygon(g_triangle, 3), {1, 0.5f}, kFirmHit},
        HitCase{"ClosedPolygonHasNoBorderTolerance", Polygon(g_triangle, 3), {1, -0.01f}, kNoHit},
        HitCase{"OpenPolygonNotInside", Polygon(g_triangle, 3, kFlagVisible | kFlagOpen), {1, 0.5f}, kNoHit},
        HitCase{"OpenPolygonNearASegment", Polygon(g_triangle, 3, kFlagVisible | kFlagOpen), {1, -0.05f}, kFirmHit},
        HitCase{"OpenPolygonHasNoClosingSegment", Polygon(g_triangle, 3, kFlagVisible | kFlagOpen), {0.02f, 1}, kNoHit},
        HitCase{"PolygonMarkOnAPoint", WithMarks(Polygon(g_triangle, 3), kPolygonMarks), {5.05f, 0.05f}, kFirmHit},
        HitCase{"InsideCustomMarksIsWeak", WithCustomMarks(kLine, g_square, 4), {1, 1}, kWeakHit},
        HitCase{"UnknownKind", Element(11, 0, 2, 4, 2), {1, 1}, kNoHit}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ElementHitTest, RotatedBoxHitsInsideItsTurnedCorners)
{
    GraphicElementData box = Element(kKindRectangle, 0, 2, 4, 2);
    box.angle = kElementPi / 2;  // now 2 wide and 4 high about (2, 1)
    // box is captured by reference, so the later change of kind reaches this lambda. The turned
    // box spans x 1 to 3 and y -1 to 3: (2, 2.9) is now inside, and (3.5, 1), inside before the
    // turn, is out.
    const auto hit = [&](PlanPoint p) { return HitTestElement(box, {p, kPixelScale, kSnapRadius}, kPlanScale); };
    EXPECT_EQ(hit({2, 2.9f}), kFirmHit);
    EXPECT_EQ(hit({3.5f, 1}), kNoHit);
    // A rotated square counts its whole box.
    box.kind = kKindSquare;
    EXPECT_EQ(hit({2, -0.9f}), kFirmHit);
}

struct AreaCase {
    const char* name;
    GraphicElementData data;
    float expected;
};

class PickArea_test : public ::testing::TestWithParam<AreaCase> {};

TEST_P(PickArea_test, MeasuresTheElement)
{
    // The sign of the area is left open; its size is what counts here.
    EXPECT_NEAR(std::fabs(PickAreaOf(GetParam().data, kPlanScale)), GetParam().expected, 1e-6f);
}

GraphicElementData WithWidth(GraphicElementData data, float width)
{
    data.borderWidth = width;
    return data;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PickArea_test,
    ::testing::Values(AreaCase{"Triangle", Polygon(g_triangle, 3), 5},
                      AreaCase{"OpenTriangleWithoutWidth", Polygon(g_triangle, 3, kFlagOpen),
                               0.0001f * (7 + std::sqrt(29.0f))},
                      AreaCase{"LineWithoutWidth", kLine, 0.0008f},
                      AreaCase{"LineOfHalfAMillimetre", WithWidth(kLine, 0.5f), 50 * 0.5f * 8},
                      AreaCase{"Box", kBox, 8}, AreaCase{"PolygonWithoutPoints", Polygon(g_triangle, 0), 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct Offer {
    PlanPoint at;
    PlanPoint direction;
    float distance;
    bool onVertex;
};

class RecordingSnapSink final : public SnapSink {
public:
    void Offer(PlanPoint at, PlanPoint direction, float distance, bool onVertex) override
    {
        offers.push_back({at, direction, distance, onVertex});
    }
    // Inside this class the name Offer means the method, so the struct has to be named with its
    // namespace.
    std::vector<dmconn::Offer> offers;
};

TEST(ElementSnap, SegmentOffersItsNearEndThenTheFoot)
{
    RecordingSnapSink sink;
    // The near end is sqrt(0.04 + 0.01), about 0.224, away and within 0.5, so it is offered as a
    // vertex before the foot at (0.2, 0). The far end is 3.8 away and gives no offer.
    SnapToSegment({0, 0}, {4, 0}, {0.2f, 0.1f}, 0.5f, sink);
    ASSERT_EQ(sink.offers.size(), 2u);
    EXPECT_TRUE(sink.offers[0].onVertex);
    EXPECT_FLOAT_EQ(sink.offers[0].at.x, 0);
    EXPECT_FLOAT_EQ(sink.offers[0].direction.x, 1);
    EXPECT_NEAR(sink.offers[0].distance, std::sqrt(0.05f), 1e-6f);
    EXPECT_FALSE(sink.offers[1].onVertex);
    EXPECT_FLOAT_EQ(sink.offers[1].at.x, 0.2f);
    EXPECT_FLOAT_EQ(sink.offers[1].at.y, 0);
    EXPECT_NEAR(sink.offers[1].distance, 0.1f, 1e-6f);

    RecordingSnapSink beyond;
    // The foot would lie at x = 4.3, past the end, and the end itself is about 0.316 away, more
    // than 0.2. Neither counts, though the distance to the extended line is just 0.1.
    SnapToSegment({0, 0}, {4, 0}, {4.3f, 0.1f}, 0.2f, beyond);
    EXPECT_TRUE(beyond.offers.empty());

    RecordingSnapSink point;
    // A segment of no length has no direction, so x must come out as 0 and not as the result of a
    // division by zero.
    SnapToSegment({1, 1}, {1, 1}, {1.1f, 1}, 0.2f, point);
    ASSERT_EQ(point.offers.size(), 1u);
    EXPECT_FLOAT_EQ(point.offers[0].direction.x, 0);
}

TEST(ElementSnap, ClosedPolygonSnapsToItsClosingEdgeAndAnOpenOneDoesNot)
{
    RecordingSnapSink closed, open;
    // The foot (0, 1) lies on the side from the last point (0, 2) back to the first (0, 0). Both
    // of its ends are more than 0.2 away, so the closed polygon makes one offer and no vertex.
    SnapElement(Polygon(g_triangle, 3), {0.1f, 1}, 0.2f, closed);
    SnapElement(Polygon(g_triangle, 3, kFlagOpen), {0.1f, 1}, 0.2f, open);
    ASSERT_EQ(closed.offers.size(), 1u);
    EXPECT_FLOAT_EQ(closed.offers[0].at.x, 0);
    EXPECT_FLOAT_EQ(closed.offers[0].at.y, 1);
    EXPECT_TRUE(open.offers.empty());
}

TEST(ElementSnap, RoundShapesOfferTheirNearestPointWithTheTangent)
{
    RecordingSnapSink circle;
    // The circle has centre (1, 1) and radius 1. At its rightmost point (2, 1) the tangent points
    // down, which is clockwise.
    SnapElement(Element(kKindCircle, 0, 2, 2, 2), {2.1f, 1}, 0.2f, circle);
    ASSERT_EQ(circle.offers.size(), 1u);
    EXPECT_FLOAT_EQ(circle.offers[0].at.x, 2);
    EXPECT_FLOAT_EQ(circle.offers[0].at.y, 1);
    EXPECT_FLOAT_EQ(circle.offers[0].direction.x, 0);
    EXPECT_FLOAT_EQ(circle.offers[0].direction.y, -1);
    EXPECT_NEAR(circle.offers[0].distance, 0.1f, 1e-6f);

    RecordingSnapSink oval;
    SnapElement(kOval, {2, 2.1f}, 0.3f, oval);
    ASSERT_EQ(oval.offers.size(), 1u);
    EXPECT_NEAR(oval.offers[0].at.x, 2, 1e-6f);
    EXPECT_NEAR(oval.offers[0].at.y, 2, 1e-6f);
    EXPECT_NEAR(oval.offers[0].distance, 0.1f, 1e-6f);

    RecordingSnapSink far;
    SnapElement(kOval, {2, 3}, 0.3f, far);
    EXPECT_TRUE(far.offers.empty());
}

struct CycleCase {
    const char* name;
    GraphicElementData data;
    std::vector<int32_t> cycle;  // from the start point on
};

class ReferenceCycle_test : public ::testing::TestWithParam<CycleCase> {};

// Each result is fed back in as the next start, so the order is tested as well as the set of
// points. -1 stands for no reference chosen yet.
TEST_P(ReferenceCycle_test, TogglesThroughTheMarksReferencePoints)
{
    int32_t reference = -1;
    std::vector<int32_t> seen;
    for (std::size_t i = 0; i < GetParam().cycle.size(); ++i) {
        ASSERT_TRUE(NextReference(GetParam().data, &reference));
        seen.push_back(reference);
    }
    EXPECT_EQ(seen, GetParam().cycle);
}

// Reference 0 comes first and the cycle returns to it after the last. On a box, corners are the
// odd numbers and edge middles the even ones, so corner marks skip 2, 4, 6 and 8. A line has 1 and
// 2 for its ends, and a polygon one number for each point.
INSTANTIATE_TEST_SUITE_P(
    Marks, ReferenceCycle_test,
    ::testing::Values(CycleCase{"CornerMarks", WithMarks(kBox, kBoxCornerMarks), {0, 1, 3, 5, 7, 0}},
                      CycleCase{"BoxMarks", WithMarks(kBox, kBoxMarks), {0, 1, 2, 3, 4, 5, 6, 7, 8, 0}},
                      CycleCase{"LineWithBoxMarks", WithMarks(kLine, kBoxMarks), {0, 1, 2, 0}},
                      CycleCase{"PolygonMarks", WithMarks(Polygon(g_triangle, 3), kPolygonMarks), {0, 1, 2, 3, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Box without marks and polygon without points both fail, and a failed call must leave the
// caller's reference untouched.
TEST(ElementDrag, WithoutMarksThereIsNoReferenceToToggle)
{
    int32_t reference = -1;
    EXPECT_FALSE(NextReference(kBox, &reference));
    EXPECT_FALSE(NextReference(WithMarks(Polygon(g_triangle, 0), kPolygonMarks), &reference));
    EXPECT_EQ(reference, -1);
}

struct MarkerCase {
    const char* name;
    GraphicElementData data;
    PlanPoint point;
    int32_t marker;
};

class MarkerIndex_test : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(MarkerIndex_test, NamesTheGrabbedHandle)
{
    EXPECT_EQ(FindMarkerIndex(GetParam().data, GetParam().point, 0.1f), GetParam().marker);
}

// Markers count from 1, with 0 for no handle. From the top-left corner 1 they go down the left
// side: left middle 2, bottom left 3, bottom right 5, and 8 in the middle of the top edge.
// FirstCorner is 0.3 from its corner, so a handle reaches further than the 0.1 passed in.
INSTANTIATE_TEST_SUITE_P(
    Handles, MarkerIndex_test,
    ::testing::Values(MarkerCase{"EdgeBackToTheFirstCorner", WithMarks(kBox, kBoxMarks), {2, 2}, 8},
                      MarkerCase{"FirstCorner", WithMarks(kBox, kBoxMarks), {0.3f, 2}, 1},
                      MarkerCase{"LeftEdgeMiddle", WithMarks(kBox, kBoxMarks), {0, 1}, 2},
                      MarkerCase{"ThirdCorner", WithMarks(kBox, kBoxCornerMarks), {4, 0}, 5},
                      MarkerCase{"CornerMarksHaveNoEdgeMiddles", WithMarks(kBox, kBoxCornerMarks), {2, 2}, 0},
                      MarkerCase{"LineEnd", WithMarks(kLine, kBoxCornerMarks), {2, 9}, 2},
                      MarkerCase{"PolygonPoint", WithMarks(Polygon(g_triangle, 3), kPolygonMarks), {0, 2}, 3},
                      MarkerCase{"Body", WithMarks(kBox, kBoxMarks), {1, 1}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ElementDrag, TheCentreIsFoundBeforeAnyCornerAndTheOffsetIsToIt)
{
    // Tolerance 3 / 3 * 1 = 1 both ways, four times: every corner of a 4 x 2 box is near the centre.
    const DragReference centre = FindDragReference(WithMarks(kBox, kBoxMarks), {2.5f, 1.5f}, 1, 3);
    EXPECT_EQ(centre.reference, 0);
    EXPECT_FLOAT_EQ(centre.grabOffset.x, 0.5f);
    EXPECT_FLOAT_EQ(centre.grabOffset.y, 0.5f);

    // With the smaller pixel scale the centre (2, 1) is out of reach, so the bottom-right corner
    // (4, 0) is found. The offset is pointer minus reference: 4.1 - 4 = 0.1.
    const DragReference corner = FindDragReference(WithMarks(kBox, kBoxMarks), {4.1f, 0}, 0.1f, 3);
    EXPECT_EQ(corner.reference, 5);
    EXPECT_NEAR(corner.grabOffset.x, 0.1f, 1e-6f);

    const DragReference none = FindDragReference(WithMarks(kBox, kBoxMarks), {1, 0.5f}, 0.1f, 3);
    EXPECT_EQ(none.reference, -1);
    EXPECT_FLOAT_EQ(none.grabOffset.x, 0);
}

} // namespace
} // namespace dmconn
