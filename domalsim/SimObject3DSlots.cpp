// The stand-in host's 3D world: object constructors (HostConstructorCallbacks
// 0 to 10), 3D objects (HostObject3DCallbacks 0 to 30), the world (HostWorld
// 0 to 3, 5, 9, 10, 12), texture lists and pictures (HostTextureCallbacks 0
// to 6), texture names (HostModelCallbacks 105) and snap points
// (HostPrimitiveCallbacks 5). Every call is journaled; records the library
// writes are journaled in hex.
#include "SimHostSlots.h"
#include "HostTextCodec.h"

#include "SimHost.h"
#include "SlotJournal.h"
#include "World3D.h"

#include <QJsonArray>

#include <algorithm>
#include <cstring>

namespace domalsim {

namespace {

using dmconn::HostFunction;
using namespace dmconn;

// The root group has no WorldObject behind it, so ObjectRecordOf and SubObject test for this
// handle themselves. No object may be given the handle 1, or it would be hidden by the group.
constexpr int32_t kRootGroup = 1;

World3D& World() { return CurrentWorld(); }

void Journal(HostTable table, int slot, const QJsonArray& arguments, qint64 result)
{
    SimHost::Current().Journal().Slot(SimHost::TableName(table), slot, arguments, result);
}

// The size comes from the pointer's type, so the caller must pass the real record type. Null gives
// an empty string.
template<class Record>
QString Hex(const Record* record)
{
    return record ? QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(record), sizeof(Record)).toHex())
                  : QString();
}


QJsonArray Floats(const float* values, int count)
{
    QJsonArray array;
    for (int i = 0; i < count; ++i)
        array.append(double(values[i]));
    return array;
}

// Drops the signature so that functions of different types fit one table. A call through the entry
// is sound only when the caller converts it back to the type it had, and the compiler cannot check
// this.
template<class Function>
HostFunction Slot(Function function)
{
    return reinterpret_cast<HostFunction>(function);
}

// The objects of the world's root group, in the world.
QList<int32_t> WorldObjects()
{
    // Keeps the order of the object list and skips what is not in the world: with A in, B out and
    // C in, C is at index 1. SubObject uses these positions, so putting an object in or out shifts
    // the later ones.
    QList<int32_t> handles;
    for (const WorldObject& object : World().objects) {
        if (object.inWorld)
            handles.append(object.handle);
    }
    return handles;
}

// Object constructors.

int32_t LoadConstructor(const char* fileName, const ConstructorLoadInfo* info)
{
    // No file is opened: the constructor is made from the name alone, with no textures and no
    // materials. A null name becomes an empty one.
    WorldConstructor& constructor = World().AddConstructor(QByteArray(fileName ? fileName : ""), {}, 0);
    constructor.duration = info ? info->duration : 0;
    Journal(HostConstructorCallbacks, 0, {DecodeHostText(fileName), info ? info->duration : 0}, constructor.handle);
    return constructor.handle;
}

// The area object's handle is the first word of its end result.
int32_t CreateConstructor(const ConstructorRequest* request)
{
    // The handle is copied out of a byte array, which avoids reading it through a pointer that may
    // be badly aligned for an int32_t.
    int32_t area = 0;
    std::memcpy(&area, request->endResult.bytes, sizeof area);
    // An area object the world does not know gives a default one here, so the constructor is made
    // even then, with whatever textures and materials a default has.
    const AreaObject areaObject = World().areaObjects.value(area);
    WorldConstructor& constructor =
        World().AddConstructor(QByteArray(request->name ? request->name : ""), areaObject.textures,
                               areaObject.materials);
    constructor.duration = request->duration;
    Journal(HostConstructorCallbacks, 1,
            {request->value, DecodeHostText(request->name), request->storeInProject, request->duration, request->zero,
             request->additionalFlags},
            constructor.handle);
    return constructor.handle;
}

int32_t ReCreateConstructor(int32_t handle, const char* fileName, const ConstructorLoadInfo* info)
{
    // The world's constructor is neither looked up nor changed, so the 1 does not prove that the
    // handle exists.
    Journal(HostConstructorCallbacks, 2, {handle, DecodeHostText(fileName), info ? info->duration : 0}, 1);
    return 1;
}

int32_t ReplaceConstructor(int32_t handle, const ConstructorRequest* request)
{
    Journal(HostConstructorCallbacks, 3, {handle, DecodeHostText(request->name), request->additionalFlags}, 1);
    return 1;
}

