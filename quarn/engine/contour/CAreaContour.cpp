/*
 * Holds an area outline as an ordered list of owned segments and derives its start point, bounds
 * and filled region from them. The polygon factories append edges and then update these values,
 * while moving and stretching change the segments in place and finish with RefreshShape.
 * UpdateRegion builds the region only while m_regionValid is clear. Hit tests ask the segments
 * themselves, crossings and midpoints use the chords of the Bezier segments, and vertex lists and
 * device regions use start points joined by straight lines.
 */
#include "contour/CAreaContour.h"

#include "contour/CBezierSegment.h"
#include "contour/CContourSegment.h"
#include "host/IViewState.h"
#include "kernel/PlanGeometry.h"
#include "polygon/VertexList.h"

#include "numbers/Rounding.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <algorithm>
#include <limits>

CAreaContour::CAreaContour() = default;

CAreaContour::~CAreaContour() = default;

void CAreaContour::AddLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // Only the first line sets the start point; later lines leave it, as the path begins and
    // closes there.
    if (m_segments.empty())
        m_start = QPoint(x1, y1);
    AppendStraight(QPoint(x1, y1), QPoint(x2, y2));
    m_inputState = kBuilt;
}

// A null segment is ignored, so the result of a failed construction can be passed in directly.
// Start point, bounds and region are not updated here.
void CAreaContour::AppendSegment(std::unique_ptr<CContourSegment> segment)
{
    if (segment)
        m_segments.emplace_back(std::move(segment));
}

void CAreaContour::AppendStraight(QPoint from, QPoint to)
{
    // A straight edge is stored as a Bezier segment, so straight and curved edges share the chord
    // code below.
    m_segments.emplace_back(std::make_unique<CBezierSegment>(CBezierSegment::Straight(from, to)));
}

std::unique_ptr<CAreaContour> CAreaContour::FromPolygonArea(const std::vector<QPoint>& vertices)
{
    auto contour = std::make_unique<CAreaContour>();
    const size_t count = vertices.size();
    for (size_t i = 0; i < count; ++i) {
        // The last vertex joins back to the first: in a triangle the third edge runs from vertex 2
        // to vertex 0.
        const QPoint to = vertices[i + 1 < count ? i + 1 : 0];
        contour->AddLine(vertices[i].x(), vertices[i].y(), to.x(), to.y());
    }
    contour->m_inputState = kBuilt;
    contour->StartFromFirstSegment();
    contour->UpdateBounds();
    contour->UpdateRegion();
    return contour;
}

std::unique_ptr<CAreaContour> CAreaContour::FromRectArea(const QRect& rect)
{
    // The far edges are computed from width and height because QRect::right() and bottom() lie one
    // unit short of them. A rect at (10, 20) of 100 by 50 gets its far corner at (110, 70).
    const int32_t left = rect.x(), top = rect.y();
    const int32_t right = rect.x() + rect.width(), bottom = rect.y() + rect.height();
    return FromPolygonArea({QPoint(left, top), QPoint(left, bottom), QPoint(right, bottom), QPoint(right, top)});
}

void CAreaContour::CopySegments(const CAreaContour& source)
{
    // The copies are appended to what the contour already holds, and each is a clone, so the two
    // contours share no segment.
    for (const auto& segment : source.m_segments)
        m_segments.emplace_back(segment->Clone());
    StartFromFirstSegment();
    UpdateBounds();
    if (!m_regionValid)
        UpdateRegion();
}

void CAreaContour::MoveBy(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    for (auto& segment : m_segments)
        segment->Offset(x1, y1, x2, y2);
    RefreshShape();
}

