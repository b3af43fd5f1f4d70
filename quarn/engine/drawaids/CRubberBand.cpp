/*
 * Holds a list of points and draws it as an outline or a hatched polygon. One of the setters
 * replaces the points, Offset shifts them, and the draw methods leave both the points and the
 * painter's state as they were. To remove an inverted band, draw it again with the same points
 * before changing them.
 */
#include "drawaids/CRubberBand.h"

#include "area/CPolygonTileArea.h"
#include "area/CRectTileArea.h"
#include "contour/CAreaContour.h"
#include "contour/CBezierSegment.h"
#include "environment/CHLine.h"
#include "host/IViewPens.h"

#include <QPainter>
#include <QPolygon>

namespace {

// Not-xor with the pen: drawing the same thing twice restores every pixel.
constexpr QPainter::CompositionMode kInvertingMix = QPainter::RasterOp_NotSourceXorDestination;

} // namespace

void CRubberBand::SetRect(const CRectTileArea& area)
{
    const AreaRect& r = area.normRect;
    m_points = {QPoint(r.left, r.top), QPoint(r.right, r.top), QPoint(r.right, r.bottom), QPoint(r.left, r.bottom)};
}

void CRubberBand::SetFromPolygonArea(const CPolygonTileArea& area)
{
    m_points = area.vertices;
}

void CRubberBand::SetPoints(const CAreaContour& outline)
{
    m_points.clear();
    for (const auto& segment : outline.Segments()) {
        // Only the end points a and d are taken, so a curved edge is shown as its chord. Where one
        // edge starts at the end of the last, that corner is stored twice.
        if (const auto* bezier = dynamic_cast<const CBezierSegment*>(segment.get())) {
            m_points.push_back(bezier->a);
            m_points.push_back(bezier->d);
        }
    }
}

void CRubberBand::SetLine(const CHLine& line)
{
    m_points = {line.a, line.b};
}

void CRubberBand::Offset(QPoint from, QPoint to)
{
    const QPoint shift = to - from;
    for (QPoint& point : m_points)
        point += shift;
}

void CRubberBand::DrawLines(QPainter& painter, bool invert) const
{
    if (m_points.empty())
        return;
    painter.save();
    // Smoothed edge pixels would not come back exactly on the second drawing.
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (invert)
        painter.setCompositionMode(kInvertingMix);
    // Black is 0 in every channel, so the inverting mix turns each pixel into its complement.
    // Width 0 keeps the line one pixel wide at any zoom.
    painter.setPen(QPen(QColor(Qt::black), 0, invert ? Qt::DashLine : Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    QPolygon polyline(QList<QPoint>(m_points.begin(), m_points.end()));
    // Four corners become five points; a two-point line would only be drawn back over itself.
    if (m_points.size() != 2)
        polyline.append(m_points.front());
    painter.drawPolyline(polyline);
    painter.restore();
}

void CRubberBand::DrawFilled(QPainter& painter, bool invert, const IViewPens& pens) const
{
    if (m_points.empty())
        return;
    const QColor pick = pens.Pen(IViewPens::ViewPen::Pick).color();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (invert)
        painter.setCompositionMode(kInvertingMix);
    painter.setPen(QPen(pick, 0));
    painter.setBrush(QBrush(pick, Qt::DiagCrossPattern));
    painter.drawPolygon(QPolygon(QList<QPoint>(m_points.begin(), m_points.end())));
    painter.restore();
}
