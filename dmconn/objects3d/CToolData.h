#pragma once
// The side channel of a host input tool that a macro drives: the points
// entered so far, feedback elements, snap points, and the macro's answer to
// the current step (0 none or abort, 1 finish, 2 continue), delivered once.
#include "DispatchInterface.h"
#include "DispatchObject.h"

namespace dmconn {

class CToolData final : public platform::DispatchObject {
public:
    CToolData();

    // The answer, reset to 0.
    int32_t TakeAnswer();

private:
    static constexpr int kSnapPointSlot = 5;  // HostPrimitiveCallbacks

    static const platform::DispatchInterface& Members();
    platform::HRESULT AddSnapPoint(platform::DispatchCall& call);

    int32_t m_answer = 0;
    platform::Ref<platform::DispatchObject> m_graphics;  // made at the first ask, kept
    platform::Ref<platform::DispatchObject> m_points;
};

} // namespace dmconn
