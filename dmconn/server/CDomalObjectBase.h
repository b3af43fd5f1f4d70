#pragma once
// The default implementation of IDomalObject that every model class embeds.
// A bound object holds one reference of its own for its registration in the
// host's identity table, so it lives at least until the host deletes its
// object or it is bound to another handle.
#include "IDomalObject.h"

namespace dmconn {

class DomalObjectServices;

class CDomalObjectBase : public IDomalObject {
public:
    CDomalObjectBase() = default;

    // 0 unbinds, -1 is the host's default record of the kind (not
    // registered), any other handle is registered and subscribed.
    // E_UNEXPECTED when the host's services are not there.
    HRESULT SetHandle(int32_t handle) override;
    HRESULT GetHandle(int32_t* handle) override;
    // Data changed: OnDataChanged and nothing else. Else deletion of a bound
    // handle: OnHandleDeleted, the registration's reference goes, the
    // object is unbound (handle 0) and, as an automation object,
    // disconnected; handled = 1.
    HRESULT OnHostNotify(uint32_t flags, int32_t* handled) override;
    HRESULT GetNotifyIndex(int32_t* index) override;
    HRESULT OnHandleWillBeDestroyed(int32_t value) override;
    void OnHandleDeleted() override {}
    void OnDataChanged() override {}

protected:
    // Classes that override OnDataChanged subscribe to data changes too.
    void AddNotificationFlags(uint32_t flags) { m_notificationFlags |= flags; }
    int32_t Handle() const { return m_handle; }

private:
    // Withdraws this object from the identity table when the table names it
    // for its handle; whether it did (the registration's reference is then
    // the caller's to release).
    bool DropRegistration(DomalObjectServices& services);

    int32_t m_handle = 0;
    int32_t m_notifyIndex = -1;
    uint32_t m_notificationFlags = kNotifyDeleted;
};

} // namespace dmconn
