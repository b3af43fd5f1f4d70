/*
 * Translates between points in the plan and the numbers of an element's handles. On a box, 0 is
 * the centre, 1, 3, 5 and 7 are the corners and 2, 4, 6 and 8 the edge middles; a line has its
 * middle as 0 and its ends as 1 and 2. Among n free mark points, references run from 0 with the
 * centroid as n, while marker indices run from 1 because 0 means no marker. A drag finds its
 * reference with one function, steps it with another and turns it back into a position with a
 * third, so all must keep the same numbering.
 */
#include "ElementDrag.h"

namespace dmconn {
namespace {

PlanPoint Middle(PlanPoint a, PlanPoint b) { return {(a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f}; }

// Divides by n, so callers must rule out an empty list first.
PlanPoint CentroidOfPoints(uint32_t n, const float* xy)
{
    float x = 0, y = 0;
    for (uint32_t i = 0; i < n; ++i) {
        x += xy[2 * i];
        y += xy[2 * i + 1];
    }
    return {x / float(n), y / float(n)};
}

// The points that polygon marks (3) or custom marks (4) stand on; none for
// other marks or an element without them.
uint32_t MarkPoints(const GraphicElementData& data, const float** xy)
{
    // With a result of 0, the caller's pointer is left as it was.
    const uint8_t marks = MarksTypeOf(data);
    if (marks == kPolygonMarks && data.kind == kKindPolygon && data.buffer) {
        *xy = static_cast<const float*>(data.buffer);
        return data.bufferSize;
    }
    if (marks == kCustomMarks && data.customMarks) {
        *xy = data.customMarks;
        return data.customMarkCount;
    }
    return 0;
}

ElementCorners UnrotatedCorners(const GraphicElementData& data)
{
    // Works on a copy, so the element keeps its angle.
    GraphicElementData unrotated = data;
    unrotated.angle = 0;
    return RotatedCorners(unrotated);
}

bool IsLineWithBoxMarks(const GraphicElementData& data)
{
    const uint8_t marks = MarksTypeOf(data);
    return data.kind == kKindLine && (marks == kBoxMarks || marks == kBoxCornerMarks);
}

} // namespace

DragReference FindDragReference(const GraphicElementData& data, PlanPoint p, float pixelFactor, float snapRadius)
{
    // A third of the snap radius, scaled by the pixel factor: radius 6 at factor 0.5 gives 1.
    const float t = snapRadius / 3.0f * pixelFactor;
    const auto found = [&](int32_t reference, PlanPoint at) {
        return DragReference{reference, {p.x - at.x, p.y - at.y}};
    };
    const uint8_t marks = MarksTypeOf(data);
    if (IsLineWithBoxMarks(data)) {
        // The ends are tried before the middle, so on a line short enough for them to overlap an
        // end wins.
        const PlanPoint ends[3] = {{data.x1, data.y1}, {data.x2, data.y2}, Middle({data.x1, data.y1}, {data.x2, data.y2})};
        const int32_t references[3] = {1, 2, 0};
        for (int i = 0; i < 3; ++i) {
            if (PointNearHandle(p, ends[i], t))
                return found(references[i], ends[i]);
        }
        return {};
    }
    if (marks == kBoxMarks || marks == kBoxCornerMarks) {
        const ElementCorners c = UnrotatedCorners(data);
        const PlanPoint centre = QuadCenter(c);
        if (PointNearHandle(p, centre, t))
            return found(0, centre);
        // Corner i has number 2i + 1 and the edge after it 2i + 2: corner 2 is 5, and the edge
        // from corner 3 back to corner 0 is 8.
        for (int i = 0; i < 4; ++i) {
            if (PointNearHandle(p, c[std::size_t(i)], t))
                return found(2 * i + 1, c[std::size_t(i)]);
            const PlanPoint middle = Middle(c[std::size_t(i)], c[std::size_t((i + 1) % 4)]);
            if (marks == kBoxMarks && PointNearHandle(p, middle, t))
                return found(2 * i + 2, middle);
        }
        return {};
    }
    const float* xy = nullptr;
    const uint32_t n = MarkPoints(data, &xy);
    for (uint32_t i = 0; i < n; ++i) {
        if (PointNearHandle(p, PointAt(xy, i), t))
            return found(int32_t(i), PointAt(xy, i));
    }
    if (n > 0 && PointNearHandle(p, CentroidOfPoints(n, xy), t))
        return found(int32_t(n), CentroidOfPoints(n, xy));
    return {};
}

int32_t FindMarkerIndex(const GraphicElementData& data, PlanPoint p, float pixelFactor)
{
    const float t = pixelFactor;
    const uint8_t marks = MarksTypeOf(data);
    if (IsLineWithBoxMarks(data)) {
        if (PointNearHandle(p, {data.x1, data.y1}, t))
            return 1;
        return PointNearHandle(p, {data.x2, data.y2}, t) ? 2 : 0;
    }
    if (marks == kBoxMarks || marks == kBoxCornerMarks) {
        const ElementCorners c = RotatedCorners(data);
        // The edge back to the first corner comes before every corner.
        if (marks == kBoxMarks && PointNearHandle(p, Middle(c[3], c[0]), t))
            return 8;
        for (int i = 0; i < 4; ++i) {
            if (PointNearHandle(p, c[std::size_t(i)], t))
                return 2 * i + 1;
            // Here the edge before corner i is tested, numbered 2i: the edge from corner 0 to
            // corner 1 is 2.
            if (i > 0 && marks == kBoxMarks && PointNearHandle(p, Middle(c[std::size_t(i - 1)], c[std::size_t(i)]), t))
                return 2 * i;
        }
        return 0;
    }
    const float* xy = nullptr;
    const uint32_t n = MarkPoints(data, &xy);
    for (uint32_t i = 0; i < n; ++i) {
        if (PointNearHandle(p, PointAt(xy, i), t))
            return int32_t(i + 1);
    }
    return 0;
}

PlanPoint ReferencePosition(const GraphicElementData& data, int32_t reference, PlanPoint start)
{
    if (reference < 0)
        return start;
    const uint8_t marks = MarksTypeOf(data);
    if (data.kind == kKindLine && marks == kBoxMarks) {
        const PlanPoint first{data.x1, data.y1}, second{data.x2, data.y2};
        return reference == 1 ? first : reference == 2 ? second : Middle(first, second);
    }
    if (marks == kBoxMarks || marks == kBoxCornerMarks) {
        const ElementCorners c = RotatedCorners(data);
        if (reference == 0)
            return QuadCenter(c);
        // Reference 3 gives k = 1 and corner 1; reference 8 gives k = 4, the middle between
        // corners 3 and 0, where the modulo wraps round.
        const int32_t k = reference / 2;
        if (reference % 2)
            return c[std::size_t(k % 4)];
        return Middle(c[std::size_t(k - 1)], c[std::size_t(k % 4)]);
    }
    const float* xy = nullptr;
    const uint32_t n = MarkPoints(data, &xy);
    if (n == 0)
        return start;
    // Any number from n upwards means the centroid.
    return uint32_t(reference) < n ? PointAt(xy, uint32_t(reference)) : CentroidOfPoints(n, xy);
}

bool NextReference(const GraphicElementData& data, int32_t* reference)
{
    const uint8_t marks = MarksTypeOf(data);
    int32_t last = 8;
    int32_t step = 1;
    if (marks == kBoxMarks && data.kind == kKindLine) {
        last = 2;
    } else if (marks == kBoxCornerMarks) {
        // The centre and the corners only.
        step = *reference <= 0 ? 1 : 2;
    } else if (marks != kBoxMarks) {
        // The last number is n itself, so the centroid takes its turn before the wrap to 0.
        // Without points the reference stays unchanged.
        const float* xy = nullptr;
        last = int32_t(MarkPoints(data, &xy));
        if (last == 0)
            return false;
    }
    *reference += step;
    // With corner marks on a box the cycle is 0, 1, 3, 5, 7, then 9 exceeds 8 and becomes 0. A
    // start of -1 moves to 0 first.
    if (*reference > last)
        *reference = 0;
    return true;
}

} // namespace dmconn
