#pragma once
// The one measure of a label's text: its extent in a font on the canvas of
// the host's main window (MeasuringCanvas, 96 dots an inch), in logical
// units of the font (one unit one point on paper for a label). The box of an
// auto-sized label and the size a plan export writes both come from it.
#include "Canvas.h"

namespace dmconn {

// The whole text (in the host's code page, up to its terminating zero); the
// canvas keeps no font of it.
DeviceSize MeasureTextOnScreen(const LogFont& font, const char* text);

} // namespace dmconn
