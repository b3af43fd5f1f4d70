/*
 * Serves a wall to automation clients: its settings and figures, its position and shape, its
 * segments and layers, and the doors, windows and holes in it. Settings are table entries over the
 * wall's record, while counts and end points come from measures read anew from the host at each
 * call. A detached wall is configured first and then bound by Place; its handle is what the host
 * queries and the placing of openings pass on. Openings are placed by the opening object itself,
 * which receives the wall's handle and a place along it.
 */
#include "CWall.h"

#include "CModelCollection.h"
#include "CPoint2DCollection.h"
#include "CWallLayerCollection.h"
#include "HostPointArrays.h"
#include "IWallOpening.h"
#include "ModelKinds.h"
#include "ModelWrappers.h"
#include "ObjectArguments.h"
#include "PlanGraphics.h"

#include "DomalTypeLibrary.h"
#include "IDomalObject.h"

namespace dmconn {

using namespace platform;

namespace {
// DM_Wall_Shape_Creation_Flags
constexpr int32_t kStartToInside = 0x2, kStartToMiddle = 0x4, kStartToOutside = 0x8;
// The bits for the end are those for the start shifted left by four, 0x2 becoming 0x20 and 0x8
// becoming 0x80, so both ends can share Closure.
constexpr int32_t kEndToInside = 0x20, kEndToMiddle = 0x40, kEndToOutside = 0x80;
constexpr int32_t kCeilingShown = 0x100, kCeilingOutside = 0x200;
constexpr int32_t kFloorShown = 0x800, kFloorOutside = 0x1000;
constexpr int32_t kAdaptStoryHeight = 0x4000, kCreateStory = 0x8000;

// The closure of one end: the farthest one asked for, a mitre without any.
uint8_t Closure(int32_t flags, int32_t toInside, int32_t toMiddle, int32_t toOutside)
{
    // Tested from the farthest inwards, so the order settles combined bits: start flags 0x2 and
    // 0x8 together give 3, not 1.
    if (flags & toOutside)
        return 3;
    if (flags & toMiddle)
        return 2;
    return (flags & toInside) ? 1 : 0;
}

// Translates the client's bit mask into the host's separate bytes. For example 0x4148 gives start
// closure 3 (0x8), end closure 2 (0x40), a shown ceiling that is not outside (0x100 without
// 0x200), no floor, and story height 2 (0x4000).
WallShapeParameters ShapeParametersOf(int32_t flags)
{
    WallShapeParameters parameters{};
    parameters.startClosure = Closure(flags, kStartToInside, kStartToMiddle, kStartToOutside);
    parameters.endClosure = Closure(flags, kEndToInside, kEndToMiddle, kEndToOutside);
    parameters.ceilingShown = (flags & kCeilingShown) ? 1 : 0;
    // The outside bit counts only together with the shown bit: 0x200 alone leaves both ceiling
    // values 0. The floor follows the same rule.
    parameters.ceilingOutside = (flags & kCeilingShown) && (flags & kCeilingOutside) ? 1 : 0;
    parameters.floorShown = (flags & kFloorShown) ? 1 : 0;
    parameters.floorOutside = (flags & kFloorShown) && (flags & kFloorOutside) ? 1 : 0;
    // Adapting wins over creating: 0x8000 alone gives 1, whereas 0xC000, 0x4000 or neither bit
    // gives 2.
    parameters.storyHeight = !(flags & kAdaptStoryHeight) && (flags & kCreateStory) ? 1 : 2;
    return parameters;
}

// An opening's place at the client's (x, y) along the wall.
WallOpeningPlace PlaceAt(const Variant& x, const Variant& y)
{
    // Only the coordinates are set here; the mitres and the outline keep their defaults until
    // PlaceWindow or PlaceHole fills them.
    WallOpeningPlace place;
    place.x = x.AsR4();
    place.y = y.AsR4();
    return place;
}
} // namespace

CWall::CWall() : CModelObject(&Members(), kSlots, -1) { AddNotificationFlags(kNotifyDataChanged); }

const DispatchInterface& CWall::Members()
{
    using K = DispatchKind;
    using M = WallMeasures;
    // Built once and shared by all walls. PlaceWindow and PlaceWindow2 lead to the same handler,
    // which tells them apart by the number of arguments. The collections take a kind with a count
    // and an item method; the three must belong together, or a handle would be wrapped as the
    // wrong sort of object.
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IWall"),
        {
            {"AverageArea", K::PropertyGet, GetMeasure(HOST_FIELD(M, averageArea))},
            {"AverageAreaFormula", K::PropertyGet, GetMeasure(HOST_FIELD(M, averageAreaFormula))},
            {"AverageLength", K::PropertyGet, GetMeasure(HOST_FIELD(M, averageLength))},
            {"History", K::PropertyGet, HistoryGetter()},
            {"id", K::PropertyGet, IdGetter()},
            {"Story", K::PropertyGet, WrapperGetter(HOST_FIELD(M, story), kStoryKind)},
            {"Texture", K::PropertyGet, TextureGetter(&WallData::texture, 0)},
            {"Thickness", K::PropertyPut, PutData(HOST_FIELD(WallData, thickness))},
            {"Thickness", K::PropertyGet, GetData(HOST_FIELD(WallData, thickness))},
            {"Type", K::PropertyPut, PutData(HOST_FIELD(WallData, type))},
            {"Type", K::PropertyGet, GetData(HOST_FIELD(WallData, type))},
            {"WallSegments", K::PropertyGet,
             CollectionGetter("IWallSegmentCollection", kWallSegmentKind, &CWall::GetWallSegmentCount, &CWall::GetWallSegment)},
            {"VirtualWall", K::PropertyGet, WrapperGetter(HOST_FIELD(M, virtualWall), kVirtualWallKind)},
            {"shape", K::PropertyGet, Handler(&CWall::Shape)},
            {"ItemText", K::PropertyPut, ItemTextSetter()},
            {"ItemText", K::PropertyGet, ItemTextGetter()},
            {"WallLayers", K::PropertyGet, Handler(&CWall::WallLayers)},
            {"Delete", K::Method, DeleteHandler(kDeleteSlot)},
            {"GetPos", K::Method, Handler(&CWall::GetPos)},
            {"SetPos", K::Method, Handler(&CWall::SetPos)},
            {"Doors", K::PropertyGet,
             CollectionGetter("IDoorCollection", kDoorKind, &CWall::GetDoorCount, &CWall::GetDoor)},
            {"Holes", K::PropertyGet,
             CollectionGetter("IHoleCollection", kHoleKind, &CWall::GetHoleCount, &CWall::GetHole)},
            {"Windows", K::PropertyGet,
             CollectionGetter("IWindowCollection", kWindowKind, &CWall::GetWindowCount, &CWall::GetWindow)},
            {"PlaceDoor", K::Method, Handler(&CWall::PlaceDoor)},
            {"PlaceHole", K::Method, Handler(&CWall::PlaceHole)},
            {"PlaceWindow", K::Method, Handler(&CWall::PlaceWindow)},
            {"PlaceWindow2", K::Method, Handler(&CWall::PlaceWindow)},
            {"SetHatchStyle", K::Method,
             HatchStyleSetter(HOST_FIELD(WallData, hatchStyle), HOST_FIELD(WallData, hatchColour))},
            {"GetHatchStyle", K::Method,
             HatchStyleGetter(HOST_FIELD(WallData, hatchStyle), HOST_FIELD(WallData, hatchColour))},
            {"GetLineColor", K::Method, ColourOutGetter(HOST_FIELD(WallData, lineColour))},
            {"SetLineColor", K::Method, ColourSetter(HOST_FIELD(WallData, lineColour))},
            {"IsPositionFree", K::Method, Handler(&CWall::IsPositionFree)},
            {"Get2DContur", K::Method, Handler(&CWall::Get2DContur)},
            {"SetShape", K::Method, Handler(&CWall::SetShape)},
            {"GetWallLayerInfos", K::Method, Handler(&CWall::GetWallLayerInfos)},
            {"Get2DPolygons", K::Method, Handler(&CWall::Get2DPolygons)},
        });
    return table;
}

