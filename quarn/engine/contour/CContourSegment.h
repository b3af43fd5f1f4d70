#pragma once

#include <QPoint>
#include <QRect>

#include <cstdint>
#include <functional>
#include <memory>

class QPainter;
class QPainterPath;

// One edge of an outline. The base answers every question with "nothing":
// no hits, empty bounds, no path.
class CContourSegment
{
public:
    // Stored types in the project file.
    static constexpr int32_t kStoredBezier = 0;
    static constexpr int32_t kStoredArc = 1;

    explicit CContourSegment(int32_t storedType) : storedType(storedType) {}
    virtual ~CContourSegment() = default;

    virtual bool HitTestEdge(QPoint point, int32_t tolerance, QPoint& foot, QPoint& start, QPoint& end) const;
    virtual bool HitTestStartPoint(QPoint point, int32_t tolerance, double& distance, QPoint& hit) const;
    virtual bool HitTestMidPoint(QPoint point, int32_t tolerance, double& distance, QPoint& hit) const;
    // Every point becomes (x + dx, h - y).
    void MirrorY(int32_t dx, int32_t h);
    // Window-system bounds (left, top, right, bottom) as a QRect.
    virtual QRect GetBounds() const;
    virtual void Draw(QPainter& painter, bool smallMarkers) const;
    // The edge's step of a drawing path, every coordinate divided by the
    // divisor (integer division).
    virtual void AddToPathScaled(QPainterPath& path, int32_t divisor) const;
    void AddToPath(QPainterPath& path) const { AddToPathScaled(path, 1); }
    virtual QPoint GetStartPoint() const;
    virtual void MoveStart(int32_t dx, int32_t dy);
    virtual void MoveEnd(int32_t dx, int32_t dy);
    // -1 none, 1 Bezier, 2 arc.
    virtual int32_t GetKind() const;
    virtual bool HitTestTangent(int32_t x, int32_t y, int32_t& dx, int32_t& dy, QPoint& foot) const;
    // Every point moves by (x2 - x1, y2 - y1).
    void Offset(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

    // Applies the mapping to every defining point (not to radii).
    virtual void MapPoints(const std::function<QPoint(QPoint)>& map);
    // A copy with the handle flags cleared.
    virtual std::unique_ptr<CContourSegment> Clone() const = 0;

    uint8_t showStartHandle = 0;
    uint8_t showEndHandle = 0;
    int32_t storedType;
};
