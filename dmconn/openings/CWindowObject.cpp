/*
 * Answers automation calls on a wall window through one static member table whose handlers receive
 * the object and the call. Most property entries use helpers from the base class with a field of
 * one of two records: the window's own data, which can be changed, or the host's information
 * record, which is read only. Geometry, placing and deletion go through numbered slots of
 * HostModelCallbacks. Macro and basement window members ask the window component instead, and they
 * first need the key that Info reads from the host. Handle, key and texture count are fetched anew
 * on each call.
 */
#include "CWindowObject.h"

#include "AusbModule.h"
#include "ModelKinds.h"
#include "OpeningRules.h"
#include "WindowComponent.h"

#include "DomalErrors.h"
#include "DomalTypeLibrary.h"
#include "SafeArray.h"

#include <cstring>
#include <vector>

namespace dmconn {

using namespace platform;

namespace {
// Reported by SetMacroRecord when its arguments are rejected, before the component is asked.
constexpr uint32_t kNoMacroData = 5013;
const QString kErrorSource = QStringLiteral("Domal.Window");
// The component writes a text of at most this many bytes.
constexpr int32_t kTextCapacity = 500;
// A macro record larger than this is not taken from the component.
constexpr int32_t kMaxMacroRecord = 16 * 1024 * 1024;
} // namespace

// The table is shared by all windows, so a handler must take its state from the object it is
// called with.
CWindowObject::CWindowObject() : CModelObject(&Members(), kSlots, -1) {}

const DispatchInterface& CWindowObject::Members()
{
    using K = DispatchKind;
    using D = WindowRecord;
    using M = WindowInfoRecord;
    // Captures nothing and is copied into the lambdas below, so they stay valid after this
    // function returns. The handle is read when a member is called, not when the table is built.
    const auto handle = [](DispatchObject& self) { return static_cast<CWindowObject&>(self).HostHandle(); };
    // Built on the first call and then reused. A property that can be read and written has two
    // entries of the same name, told apart by their kind.
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IWindow"),
        {
            {"Area", K::PropertyGet, GetMeasure(HOST_FIELD(M, area))},
            {"AreaFormula", K::PropertyGet, GetMeasure(HOST_FIELD(M, areaFormula))},
            {"height", K::PropertyPut, PutData(HOST_FIELD(D, height))},
            {"height", K::PropertyGet, GetData(HOST_FIELD(D, height))},
            {"History", K::PropertyGet, HistoryGetter()},
            {"id", K::PropertyGet, IdGetter()},
            {"LeftHung", K::PropertyPut, Handler(&CWindowObject::PutLeftHung)},
            {"LeftHung", K::PropertyGet, Handler(&CWindowObject::GetLeftHung)},
            {"LeftSegment", K::PropertyGet, WrapperGetter(HOST_FIELD(M, innerSegment), kWallSegmentKind)},
            {"OpensInwards", K::PropertyPut, PutFlag(HOST_FIELD(D, opensInwards))},
            {"OpensInwards", K::PropertyGet, GetFlag(HOST_FIELD(D, opensInwards))},
            {"ParapetHeight", K::PropertyPut, PutData(HOST_FIELD(D, parapetHeight))},
            {"ParapetHeight", K::PropertyGet, GetData(HOST_FIELD(D, parapetHeight))},
            {"Remark", K::PropertyGet, GetMeasure(HOST_FIELD(M, remark))},
            {"RightSegment", K::PropertyGet, WrapperGetter(HOST_FIELD(M, outerSegment), kWallSegmentKind)},
            {"Type", K::PropertyPut, PutData(HOST_FIELD(D, type))},
            {"Type", K::PropertyGet, GetData(HOST_FIELD(D, type))},
            {"Wall", K::PropertyGet, WrapperGetter(HOST_FIELD(M, wall), kWallKind)},
            {"width", K::PropertyPut, PutData(HOST_FIELD(D, width))},
            {"width", K::PropertyGet, GetData(HOST_FIELD(D, width))},
            {"TextureCount", K::PropertyGet,
             [](DispatchObject& self, DispatchCall& call) {
                 // The count comes from the host on each read, as a put elsewhere may have changed
                 // it.
                 call.result = Variant(static_cast<CWindowObject&>(self).Info().textureCount);
                 return S_OK;
             }},
            {"ItemText", K::PropertyPut, ItemTextSetter()},
            {"ItemText", K::PropertyGet, ItemTextGetter()},
            {"Delete", K::Method, Handler(&CWindowObject::Delete)},
            {"GetPolygons", K::Method,
             [handle](DispatchObject& self, DispatchCall& call) {
                 // The third argument is false for handle -1, which tells the helper that there is
                 // no window to ask about.
                 return OpeningPolygons(kPolygonsSlot, handle(self), handle(self) != -1, call);
             }},
            {"GetPos", K::Method, Handler(&CWindowObject::GetPos)},
            {"SetPos", K::Method, Handler(&CWindowObject::SetPos)},
            {"SetTexture", K::Method,
             [handle](DispatchObject& self, DispatchCall& call) {
                 const auto& window = static_cast<CWindowObject&>(self);
                 // The count is passed as a function, so the host is asked for it only if the
                 // helper calls it. The captured reference holds for the duration of this call
                 // only.
                 return SetWindowTexture(kWallWindowSlots, handle(self), [&window] { return window.Info().textureCount; },
                                         call);
             }},
            {"GetTexture", K::Method,
             [handle](DispatchObject& self, DispatchCall& call) {
                 const auto& window = static_cast<CWindowObject&>(self);
                 return GetWindowTexture(kWallWindowSlots, handle(self), [&window] { return window.Info().textureCount; },
                                         call);
             }},
            {"Construction", K::Method,
             [handle](DispatchObject& self, DispatchCall& call) {
                 return WindowConstructionOf(kWallWindowSlots, handle(self), call);
             }},
            {"IsMacroWindow", K::Method, ComponentTest(&FensterOcxIsMakro, true)},
            {"GetMacroRecord", K::Method, Handler(&CWindowObject::GetMacroRecord)},
            {"IsMacroDoor", K::Method, ComponentTest(&FensterOcxIsTuerMakro, true)},
            {"SetMacroRecord", K::Method, Handler(&CWindowObject::SetMacroRecord)},
            {"IsBasementWindow", K::Method, ComponentTest(&FensterOcxIsSchoeck, false)},
            {"GetBasementWindowFileName", K::Method, ComponentText(&FensterOcxGetSchoeckFensterFileName)},
            {"GetBasementWindowLogName", K::Method, ComponentText(&FensterOcxGetSchoeckFensterLogName)},
            {"GetBasementWindowChuteFileName", K::Method, ComponentText(&FensterOcxGetSchoeckSchachtFileName)},
            {"GetBasementWindowChuteLogName", K::Method, ComponentText(&FensterOcxGetSchoeckSchachtLogName)},
            {"GetSwaped", K::Method,
             [handle](DispatchObject& self, DispatchCall& call) {
                 return GetWindowSwapped(kWallWindowSlots, handle(self), call);
             }},
            {"Swap", K::Method,
             [handle](DispatchObject& self, DispatchCall& call) {
                 return SwapWindow(kWallWindowSlots, handle(self), call);
             }},
        });
    return table;
}

