/*
 * Builds 3D objects from faces and lamps through the visualization module and turns the result
 * into a host constructor. A caller takes a slot with NewAreaObjectSlot, registers materials, adds
 * geometry, may close sub-objects, and calls EndAreaObject; FreeAreaObjectSlot then releases the
 * constructor. The module is bound on first need, and its area object begins with the first face
 * or lamp. Slots and materials live in two global tables with no locking here, addressed by ids
 * from 1 and indexes from 0. The remaining functions query sub-objects, URLs and the world.
 */
#include "AreaObjectBuilder.h"

#include "LibraryEnvironment.h"
#include "HostCallbackTables.h"
#include "HostModuleBinding.h"
#include "HostText.h"
#include "LibraryMessages.h"

#include "SafeArray.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace dmconn {

using namespace platform;

namespace {

constexpr uint32_t kVisuModuleString = 13;

// HostConstructorCallbacks
constexpr int kLoadConstructorSlot = 0;
constexpr int kCreateConstructorSlot = 1;
constexpr int kReleaseConstructorSlot = 4;
// HostWorldCallbacks, HostObject3DCallbacks
constexpr int kWorldRecordSlot = 0;
constexpr int kObjectRecordSlot = 3;
constexpr int kSubObjectSlot = 13;

// The module's functions in binding order.
enum VisuEntry {
    EndAreaObj, AreaObjAddTri, BeginAreaObj, AreaObjAddQuad, AreaObjAddPolExt, GetObjURL, FreeGotURL,
    GetSubObName, FreeGotSubName, GetSubObCnt, SetSubObName, AreaObjEndSubObj, GetSubObUsedMatsAndTexs,
    AreaObjAddLamp, kVisuEntryCount
};

using Material = const MaterialRecord*;
using Point = const TexturedPoint*;
using EndAreaObjFn = int32_t (*)(int32_t, int32_t*, AreaObjectEndResult*);
using AddTriFn = int32_t (*)(int32_t, int32_t, Point, Point, Point, int32_t, Material, const char*);
using BeginFn = int32_t (*)(float, float, int32_t*);
using AddQuadFn = int32_t (*)(int32_t, int32_t, Point, Point, Point, Point, int32_t, Material, const char*);
using AddPolFn = int32_t (*)(int32_t, int32_t, const AreaPolygonDescriptor*, int32_t, int32_t, Material,
                             const char*);
using GetUrlFn = const char* (*)(const HostGeometry*, int32_t, const char*, const char**);
using FreeTextFn = void (*)(const char**);
using GetSubNameFn = int32_t (*)(const HostGeometry*, int32_t, const char*, const char**);
using GetSubCountFn = void (*)(const HostGeometry*, int32_t*);
using SetSubNameFn = int32_t (*)(const HostGeometry*, int32_t, const char*, const char*);
using EndSubFn = void (*)(int32_t, int32_t*);
using UsedFn = int32_t (*)(const HostGeometry*, int32_t, int32_t*, int32_t*);
using AddLampFn = int32_t (*)(int32_t, const float*, const float*);

// Filled through the addresses in kVisuFunctions and read by VisuEntry. CallEntry casts an entry
// to the Fn alias its caller names, so alias and entry must be paired by hand; the compiler cannot
// detect a mismatch.
ModuleFunction g_entries[kVisuEntryCount];
const ModuleFunctionSlot kVisuFunctions[kVisuEntryCount] = {
    {"dqEndAreaObj", &g_entries[EndAreaObj]},
    {"dqAreaObjAddTri", &g_entries[AreaObjAddTri]},
    {"dqBeginAreaObj", &g_entries[BeginAreaObj]},
    {"dqAreaObjAddQuad", &g_entries[AreaObjAddQuad]},
    {"dqAreaObjAddPolExt", &g_entries[AreaObjAddPolExt]},
    {"dqGetObjURL", &g_entries[GetObjURL]},
    {"dqFreeGotURL", &g_entries[FreeGotURL]},
    {"dqGetSubObName", &g_entries[GetSubObName]},
    {"dqFreeGotSubName", &g_entries[FreeGotSubName]},
    {"dqGetSubObCnt", &g_entries[GetSubObCnt]},
    {"dqSetSubObName", &g_entries[SetSubObName]},
    {"dqAreaObjEndSubObj", &g_entries[AreaObjEndSubObj]},
    {"dqGetSubObUsedMatsAndTexs", &g_entries[GetSubObUsedMatsAndTexs]},
    {"dqAreaObjAddLamp", &g_entries[AreaObjAddLamp]},
};
HostModule g_visu;
// True once the entries have been put in their unbound state, so that EnsureVisuBound does this
// only before its first attempt.
bool g_entriesReset = false;

// An entry that is not bound answers as the library's stand-in does (0, a
// null text, nothing), through a function of its own type: the stand-in is
// never called through a pointer of another type.
template<class Function, class... Args>
auto CallEntry(VisuEntry entry, Args... args)
{
    using Result = std::invoke_result_t<Function, Args...>;
    if (g_entries[entry] == reinterpret_cast<ModuleFunction>(&DynamicEntryNotAvailable)) {
        DynamicEntryNotAvailable();
        if constexpr (!std::is_void_v<Result>)
            return Result{};
        else
            return;
    } else {
        return reinterpret_cast<Function>(g_entries[entry])(args...);
    }
}

// One object under construction. areaObject is the module's handle and stays 0 until the first
// face or lamp; constructor is the host's handle and is what FreeAreaObjectSlot releases.
struct AreaObjectSlot {
    int32_t areaObject = 0;
    int32_t constructor = 0;
    int32_t inUse = 0;
    // Both values are only stored here and reach the module when BeginAreaObj is called.
    float epsilon = 0;
    float sharpAngle = 0;
};

std::vector<AreaObjectSlot> g_slots;

struct MaterialTableEntry {
    MaterialRecord record{};
    bool free = true;
};

// Entries stay where they are: the module keeps their addresses for a face.
std::vector<std::unique_ptr<MaterialTableEntry>> g_materials;

// Ids start at 1, so id 3 is g_slots[2], while 0, negative ids and ids past the end give null. The
// pointer is valid only until the vector grows, and inUse is not checked.
AreaObjectSlot* SlotOf(int32_t id)
{
    return id >= 1 && std::size_t(id) <= g_slots.size() ? &g_slots[std::size_t(id - 1)] : nullptr;
}

// Indexes start at 0, unlike slot ids. The returned address survives growth of the table because
// each entry is allocated separately.
const MaterialRecord* MaterialAt(int32_t index)
{
    return index >= 0 && std::size_t(index) < g_materials.size() ? &g_materials[std::size_t(index)]->record
                                                                  : nullptr;
}

// A textured material passes at least one blank as its texture name.
const char* TextureNameFor(const MaterialRecord& material, const char* name)
{
    // Without the texture flag a null name becomes an empty string, so the module never receives a
    // null name.
    if ((material.flags & kMaterialIsTextured) && (!name || !*name))
        return " ";
    return name ? name : "";
}

// Checks an add and begins the slot's area object when it has none; the
// slot and its material, null when refused.
AreaObjectSlot* PrepareAdd(int32_t id, int32_t material, const MaterialRecord** record)
{
    AreaObjectSlot* slot = SlotOf(id);
    *record = MaterialAt(material);
    if (!slot || !*record || !EnsureVisuBound())
        return nullptr;
    // The handle is written straight into the slot, so later faces skip this step and join the
    // same area object.
    if (slot->areaObject == 0 && !CallEntry<BeginFn>(BeginAreaObj, slot->epsilon, slot->sharpAngle, &slot->areaObject))
        return nullptr;
    return slot;
}

// Read anew on each call, so the root group and constructor count are the host's current ones. The
// record is zeroed first, and fields the host leaves alone read as 0.
WorldRecord ReadWorld()
{
    WorldRecord world{};
    CallHostSlot<void>(HostWorldCallbacks, kWorldRecordSlot, &world);
    return world;
}

// The 1-based positions of the flags the module set.
bool UsedIndexes(const HostGeometry* geometry, int32_t index, int32_t count, bool textures, Variant* out)
{
    *out = Variant();
    if (count < 0 || !EnsureVisuBound())
        return false;
    // Starts at zero, so a flag the module does not write counts as unused. The module is given no
    // length; count must cover all the flags it writes for this geometry.
    std::vector<int32_t> flags(std::size_t(count), 0);
    // One of the two pointers is null, which limits the query to either materials or textures.
    if (!CallEntry<UsedFn>(GetSubObUsedMatsAndTexs, geometry, index, textures ? nullptr : flags.data(),
                           textures ? flags.data() : nullptr))
        return false;
    std::vector<int32_t> used;
    // With count 4 and flags 0, 1, 0, 1 the result holds 2 and 4. With no flag set it is an array
    // of length 0, not an empty Variant.
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (flags[i] != 0)
            used.push_back(int32_t(i + 1));
    }
    std::optional<SafeArray> array = SafeArray::Create(VT_I4, {{uint32_t(used.size()), 0}});
    if (!array)
        return false;
    for (std::size_t i = 0; i < used.size(); ++i)
        array->Put(i, Variant(used[i]));
    *out = Variant(std::move(*array));
    return true;
}

} // namespace