bool CWall::Place(int32_t story, float x1, float y1, float x2, float y2)
{
    // Only a detached wall can be placed, so a wall that is already bound is not placed a second
    // time.
    if (!IsDetached())
        return false;
    const float start[2] = {x1, y1};
    const float end[2] = {x2, y2};
    // A local copy, because the host takes the record by address.
    const WallData data = ReadData();
    const int32_t handle = CallHostSlot<int32_t>(HostModelCallbacks, kPlaceSlot, story, start, end, &data);
    return BindPlaced(handle);
}

bool CWall::PlaceOnStory(const StoryPlacement& placement)
{
    const std::vector<float>& c = placement.coordinates;
    // Two points make four values; the count is tested before any of them is read.
    return c.size() == 4 && Place(placement.story, c[0], c[1], c[2], c[3]);
}

// The count comes from the measures and the handles from a slot of their own, so a loop over the
// segments reads the measures once for each call of this method.
int32_t CWall::GetWallSegmentCount() const { return ReadMeasures().sideCount; }

int32_t CWall::GetWallSegment(int32_t index) const
{
    // The index goes to the host as given, without a check against the count.
    return CallHostSlot<int32_t>(HostModelCallbacks, kSideSlot, HostHandle(), index);
}

int32_t CWall::GetWallLayerCount() const
{
    const char* catalogue = nullptr;
    int32_t count = 0;
    // The slot fills both outputs, so the catalogue is passed too although only the count is
    // wanted. The count is used only when the host answers nonzero; otherwise the result is 0.
    return CallHostSlot<int32_t>(HostModelCallbacks, kLayerInfoSlot, HostHandle(), &catalogue, &count) != 0 ? count : 0;
}

