/*
 * Turns the members of IView into calls through HostViewCallbacks, each with the handle of this
 * view, and the host's integer answers into Variants. Members that only pass converted arguments
 * come from SlotMember; those that need records, settings objects or optional pointers have a
 * method of their own. Changes to the view record read it whole, alter some fields and write it
 * back. Notices run the other way: SetSink registers Notify with the host, and Notify finds the
 * wrapper for the handle and hands the record to the sink kept for that kind.
 */
#include "CViewObject.h"

#include "CPrintSettings.h"
#include "CSavePictureSettings.h"
#include "CViewing.h"
#include "HostCallbackTables.h"
#include "HostDesktop.h"
#include "HostText.h"
#include "ModelKinds.h"
#include "ModelWrappers.h"
#include "ObjectArguments.h"
#include "ViewRecords.h"

#include "DomalTypeLibrary.h"

#include <cstring>
#include <utility>

namespace dmconn {

using namespace platform;

namespace {
// Must not exceed the length of m_sinks, because SetSink and Notify check a kind against this
// number alone before they index the array.
constexpr int kSinkKinds = 3;
constexpr int kCaptionLength = 255;

CViewObject& Self(DispatchObject& self) { return static_cast<CViewObject&>(self); }
// The record of the library's settings object given; none for null, and a
// client's own object is refused.
template<class Settings>
HRESULT SettingsArgument(const Variant& argument, const char* interfaceName, const void** record)
{
    *record = nullptr;
    // Null is accepted: S_OK with the record still null, so the host call that follows gets no
    // settings. Callers must look at the return value, not at the record, to notice a refusal.
    if (!argument.AsObject())
        return S_OK;
    Settings* settings = nullptr;
    if (const HRESULT refusal = OwnObjectArgument(argument, interfaceName, &settings); refusal != S_OK)
        return refusal;
    *record = settings->GetHostRecord();
    return S_OK;
}

// The index sequence pairs each argument with the converter at the same place. For Elevator it is
// 0, 1, so the slot gets the handle, HostFlag(arguments[0]) and HostFlag(arguments[1]); for Home
// it is empty and only the handle goes.
template<int Slot, std::size_t... Index, class... Convert>
HRESULT CallSlot(DispatchObject& self, DispatchCall& call, std::index_sequence<Index...>, Convert... convert)
{
    const int32_t answer =
        CallHostSlot<int32_t>(HostViewCallbacks, Slot, Self(self).ViewHandle(), convert(call.arguments[Index])...);
    // A negative answer counts as false, just as 0 does.
    call.result = Variant(answer > 0);
    return S_OK;
}

// A one-slot member: the view's handle and the member's arguments as the
// host takes them (booleans 1 or 0); true when the host answers above 0.
template<int Slot, class... Arguments>
DispatchHandler SlotMember(Arguments (*... convert)(const Variant&))
{
    // The converters are function pointers captured by value, so the handler stays usable after
    // SlotMember returns. Their number also fixes how many arguments are read, so it must match
    // the member's declaration.
    return [convert...](DispatchObject& self, DispatchCall& call) {
        return CallSlot<Slot>(self, call, std::index_sequence_for<Arguments...>{}, convert...);
    };
}

// A free function, since SlotMember takes plain function pointers and AsI4 is a member of Variant.
int32_t AsLong(const Variant& value) { return value.AsI4(); }
} // namespace

CViewObject::CViewObject() : DispatchObject(&Members()) {}

// Unlike Notify, this looks at neither m_sinks nor the kind in the record: the given sink gets the
// event directly, so it must not be null. The local reference keeps the wrapper alive during the
// call.
void CViewObject::FromHandle(IViewEventSink* sink, int32_t viewHandle, const void* record)
{
    const Ref<DispatchObject> view = FindOrCreateWrapper(viewHandle, kViewKind);
    sink->OnViewEvent(view.Get(), record);
}

// A kept sink cannot be replaced in one step: it has to be cleared with null first, then the new
// one set. Clearing a kind that is already empty also answers true.
bool CViewObject::SetSink(int32_t kind, IViewEventSink* sink)
{
    if (kind < 0 || kind >= kSinkKinds)
        return false;
    if (sink && m_sinks[kind])
        return false;
    // Out of the slot before the release, which may call back.
    const Ref<IViewEventSink> old = std::exchange(m_sinks[kind], Ref<IViewEventSink>(sink));
    // The sink is already in its slot here, so a notice that arrives during the registration finds
    // it. After a clear the host may still call Notify, which then meets an empty slot and
    // returns.
    if (sink)
        CallHostSlot<void>(HostViewCallbacks, kRegisterNoticeSlot, int32_t(0), Handle(), kind, &CViewObject::Notify);
    return true;
}

// Static, because the host takes a plain function pointer. The object is found again through the
// view handle; the context was registered as 0 and is ignored.
void CViewObject::Notify(int32_t, int32_t viewHandle, const void* record)
{
    if (!record)
        return;
    // If no wrapper existed and one is made here, its sinks are all empty, so the notice ends at
    // the check below.
    const Ref<DispatchObject> object = FindOrCreateWrapper(viewHandle, kViewKind);
    auto* view = dynamic_cast<CViewObject*>(object.Get());
    int32_t kind = -1;
    // The record arrives as untyped bytes, so the kind is copied from its offset, which needs no
    // alignment. It stays unusable as an index until the range check below has passed.
    std::memcpy(&kind, static_cast<const char*>(record) + kViewNoticeKindOffset, sizeof kind);
    if (!view || kind < 0 || kind >= kSinkKinds || !view->m_sinks[kind])
        return;
    // A reference of its own: the sink may clear its slot through SetSink while it handles the
    // event, and must not be destroyed in the middle of its own call.
    const Ref<IViewEventSink> sink = view->m_sinks[kind];
    sink->OnViewEvent(view, record);
}

// Shares its slot with ReadState; the pointer that is null tells the host which of the two is not
// wanted. The record starts zeroed and the answer is not looked at, so whatever the host leaves
// unfilled reads as 0.
ViewRecord CViewObject::ReadRecord() const
{
    ViewRecord record{};
    CallHostSlot<int32_t>(HostViewCallbacks, kRecordSlot, Handle(), &record, static_cast<ViewState*>(nullptr));
    return record;
}

ViewState CViewObject::ReadState() const
{
    ViewState state{};
    CallHostSlot<int32_t>(HostViewCallbacks, kRecordSlot, Handle(), static_cast<ViewRecord*>(nullptr), &state);
    return state;
}

// The host gets the complete record, so callers start from ReadRecord and change only their own
// fields. A freshly made record would send zeros for the rest.
void CViewObject::WriteRecord(const ViewRecord& record)
{
    CallHostSlot<int32_t>(HostViewCallbacks, kWriteRecordSlot, Handle(), &record);
}

// Edges 0 left, 1 top, 2 width, 3 height of the view window's screen
// rectangle. The width and height are the host's: its right and bottom
// edges (which the rectangle leaves out) less left and top, plus one.
HRESULT CViewObject::GetWindowEdge(DispatchCall& call, int edge)
{
    // The window handle is read from the host on each call, so a handle from an earlier state is
    // never used here.
    const std::optional<QRect> rect = CurrentHostDesktop().WindowRect(ReadState().viewWindow);
    const QRect window = rect.value_or(QRect());
    // A rectangle at (100, 50) with a QRect size of 800 by 600 gives 100, 50, 801 and 601.
    const int32_t values[4] = {window.x(), window.y(), window.width() + 1, window.height() + 1};
    // Without a rectangle all four edges answer 0; the table alone would give 1 for width and
    // height, because of the one added to an empty QRect.
    call.result = Variant(rect ? values[edge] : 0);
    return S_OK;
}

HRESULT CViewObject::GetCut(DispatchCall& call)
{
    call.result = Variant(FindOrCreateWrapper(ReadRecord().cut, kCutKind));
    return S_OK;
}

HRESULT CViewObject::PutCut(DispatchCall& call)
{
    int32_t cut = 0;
    // The argument is checked before the record is read, so a refusal leaves the host's view
    // untouched.
    if (const HRESULT refusal = HandleArgument(call.arguments[0], "ICut", &cut); refusal != S_OK)
        return refusal;
    ViewRecord record = ReadRecord();
    record.cut = cut;
    WriteRecord(record);
    return S_OK;
}

HRESULT CViewObject::GetCurrentStory(DispatchCall& call)
{
    call.result = Variant(FindOrCreateWrapper(CallHostSlot<int32_t>(HostViewCallbacks, kStorySlot, Handle()), kStoryKind));
    return S_OK;
}

HRESULT CViewObject::PutCurrentStory(DispatchCall& call)
{
    int32_t story = 0;
    if (const HRESULT refusal = HandleArgument(call.arguments[0], "IStory", &story); refusal != S_OK)
        return refusal;
    // The story has slots of its own, so unlike the cut it is set without rewriting the view
    // record. The host's answer is not passed on: the member returns S_OK either way.
    CallHostSlot<int32_t>(HostViewCallbacks, kSetStorySlot, Handle(), story);
    return S_OK;
}

HRESULT CViewObject::GetCaption(DispatchCall& call)
{
    // The title comes from captionWindow, not from the viewWindow that GetWindowEdge measures.
    // Longer titles are cut to 255 QString characters, shorter ones stay whole.
    call.result = Variant(CurrentHostDesktop().WindowTitle(ReadState().captionWindow).left(kCaptionLength));
    return S_OK;
}

// An empty caption goes as none.
HRESULT CViewObject::PutCaption(DispatchCall& call)
{
    const QString caption = call.arguments[0].AsString();
    // Kept in a local because constData points into it; the bytes must live until the host call
    // returns.
    const QByteArray text = ToHostText(caption);
    call.result = Variant(CallHostSlot<int32_t>(HostViewCallbacks, kCaptionSlot, Handle(),
                                                caption.isEmpty() ? nullptr : text.constData()) > 0);
    return S_OK;
}

HRESULT CViewObject::Print(DispatchCall& call)
{
    // Set first, so that the result is false and not empty when the settings argument is refused.
    call.result = Variant(false);
    const void* settings = nullptr;
    if (const HRESULT refusal = SettingsArgument<CPrintSettings>(call.arguments[0], "IPrintSettings", &settings);
        refusal != S_OK)
        return refusal;
    call.result = Variant(CallHostSlot<int32_t>(HostViewCallbacks, kPrintSlot, Handle(), settings,
                                                HostFlag(call.arguments[1]), HostFlag(call.arguments[2])) > 0);
    return S_OK;
}

// A null or empty file name goes as none.
HRESULT CViewObject::SavePicture(DispatchCall& call)
{
    call.result = Variant(false);
    const void* settings = nullptr;
    if (const HRESULT refusal =
            SettingsArgument<CSavePictureSettings>(call.arguments[0], "ISavePictureSettings", &settings);
        refusal != S_OK)
        return refusal;
    const QString name = call.arguments[1].AsString();
    const QByteArray file = ToHostText(name);
    // Missing settings and a missing name both travel as null pointers, independently of each
    // other. The file bytes are held in a local for the length of the call.
    call.result = Variant(CallHostSlot<int32_t>(HostViewCallbacks, kSavePictureSlot, Handle(), settings,
                                                name.isEmpty() ? nullptr : file.constData()) > 0);
    return S_OK;
}

// The point goes only when one of its coordinates is not negative.
HRESULT CViewObject::Zoom(DispatchCall& call)
{
    const int32_t point[2] = {call.arguments[0].AsI4(), call.arguments[1].AsI4()};
    // (-1, -1) sends no point, while (-1, 5) sends both numbers, the -1 included.
    const bool withPoint = point[0] >= 0 || point[1] >= 0;
    call.result = Variant(CallHostSlot<int32_t>(HostViewCallbacks, kZoomSlot, Handle(), withPoint ? point : nullptr,
                                                call.arguments[2].AsR4()) > 0);
    return S_OK;
}

HRESULT CViewObject::PlayWalkFile(DispatchCall& call)
{
    // An empty name goes as an empty string here, not as null as in SavePicture.
    const QByteArray file = ToHostText(call.arguments[0].AsString());
    // Any answer other than 0 is true, a negative one too, whereas most members here ask for an
    // answer above 0.
    call.result = Variant(
        CallHostSlot<int32_t>(HostViewCallbacks, kWalkFileSlot, Handle(), file.constData(), HostFlag(call.arguments[1])) != 0);
    return S_OK;
}

HRESULT CViewObject::GetCutViewing2D(DispatchCall& call)
{
    ViewingSnapshot snapshot{};
    const bool got =
        CallHostSlot<int32_t>(HostViewCallbacks, kGetCutViewingSlot, Handle(), call.arguments[0].AsI4(), &snapshot) != 0;
    // The by-reference argument is written in both cases, so after a failure the caller's variable
    // holds a null object and not its earlier value. CViewing copies the snapshot, so the local
    // buffer may go.
    call.arguments[1].SetReferenced(Variant(got ? Ref<DispatchObject>(new CViewing(snapshot)) : Ref<DispatchObject>()));
    call.result = Variant(got);
    return S_OK;
}

HRESULT CViewObject::SetCutViewing2D(DispatchCall& call)
{
    // Filled by position: arguments 1 to 3 form the leading triple, then 4 and 5 follow, so this
    // order must match the fields of Viewing2DRecord. Argument 0 is not part of the record and
    // goes to the slot as a number.
    const Viewing2DRecord viewing{{call.arguments[1].AsR4(), call.arguments[2].AsR4(), call.arguments[3].AsR4()},
                                  call.arguments[4].AsR4(),
                                  call.arguments[5].AsR4()};
    call.result = Variant(
        CallHostSlot<int32_t>(HostViewCallbacks, kSetCutViewingSlot, Handle(), call.arguments[0].AsI4(), &viewing) > 0);
    return S_OK;
}

// Type 0 plan, 1 top view, 2 perspective: the snapshot goes in that
// argument of the slot; any other type asks nothing.
HRESULT CViewObject::GetViewing(DispatchCall& call)
{
    // Set first, so a type out of range and a host that answers 0 both give a null object with
    // S_OK.
    call.result = Variant(Ref<DispatchObject>());
    const int32_t type = call.arguments[0].AsI4();
    if (type < 0 || type > 2)
        return S_OK;
    ViewingSnapshot snapshot{};
    ViewingSnapshot* buffers[3] = {nullptr, nullptr, nullptr};
    // The position of the one pointer that is not null tells the host which viewing is asked: type
    // 1 sends null, the snapshot, null.
    buffers[type] = &snapshot;
    if (CallHostSlot<int32_t>(HostViewCallbacks, kGetViewingSlot, Handle(), buffers[0], buffers[1], buffers[2]) != 0)
        call.result = Variant(Ref<DispatchObject>(new CViewing(snapshot)));
    return S_OK;
}

// Viewing 0 or 1; any other asks nothing and answers false.
HRESULT CViewObject::SetViewing2D(DispatchCall& call)
{
    call.result = Variant(false);
    const int32_t which = call.arguments[0].AsI4();
    if (which != 0 && which != 1)
        return S_OK;
    const Viewing2DRecord viewing{{call.arguments[1].AsR4(), call.arguments[2].AsR4(), call.arguments[3].AsR4()},
                                  call.arguments[4].AsR4(),
                                  call.arguments[5].AsR4()};
    const Viewing2DRecord* records[2] = {nullptr, nullptr};
    // Viewing 1 sends null, the record, null. The third pointer belongs to the 3D viewing, which
    // SetViewing3D sends through the same slot.
    records[which] = &viewing;
    call.result = Variant(CallHostSlot<int32_t>(HostViewCallbacks, kSetViewingSlot, Handle(), records[0], records[1],
                                                static_cast<const Viewing3DRecord*>(nullptr)) > 0);
    return S_OK;
}

HRESULT CViewObject::SetViewing3D(DispatchCall& call)
{
    Viewing3DRecord viewing{};
    // Arguments 0 to 2 are the vrp and 3 to 5 the eye: with i = 1, vrp[1] comes from argument 1
    // and eye[1] from argument 4.
    for (int i = 0; i < 3; ++i) {
        viewing.vrp[i] = call.arguments[i].AsR4();
        viewing.eye[i] = call.arguments[3 + i].AsR4();
    }
    viewing.tanViewAngleHalf = call.arguments[6].AsR4();
    // The counterpart of SetViewing2D: both 2D pointers are null and only the third is given.
    call.result = Variant(CallHostSlot<int32_t>(HostViewCallbacks, kSetViewingSlot, Handle(),
                                                static_cast<const Viewing2DRecord*>(nullptr),
                                                static_cast<const Viewing2DRecord*>(nullptr), &viewing) > 0);
    return S_OK;
}

HRESULT CViewObject::GetMode(DispatchCall& call)
{
    // One read serves all three values, so they belong to the same moment. They go out through
    // by-reference arguments; the call has no result of its own.
    const ViewRecord record = ReadRecord();
    call.arguments[0].SetReferenced(Variant(record.type));
    call.arguments[1].SetReferenced(Variant(record.subType));
    call.arguments[2].SetReferenced(Variant(record.mode));
    return S_OK;
}

// The time of day and the cut stay as the host has them.
HRESULT CViewObject::SetMode(DispatchCall& call)
{
    ViewRecord record = ReadRecord();
    record.type = call.arguments[0].AsI4();
    record.subType = call.arguments[1].AsI4();
    record.mode = call.arguments[2].AsI4();
    WriteRecord(record);
    return S_OK;
}

const DispatchInterface& CViewObject::Members()
{
    using K = DispatchKind;
    // Makes a getter for one field of ViewState. With flag set, the answer is a boolean, true
    // above 0; without it the number goes out as it is, which Viewer and GetWindowHandle need.
    const auto state = [](int32_t ViewState::*field, bool flag) -> DispatchHandler {
        return [field, flag](DispatchObject& self, DispatchCall& call) {
            const int32_t value = Self(self).ReadState().*field;
            call.result = flag ? Variant(value > 0) : Variant(value);
            return S_OK;
        };
    };
    // Each edge asks the host and the desktop again, so left and width read one after the other
    // may differ in time if the window moves between them.
    const auto edge = [](int which) -> DispatchHandler {
        return [which](DispatchObject& self, DispatchCall& call) { return Self(self).GetWindowEdge(call, which); };
    };
    // Built once and shared by all views. A property that can be read and written has two entries
    // under the same name, told apart by their kind.
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IView"),
        {
            {"Active", K::PropertyGet, state(&ViewState::active, true)},
            {"Walking", K::PropertyGet, state(&ViewState::walking, true)},
            {"left", K::PropertyGet, edge(0)},
            {"top", K::PropertyGet, edge(1)},
            {"width", K::PropertyGet, edge(2)},
            {"height", K::PropertyGet, edge(3)},
            {"Viewer", K::PropertyGet, state(&ViewState::viewer, false)},
            {"Zooming", K::PropertyGet, state(&ViewState::zooming, true)},
            {"GetWindowHandle", K::Method, state(&ViewState::viewWindow, false)},
            {"TimeOfDay", K::PropertyGet,
             [](DispatchObject& self, DispatchCall& call) {
                 call.result = Variant(Self(self).ReadRecord().timeOfDay);
                 return S_OK;
             }},
            {"TimeOfDay", K::PropertyPut,
             [](DispatchObject& self, DispatchCall& call) {
                 // The same read, change and write as in PutCut: the cut, type and mode go back as
                 // they were read.
                 ViewRecord record = Self(self).ReadRecord();
                 record.timeOfDay = call.arguments[0].AsI4();
                 Self(self).WriteRecord(record);
                 return S_OK;
             }},
            {"Cut", K::PropertyGet, Handler(&CViewObject::GetCut)},
            {"Cut", K::PropertyPut, Handler(&CViewObject::PutCut)},
            {"CurrentStory", K::PropertyGet, Handler(&CViewObject::GetCurrentStory)},
            {"CurrentStory", K::PropertyPut, Handler(&CViewObject::PutCurrentStory)},
            {"Caption", K::PropertyGet, Handler(&CViewObject::GetCaption)},
            {"Caption", K::PropertyPut, Handler(&CViewObject::PutCaption)},
            {"Activate", K::Method, SlotMember<kActivateSlot>()},
            {"Print", K::Method, Handler(&CViewObject::Print)},
            {"SavePicture", K::Method, Handler(&CViewObject::SavePicture)},
            {"StartWalking", K::Method, SlotMember<kStartWalkingSlot>(&HostFlag)},
            {"StopWalking", K::Method, SlotMember<kStopWalkingSlot>()},
            {"Elevator", K::Method, SlotMember<kElevatorSlot>(&HostFlag, &HostFlag)},
            {"StartRotateBuilding", K::Method, SlotMember<kRotateBuildingSlot>(&HostFlag)},
            {"StartMirrorBuilding", K::Method, SlotMember<kMirrorBuildingSlot>(&HostFlag)},
            {"StartZoom", K::Method, SlotMember<kStartZoomSlot>()},
            {"StopZoom", K::Method, SlotMember<kStopZoomSlot>()},
            {"Zoom", K::Method, Handler(&CViewObject::Zoom)},
            {"ShowAll", K::Method, SlotMember<kShowAllSlot>()},
            {"Home", K::Method, SlotMember<kHomeSlot>()},
            {"Pan", K::Method, SlotMember<kPanSlot>(&AsLong, &HostFlag)},
            {"Rotate", K::Method, SlotMember<kRotateSlot>(&AsLong, &HostFlag, &HostFlag)},
            {"PlayWalkFile", K::Method, Handler(&CViewObject::PlayWalkFile)},
            {"GetCutViewing2D", K::Method, Handler(&CViewObject::GetCutViewing2D)},
            {"SetCutViewing2D", K::Method, Handler(&CViewObject::SetCutViewing2D)},
            {"GetViewing", K::Method, Handler(&CViewObject::GetViewing)},
            {"SetViewing2D", K::Method, Handler(&CViewObject::SetViewing2D)},
            {"SetViewing3D", K::Method, Handler(&CViewObject::SetViewing3D)},
            {"GetMode", K::Method, Handler(&CViewObject::GetMode)},
            {"SetMode", K::Method, Handler(&CViewObject::SetMode)},
            {"SetFloorVisibility", K::Method, SlotMember<kFloorVisibilitySlot>(&HostFlag)},
            {"SelectPredefinedViewing3D", K::Method, SlotMember<kPredefinedViewingSlot>(&AsLong)},
        });
    return table;
}

} // namespace dmconn
