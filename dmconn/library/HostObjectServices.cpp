/*
 * Forwards wrapper registration and lookup to slots 4 and 5 of the host's identity table and keeps
 * no map of its own; notification requests get -1 without reaching the host.
 */
#include "HostObjectServices.h"

#include "HostCallbackTables.h"

namespace dmconn {

namespace {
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

int32_t HostObjectServices::RegisterNotification(int32_t, int32_t, uint32_t) { return -1; }

} // namespace dmconn