HRESULT CWall::WallLayers(DispatchCall& call)
{
    // Each get creates a new collection and gives it this wall, not a list of layers; two gets
    // therefore return two different objects.
    Ref<CWallLayerCollection> layers(new CWallLayerCollection);
    layers->SetWall(Ref<CWall>(this));
    call.result = Variant(Ref<DispatchObject>(layers));
    return S_OK;
}

// A wall that is not placed has no position: the coordinates stay as the
// caller set them.
HRESULT CWall::GetPos(DispatchCall& call)
{
    if (!HasHostObject()) {
        call.result = Variant(false);
        return S_OK;
    }
    // All four values come from a single read, so start and end belong to the same state of the
    // wall. They go out as x1, y1, x2, y2, the order SetPos takes.
    const WallMeasures measures = ReadMeasures();
    const float values[4] = {measures.start[0], measures.start[1], measures.end[0], measures.end[1]};
    for (std::size_t i = 0; i < 4; ++i)
        call.arguments[i].SetReferenced(Variant(values[i]));
    call.result = Variant(true);
    return S_OK;
}

HRESULT CWall::SetPos(DispatchCall& call)
{
    bool moved = false;
    // For a wall without a host object the arguments are not even converted; the answer is False
    // with S_OK, the same as when the host turns the move down.
    if (HasHostObject()) {
        const float start[2] = {call.arguments[0].AsR4(), call.arguments[1].AsR4()};
        const float end[2] = {call.arguments[2].AsR4(), call.arguments[3].AsR4()};
        moved = CallHostSlot<int32_t>(HostModelCallbacks, kSetPositionSlot, HostHandle(), start, end) != 0;
    }
    call.result = Variant(moved);
    return S_OK;
}

// Each of these reads the whole measures for one number, so the value follows the host and is
// never a stored count.
int32_t CWall::GetDoorCount() const { return ReadMeasures().doorCount; }
int32_t CWall::GetWindowCount() const { return ReadMeasures().windowCount; }
int32_t CWall::GetHoleCount() const { return ReadMeasures().holeCount; }

