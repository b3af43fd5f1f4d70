/*
 * Serves wall and roof windows with one set of functions, each taking the slot numbers of its kind
 * as a WindowSlots value. The host knows a window by handle, the component by a key, so
 * construction data is reached in two steps: WindowKey asks the host, then ReadConstruction asks
 * the component. A swap writes the changed record back under the same key before the host
 * rebuilds.
 */
#include "WindowComponent.h"

#include "AusbModule.h"
#include "CWindowConstruction.h"
#include "HostCallbackTables.h"
#include "HostText.h"
#include "OpeningRules.h"

#include <cstring>

namespace dmconn {

using namespace platform;

namespace {

// Room for either kind's record: the construction asks only for its kind.
union AnyWindowRecord {
    // The kind is read through wall.type for roof windows too, so both records must keep it at the
    // same offset.
    WindowRecord wall;
    RoofWindowRecord roof;
};

} // namespace

// The values follow the field order of WindowSlots: for a wall window, 216 is info, 220 rebuild
// and 207 constructibleKinds.
const WindowSlots kWallWindowSlots{216, 220, 207, 218, 219, 0};
const WindowSlots kRoofWindowSlots{230, 233, 222, 231, 232, 1};

int32_t WindowKey(const WindowSlots& host, int32_t handle)
{
    // The larger of the two information records.
    RoofWindowInfoRecord info{};
    // The key is read through the roof layout for either kind, so it must stay the first field of
    // both records.
    static_assert(sizeof(RoofWindowInfoRecord) >= sizeof(WindowInfoRecord));
    CallHostSlot<int32_t>(HostModelCallbacks, host.info, handle, static_cast<void*>(nullptr), &info);
    return info.key;
}

void RebuildWindow(const WindowSlots& host, int32_t handle)
{
    CallHostSlot<int32_t>(HostModelCallbacks, host.rebuild, handle);
}

bool ReadConstruction(int32_t key, WindowConstructionRecord* record)
{
    // Cleared before the binding is checked, so a false result comes with zeros and not with
    // earlier data.
    record->fill(0);
    if (!EnsureAusbBound())
        return false;
    FensterOcxHoleDaten(key, record);
    return true;
}

HRESULT SetWindowTexture(const WindowSlots& host, int32_t handle, const TextureCount& count, DispatchCall& call)
{
    return SetTextureAt(host.setTexture, handle, count, call);
}

HRESULT GetWindowTexture(const WindowSlots& host, int32_t handle, const TextureCount& count, DispatchCall& call)
{
    return GetTextureAt(host.getTexture, handle, count, call);
}

// The record is read by handle also for a detached window (handle 0); the
// kind is compared unsigned, so a negative kind never has a construction.
HRESULT WindowConstructionOf(const WindowSlots& host, int32_t handle, DispatchCall& call)
{
    // Set first, so that each early return answers a null object.
    call.result = Variant(Ref<DispatchObject>());
    if (handle == -1)
        return S_OK;
    AnyWindowRecord record{};
    CallHostSlot<int32_t>(HostModelCallbacks, host.info, handle, &record, static_cast<void*>(nullptr));
    int32_t unused = 0;
    int32_t constructible = 0;
    CallHostSlot<void>(HostModelCallbacks, host.constructibleKinds, &unused, &constructible);
    // With 5 constructible kinds, 0 to 4 pass; -1 becomes 4294967295 and is turned away. A count
    // left at 0 turns every kind away.
    if (uint32_t(record.wall.type) >= uint32_t(constructible))
        return S_OK;
    Ref<CWindowConstruction> construction(new CWindowConstruction);
    construction->Init(handle, host.roofFlag);
    call.result = Variant(Ref<DispatchObject>(construction));
    return S_OK;
}

HRESULT GetWindowSwapped(const WindowSlots& host, int32_t handle, DispatchCall& call)
{
    WindowConstructionRecord record{};
    // The test for -1 comes first and spares the host the call for a key. On failure both out
    // arguments stay as the client passed them.
    if (handle == -1 || !ReadConstruction(WindowKey(host, handle), &record)) {
        call.result = Variant(false);
        return S_OK;
    }
    call.arguments[0].SetReferenced(Variant(ConstructionValue<int32_t>(record, kSwappedLeftRightOffset) != 0));
    call.arguments[1].SetReferenced(Variant(ConstructionValue<int32_t>(record, kSwappedInsideOutOffset) != 0));
    call.result = Variant(true);
    return S_OK;
}

HRESULT SwapWindow(const WindowSlots& host, int32_t handle, DispatchCall& call)
{
    WindowConstructionRecord record{};
    const int32_t key = handle == -1 ? 0 : WindowKey(host, handle);
    if (handle == -1 || !ReadConstruction(key, &record)) {
        call.result = Variant(false);
        return S_OK;
    }
    // Only the two swap fields change; the rest of the record goes back as it was read.
    PutConstructionValue<int32_t>(record, kSwappedLeftRightOffset, call.arguments[0].AsBool() != 0 ? 1 : 0);
    PutConstructionValue<int32_t>(record, kSwappedInsideOutOffset, call.arguments[1].AsBool() != 0 ? 1 : 0);
    const bool written = FensterOcxSetzeDaten(&record, key) != 0;
    // The host rebuilds from the component's data, so this must follow a successful write.
    if (written)
        RebuildWindow(host, handle);
    call.result = Variant(written);
    return S_OK;
}

} // namespace dmconn