// Hands the detached window's data to the host together with the wall and position. BindPlaced
// then receives the host's answer and decides the result.
bool CWindowObject::PlaceInWall(int32_t wall, const WallOpeningPlace& place)
{
    // A window already bound is refused before the host is called, so it can't be placed a second
    // time.
    if (!IsDetached())
        return false;
    // The host takes the position as a pointer to two consecutive floats, x then y.
    const float position[2] = {place.x, place.y};
    WindowRecord record = ReadData();
    if (!place.withMitres)
        return BindPlaced(CallHostSlot<int32_t>(HostModelCallbacks, kPlaceSlot, wall, position, &record));
    // The mitred slot takes the two mitre values between the position and the record, so the
    // argument order differs from the plain slot.
    return BindPlaced(CallHostSlot<int32_t>(HostModelCallbacks, kPlaceMitredSlot, wall, position, place.mitreLeft,
                                            place.mitreRight, &record));
}

// Requests the information record alone; filled, when given, receives whether the host answered
// nonzero.
WindowInfoRecord CWindowObject::Info(bool* filled) const
{
    // Zeroed first, so a field the host doesn't write reads as 0, the key and texture count
    // included.
    WindowInfoRecord info{};
    // The null pointer takes the place of the window's own data record, which is not wanted here.
    // Its cast is needed so that the argument has the record's pointer type.
    const bool given = CallHostSlot<int32_t>(HostModelCallbacks, kSlots.getRecord, HostHandle(),
                                             static_cast<WindowRecord*>(nullptr), &info) != 0;
    if (filled)
        *filled = given;
    return info;
}

