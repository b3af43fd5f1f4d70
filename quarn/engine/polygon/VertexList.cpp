/*
 * Builds the linked vertex lists of the polygon operations from point arrays, and copies, counts,
 * filters and tests them. Building turns each ring to a requested orientation: outer boundaries
 * non-positive, holes positive. That orientation alone tells them apart later, since the chain
 * does not record which hole belongs to which boundary. The orientation test looks only at input
 * vertices, so crossings inserted into a list do not alter its answer. The point tests count the
 * edges to the right of the point and share one rule for edge ends.
 */
#include "polygon/VertexList.h"

#include "kernel/PlanGeometry.h"
#include "polygon/PolygonClipping.h"
#include "polygon/VertexPool.h"

#include <vector>

namespace {

bool IsInputVertex(const PolygonVertex* node)
{
    // Nodes inserted at crossings have intersection set without onVertex; every other node came
    // from the input.
    return !node->intersection || node->onVertex;
}

double XOf(const QPoint& p)
{
    // These overloads let one LinkNodes serve both point types. Integer and float coordinates both
    // fit a double exactly.
    return p.x();
}

double YOf(const QPoint& p)
{
    return p.y();
}

double XOf(const HostPoint& p)
{
    return p.x;
}

double YOf(const HostPoint& p)
{
    return p.y;
}

// Appends new nodes with the coordinates, in order or reversed.
template <class Point>
void LinkNodes(VertexPool& pool, const Point* points, int32_t count, bool reverse, PolygonVertex*& first,
               PolygonVertex*& last)
{
    first = last = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        // Reversal happens while reading: of 4 points the first node takes points[3] and the last
        // points[0]. The source array stays as it is.
        const Point& p = points[reverse ? count - 1 - i : i];
        PolygonVertex* node = pool.New();
        node->x = XOf(p);
        node->y = YOf(p);
        node->prev = last;
        if (last)
            last->next = node;
        else
            first = node;
        last = node;
    }
}

bool NeedsReversal(bool positive, int32_t orientation)
{
    // An orientation that is neither of the two constants keeps the order as given.
    return (orientation == kNonPositive && positive) || (orientation == kPositive && !positive);
}

template <class List, class BuildOne>
PolygonVertex* BuildSet(const List& polygons, BuildOne buildOne)
{
    PolygonVertex* chain = nullptr;
    PolygonVertex* tail = nullptr;
    // Links one ring to the chain by its head. A ring that buildOne turns down is left out without
    // breaking the chain.
    const auto append = [&](const auto& points, int32_t orientation) {
        PolygonVertex *first = nullptr, *last = nullptr;
        if (!buildOne(points, orientation, first, last))
            return;
        if (tail)
            tail->nextPolygon = first;
        else
            chain = first;
        tail = first;
    };
    for (const auto& polygon : polygons) {
        // Each outer boundary is followed by its own holes. The holes are added even if the
        // boundary itself was turned down.
        append(polygon.points, kNonPositive);
        for (const auto& hole : polygon.holes)
            append(hole, kPositive);
    }
    return chain;
}

template <class List>
size_t CountPoints(const List& polygons)
{
    size_t count = 0;
    for (const auto& polygon : polygons) {
        // Rings too short to be built are counted as well, so the number can exceed the nodes that
        // a build makes.
        count += polygon.points.size();
        for (const auto& hole : polygon.holes)
            count += hole.size();
    }
    return count;
}

} // namespace

bool BuildVertexList(VertexPool& pool, const QPoint* points, int32_t count, bool dropLast, int32_t orientation,
                     PolygonVertex*& first, PolygonVertex*& last)
{
    // On false the out parameters keep their old values and no node is taken from the pool.
    if (!points || count < 3)
        return false;
    const int32_t used = dropLast ? count - 1 : count;
    // The orientation is measured on the points really used, without the dropped last one, before
    // any node is made.
    LinkNodes(pool, points, used, NeedsReversal(IsPositiveOrientation(points, used), orientation), first, last);
    return true;
}

