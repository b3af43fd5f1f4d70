#include "CDomalObjectBase.h"

#include "DomalObjectServices.h"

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
    if (m_handle != 0) {
        services->RegisterNotification(-1, m_handle, 0);
        if (IDomalObject* registered = services->FindWrapper(m_handle))
            registered->Release();
    }
    m_handle = handle;
    if (!IsRegisteredHandle(handle))
        return S_OK;
    services->RegisterWrapper(handle, this);
    AddRef();
    m_notifyIndex = services->RegisterNotification(-1, handle, m_notificationFlags);
    return S_OK;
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
        // The registration's reference; this may be the last one.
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