int32_t ReleaseConstructor(const int32_t* handle)
{
    // The constructor stays in the world and the caller's handle is not cleared, so a released
    // constructor is still found by its handle and still counted.
    Journal(HostConstructorCallbacks, 4, {*handle}, 0);
    return 0;
}

int32_t ConstructorRecordOf(int32_t handle, ConstructorLoadInfo* info, dmconn::ConstructorRecord* record)
{
    WorldConstructor* constructor = World().FindConstructor(handle);
    if (constructor) {
        // Info and record are each optional, and neither is touched when the handle is unknown.
        if (info)
            *info = {constructor->duration, 0};
        if (record) {
            *record = {};
            // The name and the geometry are pointers into the constructor itself, so the record is
            // good only while the constructor lives and these are not replaced. The geometry must
            // be set, as its texture count is read through it.
            record->fileName = constructor->name.constData();
            record->geometry = constructor->geometry.get();
            record->materialCount = constructor->materials;
            record->textureCount = constructor->geometry->textureCount;
            record->instanceCount = int32_t(constructor->instances.size());
        }
    }
    Journal(HostConstructorCallbacks, 5, {handle}, constructor ? 1 : 0);
    return constructor ? 1 : 0;
}

// Used by the material slots of constructors and of objects. The pointer leads into the
// constructor's own vector, so it must be used at once and not kept across a change to that
// vector. The sign is tested ahead of the cast to an unsigned size.
MaterialRecord* MaterialOf(int32_t constructorHandle, int32_t index)
{
    WorldConstructor* constructor = World().FindConstructor(constructorHandle);
    return constructor && index >= 0 && std::size_t(index) < constructor->materialRecords.size()
               ? &constructor->materialRecords[std::size_t(index)]
               : nullptr;
}

int32_t ReadConstructorMaterial(int32_t handle, int32_t index, MaterialRecord* record)
{
    const MaterialRecord* material = MaterialOf(handle, index);
    // On a miss the caller's record keeps its old contents; the result is what tells the two cases
    // apart.
    if (material)
        *record = *material;
    Journal(HostConstructorCallbacks, 6, {handle, index}, material ? 1 : 0);
    return material ? 1 : 0;
}

int32_t WriteConstructorMaterial(int32_t handle, int32_t index, const MaterialRecord* record)
{
    MaterialRecord* material = MaterialOf(handle, index);
    if (material)
        *material = *record;
    // The bytes are journaled even when no material was found to take them.
    Journal(HostConstructorCallbacks, 7, {handle, index, Hex(record)}, material ? 1 : 0);
    return material ? 1 : 0;
}

int32_t InstanceOf(int32_t handle, int32_t index)
{
    const WorldConstructor* constructor = World().FindConstructor(handle);
    const int32_t instance =
        constructor && index >= 0 && index < constructor->instances.size() ? constructor->instances[index] : 0;
    Journal(HostConstructorCallbacks, 8, {handle, index}, instance);
    return instance;
}

template<int SlotNumber>
int32_t ConstructorValue(int32_t handle, int32_t value, const void*)
{
    // The pointer in third place has no name and is not journaled; it is there so that the
    // signature matches the call.
    Journal(HostConstructorCallbacks, SlotNumber, {handle, value}, 1);
    return 1;
}

// 3D objects.

int32_t CreateObject(int32_t constructorHandle, const InstanceInfo* info)
{
    WorldConstructor* constructor = World().FindConstructor(constructorHandle);
    int32_t handle = 0;
    if (constructor) {
        WorldObject object;
        // Objects, texture lists and textures made here draw on the same counter, so a handle of
        // one kind is not repeated by another.
        object.handle = handle = World().nextHandle++;
        object.constructor = constructorHandle;
        object.name = constructor->name;
        // 0 means that no list has been chosen yet; ObjectTextureList then makes one at the first
        // request.
        object.textureList = info ? info->textureList : 0;
        object.roomObject = info ? info->roomObject : 0;
        World().objects.append(object);
        // The constructor's list of instances has to follow the world's list of objects, as
        // InstanceOf and the instance count read it. DeleteObject does the reverse.
        constructor->instances.append(handle);
    }
    Journal(HostObject3DCallbacks, 0, {constructorHandle, info ? info->textureList : 0, info ? info->roomObject : 0},
            handle);
    return handle;
}

