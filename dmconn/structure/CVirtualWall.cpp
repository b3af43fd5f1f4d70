/*
 * Serves a virtual wall to automation clients, places it in a story and moves it. Its settings are
 * table entries over the record, while story, wall and end points come from one host query,
 * ReadPosition, which the methods repeat at each call instead of caching. InitNew gives a new
 * object its detached record, Place sends that record with the two end points and binds the
 * returned handle, and the position methods need a wall that is no longer detached.
 */
#include "CVirtualWall.h"

#include "ModelKinds.h"
#include "ModelWrappers.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

CVirtualWall::CVirtualWall() : CModelObject(&Members(), kSlots, 0) {}

const DispatchInterface& CVirtualWall::Members()
{
    using K = DispatchKind;
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IVirtualWall"),
        {
            {"WithHoles", K::PropertyPut, PutFlag(HOST_FIELD(VirtualWallRecord, withHoles))},
            {"WithHoles", K::PropertyGet, GetFlag(HOST_FIELD(VirtualWallRecord, withHoles))},
            {"Thickness", K::PropertyPut, PutData(HOST_FIELD(VirtualWallRecord, thickness))},
            {"Thickness", K::PropertyGet, GetData(HOST_FIELD(VirtualWallRecord, thickness))},
            {"Style", K::PropertyPut, PutData(HOST_FIELD(VirtualWallRecord, style))},
            {"Style", K::PropertyGet, GetData(HOST_FIELD(VirtualWallRecord, style))},
            {"Color", K::PropertyPut, ColourSetter(HOST_FIELD(VirtualWallRecord, colour))},
            {"Color", K::PropertyGet, ColourGetter(HOST_FIELD(VirtualWallRecord, colour))},
            {"Story", K::PropertyGet, Handler(&CVirtualWall::Story)},
            {"Wall", K::PropertyGet, Handler(&CVirtualWall::Wall)},
            {"id", K::PropertyGet, IdGetter()},
            {"History", K::PropertyGet, HistoryGetter()},
            {"Delete", K::Method, DeleteHandler(kDeleteSlot)},
            {"GetPos", K::Method, Handler(&CVirtualWall::GetPos)},
            {"SetPos", K::Method, Handler(&CVirtualWall::SetPos)},
        });
    return table;
}

void CVirtualWall::InitNew()
{
    // Handle 0 marks an object that is not bound yet; with any other handle the call does nothing,
    // so a bound wall is not turned back into a detached one.
    if (HostHandle() == 0)
        CModelObject::InitNew(0);
}

bool CVirtualWall::Place(int32_t story, float x1, float y1, float x2, float y2)
{
    if (!IsDetached())
        return false;
    const float start[2] = {x1, y1};
    const float end[2] = {x2, y2};
    const VirtualWallRecord data = ReadData();
    // The host takes the ends as two separate pairs and the settings by address, which is why the
    // record is first copied into a local.
    const int32_t handle = CallHostSlot<int32_t>(HostModelCallbacks, kPlaceSlot, story, start, end, &data);
    return BindPlaced(handle);
}

bool CVirtualWall::PlaceOnStory(const StoryPlacement& placement)
{
    const std::vector<float>& c = placement.coordinates;
    // The count is tested first, so the four elements are read only when they exist; any other
    // count gives false without a host call.
    return c.size() == 4 && Place(placement.story, c[0], c[1], c[2], c[3]);
}

// A detached virtual wall has no position; any other asks the host with its
// handle as it is.
bool CVirtualWall::ReadPosition(VirtualWallMeasures* measures) const
{
    *measures = {};
    // The null record asks for the measures alone. The detached test comes first and keeps the
    // host from being asked, in which case the measures stay zeroed.
    return !IsDetached() && CallHostSlot<int32_t>(HostModelCallbacks, kSlots.getRecord, HostHandle(),
                                                  static_cast<VirtualWallRecord*>(nullptr), measures) != 0;
}

HRESULT CVirtualWall::Story(DispatchCall& call)
{
    VirtualWallMeasures measures;
    // The answer is not needed here: for a detached wall the measures are zero, and the lookup
    // below is made with story 0.
    ReadPosition(&measures);
    call.result = Variant(FindOrCreateWrapper(measures.story, kStoryKind));
    return S_OK;
}

HRESULT CVirtualWall::Wall(DispatchCall& call)
{
    VirtualWallMeasures measures;
    ReadPosition(&measures);
    call.result = Variant(FindOrCreateWrapper(measures.wall, kWallKind));
    return S_OK;
}

HRESULT CVirtualWall::GetPos(DispatchCall& call)
{
    VirtualWallMeasures measures;
    const bool known = ReadPosition(&measures);
    // The test is for detached, not for the host's answer: a detached wall leaves the arguments
    // alone, while any other overwrites them even if the result is False.
    if (!IsDetached()) {
        const float values[4] = {measures.start[0], measures.start[1], measures.end[0], measures.end[1]};
        for (std::size_t i = 0; i < 4; ++i)
            call.arguments[i].SetReferenced(Variant(values[i]));
    }
    call.result = Variant(known);
    return S_OK;
}

HRESULT CVirtualWall::SetPos(DispatchCall& call)
{
    bool moved = false;
    // The coordinates are converted only for a wall that can be moved; a detached one answers
    // False without looking at its arguments.
    if (!IsDetached()) {
        const float start[2] = {call.arguments[0].AsR4(), call.arguments[1].AsR4()};
        const float end[2] = {call.arguments[2].AsR4(), call.arguments[3].AsR4()};
        moved = CallHostSlot<int32_t>(HostModelCallbacks, kSetPositionSlot, HostHandle(), start, end) != 0;
    }
    call.result = Variant(moved);
    return S_OK;
}

} // namespace dmconn
