// The application's members of the host's undo: undo objects, the steps
// recorded into them and the global recording of macro functions. When the
// last open step closes, the 2D elements' own undo sequence moves on.
#include "CDomal.h"

#include "CallArguments.h"
#include "ElementUndo.h"
#include "HostCallbackTables.h"
#include "HostText.h"
#include "UndoStepDepth.h"

namespace dmconn {

using namespace platform;

namespace {
// HostUndoCallbacks
constexpr int kCreateUndoSlot = 0;
constexpr int kEnableUndoSlot = 7;
constexpr int kUndoEnabledSlot = 8;
} // namespace

void CDomal::AddUndoMembers(std::vector<typelib::MemberHandler>& handlers)
{
    using K = DispatchKind;
    handlers.insert(handlers.end(),
                    {
                        {"CreateUndoHandle", K::Method, Handler(&CDomal::CreateUndoHandle)},
                        {"BeginUndoStep", K::Method, Handler(&CDomal::BeginUndoStep)},
                        {"CloseUndoStep", K::Method, Handler(&CDomal::CloseUndoStepMember)},
                        {"EnableUndo", K::Method, Handler(&CDomal::EnableUndo)},
                        {"IsUndoEnabled", K::Method, Handler(&CDomal::IsUndoEnabled)},
                    });
}

// A null description goes to the host as a null pointer.
HRESULT CDomal::CreateUndoHandle(DispatchCall& call)
{
    const QString description = call.arguments[0].AsString();
    const QByteArray text = ToHostText(description);
    call.result = Variant(
        CallHostSlot<int32_t>(HostUndoCallbacks, kCreateUndoSlot, description.isNull() ? nullptr : text.constData()));
    return S_OK;
}

// The handle the host leaves is the caller's.
HRESULT CDomal::BeginUndoStep(DispatchCall& call)
{
    OpenUndoStep(m_connection);
    int32_t handle = call.arguments[0].Referenced()->AsI4();
    const int32_t begun = CallHostSlot<int32_t>(HostUndoCallbacks, undo_slot::kBeginStep, &handle);
    call.arguments[0].SetReferenced(Variant(handle));
    call.result = Variant(begun != 0);
    return S_OK;
}

// The host hears success as it came (VARIANT_TRUE is -1).
HRESULT CDomal::CloseUndoStepMember(DispatchCall& call)
{
    int32_t handle = call.arguments[0].Referenced()->AsI4();
    const int32_t closed = CallHostSlot<int32_t>(HostUndoCallbacks, undo_slot::kCloseStep, &handle,
                                                 int32_t(call.arguments[1].AsBool()));
    call.arguments[0].SetReferenced(Variant(handle));
    call.result = Variant(closed != 0);
    if (CloseUndoStep(m_connection))
        Advance2DUndoSequence();
    return S_OK;
}

// The result is the setting before.
HRESULT CDomal::EnableUndo(DispatchCall& call)
{
    call.result = Variant(CallHostSlot<int32_t>(HostUndoCallbacks, kEnableUndoSlot, OneIfTrue(call.arguments[0])) != 0);
    return S_OK;
}

HRESULT CDomal::IsUndoEnabled(DispatchCall& call)
{
    call.result = Variant(CallHostSlot<int32_t>(HostUndoCallbacks, kUndoEnabledSlot) != 0);
    return S_OK;
}

} // namespace dmconn
