#pragma once
// The few geometric facts about a 2D element that drawing, hit testing,
// snapping, dragging and export share: the corners of its box, turning points
// about the box centre, the ring of points that stands for an ellipse and the
// window/viewport extents that make one logical unit one point on paper.
// Plan coordinates are 32-bit floats with y growing upwards. No state.
#include "GraphicElementRecords.h"

#include <array>
#include <cstdint>

namespace dmconn {

struct PlanPoint {
    float x;
    float y;
};

// Plan to device: device = plan * scale + offset (scaleY is normally negative).
struct ViewTransform {
    float scaleX;
    float scaleY;
    float offsetX;
    float offsetY;
};

// The single-precision pi of element geometry (one step below the float nearest pi).
constexpr float kElementPi = 3.1415925f;
// An angle whose absolute value is at most this is no rotation.
constexpr double kNoRotation = 1e-15;
// One typographic point in metres on paper, per unit of plan scale.
constexpr float kPointPerScale = 0.00035277777f;

inline bool IsRotated(float angle) { return angle > kNoRotation || angle < -kNoRotation; }

// Kinds whose geometry is a box of left, top, width and height: all but
// lines, polygons and unknown kinds.
inline bool IsBoxKind(uint16_t kind)
{
    return kind >= kKindText && kind <= kKindRoundedSquare && kind != kKindLine && kind != kKindPolygon;
}

// The unrotated box corners in the order top-left, bottom-left, bottom-right,
// top-right: (xmin, ymax), (xmin, ymin), (xmax, ymin), (xmax, ymax).
using ElementCorners = std::array<PlanPoint, 4>;

// The corners of an element's box. With a view, an auto-sized label with a
// text is measured first and its width and height stored in the data; it is
// not measured while the plan scale is 0. Kinds outside 1..10 leave the
// corners as they were.
void Get2DPrimitiveCorners(GraphicElementData* data, ElementCorners* corners, const ViewTransform* view,
                           uint32_t planScale);
// The corners turned by the element's angle about their mean.
ElementCorners RotatedCorners(const GraphicElementData& data);

void RotatePoint(PlanPoint centre, float angle, PlanPoint* point);
PlanPoint QuadCenter(const ElementCorners& quad);
void RotateQuad(ElementCorners* quad, PlanPoint centre, float angle);

// Extents whose ratio viewport / window is the scale, neither above 20000 in
// absolute value; a negative scale flips the axis.
struct MapExtents {
    int32_t window;
    int32_t viewport;
};
MapExtents ComputeMapExtents(double scale);

// 37 points every 10 degrees from 0; the first and the last coincide.
constexpr int kEllipsePoints = 37;
using EllipseRing = std::array<PlanPoint, kEllipsePoints>;
EllipseRing EllipseToPolygon(float centreX, float centreY, float a, float b);
// The point of the ellipse with semi-axes a and b at the angle (degrees)
// from its centre; the unit circle when an axis is 0.
PlanPoint EllipsePoint(float a, float b, float angleDegrees);

// The direction of the first edge (point 0 to point 1) in degrees, which
// turns a hatch; 0 for fewer than two points or an edge without length.
float FirstEdgeAngleDegrees(const PlanPoint* points, int count);

// The size of a label's text in logical units of its font (one unit one
// point on paper), measured on the screen; false when the label has no text.
bool MeasureLabelText(const GraphicElementData& label, float* cx, float* cy);

} // namespace dmconn
