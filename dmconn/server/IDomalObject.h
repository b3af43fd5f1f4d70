#pragma once
// The internal interface of every automation object of the library that
// stands for a host object: binds the object to its host handle and tells it
// what happens to its host object. Usable only inside the host process: a
// member reaches it on an object passed in by casting, never over the bus.
#include "HResult.h"
#include "Ref.h"

#include <QUuid>

#include <cstdint>

namespace dmconn {

using platform::HRESULT;

class IDomalObject : public virtual platform::RefCounted {
public:
    static inline const QUuid kIid{"{894DA840-D44F-11D1-9D53-00A0C9251384}"};

    // The change kinds of host notifications.
    static constexpr uint32_t kNotifyDeleted = 0x4;
    static constexpr uint32_t kNotifyDataChanged = 0x20;

    // Every operation with an out-pointer answers E_POINTER for a null one.
    virtual HRESULT SetHandle(int32_t handle) = 0;
    virtual HRESULT GetHandle(int32_t* handle) = 0;
    virtual HRESULT OnHostNotify(uint32_t flags, int32_t* handled) = 0;
    virtual HRESULT GetNotifyIndex(int32_t* index) = 0;
    virtual HRESULT OnHandleWillBeDestroyed(int32_t value) = 0;
    virtual void OnHandleDeleted() = 0;
    virtual void OnDataChanged() = 0;
};

} // namespace dmconn
