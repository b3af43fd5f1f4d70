/*
 * Gives a macro the IToolData members and holds the one answer it makes to the current tool step.
 * Abort, Continue and Finish only store a number; the code that runs the tool collects it through
 * TakeAnswer, which clears it so that it cannot count for a later step. The two collections are
 * made when first read and handed out again after that, while AddSnapPoint passes its values
 * straight to the host and keeps nothing.
 */
#include "CToolData.h"

#include "CGraphics2DCollection.h"
#include "CPoint2DCollection.h"
#include "HostCallbackTables.h"

#include "DomalTypeLibrary.h"

#include <cmath>
#include <utility>

namespace dmconn {

using namespace platform;

namespace {
}

CToolData::CToolData() : DispatchObject(&Members()) {}

int32_t CToolData::TakeAnswer() { return std::exchange(m_answer, 0); }

// The direction goes to the host as a unit vector; a zero direction stays
// (0, 0) rather than becoming numbers that are none.
HRESULT CToolData::AddSnapPoint(DispatchCall& call)
{
    const float point[2] = {call.arguments[0].AsR4(), call.arguments[1].AsR4()};
    float direction[2] = {call.arguments[2].AsR4(), call.arguments[3].AsR4()};
    const double lengthSquared = double(direction[0] * direction[0]) + double(direction[1] * direction[1]);
    // A direction of (3, 4) has the squared length 25, so it is divided by 5 and goes as (0.6,
    // 0.8). Zero must skip the division, which would give NaN.
    if (lengthSquared != 1.0 && lengthSquared != 0.0) {
        const double length = std::sqrt(lengthSquared);
        direction[0] = float(direction[0] / length);
        direction[1] = float(direction[1] / length);
    }
    CallHostSlot<int32_t>(HostPrimitiveCallbacks, kSnapPointSlot, point, direction, call.arguments[4].AsR4(),
                          call.arguments[5].AsBool() != VARIANT_FALSE ? 1 : 0);
    return S_OK;
}

const DispatchInterface& CToolData::Members()
{
    using K = DispatchKind;
    // Makes a handler that stores a fixed value. A later call replaces an earlier one, so Continue
    // followed by Finish leaves 1 for TakeAnswer.
    const auto answer = [](int32_t value) -> DispatchHandler {
        return [value](DispatchObject& self, DispatchCall&) {
            static_cast<CToolData&>(self).m_answer = value;
            return S_OK;
        };
    };
    // Built once, when the first object is constructed, and shared by all; the handlers therefore
    // reach their object only through self.
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IToolData"),
        {
            {"Graphics2D", K::PropertyGet,
             [](DispatchObject& self, DispatchCall& call) {
                 CToolData& data = static_cast<CToolData&>(self);
                 if (!data.m_graphics) {
                     Ref<CGraphics2DCollection> graphics(new CGraphics2DCollection);
                     graphics->SetOwner(-1, 0);
                     data.m_graphics = graphics;
                 }
                 call.result = Variant(data.m_graphics);
                 return S_OK;
             }},
            {"points", K::PropertyGet,
             [](DispatchObject& self, DispatchCall& call) {
                 CToolData& data = static_cast<CToolData&>(self);
                 if (!data.m_points)
                     data.m_points = Ref<DispatchObject>(new CPoint2DCollection);
                 call.result = Variant(data.m_points);
                 return S_OK;
             }},
            {"Abort", K::Method, answer(0)},
            {"Continue", K::Method, answer(2)},
            {"Finish", K::Method, answer(1)},
            {"AddSnapPoint", K::Method, Handler(&CToolData::AddSnapPoint)},
        });
    return table;
}

} // namespace dmconn
