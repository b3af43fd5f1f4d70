#include "CDomalObjectBase.h"

#include "DomalObjectServices.h"

#include "DispatchObject.h"

namespace dmconn {

using namespace platform;

namespace {

// Handle 0 is no object; -1 is the host's default record of a kind.
bool IsRegisteredHandle(int32_t handle)
{
    return handle != 0 && handle != -1;
}

} // namespace

HRESULT CDomalObjectBase::SetHandle(int32_t handle)
{
    DomalObjectServices* services = CurrentDomalObjectServices();
    if (!services && (m_handle != 0 || IsRegisteredHandle(handle)))
        return E_UNEXPECTED;
    bool heldRegistration = false;
    if (m_handle != 0) {
        services->RegisterNotification(-1, m_handle, 0);
        heldRegistration = DropRegistration(*services);
        m_notifyIndex = -1;
    }
    m_handle = handle;
    if (IsRegisteredHandle(handle)) {
        services->RegisterWrapper(handle, this);
        AddRef();
        m_notifyIndex = services->RegisterNotification(-1, handle, m_notificationFlags);
    }
    // Last: the registration's reference may be the last one.
    if (heldRegistration)
        Release();
    return S_OK;
}

bool CDomalObjectBase::DropRegistration(DomalObjectServices& services)
{
    if (!IsRegisteredHandle(m_handle) || services.FindWrapper(m_handle) != this)
        return false;
    // The host's identity table must not name an object it no longer keeps alive.
    services.RegisterWrapper(m_handle, nullptr);
    return true;
}

HRESULT CDomalObjectBase::GetHandle(int32_t* handle)
{
    if (!handle)
        return E_POINTER;
    *handle = m_handle;
    return S_OK;
}

HRESULT CDomalObjectBase::OnHostNotify(uint32_t flags, int32_t* handled)
{
    if (!handled)
        return E_POINTER;
    if (flags & kNotifyDataChanged) {
        OnDataChanged();
    } else if (m_handle != 0 && (flags & kNotifyDeleted)) {
        OnHandleDeleted();
        *handled = 1;
        // The registry frees the handle's entry; it may be reused for another.
        m_notifyIndex = -1;
        DomalObjectServices* services = CurrentDomalObjectServices();
        const bool heldRegistration = services && DropRegistration(*services);
        // The host gives the handle to its next new object: this object
        // stands for none, not even as an argument, and its clients' calls
        // are answered as those of a released object.
        m_handle = 0;
        if (auto* object = dynamic_cast<platform::DispatchObject*>(this))
            object->Disconnect();
        // Last: the registration's reference may be the last one.
        if (heldRegistration)
            Release();
    }
    return S_OK;
}

HRESULT CDomalObjectBase::GetNotifyIndex(int32_t* index)
{
    if (!index)
        return E_POINTER;
    *index = m_notifyIndex;
    return S_OK;
}

HRESULT CDomalObjectBase::OnHandleWillBeDestroyed(int32_t)
{
    return S_OK;
}

} // namespace dmconn
