/*
 * Turns rectangles, tile polygons, contours and single lines into circular, doubly linked vertex
 * lists and marks where such polygons cross. The area builders also bring their lists to one
 * common direction. InsertCrossings then intersects the builder edges of different polygons,
 * places or reuses a vertex on each side and links the two. The free functions support this with
 * tolerant comparisons and answer ray, angle and side queries on the result.
 */
#include "contour/CRegionPolygon.h"

#include "contour/CArcSegment.h"
#include "contour/CAreaContour.h"
#include "contour/CBezierSegment.h"
#include "contour/Flattening.h"
#include "kernel/PlanGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Being below 1, it never merges two different integer points, but it does merge fractional points
// from flattened curves or computed crossings.
constexpr double kTolerance = 0.9;

bool InUnitRange(double value)
{
    return value >= 0.0 && value <= 1.0;
}

bool IsNear(const RegionVertex* vertex, QPointF point)
{
    return IsNearPoint2(vertex->x, vertex->y, point.x(), point.y());
}

std::vector<RegionVertex*> InputVertices(const CRegionPolygon& polygon)
{
    std::vector<RegionVertex*> vertices;
    RegionVertex* vertex = polygon.First();
    // The list is circular and has no null end, so the count ends the walk. Skipping inserted
    // vertices makes later passes see the same whole edges as the first one.
    for (int32_t i = 0; i < polygon.Count(); ++i, vertex = vertex->next) {
        if (vertex->input)
            vertices.push_back(vertex);
    }
    return vertices;
}

// Edges between builder vertices; the closing edge only for a closed polygon.
std::vector<std::pair<RegionVertex*, RegionVertex*>> InputEdges(const CRegionPolygon& polygon)
{
    const std::vector<RegionVertex*> vertices = InputVertices(polygon);
    std::vector<std::pair<RegionVertex*, RegionVertex*>> edges;
    // Writing i + 1 on the left avoids the unsigned wraparound of size() - 1 on an empty list.
    for (size_t i = 0; i + 1 < vertices.size(); ++i)
        edges.emplace_back(vertices[i], vertices[i + 1]);
    if (vertices.size() > 2)
        edges.emplace_back(vertices.back(), vertices.front());
    return edges;
}

QPointF At(const RegionVertex* vertex)
{
    return QPointF(vertex->x, vertex->y);
}

void Link(RegionVertex* a, RegionVertex* b)
{
    // The check is needed because InsertCrossings visits each pair of polygons in both orders and
    // can find the same crossing twice.
    if (std::find(a->crossingLinks.begin(), a->crossingLinks.end(), b) == a->crossingLinks.end())
        a->crossingLinks.push_back(b);
}

// The vertex that stands for the crossing on the edge start-end: an end that
// the parameter or the tolerance picks, a vertex already near, or a new one
// inserted by its parameter.
RegionVertex* CrossingVertexOn(CRegionPolygon& polygon, RegionVertex* start, RegionVertex* end, QPointF crossing,
                               double parameter)
{
    if (parameter == 0.0 || IsNear(start, crossing))
        return start;
    if (parameter == 1.0 || IsNear(end, crossing))
        return end;
    // This finds a vertex left by an earlier visit or by another polygon crossing at the same
    // place, so no near-duplicate is inserted.
    if (RegionVertex* near = FindNearVertex(start, end, crossing.x(), crossing.y()))
        return near;
    // Keeps inserted vertices sorted by alpha along the edge: with 0.2 and 0.7 present, a new 0.5
    // goes after 0.2. The walk stops at the edge's end or at any builder vertex.
    RegionVertex* after = start;
    while (after->next != end && !after->next->input && after->next->alpha < parameter)
        after = after->next;
    return polygon.InsertAfter(after, crossing, parameter);
}

// The nearest crossing on one side of the ray's point.
struct RayHit
{
    RegionVertex* vertex = nullptr;
    float distance = std::numeric_limits<float>::max();

    void Offer(RegionVertex* start, float d)
    {
        // The strict comparison keeps the first of several equally near hits, and the huge
        // starting distance lets the first hit in.
        if (d < distance) {
            distance = d;
            vertex = start;
        }
    }
};

} // namespace

CRegionPolygon::~CRegionPolygon()
{
    Clear();
}