int32_t DeleteObject(const int32_t* handle, int32_t withSubObjects)
{
    World3D& world = World();
    // The kept objects are moved to the front, and what remains behind is cut off by the erase.
    const auto removed = std::remove_if(world.objects.begin(), world.objects.end(),
                                        [handle](const WorldObject& o) { return o.handle == *handle; });
    // Must be settled before the erase, which makes this iterator invalid.
    const bool found = removed != world.objects.end();
    world.objects.erase(removed, world.objects.end());
    // Goes through the constructors without asking which one made the object, so no instance list
    // keeps a dead handle.
    for (const auto& constructor : world.constructors)
        constructor->instances.removeAll(*handle);
    // The wish to delete sub-objects is journaled and not acted on: the loop above removes the one
    // handle.
    Journal(HostObject3DCallbacks, 2, {*handle, withSubObjects}, found ? 1 : 0);
    // The notice comes last, when the object is out of both lists, so a library that asks about it
    // during the notice gets the answer for an unknown handle.
    if (found)
        SimHost::Current().NotifyHandleChanged(*handle, SimHost::kHandleDeleted);
    return found ? 1 : 0;
}

int32_t ObjectRecordOf(int32_t handle, InstanceInfo* info, Object3DRecord* record)
{
    const WorldObject* object = World().FindObject(handle);
    // The root group counts as known although FindObject need not find it.
    const bool known = object || handle == kRootGroup;
    if (record && known) {
        *record = {};
        if (handle == kRootGroup) {
            record->state = 0x1;
            record->subObjectCount = int32_t(WorldObjects().size());
        } else {
            // The same state value as for the root group is given to an object that has members,
            // and 0 to one without.
            record->state = object->group.isEmpty() ? 0 : 0x1;
            record->constructor = object->constructor;
            // Points at the object's own bytes, so it is good only while the object and its name
            // stay as they are.
            record->name = object->name.constData();
            record->flags = object->flags;
            record->light = object->light;
            std::memcpy(record->modelToWorld, object->matrix.data(), sizeof record->modelToWorld);
            const WorldConstructor* constructor = World().FindConstructor(object->constructor);
            record->materialCount = constructor ? constructor->materials : 0;
            record->subObjectCount = int32_t(object->group.size());
        }
    }
    // The root group has no instance information, so for it info stays untouched even though the
    // result is 1.
    if (info && object)
        *info = {object->textureList, object->roomObject};
    Journal(HostObject3DCallbacks, 3, {handle}, known ? 1 : 0);
    return known ? 1 : 0;
}

int32_t NewTextureList(const QList<int32_t>& ids)
{
    const int32_t handle = World().nextHandle++;
    World().textureLists.insert(handle, ids);
    return handle;
}

// An object's own list, made from its class's textures at the first ask.
int32_t ObjectTextureList(int32_t handle)
{
    WorldObject* object = World().FindObject(handle);
    // The new handle is stored in the object, so later requests return the same list, including
    // any ids changed through SetListId. An object with an unknown constructor gets an empty list,
    // which still has a handle.
    if (object && object->textureList == 0) {
        QList<int32_t> ids;
        if (const WorldConstructor* constructor = World().FindConstructor(object->constructor)) {
            // The names are stored in one byte array with zero bytes between them: two names with
            // one zero byte between them give two parts.
            for (const QByteArray& name : constructor->textureNames.split('\0')) {
                // A name without a texture is passed over, so the list can be shorter than the
                // names: for a, x, b with x unknown it holds the ids of a and b, b at index 1.
                if (const WorldTexture* texture = World().FindTexture(DecodeHostText(name)))
                    ids.append(texture->id);
            }
        }
        object->textureList = NewTextureList(ids);
    }
    const int32_t list = object ? object->textureList : 0;
    Journal(HostObject3DCallbacks, 4, {handle}, list);
    return list;
}

int32_t SetObjectTexture(int32_t handle, int32_t index, int32_t id)
{
    // The object's texture list is not changed by this; ListId goes on giving the id it held
    // before.
    Journal(HostObject3DCallbacks, 5, {handle, index, id}, 1);
    return 1;
}

int32_t ReadObjectMaterial(int32_t handle, int32_t index, MaterialRecord* record)
{
    const WorldObject* object = World().FindObject(handle);
    // An object has no materials of its own here; it shows those of its constructor.
    const MaterialRecord* material = object ? MaterialOf(object->constructor, index) : nullptr;
    if (material)
        *record = *material;
    Journal(HostObject3DCallbacks, 6, {handle, index}, material ? 1 : 0);
    return material ? 1 : 0;
}

