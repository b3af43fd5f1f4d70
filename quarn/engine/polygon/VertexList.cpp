#include "polygon/VertexList.h"

#include "kernel/PlanGeometry.h"
#include "polygon/PolygonClipping.h"
#include "polygon/VertexPool.h"

#include <vector>

namespace {

bool IsInputVertex(const PolygonVertex* node)
{
    return !node->intersection || node->onVertex;
}

// Appends new nodes with the coordinates, in order or reversed.
template <class Point>
void LinkNodes(VertexPool& pool, const Point* points, int32_t count, bool reverse, PolygonVertex*& first,
               PolygonVertex*& last)
{
    first = last = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        const Point& p = points[reverse ? count - 1 - i : i];
        PolygonVertex* node = pool.New();
        node->x = p.x();
        node->y = p.y();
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
    return (orientation == kNonPositive && positive) || (orientation == kPositive && !positive);
}

// HostPoint read as a point with x() and y().
struct RecordPoint
{
    const HostPoint* record;
    double x() const { return record->x; }
    double y() const { return record->y; }
};

template <class List, class BuildOne>
PolygonVertex* BuildSet(const List& polygons, BuildOne buildOne)
{
    PolygonVertex* chain = nullptr;
    PolygonVertex* tail = nullptr;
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
    if (!points || count < 3)
        return false;
    const int32_t used = dropLast ? count - 1 : count;
    LinkNodes(pool, points, used, NeedsReversal(IsPositiveOrientation(points, used), orientation), first, last);
    return true;
}

bool BuildVertexListFromRecords(VertexPool& pool, const HostPoint* points, int32_t count, bool dropLast,
                                int32_t orientation, PolygonVertex*& first, PolygonVertex*& last)
{
    if (!points || count < 3)
        return false;
    const int32_t used = dropLast ? count - 1 : count;
    std::vector<RecordPoint> view;
    view.reserve(static_cast<size_t>(used));
    for (int32_t i = 0; i < used; ++i)
        view.push_back(RecordPoint{points + i});
    LinkNodes(pool, view.data(), used, NeedsReversal(IsRecordPolygonPositive(points, used), orientation), first, last);
    return true;
}

PolygonVertex* BuildPolygonSet(VertexPool& pool, const IntPolygonList& polygons)
{
    return BuildSet(polygons, [&pool](const std::vector<QPoint>& points, int32_t orientation, PolygonVertex*& first,
                                      PolygonVertex*& last) {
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
    const PolygonVertex* from = reverse ? LastVertex(const_cast<PolygonVertex*>(source)) : source;
    PolygonVertex* to = destination;
    for (bool firstNode = true; from; firstNode = false) {
        if (!firstNode) {
            PolygonVertex* node = pool.New();
            node->prev = to;
            to->next = node;
            to = node;
        }
        to->x = from->x;
        to->y = from->y;
        to->alpha = from->alpha;
        to->intersection = from->intersection;
        to->entry = from->entry;
        to->visited = 0;
        from = reverse ? from->prev : from->next;
    }
}

void DropSmallPolygons(PolygonVertex*& chain)
{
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
    for (; first; first = first->next)
        ++count;
    return count;
}

PolygonVertex* LastVertex(PolygonVertex* first)
{
    while (first && first->next)
        first = first->next;
    return first;
}

bool IsVertexListPositive(const PolygonVertex* first)
{
    std::vector<const PolygonVertex*> input;
    for (const PolygonVertex* node = first; node; node = node->next) {
        if (IsInputVertex(node))
            input.push_back(node);
    }
    const size_t count = input.size();
    if (count < 3)
        return false;
    size_t right = 0;
    for (size_t i = 1; i < count; ++i) {
        if (input[i]->x > input[right]->x)
            right = i;
    }
    const PolygonVertex* a = input[right == 0 ? count - 1 : right - 1];
    const PolygonVertex* b = input[right];
    const PolygonVertex* c = input[right + 1 == count ? 0 : right + 1];
    return (b->x - a->x) * (c->y - a->y) - (b->y - a->y) * (c->x - a->x) > 0.0;
}

bool PointInVertexList(QPointF point, const PolygonVertex* first)
{
    bool inside = false;
    for (const PolygonVertex* node = first; node; node = node->next) {
        const PolygonVertex* to = node->next ? node->next : first;
        const double yi = node->y, yj = to->y;
        if ((yi <= point.y() && point.y() < yj) || (yj <= point.y() && point.y() < yi)) {
            if (point.x() < node->x + (point.y() - yi) * (to->x - node->x) / (yj - yi))
                inside = !inside;
        }
    }
    return inside;
}

bool PointInIntPolygon(const QPoint* points, int32_t count, QPoint point)
{
    bool inside = false;
    for (int32_t i = 0; points && i < count; ++i) {
        const QPoint pi = points[i];
        const QPoint pj = points[i + 1 < count ? i + 1 : 0];
        if ((pi.y() <= point.y() && point.y() < pj.y()) || (pj.y() <= point.y() && point.y() < pi.y())) {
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
            if (point.x() < pi.x + (point.y() - yi) * (double(pj.x) - pi.x) / (yj - yi))
                inside = !inside;
        }
    }
    return inside;
}
