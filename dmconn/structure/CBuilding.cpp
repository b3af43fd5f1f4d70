/*
 * Offers a host building to dispatch clients: its record fields, its stories, dwellings and 3D
 * objects, and the operations that change it. Each operation goes to a host slot with the
 * building's handle, and handles that come back are turned into wrappers before a client sees
 * them. Child lists follow one pattern, a count from the measures and an item slot that gives a
 * handle by index. Move, Rotate, Mirror and GetHeight set a false result first, so leaving early
 * still gives the client a defined answer.
 */
#include "CBuilding.h"

#include "CModelCollection.h"
#include "ModelKinds.h"
#include "ModelWrappers.h"
#include "ObjectArguments.h"
#include "WrapperArrays.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

namespace {
} // namespace

CBuilding::CBuilding() : CModelObject(&Members(), kSlots, 0) {}

const DispatchInterface& CBuilding::Members()
{
    using K = DispatchKind;
    // Name, Remark and Rotation are written into the record, whereas visible has a slot for
    // reading and another for setting. Dwellings needs no handler of its own because
    // CollectionGetter takes the count and item functions directly.
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IBuilding"),
        {
            {"Area", K::PropertyGet, GetMeasure(&BuildingMeasures::area)},
            {"History", K::PropertyGet, HistoryGetter()},
            {"id", K::PropertyGet, IdGetter()},
            {"Name", K::PropertyPut, PutData(&BuildingData::name)},
            {"Name", K::PropertyGet, GetData(&BuildingData::name)},
            {"Remark", K::PropertyPut, PutData(&BuildingData::remark)},
            {"Remark", K::PropertyGet, GetData(&BuildingData::remark)},
            {"Rotation", K::PropertyPut, PutData(&BuildingData::rotation)},
            {"Rotation", K::PropertyGet, GetData(&BuildingData::rotation)},
            {"Stories", K::PropertyGet, Handler(&CBuilding::Stories)},
            {"Volume", K::PropertyGet, GetMeasure(&BuildingMeasures::volume)},
            {"visible", K::PropertyPut, VisibleSetter(kSetVisibleSlot)},
            {"visible", K::PropertyGet, VisibleGetter(kVisibleSlot)},
            {"CurrentStory", K::PropertyGet, Handler(&CBuilding::CurrentStory)},
            {"CreateStory", K::Method, Handler(&CBuilding::CreateStory)},
            {"Delete", K::Method, Handler(&CBuilding::Delete)},
            {"Move", K::Method, Handler(&CBuilding::Move)},
            {"Rotate", K::Method, Handler(&CBuilding::Rotate)},
            {"Mirror", K::Method, Handler(&CBuilding::Mirror)},
            {"GetHeight", K::Method, Handler(&CBuilding::GetHeight)},
            {"Objects", K::Method, Handler(&CBuilding::Objects)},
            {"Dwellings", K::Method,
             CollectionGetter("IDwellingCollection", kDwellingKind, &CBuilding::GetDwellingCount, &CBuilding::GetDwelling)},
        });
    return table;
}

// Handle -1 has no stories, so the count is 0 and the measures are not read.
int32_t CBuilding::GetStoryCount() const { return HostHandle() == -1 ? 0 : ReadMeasures().storyCount; }

// Returns a host handle, not a wrapper; the collection made in Stories is given the story kind to
// go with it.
int32_t CBuilding::GetStory(int32_t index) const
{
    return CallHostSlot<int32_t>(HostModelCallbacks, kStorySlot, HostHandle(), index);
}

int32_t CBuilding::GetDwellingCount() const { return HostHandle() == -1 ? 0 : ReadMeasures().dwellingCount; }

int32_t CBuilding::GetDwelling(int32_t index) const
{
    return CallHostSlot<int32_t>(HostModelCallbacks, kDwellingSlot, HostHandle(), index);
}

HRESULT CBuilding::Stories(DispatchCall& call)
{
    // The collection receives this building and two member functions, not a finished list of
    // stories.
    call.result = Variant(Ref<DispatchObject>(
        CollectionOf("IStoryCollection", kStoryKind, this, &CBuilding::GetStoryCount, &CBuilding::GetStory)));
    return S_OK;
}

HRESULT CBuilding::CurrentStory(DispatchCall& call)
{
    call.result =
        Variant(FindOrCreateWrapper(CallHostSlot<int32_t>(HostModelCallbacks, kCurrentStorySlot, HostHandle()),
                                    kStoryKind));
    return S_OK;
}

// The new story's record is cleared but for its type; a refusal is null.
HRESULT CBuilding::CreateStory(DispatchCall& call)
{
    // Value initialisation zeroes the fields, so the host sees no stray stack contents in those
    // the client cannot set.
    StoryData story{};
    story.type = call.arguments[1].AsI2();
    // The first argument picks the side: any value but VARIANT_FALSE takes the slot for a story
    // above, VARIANT_FALSE the one below. With true and 2, the host gets kStoryAboveSlot and a
    // record of type 2.
    const int slot = call.arguments[0].AsBool() != VARIANT_FALSE ? kStoryAboveSlot : kStoryBelowSlot;
    call.result = Variant(FindOrCreateWrapper(CallHostSlot<int32_t>(HostModelCallbacks, slot, HostHandle(), &story),
                                              kStoryKind));
    return S_OK;
}

