// The application's members of the host's selection: constructive elements
// by their handles, the 3D objects of the world, grouping 3D objects, and the
// tooltips and cursors the host shows over constructive elements.
#include "CDomal.h"

#include "CallArguments.h"
#include "HostCallbackTables.h"
#include "HostText.h"
#include "IDomalObject.h"
#include "ModelKinds.h"
#include "ModelWrappers.h"
#include "SafeArray.h"

#include "DomalErrors.h"

#include <vector>

namespace dmconn {

using namespace platform;

namespace {
constexpr int kGroupObjectsSlot = 1;  // HostObject3DCallbacks
// HostWorldCallbacks
constexpr int kSelectAll3DSlot = 7;
constexpr int kClear3DSelectionSlot = 8;
// HostSelectionCallbacks
constexpr int kIsSelectedSlot = 0;
constexpr int kSelectSlot = 1;
constexpr int kDeselectSlot = 2;
constexpr int kSelectedCountSlot = 3;
constexpr int kSelectedElementSlot = 4;
constexpr int kElementTooltipSlot = 16;
constexpr int kTypeTooltipSlot = 17;

constexpr uint32_t kNoObjectArray = 5004;

int32_t HandleOf(DispatchObject* object)
{
    IDomalObject* own = object ? DomalObjectOf(object) : nullptr;
    int32_t handle = 0;
    if (own)
        own->GetHandle(&handle);
    return handle;
}

// The handle of a model object of the library: E_POINTER for Nothing unless
// Nothing stands for handle 0, E_FAIL for any other object.
HRESULT ObjectHandleArgument(const Variant& argument, bool nothingIsZero, int32_t* handle)
{
    *handle = 0;
    const Ref<DispatchObject> object = argument.AsObject();
    if (!object)
        return nothingIsZero ? S_OK : E_POINTER;
    if (!DomalObjectOf(object.Get()))
        return E_FAIL;
    *handle = HandleOf(object.Get());
    return S_OK;
}

// An array of objects, also behind a reference (to a VARIANT or to the
// array); null for anything else.
const SafeArray* ObjectArrayOf(const Variant& argument)
{
    const Variant* value = argument.IsByRef() ? argument.Referenced() : &argument;
    if (!value || (value->Type() != (VT_ARRAY | VT_DISPATCH) && value->Type() != (VT_ARRAY | VT_UNKNOWN)))
        return nullptr;
    return value->AsArray();
}

// A selection slot of the handle of the call's object; its answer is the result.
HRESULT AskAboutObject(DispatchCall& call, int slot)
{
    int32_t handle = 0;
    if (const HRESULT refusal = ObjectHandleArgument(call.arguments[0], false, &handle); refusal != S_OK)
        return refusal;
    call.result = Variant(CallHostSlot<int32_t>(HostSelectionCallbacks, slot, handle) != 0);
    return S_OK;
}

// No text switches the individual tooltip off.
QByteArray TooltipText(const Variant& argument) { return ToHostText(argument.AsString()); }
const char* TooltipPointer(const QByteArray& text) { return text.isEmpty() ? nullptr : text.constData(); }
} // namespace

void CDomal::AddSelectionMembers(std::vector<typelib::MemberHandler>& handlers)
{
    using K = DispatchKind;
    handlers.insert(handlers.end(),
                    {
                        {"GroupDesignObjects", K::Method, Handler(&CDomal::GroupDesignObjects)},
                        {"SelectAll3DObjects", K::Method, Handler(&CDomal::SelectAll3DObjects)},
                        {"Clear3DObjectSelection", K::Method, Handler(&CDomal::Clear3DObjectSelection)},
                        {"IsSelected", K::Method, Handler(&CDomal::IsSelected)},
                        {"Select", K::Method, Handler(&CDomal::Select)},
                        {"Deselect", K::Method, Handler(&CDomal::Deselect)},
                        {"SelectedElements", K::Method, Handler(&CDomal::SelectedElements)},
                        {"SelectedElement", K::Method, Handler(&CDomal::SelectedElement)},
                        {"Set3DConstructiveElementTooltip", K::Method,
                         Handler(&CDomal::Set3DConstructiveElementTooltip)},
                        {"Set3DConstructiveElementTypeTooltip", K::Method,
                         Handler(&CDomal::Set3DConstructiveElementTypeTooltip)},
                    });
}

// The first count objects of a one-dimensional array are grouped; an
// element that is Nothing or no model object of the library is handle 0.
HRESULT CDomal::GroupDesignObjects(DispatchCall& call)
{
    const std::vector<Variant>& a = call.arguments;
    call.result = Variant(Ref<DispatchObject>());
    const int32_t count = a[1].AsI4();
    if (count < 0)
        return E_INVALIDARG;
    const SafeArray* objects = ObjectArrayOf(a[2]);
    if (!objects || objects->Dimensions() != 1 || objects->Bounds()[0].elements < uint32_t(count))
        return ReportError(kNoObjectArray);
    std::vector<int32_t> handles(std::size_t(count), 0);
    for (std::size_t i = 0; i < handles.size(); ++i)
        handles[i] = HandleOf(objects->At(i).AsObject().Get());
    const QByteArray name = ToHostText(a[0].AsString());
    const int32_t group =
        CallHostSlot<int32_t>(HostObject3DCallbacks, kGroupObjectsSlot, count, handles.data(), name.constData());
    call.result = Variant(FindOrCreateWrapper(group, kObject3DKind));
    return S_OK;
}

HRESULT CDomal::SelectAll3DObjects(DispatchCall& call)
{
    call.result = Variant(CallHostSlot<int32_t>(HostWorldCallbacks, kSelectAll3DSlot) != 0);
    return S_OK;
}

HRESULT CDomal::Clear3DObjectSelection(DispatchCall& call)
{
    call.result = Variant(CallHostSlot<int32_t>(HostWorldCallbacks, kClear3DSelectionSlot) != 0);
    return S_OK;
}

HRESULT CDomal::IsSelected(DispatchCall& call) { return AskAboutObject(call, kIsSelectedSlot); }

// Nothing selects with handle 0.
HRESULT CDomal::Select(DispatchCall& call)
{
    int32_t handle = 0;
    if (const HRESULT refusal = ObjectHandleArgument(call.arguments[0], true, &handle); refusal != S_OK)
        return refusal;
    call.result =
        Variant(CallHostSlot<int32_t>(HostSelectionCallbacks, kSelectSlot, handle, OneIfTrue(call.arguments[1])) != 0);
    return S_OK;
}

HRESULT CDomal::Deselect(DispatchCall& call) { return AskAboutObject(call, kDeselectSlot); }

HRESULT CDomal::SelectedElements(DispatchCall& call)
{
    call.result = Variant(CallHostSlot<int32_t>(HostSelectionCallbacks, kSelectedCountSlot));
    return S_OK;
}

// Nothing for a handle without a class.
HRESULT CDomal::SelectedElement(DispatchCall& call)
{
    const int32_t handle = CallHostSlot<int32_t>(HostSelectionCallbacks, kSelectedElementSlot, call.arguments[0].AsI4());
    call.result = Variant(handle != 0 ? WrapperFromHandle(handle) : Ref<DispatchObject>());
    return S_OK;
}

HRESULT CDomal::Set3DConstructiveElementTooltip(DispatchCall& call)
{
    const std::vector<Variant>& a = call.arguments;
    int32_t handle = 0;
    if (const HRESULT refusal = ObjectHandleArgument(a[0], false, &handle); refusal != S_OK)
        return refusal;
    const QByteArray text = TooltipText(a[1]);
    call.result = Variant(CallHostSlot<int32_t>(HostSelectionCallbacks, kElementTooltipSlot, handle,
                                                TooltipPointer(text), a[2].AsI4()) != 0);
    return S_OK;
}

HRESULT CDomal::Set3DConstructiveElementTypeTooltip(DispatchCall& call)
{
    const std::vector<Variant>& a = call.arguments;
    const QByteArray text = TooltipText(a[1]);
    call.result = Variant(CallHostSlot<int32_t>(HostSelectionCallbacks, kTypeTooltipSlot, a[0].AsI4(),
                                                TooltipPointer(text), a[2].AsI4()) != 0);
    return S_OK;
}

} // namespace dmconn
