// The application's members of the host's display: story visibility, the
// 3D views' redrawing, the host window's position and parent, the active
// view, the additional views and their docking, the views' keyboard and the
// predefined 3D viewpoints.
#include "CDomal.h"

#include "CallArguments.h"
#include "LibraryEnvironment.h"
#include "HostCallbackTables.h"
#include "HostText.h"
#include "InteractionRecords.h"
#include "ModelKinds.h"
#include "ModelWrappers.h"
#include "ObjectArguments.h"
#include "ViewRecords.h"

namespace dmconn {

using namespace platform;

namespace {
// Slot numbers count within one callback table, so a number means nothing without the table passed
// beside it: slot 4 is the 3D redraw in HostWorldCallbacks but the dock mode setter in
// HostViewCallbacks.
constexpr int kAllFloorsSlot = 52;  // HostModelCallbacks: 1 shows only the current story
constexpr int kRedraw3DSlot = 4;  // HostWorldCallbacks
// HostWindowCallbacks
constexpr int kParentWindowSlot = 7;
constexpr int kWindowMovedSlot = 8;
constexpr int kShortcutsSlot = 9;
// HostViewCallbacks
constexpr int kViewsInfoSlot = 0;
constexpr int kActiveViewSlot = 1;
constexpr int kSetExternalViewsSlot = 2;
constexpr int kGetDockModeSlot = 3;
constexpr int kSetDockModeSlot = 4;
constexpr int kViewKeyboardSlot = 34;
constexpr int kViewKeysSlot = 35;
// HostViewingCallbacks
constexpr int kViewpointCountSlot = 0;
constexpr int kGetViewpointSlot = 1;
constexpr int kAddViewpointSlot = 2;
constexpr int kDeleteViewpointSlot = 3;
constexpr int kRenameViewpointSlot = 4;
constexpr int kChangeViewpointSlot = 5;

// One host call fills the whole record, of which AvailableExternalViews and ActiveExternalViews
// each take one field. Nothing is cached, so two client calls ask the host twice and may see
// different states.
ViewsInfo ReadViewsInfo()
{
    // Zeroed first because the host's answer is not looked at: a field the host leaves alone reads
    // as 0.
    ViewsInfo info{};
    CallHostSlot<int32_t>(HostViewCallbacks, kViewsInfoSlot, &info);
    return info;
}

// Seven floats of a call from the position of the first.
ViewpointGeometry GeometryOf(const std::vector<Variant>& arguments, std::size_t first)
{
    ViewpointGeometry geometry{};
    // The order of these pointers is the argument order of the automation calls. With first = 1, i
    // = 3 reads arguments[4] into eye[0] and i = 6 reads arguments[7] into tanViewAngleHalf.
    float* fields[7] = {&geometry.vrp[0], &geometry.vrp[1], &geometry.vrp[2], &geometry.eye[0],
                        &geometry.eye[1], &geometry.eye[2], &geometry.tanViewAngleHalf};
    for (std::size_t i = 0; i < 7; ++i)
        *fields[i] = arguments[first + i].AsR4();
    return geometry;
}

// The handle of a view of the library; Nothing is 0, every view.
HRESULT ViewHandleArgument(const Variant& argument, int32_t* handle)
{
    *handle = 0;
    // Nothing counts as success with handle 0; for any object the verdict of HandleArgument is
    // handed on, and the callers return it unchanged.
    return argument.AsObject() ? HandleArgument(argument, "IView", handle) : S_OK;
}
} // namespace

// Appends to the handlers already collected. A property that can be read and written needs two
// entries under one name, told apart by the kind, as AllFloorsVisible shows.
void CDomal::AddDisplayMembers(std::vector<typelib::MemberHandler>& handlers)
{
    using K = DispatchKind;
    handlers.insert(handlers.end(),
                    {
                        {"AllFloorsVisible", K::PropertyPut, Handler(&CDomal::PutAllFloorsVisible)},
                        {"AllFloorsVisible", K::PropertyGet, Handler(&CDomal::GetAllFloorsVisible)},
                        {"Redraw3DViews", K::Method, Handler(&CDomal::Redraw3DViews)},
                        {"UpdateWindowPos", K::Method, Handler(&CDomal::UpdateWindowPos)},
                        {"SetParentWindow", K::Method, Handler(&CDomal::SetParentWindow)},
                        {"ActiveView", K::Method, Handler(&CDomal::ActiveView)},
                        {"AvailableExternalViews", K::Method, Handler(&CDomal::AvailableExternalViews)},
                        {"ActiveExternalViews", K::Method, Handler(&CDomal::ActiveExternalViews)},
                        {"SetExternalViews", K::Method, Handler(&CDomal::SetExternalViews)},
                        {"GetExternalViewDockMode", K::Method, Handler(&CDomal::GetExternalViewDockMode)},
                        {"SetExternalViewDockMode", K::Method, Handler(&CDomal::SetExternalViewDockMode)},
                        {"VRDeviceAvailable", K::Method, Handler(&CDomal::VRDeviceAvailable)},
                        {"SpaceMouseAvailable", K::Method, Handler(&CDomal::SpaceMouseAvailable)},
                        {"PredefinedViewing3DCount", K::Method, Handler(&CDomal::PredefinedViewing3DCount)},
                        {"GetPredefinedViewing3D", K::Method, Handler(&CDomal::GetPredefinedViewing3D)},
                        {"AddPredefinedViewing3D", K::Method, Handler(&CDomal::AddPredefinedViewing3D)},
                        {"DeletePredefinedViewing3D", K::Method, Handler(&CDomal::DeletePredefinedViewing3D)},
                        {"RenamePredefinedViewing3D", K::Method, Handler(&CDomal::RenamePredefinedViewing3D)},
                        {"ChangePredefinedViewing3D", K::Method, Handler(&CDomal::ChangePredefinedViewing3D)},
                        {"DisableKeyboardShortcuts", K::Method, Handler(&CDomal::DisableKeyboardShortcuts)},
                        {"DisableKeyboard", K::Method, Handler(&CDomal::DisableKeyboard)},
                        {"DisableKeyboardKeys", K::Method, Handler(&CDomal::DisableKeyboardKeys)},
                    });
}

// The host is told the opposite: whether to show only the current story.
HRESULT CDomal::PutAllFloorsVisible(DispatchCall& call)
{
    // Compared with VARIANT_FALSE, so any non-zero value counts as true, not just VARIANT_TRUE
    // (-1). The value is kept because GetAllFloorsVisible has no other source.
    m_allFloorsVisible = call.arguments[0].AsBool() != VARIANT_FALSE;
    CallHostSlot<void>(HostModelCallbacks, kAllFloorsSlot, int32_t(m_allFloorsVisible ? 0 : 1));
    return S_OK;
}

// The host cannot be asked: the value last put, none put is FALSE.
HRESULT CDomal::GetAllFloorsVisible(DispatchCall& call)
{
    call.result = Variant(m_allFloorsVisible);
    return S_OK;
}

HRESULT CDomal::Redraw3DViews(DispatchCall&)
{
    CallHostSlot<void>(HostWorldCallbacks, kRedraw3DSlot);
    return S_OK;
}

HRESULT CDomal::UpdateWindowPos(DispatchCall&)
{
    CallHostSlot<void>(HostWindowCallbacks, kWindowMovedSlot);
    return S_OK;
}

// 0 frees the host window again.
HRESULT CDomal::SetParentWindow(DispatchCall& call)
{
    // The window arrives as a 32-bit integer and goes on as it is. The slot returns nothing, so
    // the client gets S_OK whatever the host made of it.
    CallHostSlot<void>(HostWindowCallbacks, kParentWindowSlot, call.arguments[0].AsI4());
    return S_OK;
}

// Nothing while the host has no active view; the one wrapper of the view.
HRESULT CDomal::ActiveView(DispatchCall& call)
{
    // The host answers with a bare handle; the client gets a wrapper object of the view kind for
    // it.
    const int32_t view = CallHostSlot<int32_t>(HostViewCallbacks, kActiveViewSlot);
    call.result = Variant(FindOrCreateWrapper(view, kViewKind));
    return S_OK;
}

HRESULT CDomal::AvailableExternalViews(DispatchCall& call)
{
    call.result = Variant(ReadViewsInfo().availableExternalViews);
    return S_OK;
}

HRESULT CDomal::ActiveExternalViews(DispatchCall& call)
{
    call.result = Variant(ReadViewsInfo().visibleExternalViews);
    return S_OK;
}

// The integer goes to the host as given, without a comparison with the available views. The slot
// gives no answer, so a client that needs the outcome has to read ActiveExternalViews afterwards.
HRESULT CDomal::SetExternalViews(DispatchCall& call)
{
    CallHostSlot<void>(HostViewCallbacks, kSetExternalViewsSlot, call.arguments[0].AsI4());
    return S_OK;
}

// The answer is the host's mode number itself, whereas SetExternalViewDockMode answers with a
// Boolean for success.
HRESULT CDomal::GetExternalViewDockMode(DispatchCall& call)
{
    call.result = Variant(CallHostSlot<int32_t>(HostViewCallbacks, kGetDockModeSlot, call.arguments[0].AsI4()));
    return S_OK;
}

// The client gives left, top, bottom, right; the host's rectangle is left,
// top, right, bottom.
HRESULT CDomal::SetExternalViewDockMode(DispatchCall& call)
{
    const std::vector<Variant>& a = call.arguments;
    // The last two values change places. A client passing 10, 20, 300, 400 as left, top, bottom,
    // right gives the rectangle {10, 20, 400, 300}, which is 390 wide and 280 high. Passed on in
    // the client's order, right and bottom would be swapped.
    const ScreenRect rect{a[2].AsI4(), a[3].AsI4(), a[5].AsI4(), a[4].AsI4()};
    // The rectangle is a local passed by address, so it is valid for the host just until this call
    // returns.
    call.result = Variant(CallHostSlot<int32_t>(HostViewCallbacks, kSetDockModeSlot, a[0].AsI4(), a[1].AsI4(), &rect) != 0);
    return S_OK;
}

// Takes the flag from the library's window environment instead of a callback slot; the comparison
// with 0 turns the stored number into a Boolean.
HRESULT CDomal::VRDeviceAvailable(DispatchCall& call)
{
    call.result = Variant(LibraryEnvironment::WindowEnvironment().vrDeviceAvailable != 0);
    return S_OK;
}

HRESULT CDomal::SpaceMouseAvailable(DispatchCall& call)
{
    call.result = Variant(LibraryEnvironment::WindowEnvironment().spaceMouseAvailable != 0);
    return S_OK;
}

// Asked of the host on each call, since no copy of the viewpoint list is kept here that could fall
// behind it.
HRESULT CDomal::PredefinedViewing3DCount(DispatchCall& call)
{
    call.result = Variant(CallHostSlot<int32_t>(HostViewingCallbacks, kViewpointCountSlot));
    return S_OK;
}

// Nothing is written for a viewpoint the host does not give.
HRESULT CDomal::GetPredefinedViewing3D(DispatchCall& call)
{
    const std::vector<Variant>& a = call.arguments;
    ViewpointRecord record{};
    const bool found = CallHostSlot<int32_t>(HostViewingCallbacks, kGetViewpointSlot, a[0].AsI4(), &record) != 0;
    // Set before the early return, so the client gets FALSE with S_OK rather than an error when
    // there is no such viewpoint.
    call.result = Variant(found);
    if (!found)
        return S_OK;
    // The description in the record is a pointer supplied by the host. It is turned into a string
    // here and not freed.
    a[1].SetReferenced(Variant(FromHostText(record.description)));
    // Same order as in GeometryOf, so what a client reads here can be passed back to
    // AddPredefinedViewing3D or ChangePredefinedViewing3D. The two orders have to be changed
    // together.
    const float values[7] = {record.geometry.vrp[0], record.geometry.vrp[1], record.geometry.vrp[2],
                             record.geometry.eye[0], record.geometry.eye[1], record.geometry.eye[2],
                             record.geometry.tanViewAngleHalf};
    // The seven values fill arguments 2 to 8, after the index and the description; i = 3 puts
    // eye[0] into a[5].
    for (std::size_t i = 0; i < 7; ++i)
        a[2 + i].SetReferenced(Variant(values[i]));
    return S_OK;
}

// -1 when the host adds none; the host renumbers its list.
HRESULT CDomal::AddPredefinedViewing3D(DispatchCall& call)
{
    const QString description = call.arguments[0].AsString();
    // A named local, because the record below holds a plain pointer into these bytes while the
    // host reads it.
    const QByteArray text = ToHostText(description);
    // A null description reaches the host as a null pointer, an empty one as a pointer to an empty
    // text. The geometry starts at argument 1, behind the description.
    const ViewpointRecord record{description.isNull() ? nullptr : text.constData(), GeometryOf(call.arguments, 1)};
    int32_t index = -1;
    const bool added = CallHostSlot<int32_t>(HostViewingCallbacks, kAddViewpointSlot, &record, &index) != 0;
    // An index the host may have written is dropped when it reports failure, so -1 marks failure
    // in either case.
    call.result = Variant(added ? index : -1);
    return S_OK;
}

// A viewpoint the host does not delete is reported as FALSE with S_OK, not as an error.
HRESULT CDomal::DeletePredefinedViewing3D(DispatchCall& call)
{
    call.result = Variant(CallHostSlot<int32_t>(HostViewingCallbacks, kDeleteViewpointSlot, call.arguments[0].AsI4()) != 0);
    return S_OK;
}

HRESULT CDomal::RenamePredefinedViewing3D(DispatchCall& call)
{
    // Kept in a local so that the bytes outlive the host call. Unlike in AddPredefinedViewing3D, a
    // null string is not passed as a null pointer: constData of an empty array points to an empty
    // text.
    const QByteArray name = ToHostText(call.arguments[1].AsString());
    call.result = Variant(
        CallHostSlot<int32_t>(HostViewingCallbacks, kRenameViewpointSlot, call.arguments[0].AsI4(), name.constData()) != 0);
    return S_OK;
}

HRESULT CDomal::ChangePredefinedViewing3D(DispatchCall& call)
{
    // Argument 0 is the viewpoint's index, so the seven floats start at 1. The description is not
    // part of this call; RenamePredefinedViewing3D changes it.
    const ViewpointGeometry geometry = GeometryOf(call.arguments, 1);
    call.result = Variant(
        CallHostSlot<int32_t>(HostViewingCallbacks, kChangeViewpointSlot, call.arguments[0].AsI4(), &geometry) != 0);
    return S_OK;
}

// Goes to the window table and names no view, in contrast to DisableKeyboard and
// DisableKeyboardKeys, which go to the view table with a view handle.
HRESULT CDomal::DisableKeyboardShortcuts(DispatchCall& call)
{
    CallHostSlot<void>(HostWindowCallbacks, kShortcutsSlot, OneIfTrue(call.arguments[0]));
    return S_OK;
}

HRESULT CDomal::DisableKeyboard(DispatchCall& call)
{
    int32_t view = 0;
    // A refused object ends the call before the host is asked and before a result is set.
    if (const HRESULT refusal = ViewHandleArgument(call.arguments[0], &view); refusal != S_OK)
        return refusal;
    call.result =
        Variant(CallHostSlot<int32_t>(HostViewCallbacks, kViewKeyboardSlot, view, OneIfTrue(call.arguments[1])) != 0);
    return S_OK;
}

HRESULT CDomal::DisableKeyboardKeys(DispatchCall& call)
{
    const std::vector<Variant>& a = call.arguments;
    int32_t view = 0;
    if (const HRESULT refusal = ViewHandleArgument(a[0], &view); refusal != S_OK)
        return refusal;
    // The last two arguments go to the host as the integers the client gave; just the view and the
    // Boolean are converted here.
    call.result = Variant(
        CallHostSlot<int32_t>(HostViewCallbacks, kViewKeysSlot, view, OneIfTrue(a[1]), a[2].AsI4(), a[3].AsI4()) != 0);
    return S_OK;
}

} // namespace dmconn