// Cheap once the module is loaded, because the handle is tested first. While the handle is null,
// each call tries to bind again, with the file name read afresh from the library strings.
bool EnsureVisuBound()
{
    if (g_visu.handle)
        return true;
    if (!g_entriesReset) {
        ResetModuleFunctions(kVisuFunctions);
        g_entriesReset = true;
    }
    g_visu.fileName = LibraryString(kVisuModuleString);
    return BindHostModule(g_visu, kVisuFunctions) && g_visu.handle;
}

void ResetVisuBinding()
{
    UnloadHostModule(g_visu, kVisuFunctions);
    g_entriesReset = true;
}

// Reuses the first slot not in use before growing, so ids of freed slots come back: if g_slots[1]
// is free, the new id is 2. The returned id, not a pointer, is what callers should keep.
int32_t NewAreaObjectSlot(float epsilon, float sharpAngle)
{
    auto freeSlot = std::find_if(g_slots.begin(), g_slots.end(), [](const AreaObjectSlot& s) { return !s.inUse; });
    if (freeSlot == g_slots.end()) {
        // Capacity goes from 0 to 10, then 20, then 40. Growth moves the slots and invalidates
        // pointers obtained from SlotOf.
        if (g_slots.size() == g_slots.capacity())
            g_slots.reserve(std::max<std::size_t>(g_slots.capacity() * 2, 10));
        freeSlot = g_slots.insert(g_slots.end(), AreaObjectSlot{});
    }
    *freeSlot = {0, 0, 1, epsilon, sharpAngle};
    return int32_t(freeSlot - g_slots.begin()) + 1;
}

