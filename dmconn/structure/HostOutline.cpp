/*
 * Converts between the library's polygon objects and the host's point descriptor, in both
 * directions.
 */
#include "HostOutline.h"

#include "HostCallbackTables.h"
#include "PlanGraphics.h"

namespace dmconn {

using namespace platform;

Ref<DispatchObject> PolygonOfOutline(const PolygonDescriptor& outline)
{
    return NewPolygon(outline.pointCount, outline.points);
}

HRESULT SendOutline(const Variant& polygon, int slot, int32_t handle)
{
    std::vector<float> points;
    if (const HRESULT refusal = PolygonPointsArgument(polygon, &points); refusal != S_OK)
        return refusal;
    // Two floats make a point, so 8 floats give a count of 4; the descriptor borrows the vector's
    // storage, which outlives the call.
    const PolygonDescriptor outline{{0, 0}, int32_t(points.size() / 2), points.empty() ? nullptr : points.data()};
    CallHostSlot<void>(HostModelCallbacks, slot, handle, &outline);
    return S_OK;
}

} // namespace dmconn
