/*
 * Serves a dwelling's texts, its flag and its four lists from the host. Texts go through the data
 * record, while the flag and the list sizes come from the measures. A list's size and its members
 * thus take different routes: the count reads the measures again, and a member is fetched by
 * handle through a slot of its own. With no host object bound, the measures stay zero and the
 * lists count 0.
 */
#include "CDwelling.h"

#include "CModelCollection.h"
#include "ModelKinds.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

namespace {
// The index is passed on unchecked, so callers keep it from 0 to below the matching count.
int32_t Nth(int slot, int32_t dwelling, int32_t index)
{
    return CallHostSlot<int32_t>(HostModelCallbacks, slot, dwelling, index);
}
} // namespace

CDwelling::CDwelling() : CModelObject(&Members(), kSlots, 0) {}

const DispatchInterface& CDwelling::Members()
{
    using K = DispatchKind;
    using D = CDwelling;
    // Balconies is declared as a method, yet it takes the same collection getter as the
    // properties.
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IDwelling"),
        {
            {"Name", K::PropertyGet, GetData(&DwellingData::name)},
            {"Name", K::PropertyPut, PutData(&DwellingData::name)},
            {"Remark", K::PropertyGet, GetData(&DwellingData::remark)},
            {"Remark", K::PropertyPut, PutData(&DwellingData::remark)},
            {"NotAssigned", K::PropertyGet, GetMeasureFlag(HOST_FIELD(DwellingMeasures, notAssigned))},
            {"Rooms", K::PropertyGet, CollectionGetter("IRoomCollection", kRoomKind, &D::GetRoomCount, &D::GetRoom)},
            {"Stories", K::PropertyGet,
             CollectionGetter("IStoryCollection", kStoryKind, &D::GetStoryCount, &D::GetStory)},
            {"Buildings", K::PropertyGet,
             CollectionGetter("IBuildingCollection", kBuildingKind, &D::GetBuildingCount, &D::GetBuilding)},
            {"Delete", K::Method, DeleteHandler(kDeleteSlot)},
            {"Balconies", K::Method,
             CollectionGetter("IBalconyCollection", kBalconyKind, &D::GetBalconyCount, &D::GetBalcony)},
        });
    return table;
}

int32_t CDwelling::GetRoom(int32_t index) const { return Nth(kRoomSlot, HostHandle(), index); }
int32_t CDwelling::GetStory(int32_t index) const { return Nth(kStorySlot, HostHandle(), index); }
int32_t CDwelling::GetBuilding(int32_t index) const { return Nth(kBuildingSlot, HostHandle(), index); }
int32_t CDwelling::GetBalcony(int32_t index) const { return Nth(kBalconySlot, HostHandle(), index); }

} // namespace dmconn
