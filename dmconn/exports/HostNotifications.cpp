/*
 * Turns the host's notifications into events and calls to the connected clients. A notification
 * typically brings the library's own state up to date, such as the scale or selection of the 2D
 * elements, and then walks the live connections. Changes of host objects take two ways: type
 * changes go straight to the client applications, object changes through the registry to the
 * subscribers. Client code runs inside these loops and may end its own connection, so an
 * application is held by a reference while it is being called.
 */
#include "HostNotifications.h"

#include "CDomal.h"
#include "ClientConnectionTable.h"
#include "LibraryEnvironment.h"
#include "EventFiring.h"
#include "Graphics2DElements.h"
#include "HostObjectServices.h"
#include "MacroLibraryUnloads.h"
#include "ModelWrappers.h"

#include "DomalDispids.h"
#include "IDomalObject.h"

#include <cstring>

namespace dmconn {

using namespace platform;

namespace {

constexpr size_t kScaleKindOffset = 36;
// The offset is odd, so the value cannot be read through a uint16 pointer and is copied out
// bytewise.
constexpr size_t kCustomScaleOffset = 37;
// The two masks split the flags into halves that do not overlap, so one notification can carry
// both kinds of change.
constexpr uint32_t kTypeChanges = 0xFFFF0000u;
constexpr uint32_t kObjectChanges = 0xFFFFu;
// Tested against the mask a client has set for kind 25; a client without this bit is not asked
// about insertions.
constexpr uint32_t kObjectInsertedEvent = 0x10000;
constexpr int32_t kObject3DKind = 25;
constexpr int32_t kWallSegmentKind = 12;

void UpdatePlanScale(const void* projectSettings)
{
    CurrentGraphics2DElements().UpdateElementsForScale(PlanScaleOf(projectSettings));
}

// Tells a client of a change of an object it subscribed to.
class ClientChangeListener final : public ChangeListener {
public:
    void NotifyClient(int32_t connection, IDomalObject& object, uint32_t flags) override
    {
        // The event can carry the object only as a dispatch object. Liveness is checked at each
        // delivery, because an event fired earlier in the same dispatch may have ended this
        // connection.
        auto* dispatch = dynamic_cast<DispatchObject*>(&object);
        if (dispatch && IsConnectionLive(connection))
            FireToClient(connection, dispid::DomalEvents::ChangeNotify,
                         {Variant(Ref<DispatchObject>(dispatch)), Variant(int32_t(flags))});
    }
};

} // namespace

// With 1 at byte 36 the result is 50. With 3 there, bytes 37 and 38 decide: 0xFA 0x00 gives 250 on
// a little-endian machine.
int32_t PlanScaleOf(const void* projectSettings)
{
    if (!projectSettings)
        return 0;
    const auto* bytes = static_cast<const unsigned char*>(projectSettings);
    uint16_t custom = 0;
    // Copied before the kind is known, so a record needs at least 39 bytes even when its scale is
    // not custom.
    std::memcpy(&custom, bytes + kCustomScaleOffset, sizeof custom);
    switch (bytes[kScaleKindOffset]) {
    case 0: return 20;
    case 1: return 50;
    case 2: return 100;
    case 3: return custom;
    default: return 0;
    }
}

void NotifyNewProject(const void* projectSettings)
{
    // Comes before the event, so that a client's handler already finds the elements at the new
    // scale.
    UpdatePlanScale(projectSettings);
    FireToLiveClients(dispid::DomalEvents::NewCurrentProject, {});
}

void NotifyProjectSettingsChanged(const void* projectSettings)
{
    UpdatePlanScale(projectSettings);
    FireToLiveClients(dispid::DomalEvents::ProjectChange, {});
}

void NotifyCloseProject()
{
    // Runs over every index in the table, live or not, so no slot carries its undo mode into the
    // next project.
    for (int32_t index = 0; index < ConnectionCount(); ++index)
        SetConnection2DUndoMode(index, 0);
    // A walk starts with -1 and ends when -1 comes back.
    for (int32_t index = NextConnection(-1); index != -1; index = NextConnection(index)) {
        if (CDomal* application = GetConnectionApp(index)) {
            const Ref<CDomal> hold(application);
            application->FireEvent(dispid::DomalEvents::ProjectClosed, {});
            // Released after the event, so the client's handler can still use its project objects.
            application->ReleaseProjectObjects();
        }
    }
    CurrentGraphics2DElements().RemoveOnCloseProject();
}

void NotifyInputModeChanged(int32_t mode)
{
    FireToLiveClients(dispid::DomalEvents::InputModeChanged, {Variant(mode)});
}

void NotifyModeChanged(int32_t mainMode, int32_t subMode)
{
    FireToLiveClients(dispid::DomalEvents::GlobalModeChanged, {Variant(mainMode), Variant(subMode)});
}

void NotifyUndoRedoDone(int32_t wasUndo)
{
    // The selection is restored first, so handlers of the event meet it in its final state.
    CurrentGraphics2DElements().ReselectAfterUndo();
    FireToLiveClients(dispid::DomalEvents::UndoRedoDon, {Variant::Bool(wasUndo ? VARIANT_TRUE : VARIANT_FALSE)});
}

void NotifyExternalViewsVisibility(int32_t visibility)
{
    FireToLiveClients(dispid::DomalEvents::ExternalViewsVisibilityChanged, {Variant(visibility)});
}

int32_t NotifyObject3DInserted(int32_t object, int32_t wallSegment, int32_t snapObject, float* position)
{
    int32_t changed = 0;
    for (int32_t index = NextConnection(-1); index != -1; index = NextConnection(index)) {
        CDomal* application = GetConnectionApp(index);
        if (!application || !(application->NotifyMask(kObject3DKind) & kObjectInsertedEvent))
            continue;
        const Ref<CDomal> hold(application);
        const Ref<DispatchObject> inserted = FindOrCreateWrapper(object, kObject3DKind);
        const Ref<DispatchObject> segment = FindOrCreateWrapper(wallSegment, kWallSegmentKind);
        const Ref<DispatchObject> snap = FindOrCreateWrapper(snapObject, kObject3DKind);
        // The clients share one position matrix and are asked in turn, so the result tells that
        // some client changed it, not which one.
        if (application->FireObject3DInserted(inserted.Get(), segment.Get(), snap.Get(), position))
            changed = 1;
    }
    return changed;
}

int32_t OnIdle(int32_t value)
{
    int32_t result = 0;
    for (int32_t index = NextConnection(-1); index != -1; index = NextConnection(index)) {
        const ClientConnection* record = ConnectionRecord(index);
        if (record && record->idleFunction)
            result |= record->idleFunction(value);
    }
    // Waits until the loop is over, so that no idle function called from it is still running when
    // a library goes.
    if (MacroLibrariesWaiting() > 0)
        UnloadDueMacroLibraries(false);
    return result;
}

int32_t PreTranslateMessage(void* message)
{
    for (int32_t index = NextConnection(-1); index != -1; index = NextConnection(index)) {
        const ClientConnection* record = ConnectionRecord(index);
        if (record && record->preTranslateFunction && record->preTranslateFunction(message))
            return 1;
    }
    return 0;
}

void NotifyHandleChanged(int32_t handle, uint32_t flags)
{
    HostObjectServices* services = LibraryEnvironment::ObjectServices();
    // Once the registry is closed during the clean-up, late notifications are dropped whole.
    if (!services || services->Registry().Closed())
        return;
    // Flags of 0x00030001 pass 0x00030000 on here and leave 1 for the object part below. This part
    // also runs for handle 0.
    if (flags & kTypeChanges) {
        for (int32_t index = NextConnection(-1); index != -1; index = NextConnection(index)) {
            if (CDomal* application = GetConnectionApp(index)) {
                const Ref<CDomal> hold(application);
                application->DispatchTypeChange(flags & kTypeChanges, handle);
            }
        }
    }
    const uint32_t changes = flags & kObjectChanges;
    if (changes == 0 || handle == 0)
        return;
    const Ref<DispatchObject> wrapper = WrapperFromHandle(handle);
    IDomalObject* model = DomalObjectOf(wrapper.Get());
    if (!model)
        return;
    const int32_t type = HostKindOf(handle);
    for (int32_t index = NextConnection(-1); index != -1; index = NextConnection(index)) {
        if (CDomal* application = GetConnectionApp(index)) {
            const Ref<CDomal> hold(application);
            // Done before the dispatch, so that a subscription made here by type already counts
            // for this change.
            application->AutoRegisterByType(*model, type, changes);
        }
    }
    ClientChangeListener listener;
    services->Registry().Dispatch(handle, *model, changes, listener);
}

void HandleWillBeDestroyed(int32_t handle, int32_t value)
{
    if (handle == 0 || handle == -1)
        return;
    // Asks for a registered wrapper, unlike NotifyHandleChanged, since a handle about to go needs
    // no new one.
    const Ref<DispatchObject> wrapper = RegisteredWrapper(handle);
    if (IDomalObject* model = DomalObjectOf(wrapper.Get()))
        model->OnHandleWillBeDestroyed(value);
}

} // namespace dmconn