bool BuildVertexListFromRecords(VertexPool& pool, const HostPoint* points, int32_t count, bool dropLast,
                                int32_t orientation, PolygonVertex*& first, PolygonVertex*& last)
{
    if (!points || count < 3)
        return false;
    const int32_t used = dropLast ? count - 1 : count;
    // Works as for integer points, but with the orientation test for host records.
    LinkNodes(pool, points, used, NeedsReversal(IsRecordPolygonPositive(points, used), orientation), first, last);
    return true;
}

PolygonVertex* BuildPolygonSet(VertexPool& pool, const IntPolygonList& polygons)
{
    return BuildSet(polygons, [&pool](const std::vector<QPoint>& points, int32_t orientation, PolygonVertex*& first,
                                      PolygonVertex*& last) {
        // The sets pass every point on: no closing point is dropped, so a ring is expected without
        // a repeated first point.
        return BuildVertexList(pool, points.data(), static_cast<int32_t>(points.size()), false, orientation, first,
                               last);
    });
}

PolygonVertex* BuildPolygonSetFromRecords(VertexPool& pool, const HostPolygonList& polygons)
{
    return BuildSet(polygons, [&pool](const std::vector<HostPoint>& points, int32_t orientation,
                                      PolygonVertex*& first, PolygonVertex*& last) {
        return BuildVertexListFromRecords(pool, points.data(), static_cast<int32_t>(points.size()), false,
                                          orientation, first, last);
    });
}

size_t PointCount(const IntPolygonList& polygons)
{
    return CountPoints(polygons);
}

size_t PointCount(const HostPolygonList& polygons)
{
    return CountPoints(polygons);
}

void CopyVertexList(VertexPool& pool, const PolygonVertex* source, bool reverse, PolygonVertex* destination)
{
    if (!source || !destination)
        return;
    // The cast only serves LastVertex, which takes a pointer to non-const; the source is not
    // changed.
    const PolygonVertex* from = reverse ? LastVertex(const_cast<PolygonVertex*>(source)) : source;
    PolygonVertex* to = destination;
    // The first round fills the node the caller supplies, later ones append new nodes. The
    // destination's nextPolygon is left alone, so a head already linked into a chain keeps its
    // place.
    for (bool firstNode = true; from; firstNode = false) {
        if (!firstNode) {
            PolygonVertex* node = pool.New();
            node->prev = to;
            to->next = node;
            to = node;
        }
        to->x = from->x;
        to->y = from->y;
        // The onVertex mark and the neighbour are not copied, and visited starts at 0, so the copy
        // does not point into the other set.
        to->alpha = from->alpha;
        to->intersection = from->intersection;
        to->entry = from->entry;
        to->visited = 0;
        from = reverse ? from->prev : from->next;
    }
}

void DropSmallPolygons(PolygonVertex*& chain)
{
    // Points at the link that leads to the current polygon, so the head of the chain is removed
    // like any other. After a removal the link stays put, because it now leads to the next polygon
    // to test.
    PolygonVertex** link = &chain;
    while (*link) {
        PolygonVertex* polygon = *link;
        if (VertexCount(polygon) < 3)
            *link = polygon->nextPolygon;
        else
            link = &polygon->nextPolygon;
    }
}

int32_t VertexCount(const PolygonVertex* first)
{
    int32_t count = 0;
    // Counts inserted nodes as well as input vertices; a null list gives 0.
    for (; first; first = first->next)
        ++count;
    return count;
}

PolygonVertex* LastVertex(PolygonVertex* first)
{
    // A null list gives null; otherwise the walk ends at the node without a successor.
    while (first && first->next)
        first = first->next;
    return first;
}

namespace {

// The first and the last input vertex of the list.
const PolygonVertex* FirstInput(const PolygonVertex* node)
{
    while (node && !IsInputVertex(node))
        node = node->next;
    return node;
}

const PolygonVertex* LastInput(const PolygonVertex* node)
{
    // Goes through the whole list, as inserted nodes may follow the last input vertex on the
    // closing edge.
    const PolygonVertex* last = nullptr;
    for (; node; node = node->next) {
        if (IsInputVertex(node))
            last = node;
    }
    return last;
}

} // namespace

