#include "TransformPoint2D.h"

namespace dmconn {

void TransformPoint2D(PlanPoint* point, const float* m)
{
    if (m[15] == 0.0f)
        return;
    const float x = point->x;
    const float y = point->y;
    const float w = x * m[3] + y * m[7] + m[15];
    if (w == 0.0f)
        return;  // a point at infinity has no place in the plan
    point->x = (x * m[0] + y * m[4] + m[12]) / w;
    point->y = (x * m[1] + y * m[5] + m[13]) / w;
}

} // namespace dmconn
