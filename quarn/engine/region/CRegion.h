#pragma once

#include <QRegion>

#include <cstdint>

class QPainterPath;
class QPoint;
class QPolygon;
class QRect;

// An area of whole units (plan or device), as the engine and the view clip,
// fill and hit-test with it. Polygons are filled odd-even; a painter path
// (arcs, curves) is flattened first. Like a window-system region, a pixel
// belongs to it when its top-left corner lies inside the outline, so the
// right and bottom edges of a rectangle are left out.
class CRegion
{
public:
    CRegion() = default;

    static CRegion FromPolygon(const QPoint* points, int32_t count);
    static CRegion FromPolygon(const QPolygon& polygon);
    // The path is filled odd-even whatever its own fill rule; the flattened
    // coordinates are rounded half down.
    static CRegion FromPath(const QPainterPath& path);
    // A window-system rectangle: right and bottom left out.
    static CRegion FromRect(const QRect& rect);

    bool IsEmpty() const { return m_region.isEmpty(); }
    bool Contains(const QPoint& point) const { return m_region.contains(point); }
    QRect BoundingRect() const { return m_region.boundingRect(); }

    CRegion And(const CRegion& other) const { return CRegion(m_region.intersected(other.m_region)); }
    CRegion Difference(const CRegion& other) const { return CRegion(m_region.subtracted(other.m_region)); }
    CRegion Union(const CRegion& other) const { return CRegion(m_region.united(other.m_region)); }
    void Offset(int32_t dx, int32_t dy) { m_region.translate(dx, dy); }

    bool operator==(const CRegion& other) const { return m_region == other.m_region; }
    bool operator!=(const CRegion& other) const { return !(*this == other); }

    // For clipping a painter.
    const QRegion& ToQRegion() const { return m_region; }

private:
    explicit CRegion(const QRegion& region) : m_region(region) {}

    QRegion m_region;
};
