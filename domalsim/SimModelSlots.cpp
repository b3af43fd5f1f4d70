// The stand-in host's buildings and stories: their records, lists, creation
// and deletion (HostModelCallbacks 32-77), the outlines of stories (92, 93) and id histories
// (HostIdentityCallbacks 1). Records the library writes are journaled in hex
// with the texts behind their pointers.
#include "SimHostSlots.h"
#include "HostTextCodec.h"

#include "ModelSlotHelpers.h"
#include "SimHost.h"
#include "SlotJournal.h"

#include "HostRecords.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <cstring>

namespace domalsim {

namespace {

using dmconn::BuildingData;
using dmconn::BuildingMeasures;
using dmconn::HostFunction;
using dmconn::StoryData;
using dmconn::StoryMeasures;

using namespace model_slots;

// Buildings.
void DeleteBuilding(const int32_t* handle)
{
    // A null pointer counts as handle 0.
    const int32_t building = handle ? *handle : 0;
    // DeleteModelObject takes handles of other kinds as well, so the lookup comes first: it keeps
    // a story's handle from being deleted through the building slot.
    const bool removed = Model().FindBuilding(building) && DeleteModelObject(building);
    Journal(32, {building}, removed);
}

void WriteBuilding(int32_t handle, const BuildingData* data)
{
    // Journaled ahead of the lookup, so a write to an unknown handle is on record too. The hex
    // holds the text pointers as mere addresses, hence the decoded texts beside it. The data must
    // not be null.
    Journal(33, {handle, Hex(data), QJsonObject{{QStringLiteral("name"), DecodeHostText(data->name)},
                                                {QStringLiteral("remark"), DecodeHostText(data->remark)}}},
            0);
    if (Building* building = Model().FindBuilding(handle)) {
        building->name = DecodeHostText(data->name);
        building->remark = DecodeHostText(data->remark);
        building->rotation = data->rotation;
    }
}

void ReadBuilding(int32_t handle, BuildingData* data, BuildingMeasures* measures)
{
    const Building* building = Model().FindBuilding(handle);
    // Both outputs are optional and are cleared before they are filled, so an unknown handle reads
    // as a record of zeros rather than leaving old contents behind. The slot has no result to
    // report the miss with.
    if (data) {
        *data = {};
        if (building)
            *data = {HostText(building->name), HostText(building->remark), float(building->rotation)};
    }
    // The third value counts the stories and the fifth the 3D objects, the bounds for
    // StoryOfBuilding and ObjectOfBuilding; the fourth is fixed at 0. A building with 3 stories
    // and 2 objects gives 3, 0, 2 after volume and area.
    if (measures) {
        *measures = {};
        if (building)
            *measures = {float(building->volume), float(building->area), int32_t(building->stories.size()), 0,
                         int32_t(building->objects.size())};
    }
    Journal(34, {handle, data != nullptr, measures != nullptr}, 0);
}

// Move, rotate and mirror take the building's handle and geometry; done.
int32_t TransformBuilding(int slot, int32_t handle, QJsonArray arguments)
{
    // Nothing is moved in the model: the answer only says whether the building exists, and the
    // geometry goes no further than the journal. The arguments are taken by value because the
    // handle is put in front of them.
    const bool known = Model().FindBuilding(handle) != nullptr;
    arguments.prepend(handle);
    Journal(slot, arguments, known);
    return known;
}

int32_t MoveBuilding(int32_t handle, const float* offset, int32_t canUndo)
{
    return TransformBuilding(36, handle, {offset[0], offset[1], canUndo});
}

// The pivot is two floats, journaled one by one ahead of the angle.
int32_t RotateBuilding(int32_t handle, const float* pivot, float angle, int32_t canUndo)
{
    return TransformBuilding(37, handle, {pivot[0], pivot[1], angle, canUndo});
}

int32_t MirrorBuilding(int32_t handle, const float* point, const float* direction, int32_t canUndo)
{
    return TransformBuilding(38, handle, {point[0], point[1], direction[0], direction[1], canUndo});
}

int32_t ObjectOfBuilding(int32_t handle, int32_t index)
{
    // The conditions are tested from left to right, so the object list is not touched for an
    // unknown building. Handle 0 answers both that case and an index out of range.
    const Building* building = Model().FindBuilding(handle);
    const int32_t object =
        building && index >= 0 && index < building->objects.size() ? building->objects[index] : 0;
    Journal(41, {handle, index}, object);
    return object;
}

int32_t StoryOfBuilding(int32_t handle, int32_t index)
{
    // Indexes run from 0 to one less than the story count from ReadBuilding. They are positions,
    // so deleting a story shifts those after it.
    const Building* building = Model().FindBuilding(handle);
    const int32_t story =
        building && index >= 0 && index < building->stories.size() ? building->stories[index].handle : 0;
    Journal(39, {handle, index}, story);
    return story;
}

// Visibility of a building or story: the get and the set slot.
template<class Element, Element* (BuildingModel::*Find)(int32_t), int GetSlot>
int32_t Visible(int32_t handle)
{
    // The lookup is a template argument, a pointer to a member of the model, so that buildings and
    // stories share this body and still get separate functions. An unknown handle counts as not
    // visible.
    const Element* element = (Model().*Find)(handle);
    const bool visible = element && element->visible;
    Journal(GetSlot, {handle}, visible);
    return visible;
}

template<class Element, Element* (BuildingModel::*Find)(int32_t), int SetSlot>
void SetVisible(int32_t handle, int32_t visible)
{
    // An unknown handle changes nothing, yet the call is journaled like the rest.
    if (Element* element = (Model().*Find)(handle))
        element->visible = visible != 0;
    Journal(SetSlot, {handle, visible}, 0);
}

int32_t CurrentStoryOfBuilding(int32_t handle)
{
    // The model has one current story in all, not one for each building. If story 12 is current
    // and belongs to building 10, then asking for 10 gives 12 and asking for 20 gives 0.
    const int32_t current = Model().BuildingOfStory(Model().currentStory) == handle ? Model().currentStory : 0;
    Journal(45, {handle}, current);
    return current;
}

// A story of a free type may be refused by a fixture's building without
// stories; the stand-in creates any other.
int32_t CreateStory(int slot, int32_t handle, const StoryData* story)
{
    // Slot 47 means above and 48 below, which is what the last argument passes on. Of the record,
    // the type alone reaches the model here; the other fields are in the journal, and WriteStory
    // is what stores them.
    const int32_t created = Model().AddStory(handle, story->type, slot == 47);
    Journal(slot, {handle, Hex(story)}, created);
    return created;
}

int32_t CreateStoryAbove(int32_t handle, const StoryData* story) { return CreateStory(47, handle, story); }
int32_t CreateStoryBelow(int32_t handle, const StoryData* story) { return CreateStory(48, handle, story); }

// Stories.
int32_t DeleteStory(const int32_t* handle)
{
    const int32_t story = handle ? *handle : 0;
    // A story is recognised by having a building. The handle of a building or wall is turned away
    // here before DeleteModelObject could remove it.
    const bool removed = Model().BuildingOfStory(story) != 0 && DeleteModelObject(story);
    Journal(49, {story}, removed);
    return removed;
}

void WriteStory(int32_t handle, const StoryData* data)
{
    Journal(54, {handle, Hex(data), QJsonObject{{QStringLiteral("name"), DecodeHostText(data->name)},
                                                {QStringLiteral("remark"), DecodeHostText(data->remark)},
                                                {QStringLiteral("plasterName"), DecodeHostText(data->plasterName)}}},
            0);
    // Only a known story is changed. The names differ on the two sides, baseHeight becoming level
    // and floorOfNext becoming floor; ReadStory has to undo the same pairing.
    if (Story* story = Model().FindStory(handle)) {
        story->type = data->type;
        story->level = data->baseHeight;
        story->distanceBelow = data->distanceStoryBelow;
        story->height = data->clearHeight;
        story->substructure = data->substructure;
        story->rawCeiling = data->rawCeiling;
        story->floor = data->floorOfNext;
        story->name = DecodeHostText(data->name);
        story->remark = DecodeHostText(data->remark);
        story->plasterThickness = data->plasterThickness;
        story->plasterName = DecodeHostText(data->plasterName);
    }
}

void ReadStory(int32_t handle, StoryData* data, StoryMeasures* measures)
{
    const Story* story = Model().FindStory(handle);
    // Filled by position, so the order of the values must follow the declaration of StoryData. As
    // in ReadBuilding, an unknown handle leaves zeros.
    if (data) {
        *data = {};
        if (story)
            *data = {story->type, float(story->level), float(story->distanceBelow), float(story->height),
                     float(story->substructure), float(story->rawCeiling), float(story->floor),
                     HostText(story->name), HostText(story->remark), float(story->plasterThickness),
                     HostText(story->plasterName)};
    }
    if (measures) {
        *measures = {};
        if (story) {
            measures->building = Model().BuildingOfStory(handle);
            measures->grossFloorArea = float(story->area);
            measures->grossFloorAreaFormula = HostText(story->areaFormula);
            measures->grossVolume = float(story->volume);
            measures->grossVolumeFormula = HostText(story->volumeFormula);
            measures->counts[dmconn::StoryRooms] = int32_t(story->rooms.size());
            measures->counts[dmconn::StoryWalls] = int32_t(story->walls.size());
            measures->counts[dmconn::StoryOutlines] = int32_t(story->outlines.size());
            // The key of an element list is its index in counts and also its slot number less 59,
            // so count 4 tells how many children slot 63 can return. A key must therefore lie
            // within the counts array.
            for (auto list = story->elements.cbegin(); list != story->elements.cend(); ++list)
                measures->counts[list.key()] = int32_t(list->size());
            measures->counts[dmconn::StoryObjects3D] = int32_t(story->objects.size());
        }
    }
    Journal(55, {handle, data != nullptr, measures != nullptr}, 0);
}

// The n-th child of a story; the stand-in's stories hold rooms, walls,
// outlines, 3D objects and the elements of their lists (slot 59 + the list).
template<int Slot>
int32_t ChildOfStory(int32_t handle, int32_t index)
{
    // Inside this template Slot is the number and hides the helper function of the same name. As
    // it is a constant, each of the tests below holds for one instantiation at most.
    const Story* story = Model().FindStory(handle);
    int32_t child = 0;
    if (story && Slot == 59 && index >= 0 && index < story->rooms.size())
        child = story->rooms[index].handle;
    if (story && Slot == 60 && index >= 0 && index < story->walls.size())
        child = story->walls[index].handle;
    if (story && Slot == 62 && index >= 0 && index < story->outlines.size())
        child = story->outlines[index].handle;
    // Slot 63 reads list 4 and slot 76 list 17. An unknown story or a missing list gives an empty
    // list, so the index test below needs no test of the story.
    const QList<Element> elements = story ? story->elements.value(Slot - 59) : QList<Element>();
    if (index >= 0 && index < elements.size())
        child = elements[index].handle;
    if (story && Slot == 73 && index >= 0 && index < story->objects.size())
        child = story->objects[index];
    Journal(Slot, {handle, index}, child);
    return child;
}

// Outlines: the record and the n-th wall side.
void ReadOutline(int32_t handle, dmconn::OutlineRecord* record)
{
    const Outline* outline = Model().FindOutline(handle);
    *record = {};
    // The third value is the number of sides, the bound for SideOfOutline. An unknown outline
    // leaves the record cleared, and only the journal shows that it was not found.
    if (outline)
        *record = {outline->room, outline->inner, int32_t(outline->sides.size())};
    Journal(92, {handle}, outline != nullptr);
}

int32_t SideOfOutline(int32_t handle, int32_t index)
{
    const Outline* outline = Model().FindOutline(handle);
    const int32_t side = outline && index >= 0 && index < outline->sides.size() ? outline->sides[index] : 0;
    Journal(93, {handle, index}, side);
    return side;
}

// HostIdentityCallbacks slot 1.
void HistoryOf(int32_t handle, int32_t* currentId, int32_t* previousId, int32_t* recentlyLoaded,
               const char** previousProject)
{
    // A handle without a history gives a default one. The four outputs are written in either case,
    // so none of the pointers may be null.
    const IdHistory history = Model().histories.value(handle);
    *currentId = Model().IdOf(handle);
    *previousId = history.previousId;
    *recentlyLoaded = history.recentlyLoaded;
    *previousProject = HostText(history.previousProject);
    // Written to the journal directly, because the Journal helper used in the rest of these
    // functions takes a slot number but no table.
    SimHost::Current().Journal().Slot(SimHost::TableName(dmconn::HostIdentityCallbacks), 1, {handle},
                                      history.previousId);
}

// Unfolds into one assignment for each number in the sequence, putting ChildOfStory<N> into entry
// N, so index and template argument cannot drift apart.
template<int... Slots>
void InstallChildSlots(std::vector<HostFunction>& model, std::integer_sequence<int, Slots...>)
{
    ((model[Slots] = Slot(&ChildOfStory<Slots>)), ...);
}

} // namespace

// Everything that goes with the object is told too, the object first: a
// building's stories and all on them, a story's walls, rooms and elements,
// a wall's sides and openings, the building of its last story. The host
// gives a gone handle to its next new object, so the library must have let
// go of each.
bool DeleteModelObject(int32_t handle)
{
    // Taken before the removal, since afterwards the model can no longer tell what went with the
    // object. Both lists are copies, so the loop below does not depend on the model staying still
    // during the notices.
    const QList<int32_t> before = Model().AllHandles();
    if (!Model().Remove(handle))
        return false;
    const QList<int32_t> after = Model().AllHandles();
    // Sent after the removal, so a library that asks about the handle now finds it gone.
    SimHost::Current().NotifyHandleChanged(handle, SimHost::kHandleDeleted);
    for (int32_t gone : before) {
        // The binary search needs AllHandles to return ascending handles. With {10, 11, 12, 20}
        // before and {20} after deleting 10, the notices are 10, 11, 12. The test against the
        // handle avoids telling the first one twice.
        if (gone != handle && !std::binary_search(after.cbegin(), after.cend(), gone))
            SimHost::Current().NotifyHandleChanged(gone, SimHost::kHandleDeleted);
    }
    return true;
}

// Entries are assigned, not added: the model table must already have at least 94 of them, and the
// identity table at least 2.
void InstallStructureSlots(HostTables& tables)
{
    std::vector<HostFunction>& model = tables[dmconn::HostModelCallbacks];
    model[32] = Slot(&DeleteBuilding);
    model[33] = Slot(&WriteBuilding);
    model[34] = Slot(&ReadBuilding);
    model[36] = Slot(&MoveBuilding);
    model[37] = Slot(&RotateBuilding);
    model[38] = Slot(&MirrorBuilding);
    model[39] = Slot(&StoryOfBuilding);
    model[41] = Slot(&ObjectOfBuilding);
    // The slot number appears twice, as index and as template argument, and the two must agree for
    // the journal to name the right slot.
    model[43] = Slot(&Visible<Building, &BuildingModel::FindBuilding, 43>);
    model[44] = Slot(&SetVisible<Building, &BuildingModel::FindBuilding, 44>);
    model[45] = Slot(&CurrentStoryOfBuilding);
    model[47] = Slot(&CreateStoryAbove);
    model[48] = Slot(&CreateStoryBelow);
    model[49] = Slot(&DeleteStory);
    model[54] = Slot(&WriteStory);
    model[55] = Slot(&ReadStory);
    // 74 and 75 are left out of the run because they hold the visibility of a story. 76 and 77
    // carry on with lists 17 and 18 by the same subtraction of 59.
    InstallChildSlots(model, std::integer_sequence<int, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73,
                                                    76, 77>{});
    model[92] = Slot(&ReadOutline);
    model[93] = Slot(&SideOfOutline);
    model[74] = Slot(&Visible<Story, &BuildingModel::FindStory, 74>);
    model[75] = Slot(&SetVisible<Story, &BuildingModel::FindStory, 75>);
    tables[dmconn::HostIdentityCallbacks][1] = Slot(&HistoryOf);
}

} // namespace domalsim
