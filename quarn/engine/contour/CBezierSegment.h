#pragma once

#include "contour/CContourSegment.h"

// A cubic Bezier edge from a to d with the control points b and c. A straight
// edge from p to q is the Bezier (p, p, q, q). Hit tests use the chord a-d.
class CBezierSegment : public CContourSegment
{
public:
    CBezierSegment(int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t cx, int32_t cy, int32_t dx, int32_t dy);
    CBezierSegment(QPoint a, QPoint b, QPoint c, QPoint d);
    static CBezierSegment Straight(QPoint from, QPoint to) { return CBezierSegment(from, from, to, to); }

    bool HitTestEdge(QPoint point, int32_t tolerance, QPoint& foot, QPoint& start, QPoint& end) const override;
    bool HitTestStartPoint(QPoint point, int32_t tolerance, double& distance, QPoint& hit) const override;
    bool HitTestMidPoint(QPoint point, int32_t tolerance, double& distance, QPoint& hit) const override;
    QRect GetBounds() const override;
    void Draw(QPainter& painter, bool smallMarkers) const override;
    void AddToPathScaled(QPainterPath& path, int32_t divisor) const override;
    QPoint GetStartPoint() const override { return a; }
    void MoveStart(int32_t dx, int32_t dy) override;
    void MoveEnd(int32_t dx, int32_t dy) override;
    int32_t GetKind() const override { return 1; }
    bool HitTestTangent(int32_t x, int32_t y, int32_t& dx, int32_t& dy, QPoint& foot) const override;
    void MapPoints(const std::function<QPoint(QPoint)>& map) override;
    std::unique_ptr<CContourSegment> Clone() const override;

    // The control points lie on the ends.
    bool IsStraight() const { return a == b && c == d; }
    // Chord midpoint, integer division toward zero.
    QPoint ChordMidpoint() const { return QPoint((a.x() + d.x()) / 2, (a.y() + d.y()) / 2); }

    QPoint a;
    QPoint b;
    QPoint c;
    QPoint d;
};
