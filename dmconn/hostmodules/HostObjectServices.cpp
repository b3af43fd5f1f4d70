/*
 * Forwards wrapper registration, wrapper lookup and the watch switch to slots of the host's
 * identity callback table, while change notifications go to the object's own registry.
 */
#include "HostObjectServices.h"

#include "HostCallbackTables.h"

namespace dmconn {

namespace {
constexpr int kWatchHandleSlot = 3;
constexpr int kRegisterWrapperSlot = 4;
constexpr int kFindWrapperSlot = 5;
} // namespace

void HostObjectServices::RegisterWrapper(int32_t handle, IDomalObject* object)
{
    CallHostSlot<void>(HostIdentityCallbacks, kRegisterWrapperSlot, handle, object);
}

IDomalObject* HostObjectServices::FindWrapper(int32_t handle)
{
    return CallHostSlot<IDomalObject*>(HostIdentityCallbacks, kFindWrapperSlot, handle);
}

int32_t HostObjectServices::RegisterNotification(int32_t connection, int32_t handle, uint32_t flags)
{
    return m_registry.Register(connection, handle, flags);
}

void HostObjectServices::SetHandleWatched(int32_t handle, bool watched)
{
    // The slot receives an int32, so the bool is turned into exactly 1 or 0.
    CallHostSlot<void>(HostIdentityCallbacks, kWatchHandleSlot, handle, int32_t(watched ? 1 : 0));
}

} // namespace dmconn