bool IsVertexListPositive(const PolygonVertex* first)
{
    // The input vertex farthest right (the first of equals), with the input
    // vertices before and after it, the list taken as a ring.
    int32_t count = 0;
    const PolygonVertex* before = nullptr; // the input vertex before the rightmost so far
    const PolygonVertex* right = nullptr;
    const PolygonVertex* after = nullptr; // the input vertex after it; null until met
    const PolygonVertex* previous = nullptr;
    for (const PolygonVertex* node = first; node; node = node->next) {
        if (!IsInputVertex(node))
            continue;
        ++count;
        // Runs before the comparison below, so that a vertex which becomes the new rightmost is
        // not kept as its own successor: the reset there clears it.
        if (right && !after)
            after = node;
        // The strict comparison keeps the first of several vertices equally far right.
        if (!right || node->x > right->x) {
            before = previous;
            right = node;
            after = nullptr;
        }
        previous = node;
    }
    if (count < 3)
        return false;
    // A missing neighbour means that the rightmost vertex is the first or the last of the input,
    // so the ring is closed by hand.
    const PolygonVertex* a = before ? before : LastInput(first);
    const PolygonVertex* b = right;
    const PolygonVertex* c = after ? after : FirstInput(first);
    // At the rightmost vertex the ring cannot bend inward, so the turn there is the turn of the
    // whole ring. For (0,0), (2,0), (2,2) the corner is (2,0) and the value 2 * 2 - 0 * 2 = 4:
    // positive. A flat corner gives 0 and counts as non-positive.
    return (b->x - a->x) * (c->y - a->y) - (b->y - a->y) * (c->x - a->x) > 0.0;
}

bool PointInVertexList(QPointF point, const PolygonVertex* first)
{
    bool inside = false;
    for (const PolygonVertex* node = first; node; node = node->next) {
        const PolygonVertex* to = node->next ? node->next : first;
        const double yi = node->y, yj = to->y;
        // Each edge includes its lower end and excludes its upper one, so a ray through a vertex
        // is not counted twice where the boundary passes on. Horizontal edges never qualify, which
        // also keeps the division below from a zero divisor.
        if ((yi <= point.y() && point.y() < yj) || (yj <= point.y() && point.y() < yi)) {
            // Only edges strictly to the right count. In a square from 0 to 2 the point (0,1) has
            // one such edge and is inside; (2,1) has none and is outside.
            if (point.x() < node->x + (point.y() - yi) * (to->x - node->x) / (yj - yi))
                inside = !inside;
        }
    }
    return inside;
}

bool PointInIntPolygon(const QPoint* points, int32_t count, QPoint point)
{
    bool inside = false;
    // A null array ends the loop at once, and the point counts as outside.
    for (int32_t i = 0; points && i < count; ++i) {
        const QPoint pi = points[i];
        const QPoint pj = points[i + 1 < count ? i + 1 : 0];
        if ((pi.y() <= point.y() && point.y() < pj.y()) || (pj.y() <= point.y() && point.y() < pi.y())) {
            // The product is formed in 64 bits, as two 32-bit differences multiplied can exceed
            // 32. The division drops the fraction toward zero: 1 * 3 / 2 gives 1.
            const int64_t offset = int64_t(point.y() - pi.y()) * (pj.x() - pi.x()) / (pj.y() - pi.y());
            if (point.x() < pi.x() + offset)
                inside = !inside;
        }
    }
    return inside;
}

bool PointInRecordPolygon(const HostPoint* points, int32_t count, QPointF point)
{
    bool inside = false;
    for (int32_t i = 0; points && i < count; ++i) {
        const HostPoint& pi = points[i];
        const HostPoint& pj = points[i + 1 < count ? i + 1 : 0];
        const double yi = pi.y, yj = pj.y;
        if ((yi <= point.y() && point.y() < yj) || (yj <= point.y() && point.y() < yi)) {
            // One operand is widened first so that the difference of the two float coordinates is
            // taken in double precision.
            if (point.x() < pi.x + (point.y() - yi) * (double(pj.x) - pi.x) / (yj - yi))
                inside = !inside;
        }
    }
    return inside;
}
