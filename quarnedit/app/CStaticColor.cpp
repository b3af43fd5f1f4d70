/*
 * Setting a colour stores it and schedules a repaint, which fills the whole widget.
 */
#include "CStaticColor.h"

#include <QPainter>

CStaticColor::CStaticColor(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(40, 20);
}

void CStaticColor::SetColour(uint32_t colour)
{
    m_colour = colour;
    update();
}

void CStaticColor::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Red is the low byte: 0x000000FF paints red, 0x00FF0000 blue.
    painter.fillRect(rect(), QColor(static_cast<int>(m_colour & 0xFFu), static_cast<int>(m_colour >> 8 & 0xFFu),
                                    static_cast<int>(m_colour >> 16 & 0xFFu)));
}
