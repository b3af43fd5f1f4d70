#pragma once
// The library-wide state of the one drag the host runs at a time, and the
// point of the last hit test, which the drag's feedback frame follows. The
// dragging sets them; the feedback drawing reads them. Host thread only.
#include "ElementGeometry.h"

#include <cstdint>

namespace dmconn {

struct DragState {
    int32_t marker = 0;  // the handle dragged; 0 the whole element
    PlanPoint start{};  // where the drag began
    PlanPoint current{};  // the pointer now
    PlanPoint savedOffset{};  // added to the pointer's move
    int32_t view = 0;  // the host view of the drag; 0 none
    int32_t dragged = -1;  // the element index; -1 no drag runs
    int32_t reference = -1;  // the reference point the pointer holds; -1 the start point
    PlanPoint grabOffset{};  // the start point less the reference point's position
    PlanPoint lastFired{};  // of the last move event
    bool toggled = false;  // the reference point was switched and not yet drawn
};

struct LastHitTest {
    PlanPoint point{};  // the feedback point while a drag step is drawn
    float pixelScale = 0.0f;
    float snapRadius = 0.0f;
};

inline DragState& CurrentDragState()
{
    static DragState state;
    return state;
}

inline LastHitTest& CurrentLastHitTest()
{
    static LastHitTest hit;
    return hit;
}

} // namespace dmconn
