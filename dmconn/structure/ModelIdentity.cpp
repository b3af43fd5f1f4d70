/*
 * Asks the host's identity table for an object's persistent id and for its origin in another
 * project. Handles 0 and -1 are answered without a host call.
 */
#include "ModelIdentity.h"

#include "CIDHistory.h"
#include "HostCallbackTables.h"
#include "HostText.h"

namespace dmconn {

using namespace platform;

namespace {
constexpr int kIdSlot = 0;  // HostIdentityCallbacks
constexpr int kHistorySlot = 1;

bool HasHostObject(int32_t handle) { return handle != 0 && handle != -1; }
} // namespace

int32_t HostIdOf(int32_t handle)
{
    return HasHostObject(handle) ? CallHostSlot<int32_t>(HostIdentityCallbacks, kIdSlot, handle) : 0;
}

Ref<DispatchObject> HostHistoryOf(int32_t handle, DispatchObject* parent)
{
    if (!HasHostObject(handle))
        return {};
    // The outputs start at zero, so if the slot leaves them unwritten, the previous id counts as 0
    // and the result is null.
    int32_t currentId = 0;
    int32_t previousId = 0;
    int32_t recentlyLoaded = 0;
    const char* previousProject = nullptr;
    CallHostSlot<void>(HostIdentityCallbacks, kHistorySlot, handle, &currentId, &previousId, &recentlyLoaded,
                       &previousProject);
    if (previousId == 0)
        return {};
    Ref<CIDHistory> history(new CIDHistory);
    history->Init(currentId, Ref<DispatchObject>(parent), previousId, recentlyLoaded != 0,
                  FromHostText(previousProject));
    return history;
}

} // namespace dmconn