// Deletes the vertices this list owns. Vertices of other polygons may still hold crossingLinks to
// them, and these are not removed, so such links must not be followed afterwards.
void CRegionPolygon::Clear()
{
    RegionVertex* vertex = m_first;
    for (int32_t i = 0; i < m_count; ++i) {
        // The successor must be read before the vertex is deleted.
        RegionVertex* next = vertex->next;
        delete vertex;
        vertex = next;
    }
    m_first = nullptr;
    m_count = 0;
}

RegionVertex* CRegionPolygon::Append(double x, double y)
{
    auto* vertex = new RegionVertex;
    vertex->x = x;
    vertex->y = y;
    if (!m_first) {
        // A single vertex is its own neighbour on both sides, so the ring is closed from the start
        // and the other branch needs no special case.
        vertex->next = vertex->prev = vertex;
        m_first = vertex;
    } else {
        RegionVertex* last = m_first->prev;
        vertex->prev = last;
        vertex->next = m_first;
        last->next = vertex;
        m_first->prev = vertex;
    }
    ++m_count;
    return vertex;
}

// Expects a vertex of this polygon, since only this polygon's count grows. Clearing the input flag
// is what hides the new vertex from InputVertices.
RegionVertex* CRegionPolygon::InsertAfter(RegionVertex* after, QPointF point, double alpha)
{
    auto* vertex = new RegionVertex;
    vertex->x = point.x();
    vertex->y = point.y();
    vertex->alpha = alpha;
    vertex->input = 0;
    vertex->prev = after;
    vertex->next = after->next;
    // Must come before after->next changes, because it reaches the old neighbour through that
    // pointer.
    after->next->prev = vertex;
    after->next = vertex;
    ++m_count;
    return vertex;
}

void CRegionPolygon::FromRectArea(const QRect& rect)
{
    Clear();
    const int32_t left = rect.x(), top = rect.y();
    // Adds the width instead of using QRect::right(), which is one less: x = 10 and width 20 give
    // 30.
    const int32_t right = rect.x() + rect.width(), bottom = rect.y() + rect.height();
    Append(left, top);
    Append(right, top);
    Append(right, bottom);
    Append(left, bottom);
    // The order above always turns for a rectangle with a real area: for (0, 0) to (10, 10) the
    // test in IsPositive gives 100, and the list then starts at the bottom left and runs through
    // bottom right, top right and top left.
    MakeCounterClockwise();
}

void CRegionPolygon::FromPolygonArea(const std::vector<QPoint>& vertices)
{
    Clear();
    if (vertices.empty())
        return;
    for (const QPoint& p : vertices)
        Append(p.x(), p.y());
    MakeCounterClockwise();
}

void CRegionPolygon::FromContour(const CAreaContour& contour)
{
    Clear();
    if (contour.Segments().empty())
        return;
    for (const auto& segment : contour.Segments()) {
        std::vector<QPointF> points;
        if (segment->GetKind() == 2) {
            points = ArcToPoints(static_cast<const CArcSegment&>(*segment));
        } else if (segment->GetKind() == 1) {
            const auto& bezier = static_cast<const CBezierSegment&>(*segment);
            // A straight edge needs only its two ends, so it adds one vertex and not a row of
            // points along the line.
            points = bezier.IsStraight() ? std::vector<QPointF>{QPointF(bezier.a), QPointF(bezier.d)}
                                         : BezierToPoints(bezier);
        }
        // Leaves out the last point of each edge because the next edge begins with it, and the
        // closing edge ends on the first vertex. Four straight edges thus give four vertices. An
        // edge of another kind has no points and adds nothing.
        for (size_t i = 0; i + 1 < points.size(); ++i)
            Append(points[i].x(), points[i].y());
    }
    MakeCounterClockwise();
}

// The second point becomes the first vertex. A two-point list has no orientation, so the order
// stays as given here.
void CRegionPolygon::FromHLine(QPoint first, QPoint second)
{
    Clear();
    Append(second.x(), second.y());
    Append(first.x(), first.y());
}

void CRegionPolygon::FromSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    Clear();
    // A line without length leaves the polygon empty, and InsertCrossingsOf then skips it.
    if (x1 == x2 && y1 == y2)
        return;
    Append(x1, y1);
    Append(x2, y2);
}

