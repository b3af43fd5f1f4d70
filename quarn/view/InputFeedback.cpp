/*
 * Draws the stored segments as dashed lines, with circles at the ends asked for.
 */
#include "InputFeedback.h"

#include <QPainter>

void InputFeedback::Paint(QPainter& painter) const
{
    if (m_segments.empty())
        return;
    // In logical units, so the circles scale with the view, while the pen of width 0 stays one
    // pixel wide.
    constexpr int kCircleRadius = 10;
    painter.save();
    QPen pen(Qt::black, 0, Qt::DashLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (const Segment& segment : m_segments) {
        painter.drawLine(segment.from, segment.to);
        if (segment.circleAtFrom)
            painter.drawEllipse(segment.from, kCircleRadius, kCircleRadius);
        if (segment.circleAtTo)
            painter.drawEllipse(segment.to, kCircleRadius, kCircleRadius);
    }
    painter.restore();
}
