/*
 * Computes element boxes from the raw record fields and supplies the rotation, ellipse, hatch
 * angle and text size calculations around them. Boxes start in UnmeasuredCorners, which reads the
 * fields according to the kind; Get2DPrimitiveCorners puts label measuring in front of it, and
 * RotatedCorners adds the turn about the centre. Angles of elements are in radians, those of
 * ellipse points and hatches in degrees.
 */
#include "ElementGeometry.h"

#include "DrawableValues.h"

#include "ScreenTextMeasure.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace dmconn {
namespace {

// A label's font height and its text extents are in logical units; the
// text size in plan units follows from the printer's 0.51 mm per unit.
constexpr float kLabelUnitToInch = 0.51f * 0.0254f * 72.0f;

// Neighbouring indices share an edge, and so do the last and the first; the hit test relies on
// this for edge middles and for its polygon test.
ElementCorners BoxCorners(float xmin, float ymin, float xmax, float ymax)
{
    return {PlanPoint{xmin, ymax}, PlanPoint{xmin, ymin}, PlanPoint{xmax, ymin}, PlanPoint{xmax, ymax}};
}

ElementCorners PolygonCorners(const GraphicElementData& data)
{
    const auto* points = static_cast<const float*>(data.buffer);
    // bufferSize counts points, two floats each, not bytes. A polygon without points gets an empty
    // box at the origin.
    if (!points || data.bufferSize == 0)
        return BoxCorners(0, 0, 0, 0);
    float xmin = points[0], xmax = points[0], ymin = points[1], ymax = points[1];
    for (uint32_t i = 1; i < data.bufferSize; ++i) {
        xmin = std::min(xmin, points[2 * i]);
        xmax = std::max(xmax, points[2 * i]);
        ymin = std::min(ymin, points[2 * i + 1]);
        ymax = std::max(ymax, points[2 * i + 1]);
    }
    return BoxCorners(xmin, ymin, xmax, ymax);
}

bool IsMeasuredLabel(const GraphicElementData& data)
{
    return data.kind == kKindText && (data.flags & kFlagAutoSize1) && data.buffer && *static_cast<const char*>(data.buffer);
}

// The box of every kind but a measured label; false for kinds outside 1..10.
bool UnmeasuredCorners(const GraphicElementData& data, ElementCorners* corners)
{
    // For a line x2 and y2 are the second end point; for box kinds the same fields are width and
    // height.
    if (data.kind == kKindLine) {
        *corners = BoxCorners(std::min(data.x1, data.x2), std::min(data.y1, data.y2), std::max(data.x1, data.x2),
                              std::max(data.y1, data.y2));
    } else if (data.kind == kKindPolygon) {
        *corners = PolygonCorners(data);
    } else if (IsBoxKind(data.kind)) {
        // Left, top, width, height as they are: a negative width keeps its order.
        *corners = {PlanPoint{data.x1, data.y1}, PlanPoint{data.x1, data.y1 - data.y2},
                    PlanPoint{data.x1 + data.x2, data.y1 - data.y2}, PlanPoint{data.x1 + data.x2, data.y1}};
    } else {
        // The corners stay untouched here, so callers have to fill them beforehand if they need
        // defined values.
        return false;
    }
    return true;
}

} // namespace

void Get2DPrimitiveCorners(GraphicElementData* data, ElementCorners* corners, const ViewTransform* view,
                           uint32_t planScale)
{
    // Unmeasured before the plan scale is known: the size would not be finite.
    if (view && planScale != 0 && IsMeasuredLabel(*data)) {
        float cx = 0, cy = 0;
        MeasureLabelText(*data, &cx, &cy);
        // The size is stored in the data because RotatedCorners never measures and would otherwise
        // use the old one. A text 100 units wide at plan scale 50 gets a width of about 1.87.
        data->x2 = cx * kLabelUnitToInch / float(planScale);
        data->y2 = cy * kLabelUnitToInch / float(planScale);
        *corners = BoxCorners(std::min(data->x1, data->x1 + data->x2), data->y1 - data->y2,
                              std::max(data->x1, data->x1 + data->x2), data->y1);
        return;
    }
    UnmeasuredCorners(*data, corners);
}

