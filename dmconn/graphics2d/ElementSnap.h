#pragma once
// The points and edges of a 2D element that the pointer may snap to. Each
// candidate is offered to a sink (the host's snap slot); the host chooses
// among what it was offered. Allocates nothing.
#include "ElementGeometry.h"

#include <cstdint>

namespace dmconn {

class SnapSink {
public:
    // onVertex: the candidate is an end point rather than a point on an edge.
    virtual void Offer(PlanPoint at, PlanPoint direction, float distance, bool onVertex) = 0;

protected:
    ~SnapSink() = default;
};

// The candidates of the element within radius of p, by kind.
void SnapElement(const GraphicElementData& data, PlanPoint p, float radius, SnapSink& sink);
// The end points of a to b within radius, then the foot of p on the segment.
void SnapToSegment(PlanPoint a, PlanPoint b, PlanPoint p, float radius, SnapSink& sink);

} // namespace dmconn
