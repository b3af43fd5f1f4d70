// The stand-in host's dwellings (HostModelCallbacks 331-339), balconies
// (347-354, 76) and banisters (355, 357, 77). Polylines handed out live in
// their element until it is read again.
#include "SimHostSlots.h"
#include "HostTextCodec.h"

#include "ModelSlotHelpers.h"
#include "SimHost.h"

#include "BalconyRecords.h"
#include "DwellingRecords.h"

#include <algorithm>
#include <cstring>

namespace domalsim {

namespace {

using dmconn::HostFunction;
using namespace model_slots;

// The n-th child of a story's list (balconies and banisters have slots
// apart from the other children's).
template<int Slot, int List>
int32_t ChildOfList(int32_t handle, int32_t index)
{
    // List is the key into the story's elements map. An unknown story gives an empty list, so a
    // bad handle and an index outside 0 to size - 1 both end in 0, which stands for no child.
    const Story* story = Model().FindStory(handle);
    const QList<Element> elements = story ? story->elements.value(List) : QList<Element>();
    const int32_t child = index >= 0 && index < elements.size() ? elements[index].handle : 0;
    Journal(Slot, {handle, index}, child);
    return child;
}

// Slot serves only the journal here: 354 and 357 share this body, and the number tells their calls
// apart.
template<int Slot>
int32_t Polyline(int32_t handle, int32_t* count, const float** points)
{
    // The polyline is a flat list with three floats to a point, so 12 floats count as 4 points.
    // The pointer goes straight into the element's list without a copy and holds until that list
    // changes.
    const Element* element = Model().FindElement(handle);
    *count = element ? int32_t(element->polyline.size() / 3) : 0;
    *points = element && !element->polyline.isEmpty() ? element->polyline.constData() : nullptr;
    Journal(Slot, {handle}, *count > 0);
    return *count > 0;
}

// Balconies.
void ReadBalcony(int32_t handle, dmconn::BalconyData* data, dmconn::BalconyMeasures* measures)
{
    // FindElement fills in the story along with the element. Either output may be null and is then
    // skipped; the journal notes which ones were asked for.
    int32_t story = 0;
    const Element* balcony = Model().FindElement(handle, &story);
    if (data) {
        std::memset(data, 0, sizeof *data);
        if (balcony) {
            // The smaller size wins: a short record leaves the zeros of the memset behind it, and
            // a long one is cut at the structure's end.
            std::memcpy(data, balcony->record.constData(), std::min<std::size_t>(sizeof *data, balcony->record.size()));
            // Must follow the memcpy, which would otherwise overwrite what is put into data here.
            HandOutRecordTexts(balcony->texts, data);
        }
    }
    if (measures) {
        *measures = {};
        if (balcony) {
            measures->story = story;
            measures->dwelling = balcony->dwelling;
        }
    }
    Journal(347, {handle, data != nullptr, measures != nullptr}, balcony != nullptr);
}

void WriteBalcony(int32_t handle, const dmconn::BalconyData* data)
{
    // Journaled before the look-up, so a write to an unknown handle still shows, with the same
    // result 0. The record's texts are kept apart in the element, from where ReadBalcony hands
    // them out again.
    Journal(348, {handle, Hex(data)}, 0);
    if (Element* balcony = Model().FindElement(handle))
        balcony->record = KeepRecordTexts(*data, &balcony->texts);
}

void AssignDwelling(int32_t handle, int32_t dwelling)
{
    // An unknown handle changes nothing and is journaled as 0. ReadBalcony returns the value from
    // this same field in its measures.
    Element* balcony = Model().FindElement(handle);
    if (balcony)
        balcony->dwelling = dwelling;
    Journal(349, {handle, dwelling}, balcony != nullptr);
}

int32_t HasFreeBanister(int32_t handle)
{
    // There is no flag for this: a balcony counts as having one when its polyline, the one slot
    // 354 hands out, holds at least one value.
    const Element* balcony = Model().FindElement(handle);
    const bool has = balcony && !balcony->polyline.isEmpty();
    Journal(351, {handle}, has);
    return has;
}

// Banisters.
void BanisterOrigin(int32_t handle, int32_t* value, dmconn::BanisterOrigin* origin)
{
    // Both outputs are written even for an unknown banister, as zeros; the journaled result then
    // tells it from a banister whose origin is 0.
    const Element* banister = Model().FindElement(handle);
    *value = 0;
    *origin = {0, banister ? banister->origin : 0};
    Journal(355, {handle}, banister != nullptr);
}

// Dwellings.
int32_t NewDwelling(const char* name, const char* remark)
{
    // The texts are decoded into the model's own strings, and the four lists start empty, so
    // ReadDwelling reports a new dwelling with 1 in its first measure and zero counts.
    const int32_t handle = Model().AddDwelling({0, DecodeHostText(name), DecodeHostText(remark), {}, {}, {}, {}});
    Journal(331, {DecodeHostText(name), DecodeHostText(remark)}, handle);
    return handle;
}

void ReadDwelling(int32_t handle, dmconn::DwellingData* data, dmconn::DwellingMeasures* measures)
{
    const Dwelling* dwelling = Model().FindDwelling(handle);
    if (data)
        *data = dwelling ? dmconn::DwellingData{HostText(dwelling->name), HostText(dwelling->remark)}
                         : dmconn::DwellingData{};
    if (measures) {
        *measures = {};
        // The first measure is 1 when the dwelling has neither rooms nor balconies; stories and
        // buildings don't count for it. With 2 rooms, 1 story, 1 building and no balcony the
        // measures are {0, 2, 1, 1, 0}.
        if (dwelling)
            *measures = {dwelling->rooms.isEmpty() && dwelling->balconies.isEmpty(), int32_t(dwelling->rooms.size()),
                         int32_t(dwelling->stories.size()), int32_t(dwelling->buildings.size()),
                         int32_t(dwelling->balconies.size())};
    }
    Journal(333, {handle, data != nullptr, measures != nullptr}, dwelling != nullptr);
}

void WriteDwelling(int32_t handle, const dmconn::DwellingData* data)
{
    // Name and remark are replaced together, so a caller changing one must pass the other as well.
    // For an unknown handle the call is just journaled.
    if (Dwelling* dwelling = Model().FindDwelling(handle)) {
        dwelling->name = DecodeHostText(data->name);
        dwelling->remark = DecodeHostText(data->remark);
    }
    Journal(334, {handle, DecodeHostText(data->name), DecodeHostText(data->remark)}, 0);
}

// The member pointer picks the dwelling's list at compile time, so rooms, stories, buildings and
// balconies share the bounds check and the 0 for no entry.
template<int Slot, QList<int32_t> Dwelling::*List>
int32_t OfDwelling(int32_t handle, int32_t index)
{
    const Dwelling* dwelling = Model().FindDwelling(handle);
    const QList<int32_t> handles = dwelling ? dwelling->*List : QList<int32_t>();
    const int32_t child = index >= 0 && index < handles.size() ? handles[index] : 0;
    Journal(Slot, {handle, index}, child);
    return child;
}

} // namespace

void InstallBalconySlots(HostTables& tables)
{
    // Indexing doesn't grow the vector, so it must already reach past 357. Where a template takes
    // the slot number, it has to equal the index on the left, or calls are journaled under another
    // slot.
    std::vector<HostFunction>& model = tables[dmconn::HostModelCallbacks];
    model[76] = Slot(&ChildOfList<76, dmconn::StoryBalconies>);
    model[77] = Slot(&ChildOfList<77, dmconn::StoryBanisters>);
    model[331] = Slot(&NewDwelling);
    model[333] = Slot(&ReadDwelling);
    model[334] = Slot(&WriteDwelling);
    model[336] = Slot(&OfDwelling<336, &Dwelling::rooms>);
    model[337] = Slot(&OfDwelling<337, &Dwelling::stories>);
    model[338] = Slot(&OfDwelling<338, &Dwelling::buildings>);
    model[339] = Slot(&OfDwelling<339, &Dwelling::balconies>);
    model[347] = Slot(&ReadBalcony);
    model[348] = Slot(&WriteBalcony);
    model[349] = Slot(&AssignDwelling);
    model[351] = Slot(&HasFreeBanister);
    model[354] = Slot(&Polyline<354>);
    model[355] = Slot(&BanisterOrigin);
    model[357] = Slot(&Polyline<357>);
}

} // namespace domalsim
