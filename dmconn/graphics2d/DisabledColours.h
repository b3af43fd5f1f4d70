#pragma once
// Whether something drawn disabled keeps its true colours: only on a printer
// or plotter whose print settings (asked of the host) say not to grey.
// Everywhere else disabled drawing is dimmed (DimColor).
#include "Canvas.h"

namespace dmconn {

bool DisabledKeepsTrueColours(const Canvas& canvas);

} // namespace dmconn