bool CRegionPolygon::IsPositive() const
{
    if (m_count < 3)
        return false;
    // The rightmost vertex of a simple polygon is never a reflex corner, so the turn at it shows
    // the direction of the whole outline without computing an area. Among equal x values the first
    // one found counts.
    RegionVertex* right = m_first;
    for (RegionVertex* v = m_first->next; v != m_first; v = v->next) {
        if (v->x > right->x)
            right = v;
    }
    const RegionVertex* a = right->prev;
    const RegionVertex* c = right->next;
    const float cross = static_cast<float>(right->x - a->x) * static_cast<float>(c->y - a->y)
        - static_cast<float>(right->y - a->y) * static_cast<float>(c->x - a->x);
    // Three points in a line give 0 and count as not positive, so such a list is not reversed.
    return cross > 0.0f;
}

void CRegionPolygon::MakeCounterClockwise()
{
    if (!IsPositive())
        return;
    RegionVertex* last = m_first->prev;
    RegionVertex* vertex = m_first;
    for (int32_t i = 0; i < m_count; ++i) {
        RegionVertex* next = vertex->next;
        // Swapping both pointers reverses the ring in place. The next vertex was read before the
        // swap, since afterwards next points backwards.
        std::swap(vertex->next, vertex->prev);
        vertex = next;
    }
    // Starting at the old last vertex makes A B C D read exactly D C B A.
    m_first = last;
}

void CRegionPolygon::InsertCrossings(const std::vector<CRegionPolygon*>& polygons)
{
    // Visits each pair in both orders and never compares a polygon with itself. A crossing found
    // again reuses its vertices and links, so the second visit does not double it.
    for (CRegionPolygon* p : polygons) {
        for (CRegionPolygon* q : polygons) {
            if (p != q)
                InsertCrossingsOf(*p, *q);
        }
    }
}

bool CRegionPolygon::InsertCrossingsOf(CRegionPolygon& p, CRegionPolygon& q)
{
    if (p.m_count < 2 || q.m_count < 2)
        return false;
    bool found = false;
    // Can be collected once: insertions neither move nor remove builder vertices, so these edges
    // stay valid while new vertices appear between their ends.
    const auto qEdges = InputEdges(q);
    for (const auto& [p1, p2] : InputEdges(p)) {
        for (const auto& [q1, q2] : qEdges) {
            QPointF crossing;
            double s = 0.0, t = 0.0;
            if (!RegionEdgeCrossing(At(p1), At(p2), At(q1), At(q2), crossing, s, t))
                continue;
            InsertCrossingVertex(p, p1, p2, q, q1, q2, crossing, s, t);
            found = true;
        }
    }
    return found;
}

// Skips vertices that coincide within the tolerance, so a direction taken from the result has a
// usable length. Returns null when the whole ring lies at one place, which includes a single
// vertex.
RegionVertex* CRegionPolygon::NextDistinctVertex(RegionVertex* vertex)
{
    for (RegionVertex* other = vertex->next; other != vertex; other = other->next) {
        if (!IsNearPoint2(vertex->x, vertex->y, other->x, other->y))
            return other;
    }
    return nullptr;
}

RegionVertex* CRegionPolygon::PrevDistinctVertex(RegionVertex* vertex)
{
    for (RegionVertex* other = vertex->prev; other != vertex; other = other->prev) {
        if (!IsNearPoint2(vertex->x, vertex->y, other->x, other->y))
            return other;
    }
    return nullptr;
}

