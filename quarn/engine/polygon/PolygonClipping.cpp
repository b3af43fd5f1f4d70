/*
 * Turns point arrays and polygon lists into linked vertex lists, runs one set operation on them
 * and copies the result back into vectors. Both combining functions and the cleaning of a list go
 * through the same steps: build the nodes in a local pool, combine, clean, then sort the traced
 * lists into outer boundaries and holes. The nodes serve a single call. Two small helpers for
 * arrays of host points reverse them and tell their orientation.
 */
#include "polygon/PolygonClipping.h"

#include "polygon/PolygonSetOperation.h"
#include "polygon/VertexList.h"
#include "polygon/VertexPool.h"

#include "numbers/Rounding.h"

#include <algorithm>
#include <vector>

namespace {

// The nodes one operation needs for inputs of this many points: the inputs,
// the intersections inserted into both and the result traced from them
// mostly fit; the pool grows when they do not.
size_t ExpectedNodes(size_t inputPoints)
{
    return 3 * inputPoints;
}

// The unnamed pointer only selects the overload by point type; callers pass null and it is not
// read.
QPoint ToPoint(const PolygonVertex* node, const QPoint*)
{
    return QPoint(RoundToInt(node->x), RoundToInt(node->y));
}

HostPoint ToPoint(const PolygonVertex* node, const HostPoint*)
{
    HostPoint point;
    point.x = static_cast<float>(node->x);
    point.y = static_cast<float>(node->y);
    return point;
}

bool PointInPolygon(const std::vector<QPoint>& polygon, QPoint point)
{
    return PointInIntPolygon(polygon.data(), static_cast<int32_t>(polygon.size()), point);
}

bool PointInPolygon(const std::vector<HostPoint>& polygon, HostPoint point)
{
    return PointInRecordPolygon(polygon.data(), static_cast<int32_t>(polygon.size()), QPointF(point.x, point.y));
}

// Non-positive lists become outer boundaries, positive ones holes of the
// first outer boundary of this result that holds their first point; a hole
// inside none is dropped.
template <class Point>
void AppendResult(PolygonVertex* chain, std::vector<PolygonWithHoles<Point>>& out)
{
    std::vector<std::vector<Point>> holes;
    // An index, since `out` may reallocate while growing; polygons already in `out` before this
    // call get no holes from it.
    const size_t firstNew = out.size();
    for (const PolygonVertex* list = chain; list; list = list->nextPolygon) {
        std::vector<Point> points;
        points.reserve(static_cast<size_t>(VertexCount(list)));
        for (const PolygonVertex* node = list; node; node = node->next)
            points.push_back(ToPoint(node, static_cast<const Point*>(nullptr)));
        if (points.size() < 3)
            continue;
        if (IsVertexListPositive(list))
            holes.push_back(std::move(points));
        else
            out.push_back(PolygonWithHoles<Point>{std::move(points), {}});
    }
    // Holes wait until all lists are read, because a hole may come in the chain before its outer
    // boundary.
    for (auto& hole : holes) {
        const auto owner = std::find_if(out.begin() + static_cast<std::ptrdiff_t>(firstNew), out.end(),
                                        [&](const auto& outer) { return PointInPolygon(outer.points, hole.front()); });
        if (owner != out.end())
            owner->holes.push_back(std::move(hole));
    }
}

template <class Point>
void Combine(VertexPool& pool, PolygonVertex* setA, PolygonVertex* setB, std::vector<PolygonWithHoles<Point>>& out,
             int32_t mode)
{
    // Stays null when nothing is left, and then `out` is unchanged.
    PolygonVertex* result = nullptr;
    PolygonSetOperation(pool, setA, setB, result, mode);
    CleanResult(result);
    AppendResult(result, out);
}

} // namespace

int32_t CombineIntPolygon(const QPoint* points, int32_t count, const IntPolygonList& other, IntPolygonList& out,
                          int32_t mode)
{
    // A square given as five points, the last equal to the first, goes in as four.
    if (points && count > 1 && points[count - 1] == points[0])
        --count;
    // A negative count is taken as 0 here, as the cast would otherwise make it a huge size.
    VertexPool pool(ExpectedNodes(static_cast<size_t>(std::max(count, 0)) + PointCount(other)));
    PolygonVertex *first = nullptr, *last = nullptr;
    if (!BuildVertexList(pool, points, count, false, kNonPositive, first, last))
        return -1;
    // The order matters for a difference: here the polygon is what is cut, in CombinePointPolygon
    // the list is.
    Combine(pool, first, BuildPolygonSet(pool, other), out, mode);
    return 0;
}

int32_t CombinePointPolygon(const HostPolygonList& list, const HostPoint* points, int32_t count, HostPolygonList& out,
                            int32_t mode)
{
    VertexPool pool(ExpectedNodes(static_cast<size_t>(std::max(count, 0)) + PointCount(list)));
    PolygonVertex *first = nullptr, *last = nullptr;
    if (!BuildVertexListFromRecords(pool, points, count, false, kNonPositive, first, last))
        return -1;
    Combine(pool, BuildPolygonSetFromRecords(pool, list), first, out, mode);
    return 0;
}

void CleanPolygonList(HostPolygonList& list)
{
    // Results are appended, so a separate list keeps the old polygons from staying beside the
    // cleaned ones.
    HostPolygonList cleaned;
    VertexPool pool(ExpectedNodes(PointCount(list)));
    Combine(pool, BuildPolygonSetFromRecords(pool, list), nullptr, cleaned, kDifference);
    list = std::move(cleaned);
}

void FreePolygonList(IntPolygonList& list)
{
    list.clear();
}

void FreePolygonList(HostPolygonList& list)
{
    list.clear();
}

void ReverseRecordArray(HostPoint* points, int32_t count)
{
    if (points && count > 1)
        std::reverse(points, points + count);
}

bool IsRecordPolygonPositive(const HostPoint* points, int32_t count)
{
    if (!points || count < 3)
        return false;
    // The corner furthest right turns the way the whole outline does. For (0,0), (4,0), (4,3) the
    // first point with x = 4 is taken, and 4 * 3 - 0 * 4 = 12 gives true.
    int32_t right = 0;
    for (int32_t i = 1; i < count; ++i) {
        if (points[i].x > points[right].x)
            right = i;
    }
    // The neighbours wrap round the ends of the array.
    const HostPoint& a = points[right == 0 ? count - 1 : right - 1];
    const HostPoint& b = points[right];
    const HostPoint& c = points[right + 1 == count ? 0 : right + 1];
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) > 0.0f;
}