int32_t FreeAreaObjectSlot(int32_t id)
{
    // After library cleanup the call reports success without touching the table or calling the
    // host.
    if (LibraryEnvironment::CleanupDone())
        return 1;
    AreaObjectSlot* slot = SlotOf(id);
    if (!slot)
        return 0;
    // The constructor is passed by address, and 0 means the slot never received one, so the host
    // is not called.
    if (slot->constructor != 0)
        CallHostSlot<int32_t>(HostConstructorCallbacks, kReleaseConstructorSlot, &slot->constructor);
    slot->inUse = 0;
    return 1;
}

// points must hold three entries. Returns 0 when the slot, the material or the module is not
// available; otherwise the module's own answer.
int32_t AreaObjectAddTriangle(int32_t id, int32_t context, const TexturedPoint* points, int32_t flags,
                              int32_t material, const char* textureName)
{
    const MaterialRecord* record = nullptr;
    AreaObjectSlot* slot = PrepareAdd(id, material, &record);
    if (!slot)
        return 0;
    return CallEntry<AddTriFn>(AreaObjAddTri, slot->areaObject, context, &points[0], &points[1], &points[2], flags,
                               record, TextureNameFor(*record, textureName));
}

int32_t AreaObjectAddQuad(int32_t id, int32_t context, const TexturedPoint* points, int32_t flags, int32_t material,
                          const char* textureName)
{
    const MaterialRecord* record = nullptr;
    AreaObjectSlot* slot = PrepareAdd(id, material, &record);
    if (!slot)
        return 0;
    return CallEntry<AddQuadFn>(AreaObjAddQuad, slot->areaObject, context, &points[0], &points[1], &points[2],
                                &points[3], flags, record, TextureNameFor(*record, textureName));
}

