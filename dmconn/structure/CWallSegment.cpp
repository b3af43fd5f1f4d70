/*
 * Exposes one side of a wall to callers through a table of named members. Most entries are generic
 * getters and setters bound to a field of the data record, which can be changed, or of the
 * measures, which are only read here. The handlers written out below cover what a single field
 * cannot: height points, the shape, the plaster thickness and the end points. Openings take two
 * steps, a count from the measures and then a host call for the handle at each index.
 */
#include "CWallSegment.h"

#include "CHolePolygon.h"
#include "CLambdaHCollection.h"
#include "CModelCollection.h"
#include "HostPointArrays.h"
#include "ModelKinds.h"
#include "ModelWrappers.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

// A new object starts with handle 0 and has to be bound to a host side before its members can give
// anything useful.
CWallSegment::CWallSegment() : CModelObject(&Members(), kSlots, 0) { AddNotificationFlags(kNotifyDataChanged); }

const DispatchInterface& CWallSegment::Members()
{
    using K = DispatchKind;
    using D = WallSegmentData;
    using M = WallSegmentMeasures;
    // The table is built on the first call and shared by all sides, so its handlers must not hold
    // the state of a single one.
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IWallSegment"),
        {
            {"Area", K::PropertyGet, GetMeasure(HOST_FIELD(M, area))},
            {"AreaFormula", K::PropertyGet, GetMeasure(HOST_FIELD(M, areaFormula))},
            {"Contur", K::PropertyGet, WrapperGetter(HOST_FIELD(M, outline), kOutlineKind)},
            {"History", K::PropertyGet, HistoryGetter()},
            {"id", K::PropertyGet, IdGetter()},
            {"LambdaHs", K::PropertyGet, Handler(&CWallSegment::LambdaHs)},
            {"MaterialFromBelow", K::PropertyPut, PutFlag(HOST_FIELD(D, materialFromBelow))},
            {"MaterialFromBelow", K::PropertyGet, GetFlag(HOST_FIELD(D, materialFromBelow))},
            {"Room", K::PropertyGet, WrapperGetter(HOST_FIELD(M, room), kRoomKind)},
            {"Texture", K::PropertyGet, TextureGetter(&WallSegmentData::texture, 0)},
            {"VisMode", K::PropertyGet, GetMeasure(HOST_FIELD(M, visibility))},
            {"visible", K::PropertyPut, PutFlag(HOST_FIELD(D, visible))},
            {"visible", K::PropertyGet, GetFlag(HOST_FIELD(D, visible))},
            {"Wall", K::PropertyGet, WrapperGetter(HOST_FIELD(M, wall), kWallKind)},
            {"WallSide", K::PropertyGet, GetMeasure(HOST_FIELD(M, side))},
            {"zBottom", K::PropertyGet, GetMeasure(HOST_FIELD(M, bottom))},
            {"zTop", K::PropertyGet, GetMeasure(HOST_FIELD(M, top))},
            {"shape", K::PropertyGet, Handler(&CWallSegment::Shape)},
            {"PlasterThicknessAssigned", K::PropertyGet, GetFlag(HOST_FIELD(D, plasterAssigned))},
            {"PlasterThickness", K::PropertyPut, Handler(&CWallSegment::PutPlasterThickness)},
            {"PlasterThickness", K::PropertyGet, GetData(HOST_FIELD(D, plasterThickness))},
            {"GetPos", K::Method, Handler(&CWallSegment::GetPos)},
            {"GetLineColor", K::Method, ColourOutGetter(HOST_FIELD(D, lineColour))},
            {"SetLineColor", K::Method, ColourSetter(HOST_FIELD(D, lineColour))},
            {"IsOutside", K::Method, GetMeasureFlag(HOST_FIELD(M, outside))},
            {"Doors", K::PropertyGet,
             CollectionGetter("IDoorCollection", kDoorKind, &CWallSegment::GetDoorCount, &CWallSegment::GetDoor)},
            {"Holes", K::PropertyGet,
             CollectionGetter("IHoleCollection", kHoleKind, &CWallSegment::GetHoleCount, &CWallSegment::GetHole)},
            {"Windows", K::PropertyGet,
             CollectionGetter("IWindowCollection", kWindowKind, &CWallSegment::GetWindowCount, &CWallSegment::GetWindow)},
            {"AddHolePolygon", K::Method, CHolePolygon::OwnerMember(kAddHolePolygonSlot, false)},
            {"RemoveHolePolygon", K::Method, CHolePolygon::OwnerMember(kRemoveHolePolygonSlot, false)},
        });
    return table;
}

