#pragma once
// The host's identity table (HostIdentityCallbacks slots 4 and 5) and the
// change-notification registry, as the object services of the library's
// bound objects.
#include "ChangeNotificationRegistry.h"
#include "DomalObjectServices.h"

namespace dmconn {

class HostObjectServices final : public DomalObjectServices, public ChangeRegistryHost {
public:
    HostObjectServices() : m_registry(*this) {}

    void RegisterWrapper(int32_t handle, IDomalObject* object) override;
    IDomalObject* FindWrapper(int32_t handle) override;
    int32_t RegisterNotification(int32_t connection, int32_t handle, uint32_t flags) override;
    // HostIdentityCallbacks slot 3.
    void SetHandleWatched(int32_t handle, bool watched) override;

    ChangeNotificationRegistry& Registry() { return m_registry; }

private:
    ChangeNotificationRegistry m_registry;
};

} // namespace dmconn
