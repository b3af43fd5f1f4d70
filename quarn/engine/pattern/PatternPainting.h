#pragma once

// Painting steps that the pattern classes share: the device mapping of
// outlines, clipping in device points, closed polylines, gap marks and the
// origin with its two shift-vector arrows.

#include <QColor>
#include <QPoint>

#include <vector>

class CRegion;
class QBrush;
class QPainter;
class QPen;

// The points mapped by the painter's whole transformation (world, window and
// viewport) to device points, each coordinate rounded half down. On a
// printer or in a print preview the painter's own mapping already holds the
// printer-to-screen step.
std::vector<QPoint> ToDevicePoints(const QPainter& painter, const std::vector<QPoint>& points);

// Replaces the clip (or intersects it) with a region given in device points,
// whatever the painter's mapping.
void SetDeviceClip(QPainter& painter, const CRegion& region, bool intersect);

// The polyline through all points, then a line from the last back to the first.
void DrawClosedPolyline(QPainter& painter, const std::vector<QPoint>& points, const QPen& pen);

// Each mark as a filled 2 x 2 square with its top-left corner at (x - 1, y - 1).
void DrawMarks(QPainter& painter, const std::vector<QPoint>& marks, const QColor& color);

// The origin as a circle of radius 3, then an arrow for nextH and one for
// nextV, each with its tip on the vector's end point (head 20 wide, 10 long).
void DrawOriginAndVectors(QPainter& painter, QPoint origin, QPoint nextH, QPoint nextV, const QPen& pen,
                          const QBrush& brush);