int32_t WriteObjectMaterial(int32_t handle, int32_t index, const MaterialRecord* record, int32_t zero)
{
    const WorldObject* object = World().FindObject(handle);
    // Because the material belongs to the constructor, the write also shows in the other objects
    // made from it and in ReadConstructorMaterial.
    MaterialRecord* material = object ? MaterialOf(object->constructor, index) : nullptr;
    if (material)
        *material = *record;
    Journal(HostObject3DCallbacks, 7, {handle, index, Hex(record), zero}, material ? 1 : 0);
    return material ? 1 : 0;
}

int32_t SetMatrix(int32_t handle, const float* matrix)
{
    WorldObject* object = World().FindObject(handle);
    if (object)
        std::copy_n(matrix, 16, object->matrix.begin());
    // Sixteen floats are read for the journal even when the object is unknown, so the matrix must
    // be complete in either case.
    Journal(HostObject3DCallbacks, 8, {handle, Floats(matrix, 16)}, object ? 1 : 0);
    return object ? 1 : 0;
}

int32_t SetFlags(int32_t handle, int32_t flags)
{
    WorldObject* object = World().FindObject(handle);
    // The whole word is replaced. A caller that wants to change one bit has to read the flags
    // through ObjectRecordOf first.
    if (object)
        object->flags = flags;
    Journal(HostObject3DCallbacks, 9, {handle, flags}, object ? 1 : 0);
    return object ? 1 : 0;
}

int32_t SetLight(int32_t handle, const LightBlock* light)
{
    WorldObject* object = World().FindObject(handle);
    // The block is copied into the object, so the caller's copy may go after the call.
    if (object)
        object->light = *light;
    Journal(HostObject3DCallbacks, 10, {handle, Hex(light)}, object ? 1 : 0);
    return object ? 1 : 0;
}

int32_t WriteObjectFile(int32_t handle, const char* fileName, float* centre)
{
    Journal(HostObject3DCallbacks, 11, {handle, DecodeHostText(fileName)}, 1);
    // Nothing is written to disk; the centre is reported as the origin, and the caller must
    // provide room for three floats.
    centre[0] = centre[1] = centre[2] = 0;
    return 1;
}

int32_t SubObject(int32_t group, int32_t index)
{
    QList<int32_t> members;
    if (group == kRootGroup)
        members = WorldObjects();
    else if (const WorldObject* object = World().FindObject(group))
        members = object->group;
    // For the root group the bound is the number of objects now in the world, the same count that
    // ObjectRecordOf reports for it. Handle 0 answers an unknown group and an index out of range
    // alike.
    const int32_t handle = index >= 0 && index < members.size() ? members[index] : 0;
    Journal(HostObject3DCallbacks, 13, {group, index}, handle);
    return handle;
}

// Registers (or, without a function, withdraws) the connection's function
// for one event of the object.
template<int Bit>
void RegisterEvent(int32_t connection, int32_t handle, HostFunction function)
{
    QList<EventRegistration>& registrations = World().registrations;
    // Removing first means that a connection has at most one function for an object and event:
    // registering again replaces the old one and moves it to the end of the calling order. A null
    // function stops after the removal.
    registrations.removeIf([&](const EventRegistration& r) {
        return r.connection == connection && r.object == handle && r.bit == Bit;
    });
    if (function)
        registrations.append({connection, handle, Bit, function});
    // Bits 0 to 3 are slots 16 to 19. The journal notes whether a function was passed, not its
    // address, which could differ from run to run.
    Journal(HostObject3DCallbacks, 16 + Bit, {connection, handle, function ? 1 : 0}, 0);
}

template<int SlotNumber>
int32_t ObjectValues(int32_t handle, intptr_t a, intptr_t b, intptr_t c)
{
    // The three further arguments are taken as pointer-sized values to fit several signatures, and
    // are not journaled.
    Journal(HostObject3DCallbacks, SlotNumber, {handle}, 1);
    return 1;
}

// The world.

void WorldRecordOf(WorldRecord* world)
{
    *world = {kRootGroup, int32_t(World().constructors.size()), 0};
    // The second value of the record is the number of constructors, the bound for ConstructorAt.
    Journal(HostWorldCallbacks, 0, {}, 0);
}

