/*
 * Exercises an area outline made of straight, curved and arc edges. The first tests build outlines
 * directly and check their geometry: bounds, region, moving, stretching, snapping, crossings and
 * drawing. The ContourInput tests at the end imitate a user who clicks points; fake view and
 * dialog objects decide the kind of input and the answers, and the tests then look at the edges
 * and the input state that result. Coordinates are in screen sense, with y growing downward.
 */
#include "contour/CAreaContour.h"
#include "contour/CArcSegment.h"
#include "contour/CBezierSegment.h"
#include "host/tests/FakeEngineRoles.h"
#include "polygon/VertexList.h"
#include "polygon/VertexPool.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// The outline is closed: n vertices give n edges, the last one leading back to the first vertex.
std::unique_ptr<CAreaContour> Polygon(const std::vector<QPoint>& vertices)
{
    return CAreaContour::FromPolygonArea(vertices);
}

// For a closed outline the start points of the edges are its vertices in order, which lets a test
// compare a whole shape at once.
std::vector<QPoint> StartPoints(const CAreaContour& contour)
{
    std::vector<QPoint> points;
    for (const auto& segment : contour.Segments())
        points.push_back(segment->GetStartPoint());
    return points;
}

// The cast is unchecked, so the caller must know that the edge is no arc. Straight edges qualify,
// as they are stored as Bezier segments too; at() throws on a bad index.
const CBezierSegment& BezierAt(const CAreaContour& contour, size_t index)
{
    return static_cast<const CBezierSegment&>(*contour.Segments().at(index));
}

TEST(CAreaContour, AddLineOnEmptyContourSetsTheStart)
{
    CAreaContour contour;
    EXPECT_EQ(contour.InputState(), CAreaContour::kNoPoint);
    contour.AddLine(0, 0, 100, 0);
    EXPECT_EQ(contour.InputState(), CAreaContour::kBuilt);
    EXPECT_EQ(contour.StartPoint(), QPoint(0, 0));
    const CBezierSegment& edge = BezierAt(contour, 0);
    EXPECT_EQ(edge.a, QPoint(0, 0));
    // A straight edge has its control points on its ends: b equals a, and c equals d.
    EXPECT_EQ(edge.b, QPoint(0, 0));
    EXPECT_EQ(edge.c, QPoint(100, 0));
    EXPECT_EQ(edge.d, QPoint(100, 0));
    contour.UpdateBounds();
    // A horizontal edge has bounds of height 0, not 1.
    EXPECT_EQ(contour.Bounds(), QRect(0, 0, 100, 0));
}

TEST(CAreaContour, FromRectAreaRunsDownTheLeftSideFirst)
{
    const auto contour = CAreaContour::FromRectArea(QRect(10, 20, 100, 200));
    // The order is top left, bottom left, bottom right, top right, which is counter-clockwise on
    // the screen. The far corner is 10 + 100 and 20 + 200.
    EXPECT_EQ(StartPoints(*contour), (std::vector<QPoint>{{10, 20}, {10, 220}, {110, 220}, {110, 20}}));
    EXPECT_EQ(contour->Bounds(), QRect(10, 20, 100, 200));
    EXPECT_TRUE(contour->IsRegionValid());
    EXPECT_TRUE(contour->Region().Contains(QPoint(50, 100)));
    EXPECT_FALSE(contour->Region().Contains(QPoint(5, 100)));
}

// StretchBy: points on the left stay, on the right move by dx, in between in
// proportion; points on the bottom move by dy.
struct StretchCase
{
    std::string name;
    std::vector<QPoint> outline;
    // Change of the total width; a negative value narrows the outline.
    int32_t dx;
    int32_t dy;
    std::vector<QPoint> stretched;
};

void PrintTo(const StretchCase& c, std::ostream* os) { *os << c.name; }

class ContourStretch : public testing::TestWithParam<StretchCase> {};

TEST_P(ContourStretch, MovesThePoints)
{
    const StretchCase& c = GetParam();
    const auto contour = Polygon(c.outline);
    contour->StretchBy(c.dx, c.dy);
    EXPECT_EQ(StartPoints(*contour), c.stretched);
    // The contour gives its start point separately from its edges, so it has to follow the stretch
    // as well.
    EXPECT_EQ(contour->StartPoint(), c.stretched.front());
    EXPECT_TRUE(contour->IsRegionValid());
}

