/*
 * Presents a story held by the host as a dispatch object: a table maps each member name to a
 * handler, and the handlers work on the host through the story's handle. Plain fields go through
 * the getters and setters of the base. Lists of children become collections that come back to the
 * story for their count and for each handle, so the story must outlive them. Handle -1 stands for
 * the default record of a type, which has no children and takes no puts.
 */
#include "CStory.h"

#include "CModelCollection.h"
#include "ModelKinds.h"
#include "ModelWrappers.h"
#include "PlanGraphics.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

namespace {

// The n-th child slot of each kind, in the order of StoryChild.
constexpr int kChildSlots[kStoryChildCount] = {59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 76, 77};

// A story that gets a name becomes a story of free type.
void BecomeFreeType(StoryData& data) { data.type = kStoryFreeType; }

} // namespace

// The table is a static inside Members, so the address given to the base stays valid for as long
// as stories exist.
CStory::CStory() : CModelObject(&Members(), kSlots, 0) {}

// Pairs each member name with its handler. A name that can be both read and written needs two
// entries, one for PropertyPut and one for PropertyGet.
const DispatchInterface& CStory::Members()
{
    using K = DispatchKind;
    // Built on the first call and shared by all stories, so an entry must not hold on to one
    // story. ChildrenGetter, HitTest and Place return lambdas that keep only their settings and
    // receive the story with each call.
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IStory"),
        {
            {"BaseHeight", K::PropertyPut, PutData(&StoryData::baseHeight)},
            {"BaseHeight", K::PropertyGet, GetData(&StoryData::baseHeight)},
            {"BruttoGeschossflaeche", K::PropertyGet, GetMeasure(&StoryMeasures::grossFloorArea)},
            {"BruttoGeschossflaechenFormel", K::PropertyGet, GetMeasure(&StoryMeasures::grossFloorAreaFormula)},
            {"BruttoRauminhalt", K::PropertyGet, GetMeasure(&StoryMeasures::grossVolume)},
            {"BruttoRauminhaltsFormel", K::PropertyGet, GetMeasure(&StoryMeasures::grossVolumeFormula)},
            {"Building", K::PropertyGet, Handler(&CStory::Building)},
            {"Conturs", K::PropertyGet, Handler(&CStory::Conturs)},
            {"Rooms", K::PropertyGet, ChildrenGetter("IRoomCollection", kRoomKind, StoryRooms)},
            {"Walls", K::PropertyGet, ChildrenGetter("IWallCollection", kWallKind, StoryWalls)},
            {"VirtualWalls", K::PropertyGet, ChildrenGetter("IVirtualWallCollection", kVirtualWallKind, StoryVirtualWalls)},
            {"Supports", K::PropertyGet, ChildrenGetter("ISupportCollection", kSupportKind, StorySupports)},
            {"Chimneys", K::PropertyGet, ChildrenGetter("IChimneyCollection", kChimneyKind, StoryChimneys)},
            {"Ceilings", K::PropertyGet, ChildrenGetter("ICeilingCollection", kCeilingKind, StoryCeilings)},
            {"CeilingOpenings", K::PropertyGet,
             ChildrenGetter("ICeilingOpeningsCollection", kCeilingOpeningKind, StoryCeilingOpenings)},
            {"UnterUeberzuege", K::PropertyGet, ChildrenGetter("IUnterUeberzugCollection", kBeamKind, StoryBeams)},
            {"Platforms", K::Method, ChildrenGetter("IPlatformCollection", kPlatformKind, StoryPlatforms)},
            {"Dwellings", K::Method, ChildrenGetter("IDwellingCollection", kDwellingKind, StoryDwellings)},
            {"Balconies", K::PropertyGet, ChildrenGetter("IBalconyCollection", kBalconyKind, StoryBalconies)},
            {"Banisters", K::PropertyGet, ChildrenGetter("IBanisterCollection", kBanisterKind, StoryBanisters)},
            {"Gauben", K::PropertyGet, ChildrenGetter("IGaubenCollection", kGaubeKind, StoryDormers)},
            {"Roofs", K::PropertyGet, ChildrenGetter("IRoofCollection", kRoofKind, StoryRoofs)},
            {"Stairs", K::PropertyGet, ChildrenGetter("IStairCaseCollection", kStairCaseKind, StoryStairCases)},
            {"DistanceStoryBelow", K::PropertyPut, PutData(&StoryData::distanceStoryBelow)},
            {"DistanceStoryBelow", K::PropertyGet, GetData(&StoryData::distanceStoryBelow)},
            {"Fussboden", K::PropertyPut, PutData(&StoryData::floorOfNext)},
            {"Fussboden", K::PropertyGet, GetData(&StoryData::floorOfNext)},
            {"History", K::PropertyGet, HistoryGetter()},
            {"id", K::PropertyGet, IdGetter()},
            {"LichteHoehe", K::PropertyPut, PutData(&StoryData::clearHeight)},
            {"LichteHoehe", K::PropertyGet, GetData(&StoryData::clearHeight)},
            {"Name", K::PropertyPut, PutData(&StoryData::name, &BecomeFreeType)},
            {"Name", K::PropertyGet, GetData(&StoryData::name)},
            {"PlasterName", K::PropertyPut, PutData(&StoryData::plasterName)},
            {"PlasterName", K::PropertyGet, GetData(&StoryData::plasterName)},
            {"PlasterThickness", K::PropertyPut, PutData(&StoryData::plasterThickness)},
            {"PlasterThickness", K::PropertyGet, GetData(&StoryData::plasterThickness)},
            {"Remark", K::PropertyPut, PutData(&StoryData::remark)},
            {"Remark", K::PropertyGet, GetData(&StoryData::remark)},
            {"Rohdecke", K::PropertyPut, PutData(&StoryData::rawCeiling)},
            {"Rohdecke", K::PropertyGet, GetData(&StoryData::rawCeiling)},
            {"Unterbau", K::PropertyPut, PutData(&StoryData::substructure)},
            {"Unterbau", K::PropertyGet, GetData(&StoryData::substructure)},
            {"visible", K::PropertyPut, VisibleSetter(kSetVisibleSlot)},
            {"visible", K::PropertyGet, VisibleGetter(kVisibleSlot)},
            {"Delete", K::Method, Handler(&CStory::Delete)},
            {"GetType", K::Method, Handler(&CStory::GetType)},
            {"ChangeType", K::Method, Handler(&CStory::ChangeType)},
            {"Graphics2D", K::PropertyGet, Handler(&CStory::Graphics2D)},
            {"FindChimney", K::Method, HitTest(163, 14)},
            {"FindRoom", K::Method, HitTest(94, 4)},
            {"FindSupport", K::Method, HitTest(172, 13)},
            {"FindUnterUeberzug", K::Method, HitTest(321, 23)},
            {"FindWall", K::Method, HitTest(114, 5)},
            {"FindBalcony", K::Method, HitTest(346, 44)},
            {"Label", K::Method, Place("ILabeling", StoryPlacement::Form::AtPoints, false)},
            {"PlaceCeiling", K::Method, Place("ICeiling", StoryPlacement::Form::ByPolygon, false)},
            {"PlaceCeilingOpening", K::Method, Place("ICeilingOpening", StoryPlacement::Form::ByPolygon, false)},
            {"PlaceChimney", K::Method, Place("IChimney", StoryPlacement::Form::AtPoints, false)},
            {"PlaceDimension", K::Method, Place("IDimension", StoryPlacement::Form::AtPoints, false)},
            {"PlaceGuide", K::Method, Place("IGuide", StoryPlacement::Form::AtPoints, false)},
            {"PlaceRoof", K::Method, Place("IRoof", StoryPlacement::Form::ByPolygon, true)},
            {"PlaceRoofAutomatic", K::Method, Place("IRoof", StoryPlacement::Form::AtPoints, true)},
            {"PlaceStairCase", K::Method, Place("IStairCase", StoryPlacement::Form::AtPoints, true)},
            {"PlaceSupport", K::Method, Place("ISupport", StoryPlacement::Form::AtPoints, false)},
            {"PlaceUnterUeberzug", K::Method, Place("IUnterUeberzug", StoryPlacement::Form::AtPoints, false)},
            {"PlaceWall", K::Method, Place("IWall", StoryPlacement::Form::AtPoints, false)},
            {"PlaceVirtualWall", K::Method, Place("IVirtualWall", StoryPlacement::Form::AtPoints, false)},
            {"PlacePlatform", K::Method, Place("IPlatform", StoryPlacement::Form::ByShape, false)},
            {"Objects", K::Method, Handler(&CStory::Objects)},
            {"GetConturPolys", K::Method, Handler(&CStory::GetConturPolys)},
        });
    return table;
}

