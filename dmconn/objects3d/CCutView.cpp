/*
 * Gives a script the cut and the viewer of a host view. Both members take the object's handle,
 * fetch a fresh CutViewInfo from the host and pick one field of it, so nothing is cached between
 * calls.
 */
#include "CCutView.h"

#include "AnnotationRecords.h"
#include "HostCallbackTables.h"
#include "ModelKinds.h"
#include "ModelWrappers.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

namespace {
constexpr int kCutViewSlot = 322;  // HostModelCallbacks: (cut view, null, info)

CutViewInfo InfoOf(int32_t handle)
{
    // Zeroed first and the call's result is not looked at: fields the host does not fill come back
    // as 0.
    CutViewInfo info{};
    CallHostSlot<int32_t>(HostModelCallbacks, kCutViewSlot, handle, static_cast<void*>(nullptr), &info);
    return info;
}
} // namespace

CCutView::CCutView() : DispatchObject(&Members()) {}

const DispatchInterface& CCutView::Members()
{
    using K = DispatchKind;
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("ICutView"),
        {
            {"Cut", K::PropertyGet,
             [](DispatchObject& self, DispatchCall& call) {
                 int32_t handle = 0;
                 static_cast<CCutView&>(self).GetHandle(&handle);
                 // The info carries only the cut's handle; the wrapper lookup with kCutKind turns
                 // it into the object a script can use.
                 call.result = Variant(FindOrCreateWrapper(InfoOf(handle).cut, kCutKind));
                 return S_OK;
             }},
            {"Viewer", K::Method,
             [](DispatchObject& self, DispatchCall& call) {
                 int32_t handle = 0;
                 static_cast<CCutView&>(self).GetHandle(&handle);
                 // The viewer goes out as the plain value from the info, without a wrapper, unlike
                 // the cut.
                 call.result = Variant(InfoOf(handle).viewer);
                 return S_OK;
             }},
        });
    return table;
}

} // namespace dmconn