// The record keeps the hinge inverted: 0 is hinged on the left.
HRESULT CWindowObject::GetLeftHung(DispatchCall& call)
{
    call.result = Variant(ReadData().hungRight == 0);
    return S_OK;
}

HRESULT CWindowObject::PutLeftHung(DispatchCall& call)
{
    // Any nonzero Boolean counts as true: a put of VARIANT_TRUE (-1) stores 0, and GetLeftHung
    // then reads 0 back as true. A put of false stores 1.
    const int32_t hungRight = call.arguments[0].AsBool() != 0 ? 0 : 1;
    return Change([hungRight](WindowRecord& data) { data.hungRight = hungRight; });
}

// Succeeds as a call whatever the host does; the caller gets no result value.
HRESULT CWindowObject::Delete(DispatchCall&)
{
    DeleteOpening(kDeleteSlot, HostHandle());
    return S_OK;
}

// The position as the host left it, whether or not it gave the record.
HRESULT CWindowObject::GetPos(DispatchCall& call)
{
    // Without a usable window the answer is false and both position arguments keep the caller's
    // values.
    if (!IsUsable()) {
        call.result = Variant(false);
        return S_OK;
    }
    bool filled = false;
    const WindowInfoRecord info = Info(&filled);
    // Both coordinates are written back before the result is known to be true, so a caller must
    // look at the result to tell a real position of 0, 0 from an unfilled record.
    call.arguments[0].SetReferenced(Variant(info.x));
    call.arguments[1].SetReferenced(Variant(info.y));
    call.result = Variant(filled);
    return S_OK;
}

HRESULT CWindowObject::SetPos(DispatchCall& call)
{
    return MoveOpening(kSetPositionSlot, HostHandle(), IsUsable(), call);
}

// (retval): the component's answer for the window key; a window that is not
// placed answers VARIANT_FALSE when the test needs a placed one.
DispatchHandler CWindowObject::ComponentTest(int32_t (*test)(int32_t key), bool needsPlaced)
{
    // The function pointer and the flag are captured by value, because the handler lives in the
    // static table long after this factory has returned.
    return [test, needsPlaced](DispatchObject& self, DispatchCall& call) {
        const CWindowObject& window = static_cast<CWindowObject&>(self);
        // Set before the early return, so a window that is not placed still gets a proper false
        // instead of an unset result.
        call.result = Variant(false);
        if (needsPlaced && !window.IsUsable())
            return S_OK;
        // With needsPlaced false, as for IsBasementWindow, the component is asked even for an
        // unplaced window, using whatever key Info gives.
        call.result = Variant(test(window.Info().key) != 0);
        return S_OK;
    };
}