// contours and pointCounts are parallel arrays of contourCount entries. The descriptor only lives
// on the stack for the duration of the call.
int32_t AreaObjectAddPolygon(int32_t id, int32_t context, int32_t contourCount, const int32_t* pointCounts,
                             const TexturedPoint* const* contours, bool sharpEdges, bool snap, int32_t material,
                             const char* textureName)
{
    const MaterialRecord* record = nullptr;
    AreaObjectSlot* slot = PrepareAdd(id, material, &record);
    if (!slot)
        return 0;
    const AreaPolygonDescriptor polygon{contourCount, contours, pointCounts};
    return CallEntry<AddPolFn>(AreaObjAddPolExt, slot->areaObject, context, &polygon, sharpEdges ? 1 : 0,
                               snap ? 1 : 0, record, TextureNameFor(*record, textureName));
}

// Does not go through PrepareAdd because a lamp has no material, but it begins the area object in
// the same way, so an object may start with a lamp.
int32_t AreaObjectAddLamp(int32_t id, const float* position, const float* colour)
{
    AreaObjectSlot* slot = SlotOf(id);
    if (!slot || !EnsureVisuBound())
        return 0;
    if (slot->areaObject == 0 && !CallEntry<BeginFn>(BeginAreaObj, slot->epsilon, slot->sharpAngle, &slot->areaObject))
        return 0;
    return CallEntry<AddLampFn>(AreaObjAddLamp, slot->areaObject, position, colour);
}

// Returns -1 when the slot or the module is missing. The index starts at 0, which is also the
// answer when the entry itself is not bound.
int32_t CloseAreaSubObject(int32_t id)
{
    AreaObjectSlot* slot = SlotOf(id);
    if (!slot || !EnsureVisuBound())
        return -1;
    int32_t index = 0;
    CallEntry<EndSubFn>(AreaObjEndSubObj, slot->areaObject, &index);
    return index;
}

// Ends the module's area object, then passes its value and end result to the host. The constructor
// is returned and also kept in the slot, so freeing the slot releases it; a caller that still
// needs the handle must not free the slot before then.
int32_t EndAreaObject(int32_t id, const char* name, bool storeInProject, int32_t duration, int32_t additionalFlags)
{
    AreaObjectSlot* slot = SlotOf(id);
    if (!slot || !EnsureVisuBound())
        return 0;
    int32_t value = 0;
    AreaObjectEndResult endResult{};
    if (!CallEntry<EndAreaObjFn>(EndAreaObj, slot->areaObject, &value, &endResult))
        return 0;
    const int32_t constructor =
        CreateConstructorFromAreaObject(value, endResult, name, storeInProject, duration, additionalFlags);
    slot->constructor = constructor;
    return constructor;
}

int32_t CreateConstructorFromAreaObject(int32_t value, const AreaObjectEndResult& endResult, const char* name,
                                        bool storeInProject, int32_t duration, int32_t additionalFlags)
{
    ConstructorRequest request{};
    request.value = value;
    request.endResult = endResult;
    request.name = name ? name : "";
    request.storeInProject = storeInProject ? 1 : 0;
    request.duration = duration;
    request.additionalFlags = additionalFlags;
    return CallHostSlot<int32_t>(HostConstructorCallbacks, kCreateConstructorSlot, &request);
}

// Takes the first free entry or appends one, and returns its index from 0, so 0 is a valid
// material. The record is copied, and the caller's may go away.
int32_t RegisterMaterial(const MaterialRecord& record)
{
    auto entry = std::find_if(g_materials.begin(), g_materials.end(), [](const auto& e) { return e->free; });
    if (entry == g_materials.end()) {
        g_materials.push_back(std::make_unique<MaterialTableEntry>());
        entry = std::prev(g_materials.end());
    }
    (*entry)->record = record;
    (*entry)->free = false;
    return int32_t(entry - g_materials.begin());
}

bool UpdateMaterial(int32_t index, const MaterialRecord& record)
{
    if (!MaterialAt(index))
        return false;
    // Overwrites the record in place, so its address stays the same and a holder of that address
    // sees the new values.
    g_materials[std::size_t(index)]->record = record;
    return true;
}

int32_t GetSubObjectCount(const HostGeometry* geometry)
{
    int32_t count = 0;
    if (EnsureVisuBound())
        CallEntry<GetSubCountFn>(GetSubObCnt, geometry, &count);
    return count;
}

