#pragma once
// The classes of the 2D graphic objects the model makes and reads (polygons,
// a story's elements), handed to the model's factory (PlanGraphics.h).

namespace dmconn {

// Hands the factory over; the host's registration calls it, and a second call
// changes nothing.
void RegisterPlanGraphicsClasses();

} // namespace dmconn