// In the gable case the apex at x = 100 is halfway across a width of 200, so it takes half of the
// 100 and lands at 150. When 400 is narrowed by 200, a point at x = 100 moves by a quarter of
// that, to 50.
const std::vector<StretchCase> kStretchCases = {
    {"rectangle_right_and_bottom_edges", {{0, 0}, {0, 200}, {100, 200}, {100, 0}}, 50, 30,
     {{0, 0}, {0, 230}, {150, 230}, {150, 0}}},
    // Regression: the apex of a gable wall stays in the middle instead of
    // moving by the whole widening.
    {"gable_apex_stays_centred", {{0, 100}, {0, 300}, {200, 300}, {200, 100}, {100, 0}}, 100, 0,
     {{0, 100}, {0, 300}, {300, 300}, {300, 100}, {150, 0}}},
    {"narrowing_keeps_the_proportion", {{0, 0}, {0, 100}, {400, 100}, {400, 0}, {100, 0}}, -200, 0,
     {{0, 0}, {0, 100}, {200, 100}, {200, 0}, {50, 0}}},
};

INSTANTIATE_TEST_SUITE_P(Contour, ContourStretch, testing::ValuesIn(kStretchCases),
                         [](const auto& info) { return info.param.name; });

TEST(CAreaContour, MoveByShiftsEdgesBoundsAndRegion)
{
    const auto contour = Polygon({{0, 0}, {0, 100}, {100, 100}, {100, 0}});
    // The arguments are a from-point and a to-point: (10, 10) to (60, 30) shifts everything by
    // (50, 20).
    contour->MoveBy(10, 10, 60, 30);
    EXPECT_EQ(contour->StartPoint(), QPoint(50, 20));
    EXPECT_EQ(contour->Bounds(), QRect(50, 20, 100, 100));
    // This point lies inside just the moved square, while (10, 10) lies inside just the old one.
    EXPECT_TRUE(contour->Region().Contains(QPoint(140, 110)));
    EXPECT_FALSE(contour->Region().Contains(QPoint(10, 10)));
}

TEST(CAreaContour, CopySegmentsClearsHandlesAndBuildsTheRegion)
{
    const auto source = Polygon({{0, 0}, {0, 100}, {100, 100}});
    // Set on the source so that the check below can tell a cleared handle from a copied one.
    source->Segments().front()->showEndHandle = 1;
    CAreaContour copy;
    copy.CopySegments(*source);
    EXPECT_EQ(StartPoints(copy), StartPoints(*source));
    EXPECT_EQ(copy.Segments().front()->showEndHandle, 0);
    // No UpdateRegion call comes before this, so the copying itself must have built the region.
    EXPECT_EQ(copy.Region(), source->Region());
}

TEST(CAreaContour, ArcEdgesGiveNoHitsCrossingsOrMidpoints)
{
    CAreaContour contour;
    // The lower half circle from (0, 0) to (200, 0), closed by a straight edge along its chord.
    contour.AppendSegment(std::make_unique<CArcSegment>(100, 0, 100, 100, 0, 0, 200, 0, true));
    contour.AddLine(200, 0, 0, 0);
    std::vector<QPoint> crossings, midpoints;
    contour.CollectEdgeCrossings(crossings, {100, -200}, {100, 200});
    contour.CollectEdgeMidpoints(midpoints);
    // The vertical line also meets the arc at (100, 100), but just the crossing with the straight
    // edge is reported.
    EXPECT_EQ(crossings, (std::vector<QPoint>{{100, 0}}));
    EXPECT_EQ(midpoints, (std::vector<QPoint>{{100, 0}}));
    double distance = 0.0;
    QPoint vertex;
    // The origin is the end of the straight edge as well, so this miss also shows that an edge's
    // end does not count as a snap vertex.
    EXPECT_FALSE(contour.FindNearestVertex({1, 1}, 10, distance, vertex)) << "the arc's start is no snap vertex";
    ASSERT_TRUE(contour.FindNearestVertex({199, 1}, 10, distance, vertex));
    EXPECT_EQ(vertex, QPoint(200, 0));
    QPoint foot, start, end;
    // The point lies exactly on the arc, at its lowest place, and still gives no hit.
    EXPECT_FALSE(contour.HitTestEdge({100, 100}, 5, foot, start, end));
}

// Stands in for a tile area: records the chords it is asked about.
struct ChordRecorder
{
    // Stores both ends of the chord instead of crossings, so the resulting list reads as pairs of
    // points, in the order of the calls.
    void CollectIntersections(int32_t x1, int32_t y1, int32_t x2, int32_t y2, std::vector<QPoint>& list) const
    {
        list.emplace_back(x1, y1);
        list.emplace_back(x2, y2);
    }
};

