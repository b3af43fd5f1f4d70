#include "HostOutline.h"

#include "CPolygon2D.h"
#include "HostCallbackTables.h"
#include "ObjectArguments.h"

namespace dmconn {

using namespace platform;

Ref<DispatchObject> PolygonOfOutline(const PolygonDescriptor& outline)
{
    Ref<CPolygon2D> polygon(new CPolygon2D);
    if (outline.pointCount > 0 && outline.points)
        polygon->SetPointArray(outline.pointCount, outline.points);
    return polygon;
}

HRESULT SendOutline(const Variant& polygon, int slot, int32_t handle)
{
    CPolygon2D* own = nullptr;
    if (const HRESULT refusal = OwnObjectArgument(polygon, "IPolygon2D", &own); refusal != S_OK)
        return refusal;
    const std::vector<float> points = own->GetPointArray();
    const PolygonDescriptor outline{{0, 0}, int32_t(points.size() / 2), points.empty() ? nullptr : points.data()};
    CallHostSlot<void>(HostModelCallbacks, slot, handle, &outline);
    return S_OK;
}

} // namespace dmconn
