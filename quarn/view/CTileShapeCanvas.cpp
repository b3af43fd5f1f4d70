/*
 * Draws the outline's points as a closed loop, the modulo leading from the last back to the first;
 * without points nothing is drawn.
 */
#include "CTileShapeCanvas.h"

#include <QPainter>

void CTileShapeCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    const int32_t count = m_shape.pointCount;
    for (int32_t i = 0; i < count; ++i)
        painter.drawLine(m_shape.points[size_t(i)], m_shape.points[size_t((i + 1) % count)]);
}
