/*
 * Turns the dispatch calls of a client into calls of numbered slots in the host's callback tables,
 * and the host's events into calls on a client's application object. Members() maps names to
 * handlers, which fetch the handle with HandleOf and mostly read an Object3DRecord before they
 * answer or write. Little is kept on this side: the client's flags, the texture list's wrapper,
 * the outline and the event masks. SetEventMask gives the host the free functions listed in
 * kEventCallbacks, and these find the object again by handle through Wrapper. g_masked holds the
 * objects with a registration left, so that ConnectionEnded can reach them.
 */
#include "CObject3D.h"

#include "CGraphics2DElement.h"
#include "CModelCollection.h"
#include "CSnapObject.h"
#include "CTextureCollection.h"
#include "ClientConnections.h"
#include "ElementHostServices.h"
#include "HostCallbackTables.h"
#include "HostColour.h"
#include "HostText.h"
#include "MatrixArgument.h"
#include "ModelIdentity.h"
#include "ModelKinds.h"
#include "ModelWrappers.h"
#include "ObjectArguments.h"
#include "RecordField.h"

#include "DomalErrors.h"
#include "DomalTypeLibrary.h"

#include <QUuid>

#include <cstddef>
#include <cstring>
#include <functional>
#include <set>
#include <vector>

namespace dmconn {

using namespace platform;

namespace {
// Error number that SetOutline2D reports when it is given an object of another class; a null
// object is answered with E_POINTER instead.
constexpr uint32_t kNotA2DElement = 5000;

// Objects some connection registered events of.
std::set<CObject3D*> g_masked;

Ref<DispatchObject> Wrapper(int32_t handle, int32_t kind) { return FindOrCreateWrapper(handle, kind); }

Variant ObjectOrNull(int32_t handle, int32_t kind) { return Variant(Wrapper(handle, kind)); }

// The events the host calls back; the wrappers live through the firing.
int32_t OnDoubleClicked(int32_t connection, int32_t selected, int32_t clicked, int32_t partId, int32_t context)
{
    IClientApplication* application = ClientConnections().Application(connection);
    // A connection with no application gets 0, before any wrapper is looked up or created.
    if (!application)
        return 0;
    // Application() gives a bare pointer, and client code runs inside the firing. This reference
    // keeps the application alive until the context has been cleared below.
    const Ref<IClientApplication> hold(application);
    const Ref<DispatchObject> selectedObject = Wrapper(selected, kObject3DKind);
    const Ref<DispatchObject> clickedObject = Wrapper(clicked, kObject3DKind);
    // The context has to be set before the firing, since a handler may ask for it while it runs,
    // and it is cleared right after so that it doesn't outlast the event.
    application->SetEventContext(1, context, partId);
    const int32_t result =
        application->FireWorldObject3DDoubleClicked(selectedObject.Get(), clickedObject.Get(), partId);
    application->SetEventContext(0, 0, 0);
    // The client's answer goes back to the host, unlike in OnMoved, which answers with a fixed
    // value.
    return result;
}

int32_t OnMoved(int32_t connection, int32_t object, int32_t wallSegment, int32_t snapObject, float* matrix)
{
    IClientApplication* application = ClientConnections().Application(connection);
    if (!application)
        return 0;
    const Ref<IClientApplication> hold(application);
    const Ref<DispatchObject> moved = Wrapper(object, kObject3DKind);
    // The wall segment is wrapped under a kind of its own; the moved object and the snap object
    // are both 3D objects.
    const Ref<DispatchObject> segment = Wrapper(wallSegment, kWallSegmentKind);
    const Ref<DispatchObject> snap = Wrapper(snapObject, kObject3DKind);
    // The matrix is the host's own buffer, passed on as a writable pointer and not copied, so it
    // is good only for the length of this call.
    application->FireWorldObject3DMoved(moved.Get(), segment.Get(), snap.Get(), matrix);
    // 1 says that an application was there to be told; what the firing returned is not looked at.
    return 1;
}

// A drop names its part and context for the client's PickContext while it
// is fired.
template<class Fire>
int32_t FireDrop(int32_t connection, int32_t object, const DropInfo* drop, Fire fire)
{
    IClientApplication* application = ClientConnections().Application(connection);
    // The drop is checked here once for both callbacks. Their lambdas read its fields without a
    // check, which holds because they run only after this line.
    if (!application || !drop)
        return 0;
    const Ref<IClientApplication> hold(application);
    const Ref<DispatchObject> target = Wrapper(object, kObject3DKind);
    application->SetEventContext(1, drop->context, drop->partId);
    // The part that differs between texture and material drops. It runs before FireDrop returns,
    // between setting and clearing the context.
    const int32_t result = fire(*application, target.Get());
    application->SetEventContext(0, 0, 0);
    return result;
}

int32_t OnTextureDropped(int32_t connection, int32_t object, int32_t event, const DropInfo* drop, int32_t oldTexture,
                         int32_t newTexture)
{
    // Capturing by reference is fine because FireDrop calls the lambda at once and keeps no copy;
    // storing it for later would leave it with dead parameters.
    return FireDrop(connection, object, drop, [&](IClientApplication& application, DispatchObject* target) {
        return application.FireWorldObject3DTextureDropped(target, event, drop->hitPoint, drop->pickedMaterial,
                                                           drop->partId, oldTexture, newTexture);
    });
}

int32_t OnMaterialDropped(int32_t connection, int32_t object, int32_t event, const DropInfo* drop,
                          const MaterialRecord* oldMaterial, const MaterialRecord* newMaterial)
{
    // Same path as a texture drop, but old and new value travel as pointers to the host's material
    // records instead of as ids.
    return FireDrop(connection, object, drop, [&](IClientApplication& application, DispatchObject* target) {
        return application.FireWorldObject3DMaterialDropped(target, event, drop->hitPoint, drop->pickedMaterial,
                                                            drop->partId, oldMaterial, newMaterial);
    });
}

// The index is the bit number in the event mask and also the offset from kEventSlots, so the order
// must not change: mask value 4 is bit 2, which gives OnTextureDropped and slot 18. The
// static_cast makes the compiler check each signature before the reinterpret_cast erases it.
const HostFunction kEventCallbacks[4] = {
    reinterpret_cast<HostFunction>(static_cast<Object3DDoubleClicked>(&OnDoubleClicked)),
    reinterpret_cast<HostFunction>(static_cast<Object3DMoved>(&OnMoved)),
    reinterpret_cast<HostFunction>(static_cast<Object3DTextureDropped>(&OnTextureDropped)),
    reinterpret_cast<HostFunction>(static_cast<Object3DMaterialDropped>(&OnMaterialDropped)),
};

// Unchecked downcast. It holds because the table from Members() is handed to DispatchObject by
// this class's constructor, so its handlers are meant for a CObject3D only.
CObject3D& Self(DispatchObject& self) { return static_cast<CObject3D&>(self); }

// GetHandle is not const, hence the cast, which lets const methods such as ReadRecord use it. Its
// status is dropped: if it writes nothing, the handle stays 0.
int32_t HandleOf(const CObject3D& object)
{
    int32_t handle = 0;
    const_cast<CObject3D&>(object).GetHandle(&handle);
    return handle;
}
} // namespace

// All objects share the one table, which Members() builds when it is first called.
CObject3D::CObject3D() : DispatchObject(&Members()) {}

CObject3D::~CObject3D()
{
    // g_masked holds bare pointers, so the object has to leave it here, or ConnectionEnded would
    // later follow a dead one.
    g_masked.erase(this);
    // A client may still hold the collection after the object is gone, so its pointer back to the
    // owner is cleared.
    if (m_textures)
        m_textures->SetOwner(nullptr);
}

bool CObject3D::ReadRecord(Object3DRecord* record) const
{
    std::memset(record, 0, sizeof *record);
    // This slot can fill two structures, and a null pointer leaves one out. Here only the record
    // is wanted; GetRoomObject asks for the other one.
    if (CallHostSlot<int32_t>(HostObject3DCallbacks, kRecordSlot, HandleOf(*this), static_cast<InstanceInfo*>(nullptr),
                              record))
        return true;
    // The host may have written part of the record before it failed. Many callers ignore the
    // returned bool and count on reading zeros then.
    std::memset(record, 0, sizeof *record);
    return false;
}

uint32_t CObject3D::SetEventMask(int32_t connection, uint32_t mask)
{
    // The count() test comes first because operator[] alone would add an entry for a connection
    // that has none.
    const uint32_t old = m_eventMasks.count(connection) ? m_eventMasks[connection] : 0;
    const int32_t handle = HandleOf(*this);
    // Two passes: first the withdrawals, by registering a null function, then the additions. With
    // old mask 3 and new mask 6, bit 0 is withdrawn at slot 16, bit 1 is in both and causes no
    // call, and bit 2 is registered at slot 18; 3 is returned. Bits above the fourth are stored
    // but cause no host call.
    for (int bit = 0; bit < 4; ++bit) {
        if ((old & (1u << bit)) && !(mask & (1u << bit)))
            CallHostSlot<void>(HostObject3DCallbacks, kEventSlots + bit, connection, handle,
                               static_cast<HostFunction>(nullptr));
    }
    for (int bit = 0; bit < 4; ++bit) {
        if (!(old & (1u << bit)) && (mask & (1u << bit)))
            CallHostSlot<void>(HostObject3DCallbacks, kEventSlots + bit, connection, handle, kEventCallbacks[bit]);
    }
    // A zero mask is removed, not stored, so that an empty map means that no connection listens
    // any more. The test below depends on that.
    if (mask == 0)
        m_eventMasks.erase(connection);
    else
        m_eventMasks[connection] = mask;
    // Keeps g_masked in step with the map: an object is in the set exactly while it has a nonzero
    // mask for some connection. Inserting it again is harmless in a set.
    if (m_eventMasks.empty())
        g_masked.erase(this);
    else
        g_masked.insert(this);
    return old;
}

void CObject3D::ConnectionEnded(int32_t connection)
{
    // Works on a copy, since SetEventMask erases the object from g_masked when its last mask goes,
    // which would invalidate the iterator of a loop over the set itself.
    const std::set<CObject3D*> masked = g_masked;
    for (CObject3D* object : masked) {
        // Objects that only other connections listen to are left alone; their masks stay as they
        // are.
        if (object->m_eventMasks.count(connection))
            object->SetEventMask(connection, 0);
    }
}

// Passed to CollectionOf by SubObjects together with GetSubObjectHandle, as the collection's
// source of count and items. When the record can't be read the count is 0.
int32_t CObject3D::GetSubObjectCount() const
{
    Object3DRecord record;
    ReadRecord(&record);
    return record.subObjectCount;
}

int32_t CObject3D::GetSubObjectHandle(int32_t index) const
{
    return CallHostSlot<int32_t>(HostObject3DCallbacks, kSubObjectSlot, HandleOf(*this), index);
}

// The host sets a texture by id, not by name, so the name is first turned into an id through the
// model table. Neither call's outcome reaches the caller.
void CObject3D::SetTextureName(int32_t index, const char* name)
{
    const int32_t id = CallHostSlot<int32_t>(HostModelCallbacks, kTextureIdSlot, name);
    CallHostSlot<int32_t>(HostObject3DCallbacks, kSetTextureSlot, HandleOf(*this), index, id);
}

// Serves the collection made in Materials(), which gets this object as its IMaterialOwner. Unlike
// ReadRecord it doesn't clear the record first, so whatever the host leaves unwritten keeps the
// caller's values.
void CObject3D::ReadMaterial(int32_t index, MaterialRecord* record)
{
    CallHostSlot<int32_t>(HostObject3DCallbacks, kReadMaterialSlot, HandleOf(*this), index, record);
}

void CObject3D::WriteMaterial(int32_t index, const MaterialRecord& record)
{
    CallHostSlot<int32_t>(HostObject3DCallbacks, kWriteMaterialSlot, HandleOf(*this), index, &record, 0);
}

HRESULT CObject3D::GetRoomObject(DispatchCall& call)
{
    // Zeroed because the slot's result is not checked: if the host fills nothing in, the property
    // reads false.
    InstanceInfo info{};
    CallHostSlot<int32_t>(HostObject3DCallbacks, kRecordSlot, HandleOf(*this), &info,
                          static_cast<Object3DRecord*>(nullptr));
    call.result = Variant(info.roomObject != 0);
    return S_OK;
}

HRESULT CObject3D::GetTextureCollection(DispatchCall& call)
{
    // Set first so that the early return for an object without a texture list gives the client a
    // null object and no error.
    call.result = Variant(Ref<DispatchObject>());
    // The wrapper is kept after the first success and handed out again. A list handle of 0 is not
    // remembered, so the next call asks the host again.
    if (!m_textures) {
        const int32_t list = CallHostSlot<int32_t>(HostObject3DCallbacks, kTextureListSlot, HandleOf(*this));
        if (list == 0)
            return S_OK;
        // A wrapper already registered for this list is reused, so that one list doesn't get two.
        // The cast gives null both when there is none and when it is of another class; a new
        // wrapper then takes the handle.
        m_textures = Ref<CTextureCollection>(dynamic_cast<CTextureCollection*>(RegisteredWrapper(list).Get()));
        if (!m_textures) {
            m_textures = Ref<CTextureCollection>(new CTextureCollection);
            m_textures->SetHandle(list);
        }
        // Set for a reused wrapper as well as for a new one. The destructor takes the link back.
        m_textures->SetOwner(this);
    }
    call.result = Variant(Ref<DispatchObject>(m_textures));
    return S_OK;
}

HRESULT CObject3D::Materials(DispatchCall& call)
{
    Object3DRecord record;
    ReadRecord(&record);
    // A new collection for each call, with the material count as it is now; a later change of the
    // object doesn't alter the number passed here. The object goes in twice, as a counted
    // reference and as the owner that reads and writes the materials.
    call.result = Variant(Ref<DispatchObject>(new CMaterialCollection(Ref<DispatchObject>(this), this,
                                                                      record.materialCount)));
    return S_OK;
}

HRESULT CObject3D::SubObjects(DispatchCall& call)
{
    Object3DRecord record;
    ReadRecord(&record);
    // The same bit that the Group property reports. An object that is not a group gives null
    // instead of an empty collection, and so does a failed read, because the record is then all
    // zeros.
    if (!(record.state & 0x1)) {
        call.result = Variant(Ref<DispatchObject>());
        return S_OK;
    }
    call.result = Variant(Ref<DispatchObject>(CollectionOf("IObject3DCollection", kObject3DKind, this,
                                                           &CObject3D::GetSubObjectCount,
                                                           &CObject3D::GetSubObjectHandle)));
    return S_OK;
}

HRESULT CObject3D::GetBoundingBox(DispatchCall& call)
{
    Object3DRecord record;
    const bool read = ReadRecord(&record);
    // Arguments 0 to 2 take the minimum and 3 to 5 the maximum, so for i = 1 the values go to
    // arguments 1 and 4. They are written after a failed read too, as zeros, and only the result
    // tells the difference.
    for (int i = 0; i < 3; ++i) {
        call.arguments[std::size_t(i)].SetReferenced(Variant(record.boxMin[i]));
        call.arguments[std::size_t(3 + i)].SetReferenced(Variant(record.boxMax[i]));
    }
    call.result = Variant(read);
    return S_OK;
}

HRESULT CObject3D::GetExtend(DispatchCall& call)
{
    Object3DRecord record;
    // Unlike GetBoundingBox, a failed read is an error here, and the client's variables are left
    // untouched.
    if (!ReadRecord(&record))
        return DISP_E_EXCEPTION;
    float extent[3];
    // Argument 0 chooses between the scaled and the plain extent; arguments 1 to 3 receive the
    // three values.
    std::memcpy(extent, call.arguments[0].AsBool() != VARIANT_FALSE ? record.scaledExtent : record.extent,
                sizeof extent);
    for (int i = 0; i < 3; ++i)
        call.arguments[std::size_t(1 + i)].SetReferenced(Variant(extent[i]));
    return S_OK;
}

HRESULT CObject3D::SetModelToWorldTransformation(DispatchCall& call)
{
    // The result is defined before the argument is checked, so a refused matrix leaves false and
    // never reaches the host.
    call.result = Variant(false);
    Matrix4x4 matrix;
    if (const HRESULT refusal = MatrixArgument(call.arguments[0], &matrix); refusal != S_OK)
        return refusal;
    call.result =
        Variant(CallHostSlot<int32_t>(HostObject3DCallbacks, kMatrixSlot, HandleOf(*this), matrix.data()) != 0);
    return S_OK;
}

// The element kept so far goes first, also when the call then fails.
HRESULT CObject3D::SetOutline2D(DispatchCall& call)
{
    m_outline.Reset();
    const Ref<DispatchObject> given = call.arguments[0].AsObject();
    if (!given)
        return E_POINTER;
    auto* element = dynamic_cast<CGraphics2DElement*>(given.Get());
    if (!element)
        return ReportError(kNotA2DElement);
    m_outline = Ref<CGraphics2DElement>(element);
    // The client's flags go along as they are at this moment. Setting the Flags property only
    // stores them, so a client has to do that before this call for them to take part in the link.
    Link2DOutlineTo3DObject(uint32_t(HandleOf(*this)), element->GetIndex(), m_flags, call.arguments[1].AsI4(),
                            ToHostText(call.arguments[2].AsString()));
    return S_OK;
}

// Drops the reference without a call to Unlink2DOutlineOf3DObject, in contrast to OnHandleDeleted.
void CObject3D::ForgetOutline() { m_outline.Reset(); }

void CObject3D::OnHandleDeleted()
{
    if (!m_outline)
        return;
    // The link is found by the object's handle, so this has to run while the wrapper still has it.
    // Without an outline there is nothing to end, and the test above returns.
    Unlink2DOutlineOf3DObject(uint32_t(HandleOf(*this)));
    m_outline.Reset();
}

HRESULT CObject3D::InitSnapObject(DispatchCall& call)
{
    call.result = Variant(false);
    CSnapObject* snap = nullptr;
    if (const HRESULT refusal = OwnObjectArgument(call.arguments[0], "ISnapObject", &snap); refusal != S_OK)
        return refusal;
    // The host gets the snap object's data through a local record, not the snap object itself; the
    // record lives only as long as this call.
    SnapRecord data{};
    snap->GetSnapData(&data);
    call.result = Variant(CallHostSlot<int32_t>(HostObject3DCallbacks, kSnapDataSlot, HandleOf(*this),
                                                call.arguments[1].AsBool() != VARIANT_FALSE ? 1 : 0, &data) != 0);
    return S_OK;
}

HRESULT CObject3D::Delete(DispatchCall& call)
{
    // The slot takes the handle's address, so a copy is passed: whatever the host writes there
    // doesn't change the handle kept by the wrapper.
    int32_t handle = HandleOf(*this);
    call.result = Variant(CallHostSlot<int32_t>(HostObject3DCallbacks, kDeleteSlot, &handle,
                                                call.arguments[0].AsBool() != VARIANT_FALSE ? 1 : 0) != 0);
    return S_OK;
}

HRESULT CObject3D::WriteToFile2(DispatchCall& call)
{
    // Held in a local so that the pointer from constData() stays valid through the host call.
    const QByteArray name = ToHostText(call.arguments[0].AsString());
    float centre[3] = {0, 0, 0};
    const int32_t written =
        CallHostSlot<int32_t>(HostObject3DCallbacks, kWriteFileSlot, HandleOf(*this), name.constData(), centre);
    // The client gets the centre back whether or not the file was written; it is zero where the
    // host set nothing.
    for (int i = 0; i < 3; ++i)
        call.arguments[std::size_t(1 + i)].SetReferenced(Variant(centre[i]));
    call.result = Variant(written != 0);
    return S_OK;
}

// The centre arguments are not used.
HRESULT CObject3D::WriteToFile(DispatchCall& call)
{
    // WriteToFile2 writes the centre through by-reference arguments, so it needs variables to
    // write to. These locals take the values, which are then dropped, and they must outlive the
    // inner call.
    Variant centre[3] = {Variant(0.0f), Variant(0.0f), Variant(0.0f)};
    std::vector<Variant> arguments{call.arguments[0], Variant::ByRef(&centre[0]), Variant::ByRef(&centre[1]),
                                   Variant::ByRef(&centre[2])};
    DispatchCall inner{arguments, call.result};
    return WriteToFile2(inner);
}

HRESULT CObject3D::ReplaceConstructor(DispatchCall& call)
{
    call.result = Variant(false);
    int32_t constructor = 0;
    int32_t list = 0;
    // Both handles start at 0 and the outcome of HandleOfObject is not tested. A missing
    // constructor ends the call with the result false and no error, while a texture list of 0 is
    // passed on to the host.
    HandleOfObject(call.arguments[0].AsObject().Get(), "IObjectConstructor", &constructor);
    HandleOfObject(call.arguments[1].AsObject().Get(), "ITextureCollection", &list);
    if (constructor == 0)
        return S_OK;
    // Filled by position: the texture list's handle first, then the client's flag as 0 or 1.
    // Reordering the fields of InstanceInfo would silently change what the host gets.
    InstanceInfo info{list, call.arguments[2].AsBool() != VARIANT_FALSE ? 1 : 0};
    call.result =
        Variant(CallHostSlot<int32_t>(HostObject3DCallbacks, kReplaceSlot, HandleOf(*this), constructor, &info) != 0);
    return S_OK;
}

namespace {
// Another 3D object of the library, by its handle.
HRESULT OtherObject(const Variant& argument, int32_t* handle)
{
    CObject3D* object = nullptr;
    if (const HRESULT refusal = OwnObjectArgument(argument, "IObject3D", &object); refusal != S_OK)
        return refusal;
    // The status of GetHandle is the helper's own result, so the group methods also stop when the
    // other object has no handle to give.
    return object->GetHandle(handle);
}
} // namespace

HRESULT CObject3D::GroupAddObject(DispatchCall& call)
{
    call.result = Variant(false);
    int32_t other = 0;
    // A refused argument returns its own error code with the result still false; the host is not
    // asked.
    if (const HRESULT refusal = OtherObject(call.arguments[0], &other); refusal != S_OK)
        return refusal;
    call.result = Variant(CallHostSlot<int32_t>(HostObject3DCallbacks, kGroupAddSlot, HandleOf(*this), other) != 0);
    return S_OK;
}

HRESULT CObject3D::GroupRemoveObject(DispatchCall& call)
{
    call.result = Variant(false);
    int32_t other = 0;
    if (const HRESULT refusal = OtherObject(call.arguments[0], &other); refusal != S_OK)
        return refusal;
    // The flag is turned into exactly 0 or 1 for the host, since a true VARIANT_BOOL is -1.
    call.result = Variant(CallHostSlot<int32_t>(HostObject3DCallbacks, kGroupRemoveSlot, HandleOf(*this), other,
                                                call.arguments[1].AsBool() != VARIANT_FALSE ? 1 : 0) != 0);
    return S_OK;
}

HRESULT CObject3D::GroupReplaceObject(DispatchCall& call)
{
    call.result = Variant(false);
    int32_t old = 0;
    int32_t replacement = 0;
    if (const HRESULT refusal = OtherObject(call.arguments[0], &old); refusal != S_OK)
        return refusal;
    // Both objects are resolved before the host is called, so a bad replacement leaves the group
    // as it was.
    if (const HRESULT refusal = OtherObject(call.arguments[1], &replacement); refusal != S_OK)
        return refusal;
    call.result = Variant(CallHostSlot<int32_t>(HostObject3DCallbacks, kGroupReplaceSlot, HandleOf(*this), old,
                                                replacement, call.arguments[2].AsBool() != VARIANT_FALSE ? 1 : 0) != 0);
    return S_OK;
}

HRESULT CObject3D::GetGUID(DispatchCall& call)
{
    Object3DRecord record;
    ReadRecord(&record);
    uint32_t data1;
    uint16_t data2, data3;
    // The 16 bytes are laid out as a 4-byte, two 2-byte and eight single-byte fields. The first
    // three are copied in the machine's byte order: on a little-endian machine the bytes 01 02 03
    // 04 become 04030201 in the text. Using memcpy avoids any demand on the alignment of the
    // record's field.
    std::memcpy(&data1, record.guid, 4);
    std::memcpy(&data2, record.guid + 4, 2);
    std::memcpy(&data3, record.guid + 6, 2);
    const uint8_t* d = record.guid + 8;
    const QUuid guid(data1, data2, data3, d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7]);
    // QUuid writes lower-case digits, hence the conversion; the braces are part of the text.
    call.result = Variant(guid.toString(QUuid::WithBraces).toUpper());
    return S_OK;
}