int32_t ConstructorAt(int32_t index)
{
    const auto& constructors = World().constructors;
    const int32_t handle = index >= 0 && index < constructors.size() ? constructors[index]->handle : 0;
    Journal(HostWorldCallbacks, 1, {index}, handle);
    return handle;
}

// Into the world (selected or not) or out of it.
int32_t SetInWorld(int slot, int32_t handle, bool inWorld, const QJsonArray& arguments)
{
    // The arguments are passed apart from the handle because the two slots journal different
    // lists. Whether an inserted object is to be selected goes no further than that journal entry.
    WorldObject* object = World().FindObject(handle);
    if (object)
        object->inWorld = inWorld;
    Journal(HostWorldCallbacks, slot, arguments, object ? 1 : 0);
    return object ? 1 : 0;
}

int32_t InsertIntoWorld(int32_t handle, int32_t selected) { return SetInWorld(2, handle, true, {handle, selected}); }
int32_t RemoveFromWorld(int32_t handle) { return SetInWorld(3, handle, false, {handle}); }

int32_t MoveObjects(int32_t count, const int32_t* handles, const float* matrices, int32_t drop)
{
    QJsonArray moved;
    for (int32_t i = 0; i < count; ++i) {
        moved.append(handles[i]);
        // The matrices lie one after another, 16 floats each, so the third handle's starts at
        // float 32. An unknown handle is skipped but still takes up its 16 floats, and the result
        // stays 1.
        if (WorldObject* object = World().FindObject(handles[i]))
            std::copy_n(matrices + 16 * i, 16, object->matrix.begin());
    }
    Journal(HostWorldCallbacks, 5, {count, moved, drop}, 1);
    return 1;
}

int32_t Select(int32_t handle, int32_t exclusive)
{
    // No selection is kept for 3D objects, so an exclusive call has nothing to clear.
    Journal(HostWorldCallbacks, 9, {handle, exclusive}, 1);
    return 1;
}

template<int SlotNumber>
int32_t WorldObjectCall(int32_t handle)
{
    Journal(HostWorldCallbacks, SlotNumber, {handle}, 1);
    return 1;
}

// Texture lists and pictures.

int32_t NewList(int32_t count)
{
    // Bounds what a wrong count can allocate: -5 gives an empty list and 5000 one of 1024 ids.
    // They start as 0, and the journal shows the count as asked.
    const int32_t handle = NewTextureList(QList<int32_t>(std::clamp(count, 0, 1024), 0));
    Journal(HostTextureCallbacks, 0, {count}, handle);
    return handle;
}

int32_t ConstructorTextureList(int32_t constructor)
{
    // Reports that the constructor has no list, whichever constructor is named.
    Journal(HostTextureCallbacks, 1, {constructor}, 0);
    return 0;
}

void FreeList(int32_t* handle)
{
    // The handle is journaled before it is set to 0. The clearing keeps a second call with the
    // same variable from naming a list that is gone.
    const bool found = World().textureLists.remove(*handle) > 0;
    Journal(HostTextureCallbacks, 2, {*handle}, found ? 1 : 0);
    *handle = 0;
}

int32_t ListCount(int32_t handle)
{
    // An unknown handle yields an empty list, so its count of 0 looks the same as that of a list
    // without ids.
    const int32_t count = int32_t(World().textureLists.value(handle).size());
    Journal(HostTextureCallbacks, 3, {handle}, count);
    return count;
}

int32_t ListId(int32_t handle, int32_t index)
{
    const QList<int32_t> ids = World().textureLists.value(handle);
    const int32_t id = index >= 0 && index < ids.size() ? ids[index] : 0;
    Journal(HostTextureCallbacks, 4, {handle, index}, id);
    return id;
}

void SetListId(int32_t handle, int32_t index, int32_t id)
{
    auto list = World().textureLists.find(handle);
    // An index outside the list is ignored and the list does not grow; its length was settled when
    // it was made.
    if (list != World().textureLists.end() && index >= 0 && index < list->size())
        (*list)[index] = id;
    Journal(HostTextureCallbacks, 5, {handle, index, id}, 0);
}

