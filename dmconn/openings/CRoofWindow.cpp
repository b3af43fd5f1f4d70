/*
 * Lets dispatch clients read, change and place a window in a roof through a table of named
 * members. A detached window keeps its input in its own record; Place sends a copy to the host and
 * binds the handle that comes back. Once placed, positions and holes come from the host's
 * information record. The angles take another way: the handle leads to a key, the key to a
 * construction record, and a change is written back and followed by a rebuild.
 */
#include "CRoofWindow.h"

#include "AusbModule.h"
#include "HostPointArrays.h"
#include "ModelKinds.h"
#include "OpeningRules.h"
#include "WindowComponent.h"

#include "DomalTypeLibrary.h"

#include <cstring>
#include <vector>

namespace dmconn {

using namespace platform;

namespace {
// DM_Roof_Window_Hole_Type: outside to inside.
constexpr int32_t kHoleLayers = 4;
} // namespace

CRoofWindow::CRoofWindow() : CModelObject(&Members(), kSlots, -1) {}

const DispatchInterface& CRoofWindow::Members()
{
    using K = DispatchKind;
    using D = RoofWindowRecord;
    using M = RoofWindowInfoRecord;
    const auto handle = [](DispatchObject& self) { return static_cast<CRoofWindow&>(self).HostHandle(); };
    // Returns a closure rather than a number, so the information record is read only if the
    // texture helper calls it. The closure holds self by reference and must not outlive the call.
    const auto count = [](DispatchObject& self) {
        return [&self] { return static_cast<CRoofWindow&>(self).Info().textureCount; };
    };
    // Built on the first call and kept for all roof windows. The handlers below copy handle and
    // count, because those two locals end with that first call while the table lives on.
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IRoofWindow"),
        {
            {"Area", K::PropertyGet, GetMeasure(HOST_FIELD(M, area))},
            {"AreaFormula", K::PropertyGet, GetMeasure(HOST_FIELD(M, areaFormula))},
            {"height", K::PropertyPut, PutData(HOST_FIELD(D, height))},
            {"height", K::PropertyGet, GetData(HOST_FIELD(D, height))},
            {"History", K::PropertyGet, HistoryGetter()},
            {"id", K::PropertyGet, IdGetter()},
            {"OpensInwards", K::PropertyPut, PutFlag(HOST_FIELD(D, opensInwards))},
            {"OpensInwards", K::PropertyGet, GetFlag(HOST_FIELD(D, opensInwards))},
            {"Remark", K::PropertyGet, GetMeasure(HOST_FIELD(M, remark))},
            {"RightHung", K::PropertyPut, PutFlag(HOST_FIELD(D, hungRight))},
            {"RightHung", K::PropertyGet, GetFlag(HOST_FIELD(D, hungRight))},
            {"Roof", K::PropertyGet, WrapperGetter(HOST_FIELD(M, roof), kRoofKind)},
            {"Type", K::PropertyPut, PutData(HOST_FIELD(D, type))},
            {"Type", K::PropertyGet, GetData(HOST_FIELD(D, type))},
            {"width", K::PropertyPut, PutData(HOST_FIELD(D, width))},
            {"width", K::PropertyGet, GetData(HOST_FIELD(D, width))},
            {"TextureCount", K::PropertyGet, GetMeasure(HOST_FIELD(M, textureCount))},
            {"ItemText", K::PropertyPut, ItemTextSetter()},
            {"ItemText", K::PropertyGet, ItemTextGetter()},
            {"GetPos2D", K::Method, Handler(&CRoofWindow::GetPos2D)},
            {"GetPos3D", K::Method, Handler(&CRoofWindow::GetPos3D)},
            {"SetTexture", K::Method,
             [handle, count](DispatchObject& self, DispatchCall& call) {
                 return SetWindowTexture(kRoofWindowSlots, handle(self), count(self), call);
             }},
            {"GetTexture", K::Method,
             [handle, count](DispatchObject& self, DispatchCall& call) {
                 return GetWindowTexture(kRoofWindowSlots, handle(self), count(self), call);
             }},
            {"Construction", K::Method,
             [handle](DispatchObject& self, DispatchCall& call) {
                 return WindowConstructionOf(kRoofWindowSlots, handle(self), call);
             }},
            {"GetHole", K::Method, Handler(&CRoofWindow::GetHole)},
            {"GetSwaped", K::Method,
             [handle](DispatchObject& self, DispatchCall& call) {
                 return GetWindowSwapped(kRoofWindowSlots, handle(self), call);
             }},
            {"Swap", K::Method,
             [handle](DispatchObject& self, DispatchCall& call) {
                 return SwapWindow(kRoofWindowSlots, handle(self), call);
             }},
            {"SetAngles", K::Method, Handler(&CRoofWindow::SetAngles)},
            {"GetAngles", K::Method, Handler(&CRoofWindow::GetAngles)},
            {"Delete", K::Method, Handler(&CRoofWindow::Delete)},
        });
    return table;
}

