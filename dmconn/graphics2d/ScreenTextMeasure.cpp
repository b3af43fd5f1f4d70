/*
 * Measures a text with a temporary font on a shared canvas and puts the old font back before
 * deleting its own.
 */
#include "ScreenTextMeasure.h"

namespace dmconn {

DeviceSize MeasureTextOnScreen(const LogFont& font, const char* text)
{
    Canvas& screen = MeasuringCanvas();
    const CanvasObject measured = screen.CreateFont(font);
    const CanvasObject old = screen.SelectObject(measured);
    const DeviceSize size = screen.GetTextExtent(text, -1);
    screen.SelectObject(old);
    screen.DeleteObject(measured);
    return size;
}

} // namespace dmconn
