#include "TypeCatalogues.h"

#include "HostCallbackTables.h"
#include "HostGuid.h"
#include "HostPointArrays.h"
#include "HostText.h"

namespace dmconn {

using namespace platform;

namespace {

// HostModelCallbacks
constexpr int kWindowCountsSlot = 207;
constexpr int kRoofWindowCountsSlot = 222;
constexpr int kDormerTypeSlot = 282;
constexpr int kGeodeticPointsSlot = 302;
constexpr int kTerrainHeightSlot = 304;
constexpr int kSetTerrainHeightSlot = 305;
constexpr int kExtendedDoorSlot = 245;
constexpr int kFreeArraySlot = 10;  // HostUtilityCallbacks: address of the array pointer

// A dormer type as the host describes it.
struct DormerType {
    int32_t reserved;
    int32_t minPoints;  // of the dormer construction's outline
    int32_t maxPoints;
    const char* name;  // the host's
};

// A count the host writes into its one out-argument.
DispatchHandler Count(int slot)
{
    return [slot](DispatchObject&, DispatchCall& call) {
        int32_t count = 0;
        CallHostSlot<void>(HostModelCallbacks, slot, &count);
        call.result = Variant(count);
        return S_OK;
    };
}

// One of the two counts of a slot that writes both (available, constructed).
DispatchHandler CountOfPair(int slot, bool second)
{
    return [slot, second](DispatchObject&, DispatchCall& call) {
        int32_t counts[2] = {};
        CallHostSlot<void>(HostModelCallbacks, slot, &counts[0], &counts[1]);
        call.result = Variant(counts[second ? 1 : 0]);
        return S_OK;
    };
}

// The host's text for the index; none for an index it does not know.
DispatchHandler Name(int slot)
{
    return [slot](DispatchObject&, DispatchCall& call) {
        call.result = Variant(
            FromHostText(CallHostSlot<const char*>(HostModelCallbacks, slot, call.arguments[0].AsI4())));
        return S_OK;
    };
}

DormerType ReadDormerType(int32_t index)
{
    DormerType type{};
    CallHostSlot<void>(HostModelCallbacks, kDormerTypeSlot, index, &type);
    return type;
}

HRESULT GaubenName(DispatchObject&, DispatchCall& call)
{
    call.result = Variant(FromHostText(ReadDormerType(call.arguments[0].AsI4()).name));
    return S_OK;
}

HRESULT GaubenConstructionRange(DispatchObject&, DispatchCall& call)
{
    const DormerType type = ReadDormerType(call.arguments[0].AsI4());
    call.arguments[1].SetReferenced(Variant(type.minPoints));
    call.arguments[2].SetReferenced(Variant(type.maxPoints));
    return S_OK;
}

HRESULT GetTerrainHeight(DispatchObject&, DispatchCall& call)
{
    const float point[2] = {call.arguments[0].AsR4(), call.arguments[1].AsR4()};
    call.result = Variant(CallHostSlot<float>(HostModelCallbacks, kTerrainHeightSlot, point));
    return S_OK;
}

HRESULT SetTerrainHeight(DispatchObject&, DispatchCall& call)
{
    const float request[3] = {call.arguments[0].AsR4(), call.arguments[1].AsR4(), call.arguments[2].AsR4()};
    call.result = Variant(CallHostSlot<int32_t>(HostModelCallbacks, kSetTerrainHeightSlot, request) != 0);
    return S_OK;
}

// The host's buffer goes back to it once copied; without points the result
// stays empty.
HRESULT GetGlobalGeodeticPoints(DispatchObject&, DispatchCall& call)
{
    call.result = Variant();
    int32_t count = 0;
    float* points = nullptr;
    if (CallHostSlot<int32_t>(HostModelCallbacks, kGeodeticPointsSlot, &count, &points) == 0 || !points)
        return S_OK;
    call.result = PointTripleArray(points, count);
    CallHostSlot<void>(HostUtilityCallbacks, kFreeArraySlot, reinterpret_cast<void**>(&points));
    return S_OK;
}

// A door type that an external component adds: its cookie and door count
// straight from the host, the GUID in its registry form.
HRESULT GetExtendedDoorTypeInfo(DispatchObject&, DispatchCall& call)
{
    std::vector<Variant>& out = call.arguments;
    int32_t extended = 0;
    int32_t cookie = 0;
    int32_t doorCount = 0;
    const uint8_t* guid = nullptr;
    const char* toolTip = nullptr;
    const char* folder = nullptr;
    const int32_t answer = CallHostSlot<int32_t>(HostModelCallbacks, kExtendedDoorSlot, out[0].AsI4(), &extended,
                                                 &cookie, &guid, &toolTip, &folder, &doorCount);
    out[1].SetReferenced(Variant(extended != 0));
    out[2].SetReferenced(Variant(cookie));
    out[3].SetReferenced(Variant(guid ? GuidText(guid) : QString()));
    out[4].SetReferenced(Variant(FromHostText(toolTip)));
    out[5].SetReferenced(Variant(FromHostText(folder)));
    out[6].SetReferenced(Variant(doorCount));
    call.result = Variant(answer != 0);
    return S_OK;
}

} // namespace

// Counts and names of the host's catalogues; the newel posts of the stair
// module come with its binding.
void AddTypeCatalogueMembers(std::vector<typelib::MemberHandler>& handlers)
{
    using K = DispatchKind;
    const typelib::MemberHandler members[] = {
        {"AvailableChimneys", K::PropertyGet, Count(155)},
        {"AvailableDoors", K::PropertyGet, Count(234)},
        {"AvailableGauben", K::PropertyGet, Count(281)},
        {"AvailableStairCases", K::PropertyGet, Count(247)},
        {"AvailableWindows", K::PropertyGet, CountOfPair(kWindowCountsSlot, false)},
        {"AvailableWalls", K::PropertyGet, Count(108)},
        {"AvailableRoofWindows", K::PropertyGet, CountOfPair(kRoofWindowCountsSlot, false)},
        {"AvailableSupports", K::PropertyGet, Count(164)},
        {"ConstructedWindows", K::PropertyGet, CountOfPair(kWindowCountsSlot, true)},
        {"ConstructedRoofWindows", K::PropertyGet, CountOfPair(kRoofWindowCountsSlot, true)},
        {"DoorName", K::Method, Name(236)},
        {"WallName", K::Method, Name(109)},
        {"WindowName", K::Method, Name(209)},
        {"RoofWindowName", K::Method, Name(224)},
        {"GetStairCaseName", K::Method, Name(248)},
        {"GetRoofWindowName", K::Method, Name(223)},
        {"GetChimneyName", K::Method, Name(156)},
        {"GetSupportName", K::Method, Name(165)},
        {"GetWindowName", K::Method, Name(208)},
        {"GetDoorName", K::Method, Name(235)},
        {"GetGaubenName", K::Method, &GaubenName},
        {"GetGaubenConstructionRange", K::Method, &GaubenConstructionRange},
        {"GetTerrainHeight", K::Method, &GetTerrainHeight},
        {"SetTerrainHeight", K::Method, &SetTerrainHeight},
        {"GetExtendedDoorTypeInfo", K::Method, &GetExtendedDoorTypeInfo},
        {"GetGlobalGeodeticPoints", K::Method, &GetGlobalGeodeticPoints},
    };
    handlers.insert(handlers.end(), std::begin(members), std::end(members));
}

} // namespace dmconn