int32_t TexturePicture(int32_t id, TexturePictureData* picture)
{
    WorldTexture* texture = World().FindTexture(id);
    if (texture) {
        // The picture data is kept inside the texture and refilled on each request, so the pointer
        // handed out lasts as long as the texture and sees later refills.
        std::copy(texture->colour.begin(), texture->colour.end(), texture->data.colour);
        // Null marks a texture that has a colour but no bitmap. Otherwise the pointer leads into
        // the texture's own bytes, which must not be replaced while the library reads them.
        texture->data.bitmap =
            texture->bitmap.isEmpty() ? nullptr : reinterpret_cast<const uint8_t*>(texture->bitmap.constData());
        *picture = {&texture->data, texture->widthInMetres, texture->heightInMetres, 0};
    }
    Journal(HostTextureCallbacks, 6, {id}, texture ? 1 : 0);
    return texture ? 1 : 0;
}

// A name the host has not seen becomes a texture of its own.
int32_t TextureIdOf(const char* name)
{
    const QString text = DecodeHostText(name);
    WorldTexture* texture = World().FindTexture(text);
    if (!texture) {
        // The list shares ownership of the texture, so the plain pointer taken below stays valid
        // when the list grows and moves its elements. Asking again for the same name finds this
        // texture and returns the same id.
        auto made = std::make_shared<WorldTexture>();
        made->id = World().nextHandle++;
        made->name = text;
        World().textures.append(made);
        texture = made.get();
    }
    Journal(HostModelCallbacks, 105, {text}, texture->id);
    return texture->id;
}

void AddSnapPoint(const float* point, const float* direction, float distance, int32_t onVertex)
{
    // The point and the direction are two floats each. They are journaled and not kept for
    // PlaceCursor, whose answer comes from the fixture.
    Journal(HostPrimitiveCallbacks, 5, {Floats(point, 2), Floats(direction, 2), double(distance), onVertex}, 0);
}

// The registered functions of one event of an object, each called with
// its connection.
template<class Function, class Call>
qint64 FireEvent(int bit, int32_t object, Call call)
{
    qint64 result = 0;
    // A copy, so that a called function may register or withdraw without disturbing the loop. One
    // withdrawn during the event is therefore still called, and one added waits for the next
    // event.
    const QList<EventRegistration> registrations = World().registrations;
    for (const EventRegistration& registration : registrations) {
        // The results are added up: two functions that each return 1 give 2, and 0 can also mean
        // that nobody was registered.
        if (registration.bit == bit && registration.object == object)
            result += call(reinterpret_cast<Function>(registration.function), registration.connection);
    }
    return result;
}

} // namespace

// Plays an event of the host into the library. An unknown name or a wrong number of arguments
// falls through to the end and gives no value, which a caller can tell from an event that reached
// nobody and gives 0.
std::optional<qint64> RunWorldEvent(const QString& event, const QJsonArray& args)
{
    // An argument that is not a whole number reads as 0; only the number of arguments is checked.
    const auto arg = [&args](int i) { return int32_t(args.at(i).toInt()); };
    if (event == QLatin1String("doubleClick") && args.size() == 4) {
        // The object comes second among the arguments of a double click, while the other events
        // have it first.
        return FireEvent<Object3DDoubleClicked>(0, arg(1), [&](auto function, int32_t connection) {
            return function(connection, arg(0), arg(1), arg(2), arg(3));
        });
    }
    if (event == QLatin1String("moved") && args.size() == 3) {
        WorldObject* object = World().FindObject(arg(0));
        // The functions get a pointer to this copy, so they cannot reach the object's matrix
        // through it. An object the world does not know gives sixteen zeros, and its registrations
        // are called all the same.
        std::array<float, 16> matrix = object ? object->matrix : std::array<float, 16>{};
        return FireEvent<Object3DMoved>(1, arg(0), [&](auto function, int32_t connection) {
            return function(connection, arg(0), arg(1), arg(2), matrix.data());
        });
    }
    if ((event == QLatin1String("textureDropped") && args.size() == 6) ||
        (event == QLatin1String("materialDropped") && args.size() == 4)) {
        // Cleared first, so that the fields the script does not supply are 0 rather than left over
        // from the stack.
        DropInfo drop{};
        drop.partId = arg(2);
        drop.context = arg(3);
        if (event == QLatin1String("textureDropped")) {
            return FireEvent<Object3DTextureDropped>(2, arg(0), [&](auto function, int32_t connection) {
                return function(connection, arg(0), arg(1), &drop, arg(4), arg(5));
            });
        }
        // One cleared material stands in both places of the call, since the script has no argument
        // for either.
        const MaterialRecord material{};
        return FireEvent<Object3DMaterialDropped>(3, arg(0), [&](auto function, int32_t connection) {
            return function(connection, arg(0), arg(1), &drop, &material, &material);
        });
    }
    return std::nullopt;
}