void CRoofWindow::InitNew(int32_t kind)
{
    if (!IsDetached())
        CModelObject::InitNew(kind);
}

// A refusal keeps the record: the client may place the same window again.
bool CRoofWindow::Place(int32_t roof, float x, float y)
{
    if (!IsDetached())
        return false;
    const float position[2] = {x, y};
    // The host gets the address of this copy, so anything it writes there leaves the object's own
    // record as it was for another attempt.
    RoofWindowRecord record = ReadData();
    const int32_t handle = CallHostSlot<int32_t>(HostModelCallbacks, kPlaceSlot, roof, position, &record);
    // Handle 0 is the refusal: the && then skips BindPlaced and the window stays detached.
    return handle != 0 && BindPlaced(handle);
}

// The information record of a placed roof window; zero otherwise.
RoofWindowInfoRecord CRoofWindow::Info() const { return ReadMeasures(); }

HRESULT CRoofWindow::GetPos2D(DispatchCall& call)
{
    // An unplaced window reads as zeros here, and a placed one may truly lie at 0, 0; the flag
    // passed below tells the two apart.
    const RoofWindowInfoRecord info = Info();
    AnswerPosition(call, info.planX, info.planY, HasHostObject());
    return S_OK;
}

HRESULT CRoofWindow::GetPos3D(DispatchCall& call)
{
    // Set first so that the early return answers false and leaves the client's three variables
    // untouched.
    call.result = Variant(false);
    if (!HasHostObject())
        return S_OK;
    const RoofWindowInfoRecord info = Info();
    call.arguments[0].SetReferenced(Variant(info.x));
    call.arguments[1].SetReferenced(Variant(info.y));
    call.arguments[2].SetReferenced(Variant(info.z));
    call.result = Variant(true);
    return S_OK;
}

// (layer 0 to 3, retval): the layer's hole as x, y, z floats one after the
// other; an empty float array for a window that is not placed, a host that
// gives no information or a layer without points or with more than the
// library takes.
HRESULT CRoofWindow::GetHole(DispatchCall& call)
{
    call.result = Variant();
    const int32_t layer = call.arguments[0].AsI4();
    // Tested before the host is asked because layer indexes info.holes below: 0 to 3 pass, while
    // -1 and 4 are refused even for a window that is not placed.
    if (layer < 0 || layer >= kHoleLayers)
        return DISP_E_BADINDEX;
    std::vector<float> coordinates;
    RoofWindowInfoRecord info{};
    // Asks the host directly, with no place for the input record, because its return value decides
    // whether info may be used.
    if (HasHostObject() && CallHostSlot<int32_t>(HostModelCallbacks, kSlots.getRecord, HostHandle(),
                                                 static_cast<RoofWindowRecord*>(nullptr), &info) != 0) {
        const RoofWindowHoleDescriptor* hole = info.holes[layer];
        // The upper limit keeps a nonsensical count from driving the loop; such a layer gives an
        // empty array, not a shortened one.
        if (hole && hole->points && hole->pointCount > 0 && hole->pointCount <= kMaxDescriptorPoints) {
            for (int32_t i = 0; i < hole->pointCount; ++i) {
                // Points lie kRoofWindowHolePointFloats apart, and the first three floats of each
                // are taken. Point 2 starts at twice that distance and lands at places 6 to 8 of
                // the result.
                const float* point = hole->points + std::size_t(i) * kRoofWindowHolePointFloats;
                coordinates.insert(coordinates.end(), point, point + 3);
            }
        }
    }
    call.result = FloatArray(coordinates.data(), coordinates.size());
    return S_OK;
}

