#pragma once

// Small drawing steps shared by the edges and the outline.

#include <QPoint>
#include <QRectF>

class QPainter;
class QPainterPath;

// A filled black square of the given half size around the point (right and
// bottom edges left out, as a window-system rectangle).
void FillMarker(QPainter& painter, QPoint centre, int halfSize);
// The arc over the ellipse's bounding rectangle from the direction of the
// first radial point to that of the second, counter-clockwise on the screen;
// equal directions give the whole ellipse. The path first runs a straight
// line to the arc's start.
void AddArcTo(QPainterPath& path, const QRectF& ellipse, QPointF firstRadial, QPointF secondRadial);