bool RegionEdgeCrossing(QPointF p1, QPointF p2, QPointF q1, QPointF q2, QPointF& crossing, double& s, double& t)
{
    crossing = QPointF();
    s = t = 0.0;
    // Zero for parallel edges and for an edge without length. Passing this test also guarantees
    // that q1 and q2 differ, which the division for pt relies on.
    const double den = (q2.x() - q1.x()) * (p2.y() - p1.y()) - (q2.y() - q1.y()) * (p2.x() - p1.x());
    if (den == 0.0)
        return false;
    const auto along = [](QPointF a, QPointF b, QPointF c, QPointF d) {
        return std::fabs(SignedLineDistance(a, b, c)) < kTolerance && std::fabs(SignedLineDistance(a, b, d)) < kTolerance;
    };
    // Edges that nearly lie on one line have no single crossing point, so they are reported as not
    // crossing even when they overlap.
    if (along(p1, p2, q1, q2) || along(q1, q2, p1, p2))
        return false;
    // For p from (0, 0) to (10, 0) and q from (4, -5) to (4, 5), den is -100 and ps is -40 / -100
    // = 0.4, so the point is (4, 0). As q is vertical, pt comes from y: 5 / 10 = 0.5.
    const double ps = ((q2.y() - p1.y()) * (q2.x() - q1.x()) - (q2.x() - p1.x()) * (q2.y() - q1.y())) / den;
    const QPointF point(p1.x() + ps * (p2.x() - p1.x()), p1.y() + ps * (p2.y() - p1.y()));
    const double pt = q2.x() != q1.x() ? (point.x() - q1.x()) / (q2.x() - q1.x())
                                       : ((p1.y() - q1.y()) + ps * (p2.y() - p1.y())) / (q2.y() - q1.y());
    const bool onP = InUnitRange(ps), onQ = InUnitRange(pt);
    if (onP && onQ) {
        crossing = point;
        s = ps;
        t = pt;
        return true;
    }
    // An edge that stops just short of the other still meets it at its end.
    const auto snap = [&](QPointF end1, QPointF end2, double& endParameter) {
        for (const auto& [end, parameter] : {std::pair(end1, 0.0), std::pair(end2, 1.0)}) {
            if (RegionPointDistance(end, point) < kTolerance) {
                crossing = end;
                endParameter = parameter;
                return true;
            }
        }
        return false;
    };
    // If q in that example ended at (4, -0.5), pt would be about 1.11, outside the edge. Its end
    // is 0.5 away, so the crossing moves there with t = 1, and CrossingVertexOn then picks that
    // end vertex.
    if (onP && snap(q1, q2, t)) {
        s = ps;
        return true;
    }
    if (onQ && snap(p1, p2, s)) {
        t = pt;
        return true;
    }
    // Also reached when both edges stop short, however near their ends are.
    return false;
}

void InsertCrossingVertex(CRegionPolygon& p, RegionVertex* pStart, RegionVertex* pEnd, CRegionPolygon& q,
                          RegionVertex* qStart, RegionVertex* qEnd, QPointF crossing, double s, double t)
{
    // Each polygon keeps its own vertex for the crossing, and the two may differ by up to the
    // tolerance. The links run both ways so that a walk can change polygons from either side.
    RegionVertex* onP = CrossingVertexOn(p, pStart, pEnd, crossing, s);
    RegionVertex* onQ = CrossingVertexOn(q, qStart, qEnd, crossing, t);
    onP->crossing = 1;
    onQ->crossing = 1;
    Link(onP, onQ);
    Link(onQ, onP);
}

RegionVertex* FindNearVertex(RegionVertex* first, RegionVertex* last, double x, double y)
{
    for (RegionVertex* vertex = first;; vertex = vertex->next) {
        if (IsNearPoint2(vertex->x, vertex->y, x, y))
            return vertex;
        // The last vertex is tested too. The second condition ends the search after one full round
        // if last is not in the ring.
        if (vertex == last || vertex->next == first)
            return nullptr;
    }
}

bool IsNearPoint2(double x1, double y1, double x2, double y2)
{
    // Compares x and y separately with the limit included, so it accepts a square, unlike the
    // round distance test in RegionEdgeCrossing.
    return std::fabs(x2 - x1) <= kTolerance && std::fabs(y2 - y1) <= kTolerance;
}

