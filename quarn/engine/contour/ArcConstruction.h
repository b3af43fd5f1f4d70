#pragma once

// Constructions of an arc from p1 to p2, as the outline input offers them.
// Each returns the new arc, or none when the construction is impossible or
// its centre or radius would lie beyond 32 bits (points nearly in line).

#include <QPoint>

#include <memory>

class CArcSegment;

// The arc that leaves p1 toward the tangent point (a point on the tangent
// line ahead of p1). None when the tangent runs along the chord.
std::unique_ptr<CArcSegment> ArcSmoothJoin(QPoint p1, QPoint p2, QPoint tangent);
// The arc through a third point. None for collinear points.
std::unique_ptr<CArcSegment> ArcThroughPoint(QPoint p1, QPoint p2, QPoint p3);
// An arc of the given radius. Of the four arcs of that radius from p1 to p2
// (two centres, two directions) the one whose tangent at p1 points most
// nearly toward the reference point. None when the chord is longer than
// twice the radius; a chord of exactly twice the radius gives a half circle.
std::unique_ptr<CArcSegment> ArcByRadius(float radius, QPoint p1, QPoint p2, QPoint reference);