TEST(CAreaContour, AreaCrossingsAreAskedForEveryStraightOrCurvedChord)
{
    CAreaContour contour;
    contour.AddLine(0, 0, 100, 0);
    contour.AppendSegment(std::make_unique<CArcSegment>(100, 50, 50, 50, 100, 0, 100, 100, false));
    contour.AppendSegment(std::make_unique<CBezierSegment>(100, 100, 50, 150, 50, 150, 0, 100));
    std::vector<QPoint> asked;
    contour.CollectAreaCrossings(ChordRecorder(), asked);
    // Two pairs for three edges: the straight edge and the chord of the Bezier curve from its
    // first to its last point. The arc from (100, 0) to (100, 100) is not asked about.
    EXPECT_EQ(asked, (std::vector<QPoint>{{0, 0}, {100, 0}, {100, 100}, {0, 100}}));
}

TEST(CAreaContour, FindNearestVertexKeepsTheFirstOfEqualDistances)
{
    const auto contour = Polygon({{0, 0}, {10, 0}, {10, 10}});
    double distance = 0.0;
    QPoint vertex;
    // (0, 0) and (10, 0) are both 5 away, so the order of the edges decides.
    ASSERT_TRUE(contour->FindNearestVertex({5, 0}, 6, distance, vertex));
    EXPECT_EQ(vertex, QPoint(0, 0));
    EXPECT_EQ(distance, 5.0);
    EXPECT_FALSE(contour->FindNearestVertex({50, 50}, 6, distance, vertex));
}

TEST(CAreaContour, CrossingsWithAnotherContour)
{
    const auto square = Polygon({{0, 0}, {0, 100}, {100, 100}, {100, 0}});
    const auto bar = Polygon({{50, -10}, {50, 110}, {60, 110}, {60, -10}});
    std::vector<QPoint> crossings;
    bar->CollectCrossingsWith(crossings, *square);
    // The order follows the edges of the bar, then those of the square, whose bottom edge comes
    // before its top. That is why (50, 100) precedes (50, 0), although the bar's first edge runs
    // downward.
    EXPECT_EQ(crossings, (std::vector<QPoint>{{50, 100}, {50, 0}, {60, 100}, {60, 0}}));
}

TEST(CAreaContour, ToVertexListGivesTheStartPointsAsRequested)
{
    const auto contour = Polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    VertexPool pool;
    PolygonVertex *first = nullptr, *last = nullptr;
    ASSERT_TRUE(contour->ToVertexList(pool, kNonPositive, first, last));
    EXPECT_EQ(VertexCount(first), 4);
    EXPECT_FALSE(IsVertexListPositive(first));
    // Two vertices enclose no area, so no list is made.
    EXPECT_FALSE(Polygon({{0, 0}, {100, 0}})->ToVertexList(pool, kKeepOrientation, first, last));
}

TEST(CAreaContour, HasSameExtentComparesOffsetAndBounds)
{
    const auto a = Polygon({{0, 0}, {0, 100}, {100, 100}, {100, 0}});
    // The same square entered from another corner: the extent does not depend on where the outline
    // starts.
    const auto b = Polygon({{100, 0}, {0, 0}, {0, 100}, {100, 100}});
    EXPECT_TRUE(a->HasSameExtent(*b));
    b->offset = 5;
    EXPECT_FALSE(a->HasSameExtent(*b));
}

TEST(CAreaContour, ClockwiseArcBulgesOutOfTheRegion)
{
    // A half disc above the chord (0, 100)-(200, 100), drawn clockwise on the
    // screen, closed by the straight edge back.
    CAreaContour contour;
    contour.AppendSegment(std::make_unique<CArcSegment>(100, 100, 100, 100, 0, 100, 200, 100, false));
    contour.AddLine(200, 100, 0, 100);
    // Adding edges is followed by an explicit region update before the region is queried.
    contour.UpdateRegion();
    // Both test points are 50 from the chord, on opposite sides; an arc taken in the wrong
    // direction would swap the two results.
    EXPECT_TRUE(contour.Region().Contains(QPoint(100, 50)));
    EXPECT_FALSE(contour.Region().Contains(QPoint(100, 150)));
}

TEST(CAreaContour, PolygonRegionUsesTheViewWithoutAPainter)
{
    FakeViewState view;
    view.zoom = 2.0f;
    const auto contour = Polygon({{0, 0}, {0, 100}, {100, 100}, {100, 0}});
    CRegion region;
    contour->CreatePolygonRegion(region, nullptr, 2, view);
    // The region keeps the outline's own size of 100 by 100 although the view's zoom is 2.
    EXPECT_EQ(region, CRegion::FromRect(QRect(0, 0, 100, 100)));
}