void CAreaContour::StretchBy(int32_t dx, int32_t dy)
{
    // These values come from the bounds before the stretch, so the bounds must match the segments
    // when this is called.
    const int32_t left = m_bounds.x();
    const int32_t width = m_bounds.width();
    const int32_t bottom = m_bounds.y() + m_bounds.height();
    // A point between the left and the right edge moves in proportion, so
    // that a gable's apex stays in the middle of a wider wall.
    const auto stretch = [=](QPoint p) {
        int32_t x = p.x();
        // The left edge stays fixed. With left 0, width 100 and dx 20, x 50 becomes 60 and x 100
        // becomes 120. A contour of zero width keeps its x values, which also avoids dividing by
        // zero.
        if (x != left && width != 0)
            x = left + RoundToInt(static_cast<double>(x - left) * (width + dx) / width);
        // Only points exactly on the bottom edge move by dy; all higher points, such as a gable's
        // apex, keep their y.
        return QPoint(x, p.y() == bottom ? p.y() + dy : p.y());
    };
    for (auto& segment : m_segments)
        segment->MapPoints(stretch);
    RefreshShape();
}

void CAreaContour::StartFromFirstSegment()
{
    if (!m_segments.empty())
        m_start = m_segments.front()->GetStartPoint();
}

// The start point must come first, because the path that fills the region begins there. Without
// clearing the flag, UpdateRegion would return at once and keep the old region.
void CAreaContour::RefreshShape()
{
    StartFromFirstSegment();
    UpdateBounds();
    m_regionValid = false;
    UpdateRegion();
}

void CAreaContour::UpdateBounds()
{
    // An empty contour keeps its previous bounds; going on would store the inverted start values
    // below.
    if (m_segments.empty())
        return;
    int32_t left = std::numeric_limits<int32_t>::max(), top = left;
    int32_t right = std::numeric_limits<int32_t>::min(), bottom = right;
    for (const auto& segment : m_segments) {
        const QRect r = segment->GetBounds();
        left = std::min(left, r.x());
        top = std::min(top, r.y());
        right = std::max(right, r.x() + r.width());
        bottom = std::max(bottom, r.y() + r.height());
    }
    m_bounds = QRect(left, top, right - left, bottom - top);
}

// Both bounds are refreshed first, which is why neither contour is const. Equal extent does not
// mean equal shape: a triangle can have the same bounds as a rectangle.
bool CAreaContour::HasSameExtent(CAreaContour& other)
{
    UpdateBounds();
    other.UpdateBounds();
    return offset == other.offset && m_bounds == other.m_bounds;
}

bool CAreaContour::FindNearestVertex(QPoint point, int32_t tolerance, double& distance, QPoint& vertex) const
{
    double best = std::numeric_limits<double>::max();
    bool found = false;
    for (const auto& segment : m_segments) {
        double d = 0.0;
        QPoint hit;
        // The hit goes into a local point first, so a vertex farther away cannot overwrite the
        // best one. At equal distance the earlier segment wins. Start points are enough, because
        // in a closed outline each segment ends where the next begins.
        if (segment->HitTestStartPoint(point, tolerance, d, hit) && d < best) {
            best = d;
            vertex = hit;
            found = true;
        }
    }
    if (found)
        distance = best;
    return found;
}

bool CAreaContour::HitTestEdge(QPoint point, int32_t tolerance, QPoint& foot, QPoint& start, QPoint& end) const
{
    // The search stops at the first segment in list order that reports a hit, which need not be
    // the nearest one.
    return std::any_of(m_segments.begin(), m_segments.end(), [&](const auto& segment) {
        return segment->HitTestEdge(point, tolerance, foot, start, end);
    });
}

bool CAreaContour::HitTestTangent(int32_t x, int32_t y, int32_t& dx, int32_t& dy, QPoint& foot) const
{
    return std::any_of(m_segments.begin(), m_segments.end(),
                       [&](const auto& segment) { return segment->HitTestTangent(x, y, dx, dy, foot); });
}

bool CAreaContour::ToVertexList(VertexPool& pool, int32_t orientation, PolygonVertex*& first,
                                PolygonVertex*& last) const
{
    // Only start points enter the vertex list, so curves and arcs are reduced to straight edges.
    const std::vector<QPoint> points = ScaledStartPoints(1);
    return BuildVertexList(pool, points.data(), static_cast<int32_t>(points.size()), false, orientation, first,
                           last);
}

