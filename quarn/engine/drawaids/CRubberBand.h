#pragma once

#include <QPoint>

#include <cstdint>
#include <vector>

class CAreaContour;
class CHLine;
class CPolygonTileArea;
class CRectTileArea;
class IViewPens;
class QPainter;

// The outline the design view shows while the user drags, moves or draws:
// a list of points drawn in the inverting mix mode, so that drawing it a
// second time at the same place removes it from the picture.
class CRubberBand
{
public:
    virtual ~CRubberBand() = default;

    // The corners of the area's rectangle: (left, top), (right, top),
    // (right, bottom), (left, bottom).
    void SetRect(const CRectTileArea& area);
    void SetFromPolygonArea(const CPolygonTileArea& area);
    // The start and end point of every Bezier edge (straight edges
    // included); arcs add nothing.
    void SetPoints(const CAreaContour& outline);
    // The line's first point, then its second.
    void SetLine(const CHLine& line);
    // Every point moves by to - from.
    void Offset(QPoint from, QPoint to);
    // A polyline through the points, closed unless the band has exactly two;
    // inverted: dashed and in the inverting mix mode, else solid; black.
    void DrawLines(QPainter& painter, bool invert) const;
    // One polygon in the [Colors] Pick colour, outlined and cross-hatched;
    // inverted in the inverting mix mode.
    void DrawFilled(QPainter& painter, bool invert, const IViewPens& pens) const;

    int32_t Count() const { return static_cast<int32_t>(m_points.size()); }
    const std::vector<QPoint>& Points() const { return m_points; }

private:
    std::vector<QPoint> m_points;
};
