// The application's members of the host's snap settings: each mode's
// switches are one bit mask for the client and one 32-bit switch per bit
// in the host's record.
#include "CDomal.h"

#include "CallArguments.h"
#include "HostCallbackTables.h"
#include "InteractionRecords.h"

#include <span>

namespace dmconn {

using namespace platform;

namespace {
// HostSettingsCallbacks: each takes the construction and the design record,
// null for the mode not meant.
constexpr int kReadSnapSlot = 8;
constexpr int kWriteSnapSlot = 9;

// A switch counts as on when it is not 0.
int32_t MaskOf(std::span<const int32_t> switches, int32_t firstBit)
{
    int32_t mask = 0;
    for (std::size_t i = 0; i < switches.size(); ++i) {
        if (switches[i] != 0)
            mask |= firstBit << i;
    }
    return mask;
}

// Bits of the mask beyond the switches are ignored.
void SetSwitches(std::span<int32_t> switches, int32_t mask, int32_t firstBit)
{
    for (std::size_t i = 0; i < switches.size(); ++i)
        switches[i] = (mask & (firstBit << i)) != 0 ? 1 : 0;
}

// The first switches of the construction record end with bit 4096, the
// later ones begin with bit 8192.
constexpr int32_t kLaterConstructionBit = 1 << 13;

int32_t ConstructionMask(const ConstructionSnapRecord& record)
{
    return MaskOf(record.switches, 1) | MaskOf(record.laterSwitches, kLaterConstructionBit);
}

} // namespace

void CDomal::AddSnapMembers(std::vector<typelib::MemberHandler>& handlers)
{
    using K = DispatchKind;
    handlers.insert(handlers.end(),
                    {
                        {"GetConstructionModeSnapSettings", K::Method,
                         Handler(&CDomal::GetConstructionModeSnapSettings)},
                        {"SetConstructionModeSnapSettings", K::Method,
                         Handler(&CDomal::SetConstructionModeSnapSettings)},
                        {"GetDesignModeSnapSettings", K::Method, Handler(&CDomal::GetDesignModeSnapSettings)},
                        {"SetDesignModeSnapSettings", K::Method, Handler(&CDomal::SetDesignModeSnapSettings)},
                    });
}

// The record is not cleared: what the host leaves is read.
HRESULT CDomal::GetConstructionModeSnapSettings(DispatchCall& call)
{
    ConstructionSnapRecord record{};
    const int32_t read = CallHostSlot<int32_t>(HostSettingsCallbacks, kReadSnapSlot, &record,
                                               static_cast<DesignSnapRecord*>(nullptr));
    call.arguments[0].SetReferenced(Variant(record.doSnap != 0));
    call.arguments[1].SetReferenced(Variant(record.pixelRange));
    call.arguments[2].SetReferenced(Variant(ConstructionMask(record)));
    call.result = Variant(read != 0);
    return S_OK;
}

HRESULT CDomal::SetConstructionModeSnapSettings(DispatchCall& call)
{
    const std::vector<Variant>& a = call.arguments;
    ConstructionSnapRecord record{};
    record.doSnap = IsTrue(a[0]) ? 1 : 0;
    record.pixelRange = a[1].AsI4();
    SetSwitches(record.switches, a[2].AsI4(), 1);
    SetSwitches(record.laterSwitches, a[2].AsI4(), kLaterConstructionBit);
    call.result = Variant(CallHostSlot<int32_t>(HostSettingsCallbacks, kWriteSnapSlot, &record,
                                                static_cast<DesignSnapRecord*>(nullptr)) != 0);
    return S_OK;
}

HRESULT CDomal::GetDesignModeSnapSettings(DispatchCall& call)
{
    DesignSnapRecord record{};
    const int32_t read = CallHostSlot<int32_t>(HostSettingsCallbacks, kReadSnapSlot,
                                               static_cast<ConstructionSnapRecord*>(nullptr), &record);
    call.arguments[0].SetReferenced(Variant(record.doSnap != 0));
    call.arguments[1].SetReferenced(Variant(record.distance));
    call.arguments[2].SetReferenced(Variant(record.maxAutoRotationAngle));
    call.arguments[3].SetReferenced(Variant(MaskOf(record.switches, 1)));
    call.result = Variant(read != 0);
    return S_OK;
}

HRESULT CDomal::SetDesignModeSnapSettings(DispatchCall& call)
{
    const std::vector<Variant>& a = call.arguments;
    DesignSnapRecord record{};
    record.doSnap = IsTrue(a[0]) ? 1 : 0;
    record.distance = a[1].AsI4();
    record.maxAutoRotationAngle = a[2].AsR4();
    SetSwitches(record.switches, a[3].AsI4(), 1);
    call.result = Variant(CallHostSlot<int32_t>(HostSettingsCallbacks, kWriteSnapSlot,
                                                static_cast<ConstructionSnapRecord*>(nullptr), &record) != 0);
    return S_OK;
}

} // namespace dmconn