int32_t CWall::GetDoor(int32_t index) const
{
    return CallHostSlot<int32_t>(HostModelCallbacks, kDoorSlot, HostHandle(), index);
}
int32_t CWall::GetWindow(int32_t index) const
{
    return CallHostSlot<int32_t>(HostModelCallbacks, kWindowSlot, HostHandle(), index);
}
int32_t CWall::GetHole(int32_t index) const
{
    return CallHostSlot<int32_t>(HostModelCallbacks, kHoleSlot, HostHandle(), index);
}

// (door, x, y): the door must be the library's own; a wall that is not
// placed refuses before the door is asked.
HRESULT CWall::PlaceDoor(DispatchCall& call)
{
    // Set before the argument is checked, so that a refused door leaves False as the result beside
    // the error code.
    call.result = Variant(false);
    IWallOpening* door = nullptr;
    if (const HRESULT refusal = OwnObjectArgument(call.arguments[0], "IDoor", &door); refusal != S_OK)
        return refusal;
    // The door does the placing: it gets the wall's handle and the place, and its answer becomes
    // the result.
    if (IsUsable())
        call.result = Variant(door->PlaceInWall(HostHandle(), PlaceAt(call.arguments[1], call.arguments[2])));
    return S_OK;
}

// (window, x, y[, mitre left, mitre right]): PlaceWindow2 gives the mitres.
HRESULT CWall::PlaceWindow(DispatchCall& call)
{
    call.result = Variant(false);
    IWallOpening* window = nullptr;
    if (const HRESULT refusal = OwnObjectArgument(call.arguments[0], "IWindow", &window); refusal != S_OK)
        return refusal;
    if (!IsUsable())
        return S_OK;
    WallOpeningPlace place = PlaceAt(call.arguments[1], call.arguments[2]);
    // Five arguments mean the call came with mitres; with three, withMitres keeps its default. An
    // automation true is -1, so the flags are brought to 1 or 0 before they go on.
    if (call.arguments.size() >= 5) {
        place.withMitres = true;
        place.mitreLeft = call.arguments[3].AsBool() != 0 ? 1 : 0;
        place.mitreRight = call.arguments[4].AsBool() != 0 ? 1 : 0;
    }
    call.result = Variant(window->PlaceInWall(HostHandle(), place));
    return S_OK;
}

// (hole, outline or null, x, y): the outline too must be the library's own.
HRESULT CWall::PlaceHole(DispatchCall& call)
{
    call.result = Variant(false);
    IWallOpening* hole = nullptr;
    if (const HRESULT refusal = OwnObjectArgument(call.arguments[0], "IHole", &hole); refusal != S_OK)
        return refusal;
    // The coordinates are arguments 2 and 3 here, not 1 and 2 as for doors and windows, because
    // the outline stands between the hole and its place.
    WallOpeningPlace place = PlaceAt(call.arguments[2], call.arguments[3]);
    // A null outline is allowed and leaves place.outline as it was created; one that is given but
    // can't be read ends the call before anything is placed.
    if (call.arguments[1].AsObject()) {
        if (const HRESULT refusal = PolygonPointsArgument(call.arguments[1], &place.outline); refusal != S_OK)
            return refusal;
    }
    call.result = Variant(hole->PlaceInWall(HostHandle(), place));
    return S_OK;
}

HRESULT CWall::IsPositionFree(DispatchCall& call)
{
    // Zeroed first, so ignored stays 0 when the first argument is null or not one of the library's
    // objects. Otherwise it takes that object's handle.
    WallPositionRequest request{};
    if (IDomalObject* ignored = DomalObjectOf(call.arguments[0].AsObject().Get()))
        ignored->GetHandle(&request.ignored);
    request.x = call.arguments[1].AsR4();
    request.y = call.arguments[2].AsR4();
    request.width = call.arguments[3].AsR4();
    request.heightLeft = call.arguments[4].AsR4();
    request.heightRight = call.arguments[5].AsR4();
    request.bottomLeft = call.arguments[6].AsR4();
    request.bottomRight = call.arguments[7].AsR4();
    call.result = Variant(CallHostSlot<int32_t>(HostModelCallbacks, kPositionFreeSlot, HostHandle(), &request) != 0);
    return S_OK;
}

