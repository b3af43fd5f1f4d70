/*
 * Recognises printer output by the painter's device type; without a device the answer is false.
 */
#include "environment/PainterKind.h"

#include <QPaintDevice>
#include <QPainter>

bool IsPrintingPainter(const QPainter& painter)
{
    return painter.device() && painter.device()->devType() == QInternal::Printer;
}