HRESULT CObject3D::DatabaseInfo(DispatchCall& call)
{
    Object3DRecord record;
    ReadRecord(&record);
    call.arguments[0].SetReferenced(Variant(record.databaseId));
    call.arguments[1].SetReferenced(Variant(record.databaseObjectId));
    // True only when both ids are nonzero. The two arguments above are written in any case, with
    // zeros after a failed read.
    call.result = Variant(record.databaseId != 0 && record.databaseObjectId != 0);
    return S_OK;
}

HRESULT CObject3D::Room(DispatchCall& call)
{
    Object3DRecord record;
    ReadRecord(&record);
    const int32_t index = call.arguments[0].AsI4();
    // Clients count the rooms from 1, so index 2 reads rooms[1]. Any other index gives a null
    // object, not an error, and never touches the array.
    call.result = index == 1 || index == 2 ? ObjectOrNull(record.rooms[index - 1], kRoomKind)
                                           : Variant(Ref<DispatchObject>());
    return S_OK;
}

HRESULT CObject3D::StartInteractiveInsertion(DispatchCall& call)
{
    const int32_t handle = HandleOf(*this);
    // With a handle of 0 the && stops before the host call and the result is false.
    call.result = Variant(handle != 0 && CallHostSlot<int32_t>(HostWorldCallbacks, kInteractiveSlot, handle) != 0);
    return S_OK;
}

