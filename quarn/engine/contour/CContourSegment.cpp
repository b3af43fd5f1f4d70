/*
 * Supplies do-nothing defaults for an outline edge and builds mirroring and shifting on the
 * virtual MapPoints, so a subclass that maps its points gets both.
 */
#include "contour/CContourSegment.h"

bool CContourSegment::HitTestEdge(QPoint, int32_t, QPoint&, QPoint&, QPoint&) const
{
    return false;
}

bool CContourSegment::HitTestStartPoint(QPoint, int32_t, double&, QPoint&) const
{
    return false;
}

bool CContourSegment::HitTestMidPoint(QPoint, int32_t, double&, QPoint&) const
{
    return false;
}

void CContourSegment::MirrorY(int32_t dx, int32_t h)
{
    // With dx = 10 and h = 100, (5, 30) becomes (15, 70).
    MapPoints([dx, h](QPoint p) { return QPoint(p.x() + dx, h - p.y()); });
}

QRect CContourSegment::GetBounds() const
{
    return QRect(0, 0, 0, 0);
}

void CContourSegment::Draw(QPainter&, bool) const {}

void CContourSegment::AddToPathScaled(QPainterPath&, int32_t) const {}

QPoint CContourSegment::GetStartPoint() const
{
    return QPoint(0, 0);
}

void CContourSegment::MoveStart(int32_t, int32_t) {}

void CContourSegment::MoveEnd(int32_t, int32_t) {}

int32_t CContourSegment::GetKind() const
{
    return -1;
}

bool CContourSegment::HitTestTangent(int32_t, int32_t, int32_t&, int32_t&, QPoint&) const
{
    return false;
}

void CContourSegment::Offset(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const QPoint shift(x2 - x1, y2 - y1);
    MapPoints([shift](QPoint p) { return p + shift; });
}

// A subclass that keeps this empty version is left unmoved by MirrorY and Offset.
void CContourSegment::MapPoints(const std::function<QPoint(QPoint)>&) {}
