/*
 * Holds one pair of coordinates and a flag that marks changes made by clients. A put through
 * dispatch sets the flag, while GetXY and SetXY clear it, so after either call a set flag means a
 * client has put a coordinate since.
 */
#include "CPoint2DObject.h"

#include "DomalTypeLibrary.h"
#include "DrawableValues.h"

namespace dmconn {

using namespace platform;

CPoint2DObject::CPoint2DObject() : DispatchObject(&Members()) {}

const DispatchInterface& CPoint2DObject::Members()
{
    using K = DispatchKind;
    // Taking a pointer to the member lets one lambda serve both x and y. The inner handler copies
    // that pointer, so it stays valid in the table after this function returns.
    const auto put = [](float CPoint2DObject::*coordinate) {
        return [coordinate](DispatchObject& self, DispatchCall& call) {
            auto& point = static_cast<CPoint2DObject&>(self);
            const float value = call.arguments[0].AsR4();
            // Tested before the store, so a refused value leaves both the old coordinate and the
            // flag as they were.
            if (!drawable::IsDrawableFloat(value, drawable::kLargestPlanValue))
                return E_INVALIDARG;
            point.*coordinate = value;
            // Set even when the new value equals the old one.
            point.m_modified = true;
            return S_OK;
        };
    };
    const auto get = [](float CPoint2DObject::*coordinate) {
        return [coordinate](DispatchObject& self, DispatchCall& call) {
            call.result = Variant(static_cast<CPoint2DObject&>(self).*coordinate);
            return S_OK;
        };
    };
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IPoint2D"), {
                                                 {"x", K::PropertyPut, put(&CPoint2DObject::m_x)},
                                                 {"x", K::PropertyGet, get(&CPoint2DObject::m_x)},
                                                 {"y", K::PropertyPut, put(&CPoint2DObject::m_y)},
                                                 {"y", K::PropertyGet, get(&CPoint2DObject::m_y)},
                                             });
    return table;
}

void CPoint2DObject::GetXY(float* x, float* y)
{
    *x = m_x;
    *y = m_y;
    m_modified = false;
}

void CPoint2DObject::SetXY(float x, float y)
{
    m_x = x;
    m_y = y;
    m_modified = false;
}

} // namespace dmconn