// Only -1 is refused; any other handle passes here without the host being asked whether it still
// exists.
HRESULT CStory::MayPut() const { return HostHandle() == -1 ? DISP_E_BADCALLEE : S_OK; }

// The child value indexes both the counts of the measures and kChildSlots, so the two must keep
// the order of StoryChild.
int32_t CStory::GetChildCount(StoryChild child) const
{
    // The test comes first, so a default story answers 0 without its measures being read.
    return HostHandle() == -1 ? 0 : ReadMeasures().counts[child];
}

// Expects an index from 0 up to, but not including, GetChildCount. The handle is not tested here:
// a default story has the count 0, so a loop bounded by that count never gets this far.
int32_t CStory::GetChild(StoryChild child, int32_t index) const
{
    // The slot depends on the kind alone: child value 0 calls slot 59 and value 14 slot 73, but
    // value 15 calls slot 76, because 74 and 75 read and set the visibility.
    return CallHostSlot<int32_t>(HostModelCallbacks, kChildSlots[child], HostHandle(), index);
}

// Each call makes a separate collection, so two reads of Walls give two objects over the same
// story.
Ref<DispatchObject> CStory::Children(const char* interfaceName, int32_t childKind, StoryChild child)
{
    // childKind is the kind for the wrappers of the children, while child selects the count and
    // the host slot. They must name the same sort of element, or handles would be wrapped as the
    // wrong kind.
    Ref<CModelCollection> children(new CModelCollection(interfaceName, childKind));
    const Ref<CStory> self(this);
    // Both lambdas hold a reference to the story, so the collection can still ask for children
    // after the client has released the story. The story must therefore not keep such a collection
    // in a member, or the two would keep each other alive. The count is read when the lambda runs,
    // not stored here.
    children->SetParent({self, [self, child] { return self->GetChildCount(child); },
                         [self, child](int32_t index) { return self->GetChild(child, index); }});
    return children;
}

