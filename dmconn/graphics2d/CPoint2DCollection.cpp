#include "CPoint2DCollection.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

CPoint2DCollection::CPoint2DCollection() : DispatchObject(&Members()) {}

void CPoint2DCollection::SetPoints(int32_t count, const float* points)
{
    m_points.assign(points, points + 2 * std::size_t(count > 0 ? count : 0));
}

void CPoint2DCollection::AddPoint(float x, float y)
{
    m_points.push_back(x);
    m_points.push_back(y);
}

// The points as objects of their own (Item, Add, the enumerator) come with
// the 2D elements.
const DispatchInterface& CPoint2DCollection::Members()
{
    using K = DispatchKind;
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IPoint2DCollection"),
        {
            {"Count", K::PropertyGet,
             [](DispatchObject& self, DispatchCall& call) {
                 call.result = Variant(static_cast<CPoint2DCollection&>(self).Count());
                 return S_OK;
             }},
            {"AddPoint", K::Method,
             [](DispatchObject& self, DispatchCall& call) {
                 static_cast<CPoint2DCollection&>(self).AddPoint(call.arguments[0].AsR4(), call.arguments[1].AsR4());
                 return S_OK;
             }},
        });
    return table;
}

} // namespace dmconn