ElementCorners RotatedCorners(const GraphicElementData& data)
{
    // Kinds without geometry keep this empty box at the origin.
    ElementCorners corners = BoxCorners(0, 0, 0, 0);
    UnmeasuredCorners(data, &corners);
    if (IsRotated(data.angle))
        RotateQuad(&corners, QuadCenter(corners), data.angle);
    return corners;
}

void RotatePoint(PlanPoint centre, float angle, PlanPoint* point)
{
    // Skipping the arithmetic keeps the coordinates of unturned points exact.
    if (!IsRotated(angle))
        return;
    const float s = std::sin(angle);
    const float c = std::cos(angle);
    // Both differences are taken before the point is overwritten. Positive angles turn
    // counterclockwise: about (1, 1), a quarter turn takes (3, 1) to (1, 3).
    const float dx = point->x - centre.x;
    const float dy = point->y - centre.y;
    point->x = centre.x + dx * c - dy * s;
    point->y = centre.y + dx * s + dy * c;
}

PlanPoint QuadCenter(const ElementCorners& quad)
{
    return {(quad[0].x + quad[1].x + quad[2].x + quad[3].x) / 4.0f,
            (quad[0].y + quad[1].y + quad[2].y + quad[3].y) / 4.0f};
}

void RotateQuad(ElementCorners* quad, PlanPoint centre, float angle)
{
    for (PlanPoint& point : *quad)
        RotatePoint(centre, angle, &point);
}

MapExtents ComputeMapExtents(double scale)
{
    constexpr double kLimit = 20000.0;
    // The larger extent is fixed at the limit and the other one shrunk, so neither exceeds it.
    // Scale 4 gives window 5000 and viewport 20000; scale 0.5 gives 20000 and 10000.
    if (std::fabs(scale) > 1.0)
        return {drawable::TruncateToDevice(kLimit / scale), int32_t(kLimit)};
    return {int32_t(kLimit), drawable::TruncateToDevice(kLimit * scale)};
}

EllipseRing EllipseToPolygon(float centreX, float centreY, float a, float b)
{
    EllipseRing ring{};
    float angle = 0.0f;
    for (PlanPoint& point : ring) {
        const PlanPoint offset = EllipsePoint(a, b, angle);
        point = {centreX + offset.x, centreY + offset.y};
        // Steps of 10 are exact in a float, so the last of the 37 points is computed at exactly
        // 360 degrees.
        angle += 10.0f;
    }
    return ring;
}

float FirstEdgeAngleDegrees(const PlanPoint* points, int count)
{
    if (count < 2)
        return 0.0f;
    const float dx = points[1].x - points[0].x;
    const float dy = points[1].y - points[0].y;
    // Both differences must vanish; a vertical edge with dx 0 still yields 90 or -90 degrees.
    if (std::fabs(dx) < 1e-15f && std::fabs(dy) < 1e-15f)
        return 0.0f;
    return std::atan2(dy, dx) / kElementPi * 180.0f;
}

PlanPoint EllipsePoint(float a, float b, float angleDegrees)
{
    const float theta = angleDegrees * kElementPi / 180.0f;
    const float c = std::cos(theta);
    const float s = std::sin(theta);
    const float a2 = a * a;
    const float b2 = b * b;
    // This is the ellipse's radius in the true direction theta, not at a curve parameter. With a =
    // 4 and b = 2 it is 4 at 0 degrees, 2 at 90 and about 2.53 at 45. A zero axis would make the
    // divisor zero in some directions, hence the fixed radius 1.
    const float r = (a2 > 0 && b2 > 0) ? std::sqrt(a2 * b2 / (b2 * c * c + a2 * s * s)) : 1.0f;
    return {r * c, r * s};
}

bool MeasureLabelText(const GraphicElementData& label, float* cx, float* cy)
{
    // cx and cy are not written in this case, so a caller that ignores the result must set them
    // first.
    if (!label.buffer || !*static_cast<const char*>(label.buffer))
        return false;
    LogFont font;
    // Copies a whole LogFont out of the record, so the font field must be at least that large.
    std::memcpy(&font, label.font, sizeof font);
    const DeviceSize size = MeasureTextOnScreen(font, static_cast<const char*>(label.buffer));
    *cx = float(size.cx);
    *cy = float(size.cy);
    return true;
}

} // namespace dmconn
