/*
 * Previews a wall outline with its handles and passes the mouse on to the handle geometry.
 * m_handles holds both positions and drag state: a left press goes to Press, a move while a handle
 * is dragged goes to Drag with the dialog's dimensions and is reported by HandleDragged, and a
 * release ends it. Painting reads the same geometry, with one branch for the sloped top and one
 * for the arch.
 */
#include "CWallShapeCanvas.h"

#include "numbers/Rounding.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace {

// The handles' fills: black or one step from it, so that each handle is
// told apart in a picture of the canvas.
const QColor kLeftTopFill(1, 0, 0);
const QColor kRightTopFill(0, 1, 0);
const QColor kLeftFill(0, 0, 1);
// Serves the right side's handle and the arch handle, which are never drawn in the same picture.
const QColor kRightFill(1, 1, 0);

void FillTriangle(QPainter& painter, const QColor& colour, QPoint a, QPoint b, QPoint c)
{
    const QPoint corners[] = {a, b, c};
    // The caller goes on drawing with its own pen and brush, so both are put back afterwards.
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(corners, 3);
    painter.restore();
}

// A handle whose tip points down at the top guide line.
void FillDownTriangle(QPainter& painter, const QColor& colour, QPoint tip)
{
    FillTriangle(painter, colour, tip, tip + QPoint(5, -5), tip + QPoint(-5, -5));
}

} // namespace

CWallShapeCanvas::CWallShapeCanvas(QWidget* parent) : QWidget(parent)
{
    m_handles.SetTemplate(true);
    // Until SetKind names a shape, paintEvent returns at once and does not even fill the
    // background.
    m_handles.kind = WallShapeHandles::kNothing;
}

void CWallShapeCanvas::SetTemplate(bool wide)
{
    m_handles.SetTemplate(wide);
    // The constructor sets up the handles alone, so this class gives the control a minimum size
    // only here.
    setMinimumSize(m_handles.drawingWidth, m_handles.drawingHeight);
}

void CWallShapeCanvas::SetProportions(float leftDrop, float leftTopOffset, float rightTopOffset, float rightDrop)
{
    m_handles.SetProportions(leftDrop, leftTopOffset, rightTopOffset, rightDrop);
    repaint();
}

void CWallShapeCanvas::SetBackground(uint32_t colour)
{
    // Red is the lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255.
    m_background = QColor(int(colour & 0xff), int((colour >> 8) & 0xff), int((colour >> 16) & 0xff));
    update();
}

void CWallShapeCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_handles.Press(event->position().toPoint());
    QWidget::mousePressEvent(event);
}

void CWallShapeCanvas::mouseMoveEvent(QMouseEvent* event)
{
    // Without the dialog's dimensions there is nothing to write the measure to, so the move is
    // ignored.
    if (m_wall && m_handles.dragged != WallShapeHandles::kNone) {
        const int32_t moved = m_handles.Drag(event->position().toPoint(), *m_wall);
        // Sent before the repaint is queued, so what a directly connected slot changes is already
        // in the next picture.
        emit HandleDragged(moved);
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void CWallShapeCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    m_handles.Release();
    QWidget::mouseReleaseEvent(event);
}

void CWallShapeCanvas::paintEvent(QPaintEvent*)
{
    const WallShapeHandles& h = m_handles;
    if (h.kind == WallShapeHandles::kNothing)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    if (h.kind == WallShapeHandles::kSlopedTop) {
        painter.drawLine(h.left, h.leftTopHandle.y(), h.right, h.leftTopHandle.y());
        FillDownTriangle(painter, kLeftTopFill, h.leftTopHandle);
        FillDownTriangle(painter, kRightTopFill, h.rightTopHandle);
        painter.drawLine(h.leftHandle.x(), h.top, h.leftHandle.x(), h.bottom);
        FillTriangle(painter, kLeftFill, h.leftHandle, h.leftHandle + QPoint(-5, 5), h.leftHandle + QPoint(-5, -5));
        painter.drawLine(h.rightHandle.x(), h.top, h.rightHandle.x(), h.bottom);
        FillTriangle(painter, kRightFill, h.rightHandle, h.rightHandle + QPoint(5, -5), h.rightHandle + QPoint(5, 5));
        // From the bottom left corner round by the right side and the top back to the left side.
        // Drawn last, so that the white fill covers the parts of guide lines and handles inside
        // the wall.
        const QPoint wall[] = {{h.left, h.bottom},       {h.right, h.bottom},
                               {h.right, h.rightHandle.y()}, {h.rightTopHandle.x(), h.top},
                               {h.leftTopHandle.x(), h.top}, {h.left, h.leftHandle.y()}};
        painter.drawPolygon(wall, 6);
        return;
    }
    // The arched top: the sides up to where the circle around the arch
    // handle meets them, the arc over the top between.
    const int32_t halfWidth = (h.right - h.left) / 2;
    const int32_t radius = h.archHandle.y() - h.top;
    // Half width 30 and radius 50 give a rise of 40, so the sides end 40 above the circle's
    // centre. A radius below the half width would make the root's argument negative; the clamp
    // turns that into a rise of 0.
    const double rise = std::sqrt(std::max(0.0, double(radius) * radius - double(halfWidth) * halfWidth));
    const int32_t s = RoundHalfUp(rise);
    QPainterPath path(QPointF(h.left, h.bottom));
    path.lineTo(h.right, h.bottom);
    path.lineTo(h.right, h.archHandle.y() - s);
    // Qt counts angles counter-clockwise from three o'clock. A rise of 40 over 30 starts the arc
    // at about 53.1 degrees, and the sweep of about 73.7 carries it over the top to the mirrored
    // point on the left.
    const double startAngle = std::atan2(double(s), double(halfWidth)) * 180.0 / std::numbers::pi;
    const QRectF circle(h.archHandle.x() - radius, h.archHandle.y() - radius, 2.0 * radius, 2.0 * radius);
    path.arcTo(circle, startAngle, 180.0 - 2.0 * startAngle);
    path.lineTo(h.left, h.bottom);
    painter.drawPath(path);
    painter.drawLine(h.archHandle.x(), h.top, h.archHandle.x(), h.bottom);
    FillDownTriangle(painter, kRightFill, h.archHandle);
}
