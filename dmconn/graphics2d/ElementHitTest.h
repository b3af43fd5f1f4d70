#pragma once
// Whether and how firmly a plan point hits a 2D element, how large the
// element counts when two overlap, and the geometry that the snap
// and the drag share with it. All of it works on the element data in place
// and allocates nothing: the host asks every element near the pointer on
// every pointer move.
#include "ElementGeometry.h"

#include <cstdint>

namespace dmconn {

// Hit results.
constexpr int32_t kNoHit = 0;
constexpr int32_t kWeakHit = 1;  // inside a transparent area
constexpr int32_t kFirmHit = 2;  // on a handle, a line or an opaque area

// Marks types (the low byte of marksMode).
enum MarksType : uint8_t {
    kNoMarks = 0, kBoxMarks = 1, kBoxCornerMarks = 2, kPolygonMarks = 3, kCustomMarks = 4,
};
inline uint8_t MarksTypeOf(const GraphicElementData& data) { return uint8_t(data.marksMode & 0xFF); }

// The pointer as the host asks about it: pixelScale is the plan length of
// one screen pixel, snapRadius the pick radius in pixels.
struct HitQuery {
    PlanPoint point;
    float pixelScale;
    uint32_t snapRadius;
};

// 0, 1 or 2 for the point against the element; planScale is the scale
// denominator that turns paper millimetres into plan units.
int32_t HitTestElement(const GraphicElementData& data, const HitQuery& query, uint32_t planScale);
// The element's signed area measure: a line's or open polygon's paper width
// times its length, a closed polygon's area, a box's width times height.
float PickAreaOf(const GraphicElementData& data, uint32_t planScale);
// The corners of the element; a rotated element gives the axis-parallel box
// of its turned corners. Auto-sized labels are measured with a view.
ElementCorners VerticesOf(GraphicElementData* data, const ViewTransform* view, uint32_t planScale);

// Within 4t of the handle in both directions (closed).
bool PointNearHandle(PlanPoint p, PlanPoint handle, float t);
// The even-odd crossing test against n points (x, y float pairs); fewer than 3 never hit.
bool PointInPolygon2D(PlanPoint p, const float* xy, uint32_t n);
bool PointInQuad(PlanPoint p, const ElementCorners& quad);
// Whether the closed segments r-p and a-b share a point; parallel ones never do.
bool SegmentsIntersect2D(PlanPoint r, PlanPoint p, PlanPoint a, PlanPoint b);
// Near the segment within the pick tolerance plus the line's paper width (a
// 1 mm line for width 0), not beyond its ends; a point-like segment counts
// its width as it is.
bool PointNearSegment(PlanPoint a, PlanPoint b, float borderWidth, const HitQuery& query, uint32_t planScale);

// The two foci and the major length of an unrotated oval's box.
struct OvalFoci {
    PlanPoint a;
    PlanPoint b;
    float majorLength;
};
OvalFoci FociOfOval(const GraphicElementData& data);
// A circle's radius and centre: the largest circle at the top-left of the box.
struct CircleShape {
    PlanPoint centre;
    float radius;
};
CircleShape CircleOf(const GraphicElementData& data);
// The side of a square element: the top-left square of its box.
float SquareSide(const GraphicElementData& data);

inline PlanPoint PointAt(const float* xy, uint32_t i) { return {xy[2 * i], xy[2 * i + 1]}; }

} // namespace dmconn