// The wrapper keeps its handle until the host tells it the building is gone.
HRESULT CBuilding::Delete(DispatchCall&)
{
    // The slot takes a pointer to the handle. A local copy is passed, so whatever the host writes
    // there does not alter the wrapper's own handle.
    int32_t handle = HostHandle();
    CallHostSlot<void>(HostModelCallbacks, kDeleteSlot, &handle);
    return S_OK;
}

HRESULT CBuilding::Move(DispatchCall& call)
{
    call.result = Variant(false);
    // A wrapper without a host object answers false with S_OK, so clients must look at the result
    // and not just at the code.
    if (!HasHostObject())
        return S_OK;
    // The host takes the offset as a pair of floats in one array, so the two arguments are
    // gathered here.
    const float offset[2] = {call.arguments[0].AsR4(), call.arguments[1].AsR4()};
    call.result =
        Variant(CallHostSlot<int32_t>(HostModelCallbacks, kMoveSlot, HostHandle(), offset, HostFlag(call.arguments[2])) !=
                0);
    return S_OK;
}

// The angle in radians.
HRESULT CBuilding::Rotate(DispatchCall& call)
{
    call.result = Variant(false);
    if (!HasHostObject())
        return S_OK;
    const float pivot[2] = {call.arguments[0].AsR4(), call.arguments[1].AsR4()};
    // The pivot comes from arguments 0 and 1, the angle from 2 and the flag from 3; a nonzero host
    // answer becomes true.
    call.result = Variant(CallHostSlot<int32_t>(HostModelCallbacks, kRotateSlot, HostHandle(), pivot,
                                                call.arguments[2].AsR4(), HostFlag(call.arguments[3])) != 0);
    return S_OK;
}

// About the axis through (x0, y0) along (dx, dy).
HRESULT CBuilding::Mirror(DispatchCall& call)
{
    call.result = Variant(false);
    if (!HasHostObject())
        return S_OK;
    // Point and direction are separate arrays because the slot takes two pointers; the flag
    // therefore sits at argument 4.
    const float point[2] = {call.arguments[0].AsR4(), call.arguments[1].AsR4()};
    const float direction[2] = {call.arguments[2].AsR4(), call.arguments[3].AsR4()};
    call.result = Variant(CallHostSlot<int32_t>(HostModelCallbacks, kMirrorSlot, HostHandle(), point, direction,
                                                HostFlag(call.arguments[4])) != 0);
    return S_OK;
}

// The roof over a point: its height and the two directions of its plane
// there. All eight outputs are cleared first and stay so when no roof is
// found. A roof the library cannot wrap answers E_NOTIMPL.
HRESULT CBuilding::GetHeight(DispatchCall& call)
{
    call.result = Variant(false);
    std::vector<Variant>& arguments = call.arguments;
    // Arguments 3 to 10 are outputs. All are checked before the first is written, so E_POINTER
    // leaves the caller's variables untouched.
    for (std::size_t i = 3; i < arguments.size(); ++i) {
        if (!arguments[i].Referenced())
            return E_POINTER;
    }
    arguments[3].SetReferenced(Variant(Ref<DispatchObject>()));
    for (std::size_t i = 4; i < arguments.size(); ++i)
        arguments[i].SetReferenced(Variant(0.0f));
    if (HostHandle() == -1)
        return S_OK;
    const float point[2] = {arguments[1].AsR4(), arguments[2].AsR4()};
    int32_t roof = 0;
    float z = 0;
    float directions[6] = {};  // first direction x, y, z, then the second
    // The host writes the second direction from directions + 3 on, so the six floats lie in one
    // run and can be copied by one loop.
    if (CallHostSlot<int32_t>(HostModelCallbacks, kRoofHeightSlot, HostHandle(), HostFlag(arguments[0]), point, &roof,
                              &z, directions, directions + 3) == 0)
        return S_OK;
    Ref<DispatchObject> found;
    // A roof handle of 0 is accepted and gives a null roof along with the height. The wrapper is
    // made before any output is set, so on E_NOTIMPL the outputs are still the cleared ones.
    if (roof != 0 && !(found = FindOrCreateWrapper(roof, kRoofKind)))
        return E_NOTIMPL;
    arguments[3].SetReferenced(Variant(found));
    arguments[4].SetReferenced(Variant(z));
    // Element i goes to argument 5 + i: directions[4], the y of the second direction, ends up in
    // argument 9.
    for (std::size_t i = 0; i < 6; ++i)
        arguments[5 + i].SetReferenced(Variant(directions[i]));
    call.result = Variant(true);
    return S_OK;
}

int32_t CBuilding::GetObjectCount() const { return ReadMeasures().objectCount; }

int32_t CBuilding::GetObject(int32_t index) const
{
    return CallHostSlot<int32_t>(HostModelCallbacks, kObjectSlot, HostHandle(), index);
}

HRESULT CBuilding::Objects(DispatchCall& call)
{
    // The count is read once here and the lambda supplies a handle for each index, so the client
    // gets an array instead of a collection.
    call.result = WrapperArrayOf(kObject3DKind, GetObjectCount(), [this](int32_t index) { return GetObject(index); });
    return S_OK;
}

} // namespace dmconn
