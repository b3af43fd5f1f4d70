#pragma once
// The XOR pictures the host shows while an element is dragged or a macro's
// input tool runs: drawing the same picture twice erases it, so a step draws
// from a snapshot (tool elements) or a feedback point (dragged elements) that
// stays the same until the step ends. Host thread only.
#include "Canvas.h"
#include "ElementGeometry.h"
#include "GraphicElementRecords.h"

#include <cstdint>

namespace dmconn {

// The host's answer to HostUtilityCallbacks slot 0 for a view: its transform.
struct HostViewRecord {
    int32_t reserved;
    const ViewTransform* transform;
};

// Draws the feedback of every element the connection owns: dragged elements
// as frames with handles at the point, tool elements in full from their
// snapshot. Null canvas or point draws nothing.
void Draw2DPrimitivesXor(int32_t connection, const float* point, Canvas* canvas, int32_t view);

// The frame and handles of one dragged element at the feedback point.
void Draw2DPrimitiveDragFeedback(int32_t index, Canvas* canvas, const ViewTransform& view);

} // namespace dmconn