// The array of slot 119 stays the host's.
HRESULT CWall::Get2DContur(DispatchCall& call)
{
    // Handle -1 has no contour to ask for; the result is then left unset and S_OK returned, just
    // as when the host answers 0.
    if (HostHandle() == -1)
        return S_OK;
    int32_t count = 0;
    const float* points = nullptr;
    if (CallHostSlot<int32_t>(HostModelCallbacks, kContourSlot, HostHandle(), &count, &points) == 0)
        return S_OK;
    // The count is in points of two floats each, so 4 points make an array of 8. A count of zero
    // or less, or a null pointer, makes an empty array.
    call.result = FloatArray(points, count > 0 && points ? 2 * std::size_t(count) : 0);
    return S_OK;
}

HRESULT CWall::Shape(DispatchCall& call)
{
    call.result = Variant(ShapeFromHost(kShapeSlot, HostHandle()));
    return S_OK;
}

// The shape's points come from the library's own point collection.
HRESULT CWall::SetShape(DispatchCall& call)
{
    const Ref<DispatchObject> given = call.arguments[0].AsObject();
    // The two failures differ: a null argument gives E_POINTER, an object of another class
    // E_INVALIDARG. Both leave before the result is set.
    if (!given)
        return E_POINTER;
    const auto* shape = dynamic_cast<const CPoint2DCollection*>(given.Get());
    if (!shape)
        return E_INVALIDARG;
    call.result = Variant(false);
    // Kept in a variable because the host gets a pointer into it. An empty collection is refused
    // here, so the host is not called without points.
    const std::vector<float> points = shape->GetPoints();
    if (points.empty())
        return E_INVALIDARG;
    const WallShapeParameters parameters = ShapeParametersOf(call.arguments[1].AsI4());
    // The vector holds x and y in turn and the host wants the number of points, so 8 floats are
    // passed as 4.
    call.result = Variant(CallHostSlot<int32_t>(HostModelCallbacks, kSetShapeSlot, HostHandle(),
                                                int32_t(points.size() / 2), points.data(), &parameters) != 0);
    return S_OK;
}

HRESULT CWall::Get2DPolygons(DispatchCall& call)
{
    int32_t count = 0;
    int32_t* pointCounts = nullptr;
    float* points = nullptr;
    // The host fills three outputs: the number of polygons, the point counts and the coordinates.
    // If it answers 0, none of them is used and the result stays unset.
    if (CallHostSlot<int32_t>(HostModelCallbacks, kPolygonsSlot, HostHandle(), &count, &pointCounts, &points) == 0)
        return S_OK;
    return TakeHostPolygons(count, pointCounts, points, &call.result);
}

HRESULT CWall::GetWallLayerInfos(DispatchCall& call)
{
    const char* catalogue = nullptr;
    int32_t count = 0;
    // Both outputs get an empty text and 0 first, so the caller never keeps stale values when the
    // host answers 0; the return is S_OK either way.
    call.arguments[0].SetReferenced(Variant(QString()));
    call.arguments[1].SetReferenced(Variant(int32_t(0)));
    if (CallHostSlot<int32_t>(HostModelCallbacks, kLayerInfoSlot, HostHandle(), &catalogue, &count) != 0) {
        // A missing catalogue leaves the empty text in place, but the count is still handed out.
        if (catalogue)
            call.arguments[0].SetReferenced(Variant(FromHostText(catalogue)));
        call.arguments[1].SetReferenced(Variant(count));
    }
    return S_OK;
}

} // namespace dmconn