// The name is captured as a pointer, not copied, so it must live as long as the table; the string
// literals in Members do.
DispatchHandler CStory::ChildrenGetter(const char* interfaceName, int32_t childKind, StoryChild child)
{
    return [interfaceName, childKind, child](DispatchObject& self, DispatchCall& call) {
        // The cast is unchecked and holds because these handlers are entered only in the story's
        // own table.
        call.result = Variant(static_cast<CStory&>(self).Children(interfaceName, childKind, child));
        return S_OK;
    };
}

// Gives the same result as a ChildrenGetter entry for StoryOutlines would.
HRESULT CStory::Conturs(DispatchCall& call)
{
    call.result = Variant(Children("IConturCollection", kOutlineKind, StoryOutlines));
    return S_OK;
}

HRESULT CStory::Building(DispatchCall& call)
{
    // The measures carry the building's handle. Going through FindOrCreateWrapper lets a wrapper
    // that already exists for it be used again.
    call.result = Variant(FindOrCreateWrapper(ReadMeasures().building, kBuildingKind));
    return S_OK;
}

// The host deletes the building with its last story.
HRESULT CStory::Delete(DispatchCall& call)
{
    // The slot takes the address of a handle. A local copy is passed, so whatever the host writes
    // there does not reach the handle kept by this object.
    int32_t handle = HostHandle();
    call.result = Variant(CallHostSlot<int32_t>(HostModelCallbacks, kDeleteSlot, &handle) != 0);
    return S_OK;
}

HRESULT CStory::GetType(DispatchCall& call)
{
    // A default story is identified by its kind, a real one by the type in its record. After a put
    // of Name that record holds kStoryFreeType, so this answer changes with it.
    call.result = Variant(HostHandle() == -1 ? Kind() : ReadData().type);
    return S_OK;
}

HRESULT CStory::ChangeType(DispatchCall& call)
{
    // Builds the ordinary setter for the type field and runs it at once, so a change of type
    // follows the same path as the property puts.
    return PutData(&StoryData::type)(*this, call);
}

// One collection for the story's life: the story's 2D elements.
HRESULT CStory::Graphics2D(DispatchCall& call)
{
    // Unlike the child collections, this one is given the handle and not the story, so keeping it
    // in a member makes no circle of references through this call. If nothing was made, the next
    // read tries again.
    if (!m_graphics2D)
        m_graphics2D = NewStoryElements(HostHandle());
    call.result = Variant(m_graphics2D);
    return S_OK;
}

} // namespace dmconn
