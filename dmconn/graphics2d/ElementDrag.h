#pragma once
// The reference points of a dragged element: the point of the element that
// the pointer holds, so that a client moves the element by that point, and
// the handle (marker) grabbed at the start. Box references: 0 the centre,
// odd 2k+1 corner k, even 2k the middle of corners k-1 and k; polygon and
// custom-mark references: point i, n their mean; -1 the drag's start point.
#include "ElementHitTest.h"

#include <cstdint>

namespace dmconn {

struct DragReference {
    int32_t reference = -1;
    PlanPoint grabOffset{};  // the point less the reference point's position
};

// The reference point near p (tolerance the last pick radius / 3 * pixelFactor).
DragReference FindDragReference(const GraphicElementData& data, PlanPoint p, float pixelFactor, float snapRadius);
// The 1-based handle near p (tolerance pixelFactor); 0 the body.
int32_t FindMarkerIndex(const GraphicElementData& data, PlanPoint p, float pixelFactor);
// Where a reference point of the element lies; start for -1.
PlanPoint ReferencePosition(const GraphicElementData& data, int32_t reference, PlanPoint start);
// The next reference point of the cycle of the element's marks type; false
// for marks that have none.
bool NextReference(const GraphicElementData& data, int32_t* reference);

} // namespace dmconn