bool GetSubObjectName(const HostGeometry* geometry, int32_t index, const char* language, QString* name)
{
    if (!EnsureVisuBound())
        return false;
    const char* text = nullptr;
    if (!CallEntry<GetSubNameFn>(GetSubObName, geometry, index, language, &text))
        return false;
    *name = FromHostText(text);
    // The text belongs to the module and must be given back through its own function, after
    // FromHostText has made the copy.
    CallEntry<FreeTextFn>(FreeGotSubName, &text);
    return true;
}

int32_t SetSubObjectName(const HostGeometry* geometry, int32_t index, const char* language, const char* name)
{
    return EnsureVisuBound() ? CallEntry<SetSubNameFn>(SetSubObName, geometry, index, language, name) : 0;
}

bool GetSubObjectTextures(const HostGeometry* geometry, int32_t index, int32_t textureCount, Variant* out)
{
    *out = Variant();
    // No textures is a success with an empty Variant and needs no module. The materials query has
    // no such shortcut and asks the module even for a count of 0.
    if (textureCount == 0)
        return true;
    return UsedIndexes(geometry, index, textureCount, true, out);
}

bool GetSubObjectMaterials(const HostGeometry* geometry, int32_t index, int32_t materialCount, Variant* out)
{
    return UsedIndexes(geometry, index, materialCount, false, out);
}

// Tries the requested language first, then \"XX\" if that gives no URL. For example, a request for
// \"DE\" without an entry makes two calls, while a request for \"XX\" makes one. Returns a null
// QString when neither has a URL.
QString GetObjectUrl(const HostGeometry* geometry, const char* language, int32_t urlNumber)
{
    if (!EnsureVisuBound())
        return {};
    const char* url = nullptr;
    CallEntry<GetUrlFn>(GetObjURL, geometry, urlNumber, language, &url);
    TraceLine(QString::asprintf("dqGetObjURL: lang = %s, subUrlNo = %d, url: %s", language, urlNumber,
                                url ? url : "(null)"));
    if (!url && QByteArray(language) != "XX") {
        CallEntry<GetUrlFn>(GetObjURL, geometry, urlNumber, "XX", &url);
        TraceLine(QString::asprintf("dqGetObjURL: lang = XX, subUrlNo = %d, url: %s", urlNumber, url ? url : "(null)"));
    }
    if (!url)
        return {};
    // Copied before the release, since the module's text may not be read after FreeGotURL.
    const QString text = FromHostText(url);
    CallEntry<FreeTextFn>(FreeGotURL, &url);
    return text;
}

int32_t LoadObjectConstructorFile(const char* fileName, int32_t duration)
{
    // The slot has no area object; it exists so that the loaded constructor is recorded in the
    // table. Only the constructor handle is returned, not the slot id.
    const int32_t id = NewAreaObjectSlot(0, 0);
    ConstructorLoadInfo info{duration, 0};
    const int32_t handle = CallHostSlot<int32_t>(HostConstructorCallbacks, kLoadConstructorSlot, fileName, &info);
    // Looked up after the host call rather than before, because a pointer taken earlier would
    // dangle if the table grew in between.
    SlotOf(id)->constructor = handle;
    return handle;
}

// Counts the direct sub-objects of the world's root group. The zeroed record gives 0 if the host
// does not fill it in.
int32_t GetWorldObject3DCount()
{
    Object3DRecord root{};
    CallHostSlot<int32_t>(HostObject3DCallbacks, kObjectRecordSlot, ReadWorld().rootGroup,
                          static_cast<InstanceInfo*>(nullptr), &root);
    return root.subObjectCount;
}

int32_t GetWorldObject3D(int32_t index)
{
    return CallHostSlot<int32_t>(HostObject3DCallbacks, kSubObjectSlot, ReadWorld().rootGroup, index);
}

int32_t GetObjectConstructorCount() { return ReadWorld().constructorCount; }

// Ids and indexes start over after this. It destroys the material records whose addresses the
// module was given, so the module must be finished with them, and it makes no host calls:
// constructors are released by FreeAreaObjectSlot beforehand.
void FreeAreaObjectTables()
{
    g_materials.clear();
    g_slots.clear();
    g_slots.shrink_to_fit();
}

} // namespace dmconn
