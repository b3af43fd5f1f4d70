#pragma once
// The identity table of the host (HostIdentityCallbacks slots 4 and 5) as the
// object services of the library's bound objects. The change-notification
// registry is not kept yet: every subscription answers "no entry".
#include "DomalObjectServices.h"

namespace dmconn {

class HostObjectServices final : public DomalObjectServices {
public:
    void RegisterWrapper(int32_t handle, IDomalObject* object) override;
    IDomalObject* FindWrapper(int32_t handle) override;
    int32_t RegisterNotification(int32_t connection, int32_t handle, uint32_t flags) override;
};

} // namespace dmconn
