#pragma once
// The one painter of the library's 2D elements: the host's paint of a
// placed element and the XOR feedback of tool elements both end here. It
// picks pens and brushes from the shared caches, dims disabled elements,
// draws outlines in the library's own dash patterns, fills, lets the host's
// hatch module hatch, hands labels and pictures on, and draws the handle
// marks. It leaves the canvas as it found it.
#include "Canvas.h"
#include "ElementGeometry.h"
#include "GraphicElementRecords.h"

#include <cstdint>

namespace dmconn {

// What the host hands with a paint request.
struct DrawContext {
    Canvas* canvas;
    const ViewTransform* view;
    const DeviceRect* clip;  // in device pixels, for stretched pictures
    int32_t reserved;
    int32_t marksAllowed;  // non-zero when handle marks may be drawn
};

struct PaintRequest {
    Canvas* canvas;
    const DeviceRect* clip;  // null: the picture's box is not cut
    ViewTransform view;
    uint32_t planScale;
    bool xorMode;  // a tool element's feedback: only the pen is chosen
    uint32_t dragState;  // the record's drag bits; any suppresses the marks
    bool marksSuppressed;
    uint32_t hostHandle;  // asked to redraw when a natural-size picture changed size
};

// The data may change: a label's measured size and font angle, a picture's
// natural size, a BorderStyle out of range reset to 0.
void Draw2DPrimitive(GraphicElementData* data, uint32_t* penSlot, uint32_t* brushSlot, const PaintRequest& request);

} // namespace dmconn
