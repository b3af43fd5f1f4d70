/*
 * Keeps plan points as one flat run of floats, x before y, which clients extend point by point and
 * other classes replace as a whole.
 */
#include "CPoint2DCollection.h"

#include "DomalTypeLibrary.h"

#include <algorithm>

namespace dmconn {

using namespace platform;

CPoint2DCollection::CPoint2DCollection() : DispatchObject(&Members()) {}

// The points as objects (Item, Add, the enumerator) come with the point class.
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

void CPoint2DCollection::AddPoint(float x, float y)
{
    // Both values go in together, because Count halves the length and readers rely on even
    // positions being x.
    m_points.push_back(x);
    m_points.push_back(y);
}

void CPoint2DCollection::SetPoints(int32_t count, const float* pairs)
{
    // The count is in points, so 3 copies 6 floats, and a negative count empties the list. The
    // pairs must not point into this list's own storage, such as the result of GetPoints, because
    // assign does not allow that.
    m_points.assign(pairs, pairs + 2 * std::size_t(std::max(count, 0)));
}

} // namespace dmconn