using Read = std::function<Variant(const Object3DRecord&)>;

// The handlers made here are shared by all objects, so their lambdas capture only fixed values
// such as a bit, an offset or a slot, by copy, and take the object from the self argument of each
// call.
const DispatchInterface& CObject3D::Members()
{
    using K = DispatchKind;
    // The record as the host has it now.
    const auto get = [](Read read) -> DispatchHandler {
        // Returns S_OK even if the host couldn't read the record; the property then shows the
        // value that zeros give, such as false or 0.
        return [read](DispatchObject& self, DispatchCall& call) {
            Object3DRecord record;
            Self(self).ReadRecord(&record);
            call.result = read(record);
            return S_OK;
        };
    };
    const auto flagGet = [get](int32_t bit) { return get([bit](const Object3DRecord& r) { return Variant((r.flags & bit) != 0); }); };
    const auto flagPut = [](int32_t bit) -> DispatchHandler {
        // The host takes the flags as one word, so the present word is read, one bit changed and
        // the whole written back. With flags 0x30000, setting 0x40000 to true sends 0x70000;
        // setting 0x10000 to false sends 0x20000.
        return [bit](DispatchObject& self, DispatchCall& call) {
            Object3DRecord record;
            Self(self).ReadRecord(&record);
            const int32_t flags =
                call.arguments[0].AsBool() != VARIANT_FALSE ? (record.flags | bit) : (record.flags & ~bit);
            CallHostSlot<int32_t>(HostObject3DCallbacks, kFlagsSlot, HandleOf(Self(self)), flags);
            return S_OK;
        };
    };
    // Reads the state word, which is separate from the flags; the table offers no way to write it.
    const auto stateGet = [get](int32_t bit) { return get([bit](const Object3DRecord& r) { return Variant((r.state & bit) != 0); }); };
    const auto lightPut = [](std::function<void(LightBlock&, const Variant&)> change) -> DispatchHandler {
        // The host takes the light settings as one block, so a copy of the present block is made,
        // the given function changes a single field in it, and the whole goes back. The other
        // fields keep their values that way.
        return [change](DispatchObject& self, DispatchCall& call) {
            Object3DRecord record;
            Self(self).ReadRecord(&record);
            LightBlock light = record.light;
            change(light, call.arguments[0]);
            CallHostSlot<int32_t>(HostObject3DCallbacks, kLightSlot, HandleOf(Self(self)), &light);
            return S_OK;
        };
    };
    const auto wrapperGet = [get](int32_t Object3DRecord::*field, int32_t kind) {
        return get([field, kind](const Object3DRecord& r) { return ObjectOrNull(ReadMember(r, field), kind); });
    };
    // One handler for both matrices of the record, told apart by their byte offset. The matrix
    // goes to the client's argument, zeros after a failed read, and the result says whether the
    // read succeeded.
    const auto matrixGet = [](std::size_t offset) -> DispatchHandler {
        return [offset](DispatchObject& self, DispatchCall& call) {
            Object3DRecord record;
            const bool read = Self(self).ReadRecord(&record);
            call.arguments[0].SetReferenced(MatrixValue(reinterpret_cast<const char*>(&record) + offset));
            call.result = Variant(read);
            return S_OK;
        };
    };
    // withFlag decides whether the slot is called with one parameter or two, so it must match the
    // host function behind the slot. Without it the client's arguments are not touched, as the
    // methods concerned have none.
    const auto worldCall = [](int slot, bool withFlag) -> DispatchHandler {
        return [slot, withFlag](DispatchObject& self, DispatchCall& call) {
            const int32_t handle = HandleOf(Self(self));
            const int32_t done = withFlag ? CallHostSlot<int32_t>(HostWorldCallbacks, slot, handle,
                                                                  call.arguments[0].AsBool() != VARIANT_FALSE ? 1 : 0)
                                          : CallHostSlot<int32_t>(HostWorldCallbacks, slot, handle);
            call.result = Variant(done != 0);
            return S_OK;
        };
    };
    // A local static, built on the first call and then kept for the life of the program. The
    // interface found by name is dereferenced at once, so the type library has to know IObject3D.
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IObject3D"),
        {
            {"DarfVerzerren", K::PropertyPut, flagPut(0x40000)},
            {"DarfVerzerren", K::PropertyGet, flagGet(0x40000)},
            {"Flags", K::PropertyPut,
             [](DispatchObject& self, DispatchCall& call) {
                 // Stored on this side only and handed over with an outline. It is not the host's
                 // flag word, which GetExtendedFlags and SetExtendedFlags deal with.
                 Self(self).m_flags = call.arguments[0].AsI4();
                 return S_OK;
             }},
            {"Flags", K::PropertyGet,
             [](DispatchObject& self, DispatchCall& call) {
                 call.result = Variant(Self(self).m_flags);
                 return S_OK;
             }},
            {"Group", K::PropertyGet, stateGet(0x1)},
            {"History", K::PropertyGet,
             [](DispatchObject& self, DispatchCall& call) {
                 call.result = Variant(HostHistoryOf(HandleOf(Self(self)), &self));
                 return S_OK;
             }},
            {"id", K::PropertyGet,
             [](DispatchObject& self, DispatchCall& call) {
                 call.result = Variant(HostIdOf(HandleOf(Self(self))));
                 return S_OK;
             }},
            {"KeineSchatten", K::PropertyPut, flagPut(0x200000)},
            {"KeineSchatten", K::PropertyGet, flagGet(0x200000)},
            {"LampenBeiNachtAn", K::PropertyPut, flagPut(0x10000)},
            {"LampenBeiNachtAn", K::PropertyGet, flagGet(0x10000)},
            {"LampenSindAn", K::PropertyPut, flagPut(0x20000)},
            {"LampenSindAn", K::PropertyGet, flagGet(0x20000)},
            {"LichtEinfluss", K::PropertyPut,
             lightPut([](LightBlock& light, const Variant& value) { light.range = value.AsR4(); })},
            {"LichtEinfluss", K::PropertyGet, get([](const Object3DRecord& r) { return Variant(r.light.range); })},
            {"LichtFarbe", K::PropertyPut,
             lightPut([](LightBlock& light, const Variant& value) { light.colour = value.AsI4(); })},
            {"LichtFarbe", K::PropertyGet, get([](const Object3DRecord& r) { return Variant(r.light.colour); })},
            {"LichtIntensitaet", K::PropertyPut,
             lightPut([](LightBlock& light, const Variant& value) { light.intensity = value.AsR4(); })},
            {"LichtIntensitaet", K::PropertyGet,
             get([](const Object3DRecord& r) { return Variant(r.light.intensity); })},
            {"LichtMachtSchatten", K::PropertyPut,
             lightPut([](LightBlock& light, const Variant& value) {
                 // Brought to 0 or 1 because a true VARIANT_BOOL is -1; the getter accepts any
                 // nonzero value.
                 light.castsShadows = value.AsBool() != VARIANT_FALSE ? 1 : 0;
             })},
            {"LichtMachtSchatten", K::PropertyGet,
             get([](const Object3DRecord& r) { return Variant(r.light.castsShadows != 0); })},
            {"LokalAnTerrainAnpassen", K::PropertyPut, flagPut(0x100000)},
            {"LokalAnTerrainAnpassen", K::PropertyGet, flagGet(0x100000)},
            {"Name", K::PropertyGet, get([](const Object3DRecord& r) { return Variant(FromHostText(r.name)); })},
            {"ObjectConstructor", K::PropertyGet, wrapperGet(&Object3DRecord::constructor, kObjectConstructorKind)},
            {"ParentObject", K::PropertyGet, wrapperGet(&Object3DRecord::parentGroup, kObject3DKind)},
            {"RoomObject", K::PropertyGet, Handler(&CObject3D::GetRoomObject)},
            {"SollFallen", K::PropertyPut, flagPut(0x80000)},
            {"SollFallen", K::PropertyGet, flagGet(0x80000)},
            {"SubObjects", K::PropertyGet, Handler(&CObject3D::SubObjects)},
            {"Delete", K::Method, Handler(&CObject3D::Delete)},
            {"GetBoundingBox", K::Method, Handler(&CObject3D::GetBoundingBox)},
            {"GetModelToGroupTransformation", K::Method, matrixGet(offsetof(Object3DRecord, modelToGroup))},
            {"GetModelToWorldTransformation", K::Method, matrixGet(offsetof(Object3DRecord, modelToWorld))},
            {"GetTextureCollection", K::Method, Handler(&CObject3D::GetTextureCollection)},
            {"InsertIntoWorld", K::Method, worldCall(kInsertSlot, true)},
            {"SetModelToWorldTransformation", K::Method, Handler(&CObject3D::SetModelToWorldTransformation)},
            {"SetOutline2D", K::Method, Handler(&CObject3D::SetOutline2D)},
            {"WriteToFile", K::Method, Handler(&CObject3D::WriteToFile)},
            {"GetExtend", K::Method, Handler(&CObject3D::GetExtend)},
            {"IsInternalObject", K::Method, stateGet(0x2)},
            {"ReplaceConstructor", K::Method, Handler(&CObject3D::ReplaceConstructor)},
            {"GroupAddObject", K::Method, Handler(&CObject3D::GroupAddObject)},
            {"GroupRemoveObject", K::Method, Handler(&CObject3D::GroupRemoveObject)},
            {"GroupReplaceObject", K::Method, Handler(&CObject3D::GroupReplaceObject)},
            {"GetExtendedFlags", K::Method, get([](const Object3DRecord& r) { return Variant(r.flags); })},
            {"SetExtendedFlags", K::Method,
             [](DispatchObject& self, DispatchCall& call) {
                 // Replaces the whole flag word with the client's value, unlike the single-bit
                 // properties, which keep the other bits. A client that wants to keep them has to
                 // start from GetExtendedFlags.
                 CallHostSlot<int32_t>(HostObject3DCallbacks, kFlagsSlot, HandleOf(Self(self)),
                                       call.arguments[0].AsI4());
                 return S_OK;
             }},
            {"InitSnapObject", K::Method, Handler(&CObject3D::InitSnapObject)},
            {"GetGUID", K::Method, Handler(&CObject3D::GetGUID)},
            {"DatabaseInfo", K::Method, Handler(&CObject3D::DatabaseInfo)},
            {"IsSelected", K::Method, stateGet(0x4)},
            {"RemoveFromWorld", K::Method, worldCall(kRemoveSlot, false)},
            {"Select", K::Method, worldCall(kSelectSlot, true)},
            {"Deselect", K::Method, worldCall(kDeselectSlot, false)},
            {"Room", K::Method, Handler(&CObject3D::Room)},
            {"Story", K::Method, wrapperGet(&Object3DRecord::story, kStoryKind)},
            {"Building", K::Method, wrapperGet(&Object3DRecord::building, kBuildingKind)},
            {"IsO2CObject", K::Method, stateGet(0x8)},
            {"NotRepublishable", K::Method, stateGet(0x10)},
            {"Box", K::Method, wrapperGet(&Object3DRecord::box, kBoxKind)},
            {"Materials", K::Method, Handler(&CObject3D::Materials)},
            {"WriteToFile2", K::Method, Handler(&CObject3D::WriteToFile2)},
            {"StartInteractiveInsertion", K::Method, Handler(&CObject3D::StartInteractiveInsertion)},
        });
    return table;
}

} // namespace dmconn