// (top is absolute, top, bottom is absolute, bottom, left, right, retval).
HRESULT CRoofWindow::SetAngles(DispatchCall& call)
{
    // Reads the whole construction record, replaces six values and writes it back, so the window's
    // other construction data stays as it is.
    call.result = Variant(false);
    const int32_t handle = HostHandle();
    WindowConstructionRecord record{};
    // 0 and -1 stand for no placed window; WindowKey is not asked about them.
    const int32_t key = handle == 0 || handle == -1 ? 0 : WindowKey(kRoofWindowSlots, handle);
    if (handle == 0 || handle == -1 || !ReadConstruction(key, &record))
        return S_OK;
    // The explicit int32_t fixes how many bytes go in at the offset. Arguments true, 30, false,
    // 10, 5, 6 store 1 and 30 for the top, 0 and 10 for the bottom, 5 left and 6 right.
    PutConstructionValue<int32_t>(record, kTopAngleAbsoluteOffset, call.arguments[0].AsBool() != 0 ? 1 : 0);
    PutConstructionValue<int32_t>(record, kBottomAngleAbsoluteOffset, call.arguments[2].AsBool() != 0 ? 1 : 0);
    PutConstructionValue(record, kTopAngleOffset, call.arguments[1].AsR8());
    PutConstructionValue(record, kBottomAngleOffset, call.arguments[3].AsR8());
    PutConstructionValue(record, kLeftAngleOffset, call.arguments[4].AsR8());
    PutConstructionValue(record, kRightAngleOffset, call.arguments[5].AsR8());
    // A record the component refuses causes no rebuild, and the answer stays false.
    if (FensterOcxSetzeDaten(&record, key) != 0) {
        RebuildWindow(kRoofWindowSlots, handle);
        call.result = Variant(true);
    }
    return S_OK;
}

HRESULT CRoofWindow::GetAngles(DispatchCall& call)
{
    call.result = Variant(false);
    const int32_t handle = HostHandle();
    WindowConstructionRecord record{};
    if (handle == 0 || handle == -1 || !ReadConstruction(WindowKey(kRoofWindowSlots, handle), &record))
        return S_OK;
    // The order is that of SetAngles, so a client can hand the six values straight back.
    call.arguments[0].SetReferenced(Variant(ConstructionValue<int32_t>(record, kTopAngleAbsoluteOffset) != 0));
    call.arguments[1].SetReferenced(Variant(ConstructionValue<double>(record, kTopAngleOffset)));
    call.arguments[2].SetReferenced(Variant(ConstructionValue<int32_t>(record, kBottomAngleAbsoluteOffset) != 0));
    call.arguments[3].SetReferenced(Variant(ConstructionValue<double>(record, kBottomAngleOffset)));
    call.arguments[4].SetReferenced(Variant(ConstructionValue<double>(record, kLeftAngleOffset)));
    call.arguments[5].SetReferenced(Variant(ConstructionValue<double>(record, kRightAngleOffset)));
    call.result = Variant(true);
    return S_OK;
}

// The host may change the handle it is given: the object takes it on.
HRESULT CRoofWindow::Delete(DispatchCall&)
{
    // A local copy, since the host gets its address and may write another handle into it.
    int32_t handle = HostHandle();
    CallHostSlot<void>(HostModelCallbacks, kDeleteSlot, &handle);
    if (handle != HostHandle())
        SetHandle(handle);
    return S_OK;
}

} // namespace dmconn