TEST(CAreaContour, InputMarkersShowStartEdgesAndEnds)
{
    QImage image(120, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    CAreaContour contour;
    {
        // The painter lives in its own block because it must have ended before the pixels are read
        // and before another painter opens on the image.
        QPainter painter(&image);
        contour.DrawInputMarkers(painter);
    }
    EXPECT_EQ(image.pixel(10, 10), QColor(Qt::white).rgb()) << "nothing before the first point";
    contour.AddLine(10, 10, 100, 10);
    contour.AddLine(100, 10, 100, 100);
    {
        QPainter painter(&image);
        contour.DrawInputMarkers(painter);
    }
    const QRgb black = QColor(Qt::black).rgb();
    // Two pixels up and left of the start point, where no edge passes, so just a marker can have
    // blackened it.
    EXPECT_EQ(image.pixel(8, 8), black) << "start marker";
    EXPECT_EQ(image.pixel(102, 102), black) << "end marker of the last edge";
    EXPECT_EQ(image.pixel(50, 10), black) << "the edge";
    // The outline is drawn as lines and markers, without a filled inside.
    EXPECT_EQ(image.pixel(50, 50), QColor(Qt::white).rgb());
}

// Interactive input: the view sets the new end point, then clicks.
class ContourInput : public testing::Test
{
protected:
    // Plays one click. The end point has to be set first, because the calls that add an edge
    // receive just the mouse position, which serves as the tangent or through point. The view's
    // input kind chooses between curve and arc.
    void Click(QPoint end, QPoint mouse)
    {
        contour.SetNewEndPoint(end);
        if (view.inputKind == IViewState::kCurveInput)
            contour.AddCurveSegment(roles, mouse.x(), mouse.y());
        else
            contour.AddArcSegment(roles, mouse.x(), mouse.y());
    }

    FakeEngineRoles roles;
    // References into roles, so a test that changes them changes what the contour sees. They must
    // be declared after roles, since members are initialised in order of declaration.
    FakeViewState& view = roles.view;
    FakeEngineDialogs& dialogs = roles.dialogs;
    CAreaContour contour;
};

TEST_F(ContourInput, CurveInputShowsTheDialogInDocumentCoordinates)
{
    // The first click just fixes the start point and its tangent; the dialog appears with the
    // second.
    Click({100, 2000}, {100, 1900});
    EXPECT_EQ(contour.InputState(), 0);
    EXPECT_TRUE(dialogs.shownSegments.empty());
    Click({300, 2000}, {400, 2000});
    ASSERT_EQ(dialogs.shownSegments.size(), 1u);
    const NewSegmentFields& shown = dialogs.shownSegments.front().second;
    EXPECT_FALSE(dialogs.shownSegments.front().first);
    // The dialog's coordinates here are x - 20 and 2620 - y, so (300, 2000) is shown as (280,
    // 620).
    EXPECT_EQ(shown.endPoint, QPoint(280, 620));
    EXPECT_EQ(shown.startPoint, QPoint(80, 620));
    EXPECT_EQ(shown.endTangentPoint, QPoint(380, 620));
    EXPECT_EQ(shown.startTangentPoint, QPoint(80, 720));
    // Cancelled: the edge as drawn with the mouse.
    const CBezierSegment& edge = BezierAt(contour, 0);
    EXPECT_EQ(edge.b, QPoint(100, 1900));
    // The mouse at (400, 2000) mirrored at the end point (300, 2000) gives this control point, so
    // the curve arrives in the direction of the mouse.
    EXPECT_EQ(edge.c, QPoint(200, 2000));
    EXPECT_EQ(contour.NextTangentPoint(), QPoint(500, 2000));
    EXPECT_EQ(contour.InputState(), 1);
}

TEST_F(ContourInput, LineAnswerGivesAStraightEdge)
{
    dialogs.answerNewSegment = [](NewSegmentFields& fields) {
        fields.edgeKind = 0;
        // Converted back this is (400, 2000), so the typed end point replaces the clicked (300,
        // 2000).
        fields.endPoint = QPoint(380, 620);
        return true;
    };
    Click({100, 2000}, {100, 1900});
    Click({300, 2000}, {400, 2000});
    const CBezierSegment& edge = BezierAt(contour, 0);
    EXPECT_TRUE(edge.IsStraight());
    EXPECT_EQ(edge.d, QPoint(400, 2000));
    EXPECT_EQ(contour.LastPoint(), QPoint(400, 2000));
}

TEST_F(ContourInput, TangentClickAddsNoEdge)
{
    Click({100, 100}, {100, 100});
    view.tangentClick = true;
    Click({200, 200}, {150, 50});
    EXPECT_TRUE(contour.Segments().empty());
    // In this mode the click changes the tangent for the next edge, taken from the mouse position
    // and not from the end point.
    EXPECT_EQ(contour.CurrentTangentPoint(), QPoint(150, 50));
}

TEST_F(ContourInput, ArcRadiusTooSmallForTheChordGivesAStraightEdge)
{
    view.inputKind = IViewState::kArcInput;
    dialogs.answerArcSegment = [](ArcSegmentFields& fields) {
        EXPECT_EQ(fields.radius, 100);
        fields.mode = ArcSegmentFields::WithRadius;
        // Lengthens the chord from 200 to 201, one more than twice the radius of 100, so no such
        // arc exists.
        fields.endPoint = QPoint(fields.endPoint.x() + 1, fields.endPoint.y());
        return true;
    };
    Click({0, 1000}, {0, 900});
    Click({200, 1000}, {100, 1100});
    ASSERT_EQ(contour.Segments().size(), 1u);
    EXPECT_EQ(contour.Segments().front()->GetKind(), 1);
    // The end typed in the dialog is kept even though the arc could not be built.
    EXPECT_EQ(contour.LastPoint(), QPoint(201, 1000));
}

TEST_F(ContourInput, ArcThroughPointIsAppended)
{
    view.inputKind = IViewState::kArcInput;
    dialogs.answerArcSegment = [](ArcSegmentFields& fields) {
        fields.mode = ArcSegmentFields::ThroughPoint;
        return true;
    };
    Click({0, 1000}, {0, 900});
    Click({200, 1000}, {100, 1100});
    ASSERT_EQ(contour.Segments().size(), 1u);
    const auto& arc = static_cast<const CArcSegment&>(*contour.Segments().front());
    // The mouse point (100, 1100) lies 100 below the middle of the chord, which gives a half
    // circle around that middle, run counter-clockwise.
    EXPECT_EQ(arc.centre, QPoint(100, 1000));
    EXPECT_TRUE(arc.ccw);
    // The next edge is to continue smoothly, so its tangent comes from the arc and not from the
    // mouse.
    EXPECT_EQ(contour.CurrentTangentPoint(), arc.EndTangentPoint());
}

TEST_F(ContourInput, CloseWithOneEdgeIsRefused)
{
    Click({0, 0}, {0, 0});
    Click({100, 0}, {100, 0});
    EXPECT_FALSE(contour.ClosePolygon(roles));
    EXPECT_EQ(contour.Segments().size(), 1u);
    // The refusal leaves the state as it was, so input can go on.
    EXPECT_EQ(contour.InputState(), 1);
}

TEST_F(ContourInput, ArcCloseThroughAPointGivesAStraightEdge)
{
    view.inputKind = IViewState::kArcInput;
    Click({0, 0}, {0, 0});
    Click({100, 0}, {100, 0});
    Click({100, 100}, {100, 100});
    // Set after the three clicks, so that it answers just the dialog of the closing edge.
    dialogs.answerArcSegment = [](ArcSegmentFields& fields) {
        fields.mode = ArcSegmentFields::ThroughPoint;
        return true;
    };
    ASSERT_TRUE(contour.ClosePolygon(roles));
    EXPECT_TRUE(dialogs.shownArcs.back().first);
    ASSERT_EQ(contour.Segments().size(), 3u);
    const CBezierSegment& closing = BezierAt(contour, 2);
    // Unlike a normal click, closing in this mode gives a straight edge back to the start.
    EXPECT_TRUE(closing.IsStraight());
    EXPECT_EQ(closing.a, QPoint(100, 100));
    EXPECT_EQ(closing.d, QPoint(0, 0));
    EXPECT_EQ(contour.InputState(), CAreaContour::kBuilt);
}

TEST_F(ContourInput, CancelledCurveCloseAddsNoEdge)
{
    Click({0, 0}, {0, 0});
    Click({100, 0}, {100, 0});
    Click({100, 100}, {100, 100});
    // True means that the input is finished, not that a closing edge was added: the count stays at
    // two.
    EXPECT_TRUE(contour.ClosePolygon(roles));
    EXPECT_EQ(contour.Segments().size(), 2u);
    EXPECT_EQ(contour.InputState(), CAreaContour::kBuilt);
}

} // namespace
