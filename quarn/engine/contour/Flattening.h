#pragma once

// Edges flattened to points (doubles, plan units), for bounds, the region
// polygons and the drawing export.

#include <QPointF>
#include <QRect>

#include <vector>

class CArcSegment;
class CBezierSegment;

// One point per degree from the start angle, then the end point. A full
// circle (start equal to end) gives 361 points; an arc with a radius of 0
// gives its two ends (end first when it runs counter-clockwise).
std::vector<QPointF> ArcToPoints(const CArcSegment& arc);

// About one point per 2 units of the control polygon, the end point exact; a
// control polygon shorter than 2 gives the end point alone. Single precision.
std::vector<QPointF> BezierToPoints(const CBezierSegment& bezier);

// The smallest integer rectangle that holds every point (floor of the least,
// ceiling of the greatest coordinates).
QRect BoundsOfPoints(const std::vector<QPointF>& points);