std::vector<std::pair<QPoint, QPoint>> CAreaContour::BezierChords() const
{
    std::vector<std::pair<QPoint, QPoint>> chords;
    for (const auto& segment : m_segments) {
        // Kind 1 marks the Bezier segments, which makes the cast below valid. A curve is
        // represented by the straight line from a to d, and arcs contribute nothing.
        if (segment->GetKind() == 1) {
            const auto& bezier = static_cast<const CBezierSegment&>(*segment);
            chords.emplace_back(bezier.a, bezier.d);
        }
    }
    return chords;
}

// Crossings are appended and the list is not cleared, so several calls can collect into one list.
void CAreaContour::CollectEdgeCrossings(std::vector<QPoint>& crossings, QPoint p, QPoint q) const
{
    for (const auto& [a, d] : BezierChords()) {
        QPoint crossing;
        if (SegmentIntersection(crossing, true, p, q, a, d))
            crossings.push_back(crossing);
    }
}

void CAreaContour::CollectCrossingsWith(std::vector<QPoint>& crossings, const CAreaContour& other) const
{
    // Every chord here is tested against every chord of the other contour: two rectangles take 4
    // times 4 tests.
    for (const auto& [a, d] : BezierChords())
        other.CollectEdgeCrossings(crossings, a, d);
}

void CAreaContour::CollectEdgeMidpoints(std::vector<QPoint>& midpoints) const
{
    // Integer division toward zero, as the chord midpoint of a hit test.
    for (const auto& [a, d] : BezierChords())
        midpoints.emplace_back((a.x() + d.x()) / 2, (a.y() + d.y()) / 2);
}

QPainterPath CAreaContour::BuildPath() const
{
    return BuildPathScaled(1);
}

QPainterPath CAreaContour::BuildPathScaled(int32_t divisor) const
{
    QPainterPath path;
    if (m_segments.empty())
        return path;
    // Integer division drops the fraction, so 15 with divisor 10 gives 1. The divisor must not be
    // zero.
    const QPoint start(m_start.x() / divisor, m_start.y() / divisor);
    path.moveTo(start);
    for (const auto& segment : m_segments)
        segment->AddToPathScaled(path, divisor);
    // The line back to the start closes the outline even if the last segment ends elsewhere.
    path.lineTo(start);
    path.closeSubpath();
    return path;
}

void CAreaContour::UpdateRegion()
{
    if (m_regionValid)
        return;
    m_region = CRegion::FromPath(BuildPath());
    m_regionValid = true;
}

std::vector<QPoint> CAreaContour::ScaledStartPoints(int32_t divisor) const
{
    std::vector<QPoint> points;
    points.reserve(m_segments.size());
    for (const auto& segment : m_segments) {
        const QPoint p = segment->GetStartPoint();
        points.emplace_back(p.x() / divisor, p.y() / divisor);
    }
    return points;
}

void CAreaContour::CreatePolygonRegion(CRegion& region, const QPainter* painter, int32_t divisor,
                                       const IViewState& view) const
{
    // A painter brings its own transform to device units; without one the view does the mapping.
    // Either way the region is a polygon of start points, with curves and arcs straightened.
    if (painter) {
        CreatePrintRegion(region, *painter, divisor);
        return;
    }
    std::vector<QPoint> points = ScaledStartPoints(divisor);
    view.LogicalToDevice(points.data(), static_cast<int32_t>(points.size()));
    region = CRegion::FromPolygon(points.data(), static_cast<int32_t>(points.size()));
}

void CAreaContour::CreatePrintRegion(CRegion& region, const QPainter& painter, int32_t divisor) const
{
    std::vector<QPoint> points = ScaledStartPoints(divisor);
    const QTransform toDevice = painter.combinedTransform();
    for (QPoint& p : points) {
        // The point is mapped in floating point and rounded afterwards, so the transform adds only
        // one rounding.
        const QPointF mapped = toDevice.map(QPointF(p));
        p = QPoint(RoundToInt(mapped.x()), RoundToInt(mapped.y()));
    }
    region = CRegion::FromPolygon(points.data(), static_cast<int32_t>(points.size()));
}
