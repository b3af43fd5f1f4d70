// CDomal: change notifications, status-line and progress events, the event
// context and the events of 3D objects in the world.
#include "CDomal.h"

#include "CMaterial.h"

#include "ClientConnectionTable.h"
#include "LibraryEnvironment.h"
#include "HostCallbackTables.h"
#include "HostObjectServices.h"
#include "HostText.h"
#include "ModelWrappers.h"
#include "StatusLineEvents.h"

#include "DomalDispids.h"
#include "DomalErrors.h"
#include "IDomalObject.h"
#include "SafeArray.h"

#include <cstring>

namespace dmconn {

using namespace platform;

namespace {

constexpr int kTypeMaskSlot = 6;  // HostIdentityCallbacks
constexpr int kTextureNameSlot = 106;  // HostModelCallbacks
// Limits what AutoRegisterByType registers for a single object to the low 16 bits of the type's
// mask.
constexpr uint32_t kObjectChanges = 0xFFFFu;
// Error number NotifyOnChange reports when the object is no model object, has no handle, or the
// host's object services are absent.
constexpr int32_t kNotAnEventObject = 5008;
constexpr int kMatrixFloats = 16;

// Tells the host the OR of the type's masks over the started clients.
void UpdateHostTypeMask(int32_t type)
{
    // Rebuilt from all clients on each change instead of clearing bits in the old value, because
    // another client may still want them. With masks 0x1 and 0x4 the host gets 0x5; when the first
    // client drops its bit, it still gets 0x4.
    uint32_t combined = 0;
    // -1 both starts the walk and marks its end.
    for (int32_t index = NextConnection(-1); index != -1; index = NextConnection(index)) {
        // A connection without an application object adds nothing to the mask.
        if (const CDomal* application = GetConnectionApp(index))
            combined |= application->NotifyMask(type);
    }
    CallHostSlot<void>(HostIdentityCallbacks, kTypeMaskSlot, type, combined);
}

// A 4 x 4 float matrix of the host as an array a client can change.
Variant MatrixOf(const float* matrix)
{
    // Two dimensions of 4 elements with lower bound 0 give 16 floats or 64 bytes, exactly what the
    // copy below fills. The floats keep the host's order.
    SafeArray array = *SafeArray::Create(VT_R4, {{4, 0}, {4, 0}});
    std::memcpy(array.Bytes().data(), matrix, kMatrixFloats * sizeof(float));
    return Variant(std::move(array));
}

// A new material object of a host material record; none for none.
Variant MaterialArgument(const void* record)
{
    // A missing record still gives an object argument, one that holds no object, so the event's
    // argument keeps its type.
    if (!record)
        return Variant(Ref<DispatchObject>());
    Ref<CMaterial> material(new CMaterial);
    // The record travels through the event methods as an untyped pointer, so the caller must pass
    // a MaterialRecord or null.
    material->SetRecord(*static_cast<const MaterialRecord*>(record));
    return Variant(Ref<DispatchObject>(material));
}

// The texture's name of the host; null for none or an empty one.
Variant TextureName(int32_t textureId)
{
    const QString name = FromHostText(CallHostSlot<const char*>(HostModelCallbacks, kTextureNameSlot, textureId));
    return Variant(name.isEmpty() ? QString() : name);
}

Variant ObjectArgument(DispatchObject* object) { return Variant(Ref<DispatchObject>(object)); }

} // namespace

// A type out of range has the mask 0, so callers may pass any number. The test for negative values
// must come before the cast, which would turn -1 into a huge index.
uint32_t CDomal::NotifyMask(int32_t type) const
{
    return type >= 0 && type < kObjectTypeCount ? m_notifyMasks[size_t(type)] : 0;
}

// Turns a change reported for a host handle into a ChangeNotify event: the handle gives the type,
// the type gives this client's mask, and the mask decides whether and with which bits the event is
// fired.
void CDomal::DispatchTypeChange(uint32_t flags, int32_t handle)
{
    const int32_t type = HostKindOf(handle);
    // Starts at 1 although the masks start at 0: a mask set for type 0 does not lead to an event
    // here.
    if (type < 1 || type >= kObjectTypeCount)
        return;
    // The client hears just the changes it asked for. With mask 0x5 and flags 0x6 the event
    // carries 0x4.
    const uint32_t changes = NotifyMask(type) & flags;
    if (changes == 0)
        return;
    // Fetched after the mask test, so that changes nobody asked for cost no wrapper.
    const Ref<DispatchObject> object = WrapperFromHandle(handle);
    FireEvent(dispid::DomalEvents::ChangeNotify, {Variant(object), Variant(int32_t(changes))});
}

// The changes decide whether to register, not what is registered. With a type mask of 0x10003 and
// changes of 0x10000 the test passes, and the object is registered for 0x0003.
void CDomal::AutoRegisterByType(IDomalObject& object, int32_t type, uint32_t changes)
{
    HostObjectServices* services = LibraryEnvironment::ObjectServices();
    int32_t handle = 0;
    // The tests run from left to right, so the object is asked for its handle last, when services,
    // start and mask have all passed.
    if (!services || !Started() || (NotifyMask(type) & changes) == 0 || object.GetHandle(&handle) != S_OK)
        return;
    services->RegisterNotification(m_connection, handle, NotifyMask(type) & kObjectChanges);
}

HRESULT CDomal::NotifyOnChange(DispatchCall& call)
{
    const Ref<DispatchObject> object = call.arguments[0].AsObject();
    if (!object)
        return E_POINTER;
    IDomalObject* model = DomalObjectOf(object.Get());
    HostObjectServices* services = LibraryEnvironment::ObjectServices();
    int32_t handle = 0;
    if (!model || !services || model->GetHandle(&handle) != S_OK)
        return ReportError(kNotAnEventObject, QStringLiteral("Domal.Application"));
    // The client's mask is used in full here, without the cut to 16 bits made in
    // AutoRegisterByType. An entry of -1 means that nothing was registered and becomes FALSE.
    const int32_t entry = services->RegisterNotification(m_connection, handle, uint32_t(call.arguments[1].AsI4()));
    call.result = Variant(entry != -1);
    return S_OK;
}

// Types outside 0 to 55 have no mask to keep: refused, nothing stored.
HRESULT CDomal::ChangeTypeNotifyMask(DispatchCall& call)
{
    const int32_t type = call.arguments[0].AsI4();
    if (type < 0 || type >= kObjectTypeCount)
        return E_INVALIDARG;
    const uint32_t old = m_notifyMasks[size_t(type)];
    // Argument 2 removes bits, then argument 1 adds bits, so a bit named in both ends up set. Old
    // 0x0F, remove 0x03 and add 0x30 give 0x0C and then 0x3C.
    const uint32_t mask = (old & ~uint32_t(call.arguments[2].AsI4())) | uint32_t(call.arguments[1].AsI4());
    call.arguments[3].SetReferenced(Variant(int32_t(old)));
    call.arguments[4].SetReferenced(Variant(int32_t(mask)));
    // Must be stored before the host is told, because UpdateHostTypeMask reads the masks back
    // through NotifyMask.
    m_notifyMasks[size_t(type)] = mask;
    UpdateHostTypeMask(type);
    return S_OK;
}

HRESULT CDomal::EnableStatusLineEvents(DispatchCall& call)
{
    SetStatusEvents(call.arguments[0].AsBool(), call.arguments[1].AsBool());
    return S_OK;
}

// Passes on differences, not states: switching on what is already on changes no count, so repeated
// calls by one client keep the shared counts right.
void CDomal::SetStatusEvents(int16_t statusLine, int16_t progress)
{
    // Compares truth, not value: 0 to -1 gives 1, -1 to 0 gives -1, and -1 to 1 gives 0 since both
    // are true.
    const auto change = [](int16_t before, int16_t after) { return (before == 0) == (after == 0) ? 0 : after ? 1 : -1; };
    // Both differences need the old members, so they are taken before these are overwritten.
    const int statusLineChange = change(m_statusLineEvents, statusLine);
    const int progressChange = change(m_progressEvents, progress);
    m_statusLineEvents = statusLine;
    m_progressEvents = progress;
    ChangeStatusEventCounts(statusLineChange, progressChange);
}

void CDomal::SetEventContext(int32_t active, int32_t value1, int32_t value2)
{
    // The record's order differs from the parameters': the active flag comes last. PickContext
    // reads this record back for the client.
    m_eventContext = EventContext{value1, value2, active};
}

int32_t CDomal::FireObject3DInserted(DispatchObject* object, DispatchObject* wallSegment, DispatchObject* snapObject,
                                     float* position)
{
    int32_t result = 0;
    // A client with a direct event sink gets this call in place of the dispatch event. The sink
    // receives the host's own position and can change it in place.
    if (m_directEvents) {
        m_directEvents->ObjectInserted(object, wallSegment, snapObject, position, &result);
        return result;
    }
    // The matrix and the flag are passed by reference, so they must be locals that outlive
    // FireEvent; the handlers' answers are read from them afterwards.
    Variant matrix = MatrixOf(position);
    Variant changed = Variant::Bool(VARIANT_FALSE);
    FireEvent(dispid::DomalEvents::Object3DInserted,
              {ObjectArgument(object), ObjectArgument(wallSegment), ObjectArgument(snapObject),
               Variant::ByRefVariant(&matrix), Variant::ByRef(&changed)});
    // A handler can put any value into the matrix variant, so it may hold no array any more.
    const SafeArray* array = matrix.AsArray();
    // The flag decides: without it, edits to the matrix are dropped and the position stays as it
    // was.
    if (changed.AsBool() == VARIANT_FALSE)
        return 0;
    // Only a 4 x 4 float matrix can go back into the host's position.
    if (array && array->ElementType() == VT_R4 && array->Bytes().size() == kMatrixFloats * sizeof(float))
        std::memcpy(position, array->Bytes().data(), kMatrixFloats * sizeof(float));
    return 1;
}

int32_t CDomal::FireWorldObject3DDoubleClicked(DispatchObject* selected, DispatchObject* clicked, int32_t partId)
{
    int32_t result = 0;
    if (m_directEvents) {
        m_directEvents->WorldObjectDoubleClicked(selected, clicked, partId, &result);
        return result;
    }
    // Starts as FALSE, so the answer is 0 when no handler sets it.
    Variant modified = Variant::Bool(VARIANT_FALSE);
    FireEvent(dispid::DomalEvents::WorldObject3DDoubleClicked,
              {ObjectArgument(selected), ObjectArgument(clicked), Variant(partId), Variant::ByRef(&modified)});
    return modified.AsBool() != VARIANT_FALSE ? 1 : 0;
}

void CDomal::FireWorldObject3DMoved(DispatchObject* object, DispatchObject* wallSegment, DispatchObject* snapObject,
                                    float* matrix)
{
    if (m_directEvents) {
        m_directEvents->WorldObjectMoved(object, wallSegment, snapObject, matrix);
        return;
    }
    // The matrix goes out by value, so a handler of this event changes a copy. The direct sink
    // above gets the host's pointer instead.
    FireEvent(dispid::DomalEvents::WorldObject3DMoved,
              {ObjectArgument(object), ObjectArgument(wallSegment), ObjectArgument(snapObject), MatrixOf(matrix)});
}

int32_t CDomal::FireWorldObject3DTextureDropped(DispatchObject* object, int32_t event, const float* hitPoint,
                                                const void* material, int32_t partId, int32_t oldTexture,
                                                int32_t newTexture)
{
    // Starts at 1, so the drop goes ahead unless the sink objects; the dispatch path does the same
    // with VARIANT_TRUE.
    int32_t result = 1;
    if (m_directEvents) {
        m_directEvents->TextureDropped(object, event, hitPoint, material, partId, oldTexture, newTexture, &result);
        return result;
    }
    Variant mayDrop = Variant::Bool(VARIANT_TRUE);
    // The hit point must hold three floats, which become separate arguments. Texture numbers are
    // replaced by names for this event, while the direct sink gets the numbers.
    FireEvent(dispid::DomalEvents::WorldObject3DTextureDropped,
              {ObjectArgument(object), Variant(event), Variant(hitPoint[0]), Variant(hitPoint[1]),
               Variant(hitPoint[2]), MaterialArgument(material), Variant(partId), TextureName(oldTexture),
               TextureName(newTexture), Variant::ByRef(&mayDrop)});
    return mayDrop.AsBool() != VARIANT_FALSE ? 1 : 0;
}

int32_t CDomal::FireWorldObject3DMaterialDropped(DispatchObject* object, int32_t event, const float* hitPoint,
                                                 const void* picked, int32_t partId, const void* oldMaterial,
                                                 const void* newMaterial)
{
    int32_t result = 1;
    if (m_directEvents) {
        m_directEvents->MaterialDropped(object, event, hitPoint, picked, partId, oldMaterial, newMaterial, &result);
        return result;
    }
    Variant mayDrop = Variant::Bool(VARIANT_TRUE);
    // The three material records become separate new objects, each holding none where the host
    // passed null.
    FireEvent(dispid::DomalEvents::WorldObject3DMaterialDropped,
              {ObjectArgument(object), Variant(event), Variant(hitPoint[0]), Variant(hitPoint[1]),
               Variant(hitPoint[2]), MaterialArgument(picked), Variant(partId), MaterialArgument(oldMaterial),
               MaterialArgument(newMaterial), Variant::ByRef(&mayDrop)});
    return mayDrop.AsBool() != VARIANT_FALSE ? 1 : 0;
}

} // namespace dmconn
