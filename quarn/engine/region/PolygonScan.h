#pragma once

#include <cstdint>

class QPoint;
class QRegion;

// The region of a closed polygon filled odd-even, rectangle for rectangle
// the one QRegion(QPolygon, Qt::OddEvenFill) gives, in time linear in the
// scan lines and the edges (Qt's own conversion slows down with the square
// of the height). A pixel is inside when its top-left corner is: on each
// scan line the edges are cut at the line itself, a crossing at a fractional
// x goes up to the next whole unit, the crossings are paired left to right
// and each pair covers [left, right). An edge covers the scan lines from its
// upper end down to, not including, its lower end; horizontal edges none.
// The one difference from Qt: in the rare case where Qt joins rectangles
// into bands of mixed heights, the same pixels come properly banded.
// Fewer than three points, or no area, give an empty region.
QRegion ScanPolygonOddEven(const QPoint* points, int32_t count);