RegionVertex* CastRay(const std::vector<CRegionPolygon*>& polygons, int32_t direction, QPointF point, QSize extents)
{
    // Directions 0 to 3 mean larger y, larger x, smaller y and smaller x.
    const bool vertical = direction % 2 == 0;
    // One line runs through the point in both senses, from minus one extent to twice the extent:
    // with a height of 100, y goes from -100 to 200. Edges beyond that range are not found.
    const QPointF from = vertical ? QPointF(point.x(), -extents.height()) : QPointF(-extents.width(), point.y());
    const QPointF to = vertical ? QPointF(point.x(), 2.0 * extents.height()) : QPointF(2.0 * extents.width(), point.y());
    RayHit larger, smaller;
    for (const CRegionPolygon* polygon : polygons) {
        RegionVertex* vertex = polygon->First();
        // Two vertices form one edge. An empty polygon gives -1, so the loop never touches its
        // null first vertex.
        const int32_t edges = polygon->Count() > 2 ? polygon->Count() : polygon->Count() - 1;
        for (int32_t i = 0; i < edges; ++i, vertex = vertex->next) {
            QPointF crossing;
            double s = 0.0, t = 0.0;
            if (!RegionEdgeCrossing(from, to, At(vertex), At(vertex->next), crossing, s, t))
                continue;
            const float distance = static_cast<float>(RegionPointDistance(crossing, point));
            // A crossing exactly at the point counts for the larger side.
            const bool onLargerSide = vertical ? crossing.y() >= point.y() : crossing.x() >= point.x();
            (onLargerSide ? larger : smaller).Offer(vertex, distance);
        }
    }
    // The result is the start vertex of the nearest edge hit, or null if that side has none.
    // Inserted vertices count as edge starts here.
    return direction < 2 ? larger.vertex : smaller.vertex;
}

double VectorAngle(const RegionVertex& vertex, QPointF p1, QPointF p2)
{
    const double ax = p1.x() - vertex.x, ay = p1.y() - vertex.y;
    const double bx = p2.x() - vertex.x, by = p2.y() - vertex.y;
    const double cosine = (ax * bx + ay * by) / (std::sqrt(ax * ax + ay * ay) * std::sqrt(bx * bx + by * by));
    // Rounding can push the cosine just past 1, where acos would return NaN. A NaN from a point
    // lying on the vertex is passed on to the caller. Otherwise the angle is between 0 and pi,
    // without a sign.
    return std::acos(std::isnan(cosine) ? cosine : std::clamp(cosine, -1.0, 1.0));
}

bool SameSideOfLine(QPointF a, QPointF b, QPointF p, QPointF q)
{
    const double dp = SignedLineDistance(a, b, p), dq = SignedLineDistance(a, b, q);
    // A point on the line counts as being on the same side as any other point.
    return !((dp < 0.0 && dq > 0.0) || (dp > 0.0 && dq < 0.0));
}

double SignedLineDistance(QPointF a, QPointF b, QPointF point)
{
    const int64_t dx = static_cast<int64_t>(b.x() - a.x()), dy = static_cast<int64_t>(b.y() - a.y());
    // Direction and cross product are cut to whole numbers. For a line from (0, 0) to (10, 0), the
    // point (3, 4) gives 40 / 10 = 4, while (3, 0.05) gives 0. If the direction is cut to zero the
    // result is NaN, which fails every less-than or greater-than test in the callers here.
    const auto cross = static_cast<int64_t>(dx * (point.y() - a.y()) - dy * (point.x() - a.x()));
    return static_cast<double>(cross) / std::sqrt(static_cast<double>(dx * dx + dy * dy));
}

double SignedLineDistance(QPoint a, QPoint b, QPoint point)
{
    return SignedLineDistance(QPointF(a), QPointF(b), QPointF(point));
}

QPoint ProbeEdgeSide(QPointF p, QPointF q, double side)
{
    const QPoint pi(static_cast<int32_t>(p.x()), static_cast<int32_t>(p.y()));
    const QPoint qi(static_cast<int32_t>(q.x()), static_cast<int32_t>(q.y()));
    // Points to the side where SignedLineDistance from p to q is positive: for (0, 0) to (10, 0)
    // the probe goes from the middle (5, 0) toward larger y, and a negative side turns it round.
    // The factor limits coordinate differences to about 214,000 before an int overflows.
    QPoint normal((pi.y() - qi.y()) * 10000, (qi.x() - pi.x()) * 10000);
    if (side < 0.0)
        normal = -normal;
    const QPoint middle((pi.x() + qi.x()) / 2, (pi.y() + qi.y()) / 2);
    QPoint probe;
    PointAtDistance(probe, 5.0, middle, middle + normal);
    return probe;
}

double RegionPointDistance(QPointF a, QPointF b)
{
    return std::hypot(b.x() - a.x(), b.y() - a.y());
}
