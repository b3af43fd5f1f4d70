/*
 * Builds the figures of input feedback, keeps them by slot and draws them over the scene. The
 * static makers fill in an OverlayFigure for each kind of shape, Show puts a set of them in a
 * slot, and Paint walks the slots and hands each set to PaintFigures. Painting reads the slots
 * without changing them, so the same feedback can be drawn again on each repaint.
 */
#include "ViewOverlays.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace {

Qt::PenStyle PenStyleOf(OverlayFigure::Stroke stroke)
{
    switch (stroke) {
    case OverlayFigure::Stroke::Dashed: return Qt::DashLine;
    case OverlayFigure::Stroke::Dotted: return Qt::DotLine;
    case OverlayFigure::Stroke::Solid: break;
    }
    return Qt::SolidLine;
}

void PaintFigure(QPainter& painter, const OverlayFigure& figure)
{
    // A figure without points draws nothing; the front() call below needs at least one.
    if (figure.points.empty())
        return;
    // Width 0 makes the pen cosmetic, so lines stay one pixel wide at any zoom.
    painter.setPen(QPen(figure.colour, 0, PenStyleOf(figure.stroke)));
    // The painter state is saved once for a whole set, so without this reset the hatch of one
    // figure would fill the next.
    painter.setBrush(Qt::NoBrush);
    const QPolygon points(QList<QPoint>(figure.points.begin(), figure.points.end()));
    const QPoint centre = figure.points.front();
    switch (figure.shape) {
    case OverlayFigure::Shape::Polyline:
        painter.drawPolyline(points);
        break;
    case OverlayFigure::Shape::Polygon:
        painter.drawPolygon(points);
        break;
    case OverlayFigure::Shape::Hatched:
        painter.setBrush(QBrush(figure.colour, Qt::DiagCrossPattern));
        painter.drawPolygon(points);
        break;
    case OverlayFigure::Shape::Circle:
        painter.drawEllipse(centre, figure.size, figure.size);
        break;
    case OverlayFigure::Shape::Mark: {
        // The size is in pixels whatever the zoom.
        const QPoint device = painter.combinedTransform().map(centre);
        // The centre was mapped while the transforms were still on; they are now switched off so
        // that the square is given in device pixels. The restore turns them on again for the
        // figures that follow.
        painter.save();
        painter.setViewTransformEnabled(false);
        painter.setWorldMatrixEnabled(false);
        const int32_t h = figure.size;
        // A half side of 3 round device point (100, 50) gives a 6 by 6 square covering pixels 97
        // to 102 across and 47 to 52 down.
        painter.fillRect(QRect(device.x() - h, device.y() - h, 2 * h, 2 * h), figure.colour);
        painter.restore();
        break;
    }
    }
}

} // namespace

OverlayFigure OverlayFigure::HatchedOutline(std::vector<QPoint> points, QColor colour)
{
    return OverlayFigure{Shape::Hatched, Stroke::Solid, std::move(points), 0, colour};
}

OverlayFigure OverlayFigure::Line(QPoint from, QPoint to, Stroke stroke)
{
    return OverlayFigure{Shape::Polyline, stroke, {from, to}};
}

// The points go round the rectangle, so that no side becomes a diagonal: (0, 0) and (30, 20) give
// (0, 0), (30, 0), (30, 20), (0, 20). Either pair of opposite corners works, in either order.
OverlayFigure OverlayFigure::Band(QPoint corner1, QPoint corner2, Stroke stroke)
{
    return OverlayFigure{Shape::Polygon,
                         stroke,
                         {corner1, QPoint(corner2.x(), corner1.y()), corner2, QPoint(corner1.x(), corner2.y())}};
}

OverlayFigure OverlayFigure::Outline(std::vector<QPoint> points, bool closed, Stroke stroke)
{
    return OverlayFigure{closed ? Shape::Polygon : Shape::Polyline, stroke, std::move(points)};
}

OverlayFigure OverlayFigure::Circle(QPoint centre, int32_t radius, Stroke stroke)
{
    return OverlayFigure{Shape::Circle, stroke, {centre}, radius};
}

OverlayFigure OverlayFigure::Mark(QPoint centre, int32_t halfSidePixels, QColor colour)
{
    return OverlayFigure{Shape::Mark, Stroke::Solid, {centre}, halfSidePixels, colour};
}

// The slot's number is its index, and the array's size is taken from InputMarks, so that must
// remain the last enumerator. Showing an empty set is the same as hiding the slot.
void ViewOverlays::Show(OverlaySlot slot, std::vector<OverlayFigure> figures)
{
    m_slots[static_cast<size_t>(slot)] = std::move(figures);
}

void ViewOverlays::Hide(OverlaySlot slot) { m_slots[static_cast<size_t>(slot)].clear(); }

const std::vector<OverlayFigure>& ViewOverlays::Figures(OverlaySlot slot) const
{
    return m_slots[static_cast<size_t>(slot)];
}

bool ViewOverlays::IsEmpty() const
{
    return std::all_of(m_slots.begin(), m_slots.end(), [](const auto& figures) { return figures.empty(); });
}

void ViewOverlays::Clear()
{
    for (auto& figures : m_slots)
        figures.clear();
}

// Later slots are painted over earlier ones, so the order of the enumerators decides what lies on
// top.
void ViewOverlays::Paint(QPainter& painter) const
{
    for (const auto& figures : m_slots)
        PaintFigures(painter, figures);
}

void ViewOverlays::PaintFigures(QPainter& painter, const std::vector<OverlayFigure>& figures)
{
    if (figures.empty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A clip set for the scene would otherwise cut the feedback; the restore below brings it back.
    painter.setClipping(false);
    for (const OverlayFigure& figure : figures)
        PaintFigure(painter, figure);
    painter.restore();
}

std::vector<OverlayFigure> ViewOverlays::InputSegment(QPoint from, bool circleAtFrom, QPoint to, bool circleAtTo)
{
    using Stroke = OverlayFigure::Stroke;
    std::vector<OverlayFigure> figures{OverlayFigure::Line(from, to, Stroke::Dashed)};
    if (circleAtFrom)
        figures.push_back(OverlayFigure::Circle(from, kPointCircleRadius, Stroke::Dashed));
    if (circleAtTo)
        figures.push_back(OverlayFigure::Circle(to, kPointCircleRadius, Stroke::Dashed));
    return figures;
}

// No points give an empty set, which leaves a slot hidden when shown.
std::vector<OverlayFigure> ViewOverlays::PointMarkers(const std::vector<QPoint>& points)
{
    std::vector<OverlayFigure> figures;
    figures.reserve(points.size());
    for (const QPoint point : points)
        figures.push_back(OverlayFigure::Circle(point, kPointCircleRadius, OverlayFigure::Stroke::Dashed));
    return figures;
}