// (retval string): the component writes at most the capacity; the copy ends
// at the last byte whatever the component wrote.
DispatchHandler CWindowObject::ComponentText(int32_t (*query)(int32_t key, int32_t* capacity, char* text))
{
    return [query](DispatchObject& self, DispatchCall& call) {
        const int32_t key = static_cast<CWindowObject&>(self).Info().key;
        // The empty string is the answer when the component returns 0.
        call.result = Variant(QString());
        std::vector<char> text(std::size_t(kTextCapacity), '\0');
        // A local copy, because the component takes the capacity by pointer and may change it.
        int32_t capacity = kTextCapacity;
        if (query(key, &capacity, text.data()) == 0)
            return S_OK;
        // Index 499 is overwritten with the terminator, so at most 499 bytes of text reach the
        // conversion.
        text.back() = '\0';
        call.result = HostTextValue(text.data());
        return S_OK;
    };
}

// The size first, then the bytes; a size of 0, one too large for the
// library to hold or one that grew between the two calls gives VT_EMPTY.
HRESULT CWindowObject::GetMacroRecord(DispatchCall& call)
{
    call.result = Variant();
    if (!IsUsable())
        return S_OK;
    // Read once, so that both component calls below concern the same window.
    const int32_t key = Info().key;
    int32_t size = 0;
    // The null buffer asks for the size only. A size of exactly 16777216 bytes is still accepted;
    // one byte more is not.
    if (FensterOcxGetMakroRecord(key, &size, nullptr) == 0 || size <= 0 || size > kMaxMacroRecord)
        return S_OK;
    std::vector<uint8_t> bytes(std::size_t(size), 0);
    // The component takes the address of a pointer. The copy further down reads from the vector,
    // so a changed pointer would not be followed.
    void* buffer = bytes.data();
    // Goes in as the room available and comes back as the bytes written. With a size of 100 and 80
    // written, the array gets 80 elements; 101 or more is refused.
    int32_t filled = size;
    if (FensterOcxGetMakroRecord(key, &filled, &buffer) == 0 || filled < 0 || filled > size)
        return S_OK;
    // One dimension with lower bound 0. A second answer of 0 bytes gives an empty array here, not
    // VT_EMPTY.
    std::optional<SafeArray> array = SafeArray::Create(VT_UI1, {{uint32_t(filled), 0}});
    if (!array)
        return S_OK;
    if (filled > 0)
        std::memcpy(array->Bytes().data(), bytes.data(), std::size_t(filled));
    call.result = Variant(std::move(*array));
    return S_OK;
}

// (numBytes, a one-dimensional byte array of at least numBytes, preserve
// size, retval): anything else is error 5013 with retval untouched.
HRESULT CWindowObject::SetMacroRecord(DispatchCall& call)
{
    const int32_t numBytes = call.arguments[0].AsI4();
    const Variant& given = call.arguments[1];
    // A byte array may arrive by reference; one level of reference is followed, and a null
    // reference leaves the argument as it is.
    const Variant& value = given.IsByRef() && given.Referenced() ? *given.Referenced() : given;
    const SafeArray* bytes = value.Type() == (VT_ARRAY | VT_UI1) ? value.AsArray() : nullptr;
    // The order matters: the sign is tested before the cast to an unsigned size, and the pointer
    // before it is used. An array of 120 elements passes for numBytes 100, and one of 80 fails.
    if (numBytes < 0 || !bytes || bytes->Dimensions() != 1 || bytes->ElementCount() < std::size_t(numBytes))
        return ReportError(kNoMacroData, kErrorSource);
    const int32_t key = Info().key;
    const int32_t preserveSize = call.arguments[2].AsBool() != 0 ? 1 : 0;
    // The rebuild runs only after the component has accepted the record. False can therefore also
    // mean that the record was written but the rebuild failed.
    const bool written =
        FensterOcxSetMakroRecord(key, numBytes, bytes->Bytes().data(), preserveSize) != 0 &&
        CallHostSlot<int32_t>(HostModelCallbacks, kWallWindowSlots.rebuild, HostHandle()) != 0;
    call.result = Variant(written);
    return S_OK;
}

} // namespace dmconn