// Like the other installers it assigns into tables of full size: the 3D object table needs at
// least 31 entries, and the model table at least 106.
void InstallObject3DSlots(HostTables& tables)
{
    std::vector<HostFunction>& constructors = tables[HostConstructorCallbacks];
    constructors[0] = Slot(&LoadConstructor);
    constructors[1] = Slot(&CreateConstructor);
    constructors[2] = Slot(&ReCreateConstructor);
    constructors[3] = Slot(&ReplaceConstructor);
    constructors[4] = Slot(&ReleaseConstructor);
    constructors[5] = Slot(&ConstructorRecordOf);
    constructors[6] = Slot(&ReadConstructorMaterial);
    constructors[7] = Slot(&WriteConstructorMaterial);
    constructors[8] = Slot(&InstanceOf);
    constructors[9] = Slot(&ConstructorValue<9>);
    constructors[10] = Slot(&ConstructorValue<10>);
    std::vector<HostFunction>& objects = tables[HostObject3DCallbacks];
    objects[0] = Slot(&CreateObject);
    objects[2] = Slot(&DeleteObject);
    objects[3] = Slot(&ObjectRecordOf);
    objects[4] = Slot(&ObjectTextureList);
    objects[5] = Slot(&SetObjectTexture);
    objects[6] = Slot(&ReadObjectMaterial);
    objects[7] = Slot(&WriteObjectMaterial);
    objects[8] = Slot(&SetMatrix);
    objects[9] = Slot(&SetFlags);
    objects[10] = Slot(&SetLight);
    objects[11] = Slot(&WriteObjectFile);
    objects[13] = Slot(&SubObject);
    // The template argument is the event's bit, not the slot: it must be the index less 16, and
    // FireEvent looks for the same number.
    objects[16] = Slot(&RegisterEvent<0>);
    objects[17] = Slot(&RegisterEvent<1>);
    objects[18] = Slot(&RegisterEvent<2>);
    objects[19] = Slot(&RegisterEvent<3>);
    // This entry is also filled by InstallInteractionSlots, so the order in which the two run
    // decides which function stays.
    objects[1] = Slot(&ObjectValues<1>);
    objects[12] = Slot(&ObjectValues<12>);
    objects[14] = Slot(&ObjectValues<14>);
    objects[15] = Slot(&ObjectValues<15>);
    objects[20] = Slot(&ObjectValues<20>);
    objects[21] = Slot(&ObjectValues<21>);
    objects[22] = Slot(&ObjectValues<22>);
    objects[23] = Slot(&ObjectValues<23>);
    objects[24] = Slot(&ObjectValues<24>);
    objects[25] = Slot(&ObjectValues<25>);
    objects[26] = Slot(&ObjectValues<26>);
    objects[27] = Slot(&ObjectValues<27>);
    objects[28] = Slot(&ObjectValues<28>);
    objects[29] = Slot(&ObjectValues<29>);
    objects[30] = Slot(&ObjectValues<30>);
    // The world table is shared with InstallInteractionSlots, which fills 4, 7 and 8; the entries
    // here do not overlap with those.
    std::vector<HostFunction>& world = tables[HostWorldCallbacks];
    world[0] = Slot(&WorldRecordOf);
    world[1] = Slot(&ConstructorAt);
    world[2] = Slot(&InsertIntoWorld);
    world[3] = Slot(&RemoveFromWorld);
    world[5] = Slot(&MoveObjects);
    world[9] = Slot(&Select);
    world[10] = Slot(&WorldObjectCall<10>);
    world[12] = Slot(&WorldObjectCall<12>);
    std::vector<HostFunction>& textures = tables[HostTextureCallbacks];
    textures[0] = Slot(&NewList);
    textures[1] = Slot(&ConstructorTextureList);
    textures[2] = Slot(&FreeList);
    textures[3] = Slot(&ListCount);
    textures[4] = Slot(&ListId);
    textures[5] = Slot(&SetListId);
    textures[6] = Slot(&TexturePicture);
    tables[HostModelCallbacks][105] = Slot(&TextureIdOf);
    tables[HostPrimitiveCallbacks][5] = Slot(&AddSnapPoint);
}

} // namespace domalsim
