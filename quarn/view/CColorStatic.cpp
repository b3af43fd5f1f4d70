/*
 * Paints the whole widget in the colour last given to SetColor, white until then.
 */
#include "CColorStatic.h"

#include <QPainter>

void CColorStatic::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), m_color);
}
