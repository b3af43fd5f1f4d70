#pragma once
// The exports with which the host has the library draw its 2D elements: a
// placed element into the host's paint, and the XOR feedback of a drag.
#include "Canvas.h"
#include "ElementPainter.h"

#include <cstdint>

extern "C" {
// Null or unknown: nothing is drawn.
__attribute__((visibility("default"))) void dqLinkKonstObjDrawInDC(uint32_t hostHandle,
                                                                  const dmconn::DrawContext* context);
// The feedback of the element owner's elements at the drag's current point.
__attribute__((visibility("default"))) void dqLinkKonstObjDrawXOR(uint32_t hostHandle, int32_t view,
                                                                 dmconn::Canvas* canvas,
                                                                 const dmconn::DeviceRect* clip);
}