// Each of the three counts reads the measures anew, so a count can change between two calls when
// openings are added or removed.
int32_t CWallSegment::GetDoorCount() const { return ReadMeasures().doorCount; }
int32_t CWallSegment::GetWindowCount() const { return ReadMeasures().windowCount; }
int32_t CWallSegment::GetHoleCount() const { return ReadMeasures().holeCount; }

// The index counts from 0 and belongs to the doors alone; windows and holes have their own slots
// and their own numbering. With two doors the valid indexes are 0 and 1.
int32_t CWallSegment::GetDoor(int32_t index) const
{
    return CallHostSlot<int32_t>(HostModelCallbacks, kDoorSlot, HostHandle(), index);
}
int32_t CWallSegment::GetWindow(int32_t index) const
{
    return CallHostSlot<int32_t>(HostModelCallbacks, kWindowSlot, HostHandle(), index);
}
int32_t CWallSegment::GetHole(int32_t index) const
{
    return CallHostSlot<int32_t>(HostModelCallbacks, kHoleSlot, HostHandle(), index);
}

// A copy of the host's height points on every read; none for a straight
// upper edge.
HRESULT CWallSegment::LambdaHs(DispatchCall& call)
{
    // The count and the pointer are taken from one read, so they describe the same set of points.
    // Reading the measures twice could pair a count with another array.
    const WallSegmentMeasures measures = ReadMeasures();
    // Either a count of 0 or a null pointer means there are no points. The result then stays empty
    // rather than holding an empty collection, and the call still succeeds.
    if (measures.heightPointCount <= 0 || !measures.heightPoints)
        return S_OK;
    Ref<CLambdaHCollection> points(new CLambdaHCollection);
    points->SetPoints(measures.heightPoints, measures.heightPointCount);
    call.result = Variant(Ref<DispatchObject>(points));
    return S_OK;
}

HRESULT CWallSegment::Shape(DispatchCall& call)
{
    call.result = Variant(ShapeFromHost(kShapeSlot, HostHandle()));
    return S_OK;
}

// Setting a thickness assigns one of the side's own.
HRESULT CWallSegment::PutPlasterThickness(DispatchCall& call)
{
    const float thickness = call.arguments[0].AsR4();
    // The flag and the thickness are written in the same Change, so the record is not passed on
    // with a thickness that is not marked as assigned.
    return Change([thickness](WallSegmentData& data) {
        // PlasterThicknessAssigned has a get but no put, so among the table's own property members
        // only a put of the thickness sets this flag. Putting 0 sets it too.
        data.plasterAssigned = 1;
        HOST_FIELD(WallSegmentData, plasterThickness).Write(data, thickness);
    });
}

// The host tells whether it filled the measures.
HRESULT CWallSegment::GetPos(DispatchCall& call)
{
    // The measures start at zero, so the four coordinates are 0 if the host fills in nothing.
    WallSegmentMeasures measures{};
    // The slot is called directly because its return value is needed as the method's result. The
    // null stands in place of the data record, as only the measures are wanted.
    const bool filled = CallHostSlot<int32_t>(HostModelCallbacks, kSlots.getRecord, HostHandle(),
                                              static_cast<WallSegmentData*>(nullptr), &measures) != 0;
    // The order is start x, start y, end x, end y: a side from (0, 0) to (5, 2) gives 0, 0, 5, 2.
    const float values[4] = {measures.start[0], measures.start[1], measures.end[0], measures.end[1]};
    // All four arguments are written even when the host reports failure. The call returns S_OK in
    // both cases, so a caller has to look at the Boolean result to tell a real position from
    // zeros.
    for (std::size_t i = 0; i < 4; ++i)
        call.arguments[i].SetReferenced(Variant(values[i]));
    call.result = Variant(filled);
    return S_OK;
}

} // namespace dmconn
