#pragma once
// A plan point through a 4 x 4 matrix of 16 floats, row vectors (the
// translation in m[12], m[13]), divided by the homogeneous w. A matrix whose
// m[15] is 0, or that sends the point to infinity (w = 0),
// leaves the point as it is.
#include "ElementGeometry.h"

namespace dmconn {

void TransformPoint2D(PlanPoint* point, const float* m);

} // namespace dmconn
