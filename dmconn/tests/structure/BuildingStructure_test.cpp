/*
 * Drives the automation objects of a building, its stories and its collections through their
 * dispatch members, against a fake host whose callbacks are the free functions below. Those
 * callbacks answer from a StructureModel reached through g_model, which the fixture points at its
 * own member before it starts the host and clears after it stops it. A test changes that model to
 * choose what the host answers, calls a member, then checks the result code, the values and often
 * the texts logged in calls. Table-driven suites cover bad indexes, the moves of an enumerator,
 * and children that change between making an enumerator and asking it for elements.
 */
#include "CBuilding.h"
#include "CModelCollection.h"
#include "CPoint2DCollection.h"
#include "CPoly2DWithHoles.h"
#include "CStory.h"
#include "CWall.h"
#include "CWallLayerCollection.h"
#include "ModelHostTest.h"
#include "HostRecords.h"
#include "ModelKinds.h"
#include "ModelWrappers.h"

#include "DomalDispids.h"
#include "EnumVariant.h"
#include "SafeArray.h"
#include "HostText.h"

#include <array>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QMap>
#include <QStringList>

namespace dmconn {
namespace {

using namespace platform;
using testing::Call;
using testing::Slot;

// The handle the fixture wraps. Building 100, stories from 200 and objects from 1000 keep apart,
// so a handle in a failed check tells what kind of object it belongs to.
constexpr int32_t kBuilding = 100;

// The model behind the fake host's building and story slots: one building
// whose stories are the records below; every call is recorded.
struct StructureModel {
    // Position in this list is the host's index, counted from 0. A 0 entry stands for an index
    // with no story, while the list's size still counts it.
    QList<int32_t> stories{200, 201, 202};
    QMap<int32_t, StoryData> records;
    // Owns the text that the name pointer of each written record points to, so an entry has to
    // stay as long as its record does.
    QMap<int32_t, QByteArray> names;
    // The handle both create callbacks answer; 0 is the host refusing to create a story.
    int32_t createAnswer = 0;
    // The id History reports from the earlier project; while it is 0 a story has no history
    // object.
    int32_t previousId = 0;
    int32_t objectCount = 0;
    int32_t roof = 0;  // the roof over every point; -1: none
    QStringList calls;
};
// The host's slots take plain functions, which carry no object of their own, so they find the
// running test's model here.
StructureModel* g_model = nullptr;

// Either output may be null, and then only the other one is filled.
void ReadBuilding(int32_t, BuildingData* data, BuildingMeasures* measures)
{
    g_model->calls.append(QStringLiteral("34"));
    if (data)
        *data = {};
    // The third measure is the story count and the fifth the object count. Both are taken from the
    // model at the time of the call, so a test can change them after the building is wrapped.
    if (measures)
        *measures = {0, 0, int32_t(g_model->stories.size()), 0, g_model->objectCount};
}

// Makes a handle for any index without a bounds check: index 1 gives 1001. The number of objects
// comes only from ReadBuilding.
int32_t BuildingObject(int32_t, int32_t index) { return 1000 + index; }

int32_t RoofHeight(int32_t building, int32_t covering, const float* point, int32_t* roof, float* z, float* first,
                   float* second)
{
    g_model->calls.append(QStringLiteral("35 %1 %2 %3 %4").arg(building).arg(covering).arg(point[0]).arg(point[1]));
    // Returns before any output is written, so whatever the outputs hold after a failed search was
    // put there by the library and not by this function.
    if (g_model->roof < 0)
        return 0;
    *roof = g_model->roof;
    *z = 3.5f;
    // Fills the two directions with distinct values, 1, 2, 3 and -1, -2, -3, so that a swapped
    // direction or component shows up in the comparison.
    for (int i = 0; i < 3; ++i) {
        first[i] = float(i + 1);
        second[i] = float(-i - 1);
    }
    return 1;
}

// The index counts from 0, so the client's item 1 arrives here as 0 and gives 200. Outside the
// list the answer is 0, the same as for an entry without a story. Nothing is logged in calls.
int32_t StoryAt(int32_t, int32_t index)
{
    return index >= 0 && index < g_model->stories.size() ? g_model->stories[index] : 0;
}

// Shared by the two create slots; the slot number in the log is what tells them apart. The new
// handle is only answered, not added to the model's stories.
int32_t CreateStory(int slot, const StoryData* story)
{
    g_model->calls.append(QStringLiteral("%1 type %2").arg(slot).arg(story->type));
    return g_model->createAnswer;
}
int32_t CreateAbove(int32_t, const StoryData* story) { return CreateStory(47, story); }
int32_t CreateBelow(int32_t, const StoryData* story) { return CreateStory(48, story); }

void DefaultStory(int32_t kind, StoryData* data)
{
    g_model->calls.append(QStringLiteral("46 %1").arg(kind));
    *data = {};
    // Carries the asked kind back in the record, so a test can see that the type a default story
    // reports came through this callback.
    data->type = kind;
}

void WriteStory(int32_t handle, const StoryData* data)
{
    g_model->calls.append(QStringLiteral("54 type %1 name %2").arg(data->type).arg(FromHostText(data->name)));
    // Copies the text, because the caller's pointer need not stay valid once this callback has
    // returned.
    g_model->names[handle] = data->name;
    g_model->records[handle] = *data;
    // The record copied above still holds the caller's pointer; this turns it to the model's own
    // bytes. It has to come after both assignments, and a later write to the same handle replaces
    // the bytes and the pointer together.
    g_model->records[handle].name = g_model->names[handle].constData();
}

void ReadStory(int32_t handle, StoryData* data, StoryMeasures* measures)
{
    g_model->calls.append(QStringLiteral("55"));
    // A handle with no record gives a default one. At the start of a test that is true of 201 and
    // 202, as only 200 has been given a type.
    if (data)
        *data = g_model->records.value(handle);
    if (measures) {
        *measures = {};
        measures->building = kBuilding;
    }
}

// The current id is the handle asked about, so asking for story 201 reports 201. All four outputs
// are written without a null check.
void History(int32_t handle, int32_t* current, int32_t* previous, int32_t* recent, const char** project)
{
    *current = handle;
    *previous = g_model->previousId;
    *recent = 1;
    *project = "Stary dum";
}

class BuildingStructureTest : public testing::ModelHostTest {
protected:
    void SetUp() override
    {
        // Comes before the base's SetUp and the slots, since most of the callbacks read g_model
        // without checking it.
        g_model = &m_model;
        ModelHostTest::SetUp();
        m_host.SetSlot(HostModelCallbacks, 34, Slot(&ReadBuilding));
        m_host.SetSlot(HostModelCallbacks, 35, Slot(&RoofHeight));
        m_host.SetSlot(HostModelCallbacks, 39, Slot(&StoryAt));
        m_host.SetSlot(HostModelCallbacks, 41, Slot(&BuildingObject));
        m_host.SetSlot(HostModelCallbacks, 46, Slot(&DefaultStory));
        m_host.SetSlot(HostModelCallbacks, 47, Slot(&CreateAbove));
        m_host.SetSlot(HostModelCallbacks, 48, Slot(&CreateBelow));
        m_host.SetSlot(HostModelCallbacks, 54, Slot(&WriteStory));
        m_host.SetSlot(HostModelCallbacks, 55, Slot(&ReadStory));
        m_host.SetSlot(HostIdentityCallbacks, 1, Slot(&History));
        // A starting type other than 6, so that the change to type 6 when the story is named can
        // be seen.
        m_model.records[200].type = 3;
        // The slots are set by now, so any call made while wrapping the building reaches the fake
        // host.
        m_building = FindOrCreateWrapper(kBuilding, kBuildingKind);
        ASSERT_TRUE(m_building);
    }
    void TearDown() override
    {
        // The wrapper goes while the host still runs, and g_model is cleared last, so a callback
        // made during either step still finds its model.
        m_building.Reset();
        ModelHostTest::TearDown();
        g_model = nullptr;
    }

public:
    // Public, as is Story, because the makers in kCollectionCases call it from outside the class.
    Ref<DispatchObject> Stories() const
    {
        return Call(m_building, dispid::IBuilding::Stories, DISPATCH_PROPERTYGET).AsObject();
    }
    // The index is the client's, counted from 1: Story(2) gives the story with handle 201. Each
    // call fetches the collection anew.
    Ref<DispatchObject> Story(int32_t index) const
    {
        return Call(Stories(), DISPID_VALUE, DISPATCH_METHOD, {Variant(index)}).AsObject();
    }

protected:
    // A member of the fixture, so every test starts with three stories and an empty log, whatever
    // an earlier test changed.
    StructureModel m_model;
    Ref<DispatchObject> m_building;
};

TEST_F(BuildingStructureTest, ItemsAreTheSameWrapperPerHandle)
{
    const Ref<DispatchObject> stories = Stories();
    EXPECT_EQ(Call(stories, dispid::IStoryCollection::Count, DISPATCH_PROPERTYGET).AsI4(), 3);
    // Stays held while item 1 is asked for again, so equal pointers mean one shared wrapper and
    // not a new object at a reused address.
    const Ref<DispatchObject> first = Story(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(Story(1).Get(), first.Get());
}

// A collection of each make, with the number of items it holds.
struct CollectionCase {
    const char* name;
    // A function and not a ready object, because the table is built before any test has set up a
    // host or a building.
    std::function<Ref<DispatchObject>(const BuildingStructureTest&)> make;
    int32_t count;
};

// The hole goes in at index 1 of an empty polygon, one past its last, which adds it. The result is
// not looked at here; the count of 1 in the table covers it.
Ref<CPoly2DWithHoles> PolygonWithOneHole()
{
    Ref<CPoly2DWithHoles> polygon(new CPoly2DWithHoles);
    polygon->SetHole(1, Ref<CPoint2DCollection>(new CPoint2DCollection));
    return polygon;
}

// The cases without a parent or a wall count 0 items, so for them even index 1 lies outside.
const CollectionCase kCollectionCases[] = {
    {"StoriesOfABuilding", [](const BuildingStructureTest& test) { return test.Stories(); }, 3},
    {"ModelCollectionWithoutParent",
     [](const BuildingStructureTest&) { return Ref<DispatchObject>(new CModelCollection("IWallCollection", kWallKind)); },
     0},
    {"WallLayersWithoutWall", [](const BuildingStructureTest&) { return Ref<DispatchObject>(new CWallLayerCollection); },
     0},
    {"HolesOfAPolygon", [](const BuildingStructureTest&) { return Ref<DispatchObject>(PolygonWithOneHole()); }, 1},
    {"PolygonsWithHoles",
     [](const BuildingStructureTest&) {
         Ref<CPoly2DWithHolesCollection> polygons(new CPoly2DWithHolesCollection);
         polygons->Add(PolygonWithOneHole());
         return Ref<DispatchObject>(polygons);
     },
     1},
};

class CollectionItemTest : public BuildingStructureTest, public ::testing::WithParamInterface<CollectionCase> {};

// Every collection answers the same error for every index it holds no item
// at, the extremes of a long included (a regression: the lowest overflowed
// the index's conversion to counting from 0).
TEST_P(CollectionItemTest, AnIndexOutsideTheItemsIsABadIndex)
{
    const Ref<DispatchObject> collection = GetParam().make(*this);
    DISPID count = 0;
    // The cases are of different collection types, so the id of Count is asked by name instead of
    // being taken from one interface.
    ASSERT_EQ(collection->GetIDsOfNames(QStringLiteral("Count"), &count), S_OK);
    ASSERT_EQ(Call(collection, count, DISPATCH_PROPERTYGET).AsI4(), GetParam().count);
    // Items count from 1, so 0 is already outside. With three stories the loop tries 0, 4 and the
    // two extremes.
    for (int32_t outside : {0, GetParam().count + 1, std::numeric_limits<int32_t>::min(),
                            std::numeric_limits<int32_t>::max()}) {
        // Starts as success, so a call that reports no code fails the check.
        HRESULT code = S_OK;
        const Variant item = Call(collection, DISPID_VALUE, DISPATCH_METHOD, {Variant(outside)}, &code);
        EXPECT_EQ(code, DISP_E_BADINDEX) << outside;
        EXPECT_FALSE(item.AsObject()) << outside;
    }
}

// The case's name becomes part of the test's name, so in this table and the others it must be
// unique and made of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Collections, CollectionItemTest, ::testing::ValuesIn(kCollectionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The enumerator of a collection of three stories, as Next, Skip, Reset
// and Clone move it.
struct EnumeratorCase {
    const char* name;
    // The count matters for Next and Skip; Reset takes no argument and its 0 goes unused.
    std::vector<std::pair<DISPID, int32_t>> steps;  // member and count, before the last Next
    int32_t nextCount;
    HRESULT expected;
    std::vector<int32_t> handles;  // the handles the last Next gives
};

// Where a move is refused, the last Next shows whether the position stayed. Skip 3 from the start
// of three stories would land on the end, is refused, and the following Next(1) still gives 200.
const EnumeratorCase kEnumeratorCases[] = {
    {"AllAtOnce", {}, 3, S_OK, {200, 201, 202}},
    {"MoreThanThereAreIsFalse", {}, 5, S_FALSE, {200, 201, 202}},
    {"SkipOne", {{enumvariant::Skip, 1}}, 1, S_OK, {201}},
    {"SkipOntoTheEndKeepsThePosition", {{enumvariant::Skip, 3}}, 1, S_OK, {200}},
    {"NegativeSkipKeepsThePosition", {{enumvariant::Skip, -1}}, 1, S_OK, {200}},
    {"NegativeNextIsRefused", {}, -1, E_INVALIDARG, {}},
    {"ResetStartsAgain", {{enumvariant::Next, 2}, {enumvariant::Reset, 0}}, 1, S_OK, {200}},
    {"AfterTheEndNothing", {{enumvariant::Next, 3}}, 1, S_FALSE, {}},
};

class EnumeratorTest : public BuildingStructureTest, public ::testing::WithParamInterface<EnumeratorCase> {};

// What the enumerator's Next answers when asked for count elements.
struct NextAnswer
{
    HRESULT code = S_OK;
    // Starts as a 32-bit 0, the type Next writes its count through and the one AsI4 reads back.
    Variant fetched = Variant(0);
    Variant result;
};

NextAnswer AskNext(const Ref<DispatchObject>& enumerator, int32_t count)
{
    NextAnswer answer;
    // Next reports how many elements it gave through the second argument, which refers to a field
    // of the local answer. The argument list ends with this statement, so no reference is left
    // when the answer is returned.
    answer.code = enumerator->Invoke(enumvariant::Next, DISPATCH_METHOD,
                                     {Variant(count), Variant::ByRef(&answer.fetched)}, &answer.result, nullptr);
    return answer;
}

std::vector<int32_t> NextHandles(const Ref<DispatchObject>& enumerator, int32_t count, HRESULT* code)
{
    const NextAnswer answer = AskNext(enumerator, count);
    *code = answer.code;
    std::vector<int32_t> handles;
    const SafeArray* elements = answer.result.AsArray();
    // A refused Next may leave no array, and then the list stays empty. Otherwise the loop runs to
    // the fetched count, not to the count asked for.
    for (std::size_t i = 0; elements && i < std::size_t(answer.fetched.AsI4()); ++i) {
        int32_t handle = 0;
        HandleOfObject(elements->At(i).AsObject().Get(), "IStory", &handle);
        handles.push_back(handle);
    }
    return handles;
}

TEST_P(EnumeratorTest, MovesAsTheClientAsks)
{
    const EnumeratorCase& c = GetParam();
    const Ref<DispatchObject> enumerator =
        Call(Stories(), DISPID_NEWENUM, DISPATCH_PROPERTYGET).AsObject();
    ASSERT_TRUE(enumerator);
    for (const auto& [member, count] : c.steps) {
        HRESULT code = S_OK;
        // Next needs a second, by-reference argument, so it goes through the helper. Its handles
        // are dropped here, as only the new position matters to the case.
        if (member == enumvariant::Next)
            NextHandles(enumerator, count, &code);
        else
            Call(enumerator, member, DISPATCH_METHOD,
                 member == enumvariant::Skip ? std::vector<Variant>{Variant(count)} : std::vector<Variant>{}, &code);
        if (member == enumvariant::Skip) {
            // The expected code follows from the count alone: 3 reaches the end, a negative count
            // is an invalid argument, anything else succeeds. That holds for Skip as the first
            // move over three stories; a case that skips from elsewhere needs this line changed
            // too.
            EXPECT_EQ(code, count == 3 ? DISP_E_BADINDEX : count < 0 ? E_INVALIDARG : S_OK);
        }
    }
    HRESULT code = S_OK;
    // Has to run before the check of code below, since this call is what fills it.
    EXPECT_EQ(NextHandles(enumerator, c.nextCount, &code), c.handles);
    EXPECT_EQ(code, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Collections, EnumeratorTest, ::testing::ValuesIn(kEnumeratorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An enumerator made over three stories, then the host's stories change
// before the client asks Next for ten: the host deletes the stories it no
// longer lists, as it tells the library. The enumerator answers the stories
// it began with that are still there, in their order, never one added since,
// and fetched counts exactly them.
struct ChangedChildrenCase {
    const char* name;
    // The host's whole list after the change, not just the difference; stories missing from it are
    // reported as deleted.
    QList<int32_t> storiesThen;
    std::vector<int32_t> handles;
};

const ChangedChildrenCase kChangedChildrenCases[] = {
    {"ARemovedStoryIsNotAnswered", {200, 202}, {200, 202}},
    {"AllRemovedAnswersNothing", {}, {}},
    {"AnAddedStoryIsNotVisited", {200, 201, 202, 203}, {200, 201, 202}},
    // The count stays, the story after the deleted one is still answered
    // and the new one in its place is not.
    {"AStoryReplacedByANewOneIsNotAnswered", {200, 203, 202}, {200, 202}},
    {"TheFirstRemovedLeavesTheOthers", {201, 202}, {201, 202}},
};

class EnumeratorOfChangedChildrenTest : public BuildingStructureTest,
                                        public ::testing::WithParamInterface<ChangedChildrenCase> {};

// Next(10) of the enumerator: the handles of the stories it answers, and
// that fetched counts them.
std::vector<int32_t> TenNext(const Ref<DispatchObject>& enumerator)
{
    // Ten is more than any list here holds, so Next runs out each time and answers S_FALSE even
    // when it gives elements.
    const NextAnswer answer = AskNext(enumerator, 10);
    EXPECT_EQ(answer.code, S_FALSE);
    const SafeArray* elements = answer.result.AsArray();
    EXPECT_TRUE(elements);
    // A fatal assertion cannot be used in a function that returns a value, so the missing array is
    // reported above and the function leaves here before using it.
    if (!elements)
        return {};
    // The array must be as long as the fetched count, not padded to the ten asked for.
    EXPECT_EQ(std::size_t(answer.fetched.AsI4()), elements->ElementCount());
    std::vector<int32_t> handles;
    for (std::size_t i = 0; i < elements->ElementCount(); ++i) {
        int32_t handle = 0;
        EXPECT_TRUE(HandleOfObject(elements->At(i).AsObject().Get(), "IStory", &handle)) << i;
        handles.push_back(handle);
    }
    return handles;
}

TEST_P(EnumeratorOfChangedChildrenTest, AnswersOnlyLiveItems)
{
    const Ref<DispatchObject> enumerator = Call(Stories(), DISPID_NEWENUM, DISPATCH_PROPERTYGET).AsObject();
    ASSERT_TRUE(enumerator);
    const QList<int32_t> before = m_model.stories;
    // The list changes before the notices go out, so a library that asks the host during a notice
    // already sees the new state.
    m_model.stories = GetParam().storiesThen;
    for (int32_t story : before) {
        // For {200, 203, 202} only 201 is reported. The new story 203 causes no notice, so the
        // enumerator has to leave it out by itself.
        if (!m_model.stories.contains(story))
            NotifyHandleChanged(story, IDomalObject::kNotifyDeleted);
    }
    EXPECT_EQ(TenNext(enumerator), GetParam().handles);
}

INSTANTIATE_TEST_SUITE_P(Collections, EnumeratorOfChangedChildrenTest, ::testing::ValuesIn(kChangedChildrenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A count the host gives with no story behind one of its indexes: the
// walk passes over it instead of answering a null element.
TEST_F(BuildingStructureTest, AnIndexWithoutAStoryIsPassedOver)
{
    // The host still counts three stories but answers 0 for the middle one, and no deletion is
    // reported.
    m_model.stories = {200, 0, 202};
    const Ref<DispatchObject> enumerator = Call(Stories(), DISPID_NEWENUM, DISPATCH_PROPERTYGET).AsObject();
    ASSERT_TRUE(enumerator);
    EXPECT_EQ(TenNext(enumerator), (std::vector<int32_t>{200, 202}));
}

// A hole the client replaces while it walks a polygon's holes is not
// answered, nor the hole put in its place; the others are.
TEST_F(BuildingStructureTest, AHoleReplacedDuringTheWalkIsNotAnswered)
{
    Ref<CPoly2DWithHoles> polygon(new CPoly2DWithHoles);
    // Keeps every hole alive to the end of the test. The replaced one is therefore left out
    // because it is no longer in the polygon, not because it was destroyed, and the addresses
    // compared below stay distinct.
    std::vector<Ref<CPoint2DCollection>> holes;
    for (int32_t index = 1; index <= 3; ++index) {
        holes.emplace_back(new CPoint2DCollection);
        // Each index is one past the holes set so far, so each call adds a hole.
        ASSERT_TRUE(polygon->SetHole(index, holes.back()));
    }
    const Ref<DispatchObject> enumerator = Call(polygon, DISPID_NEWENUM, DISPATCH_PROPERTYGET).AsObject();
    ASSERT_TRUE(enumerator);
    // Index 2 is holes[1], which leaves holes[0] and holes[2] as the two expected elements.
    ASSERT_TRUE(polygon->SetHole(2, Ref<CPoint2DCollection>(new CPoint2DCollection)));
    const NextAnswer answer = AskNext(enumerator, 10);
    EXPECT_EQ(answer.code, S_FALSE);
    const SafeArray* elements = answer.result.AsArray();
    ASSERT_TRUE(elements);
    // Stops the test unless there are exactly two, since both are read by position below.
    ASSERT_EQ(answer.fetched.AsI4(), 2);
    EXPECT_EQ(elements->At(0).AsObject().Get(), holes[0].Get());
    EXPECT_EQ(elements->At(1).AsObject().Get(), holes[2].Get());
}

TEST_F(BuildingStructureTest, ACloneContinuesWhereItsOriginalStood)
{
    const Ref<DispatchObject> enumerator = Call(Stories(), DISPID_NEWENUM, DISPATCH_PROPERTYGET).AsObject();
    HRESULT code = S_OK;
    // Two steps of one leave the enumerator before the third story, so a clone that began anew
    // would give 200 instead of 202.
    NextHandles(enumerator, 1, &code);
    NextHandles(enumerator, 1, &code);
    const Ref<DispatchObject> clone = Call(enumerator, enumvariant::Clone, DISPATCH_METHOD).AsObject();
    ASSERT_TRUE(clone);
    EXPECT_EQ(NextHandles(clone, 1, &code), std::vector<int32_t>({202}));
}

TEST_F(BuildingStructureTest, ANamedStoryBecomesOfFreeType)
{
    const Ref<DispatchObject> ground = Story(1);
    // Drops what was logged while the building and story were set up, so the comparison below sees
    // only the put.
    m_model.calls.clear();
    HRESULT code = E_FAIL;
    Call(ground, dispid::IStory::Name, DISPATCH_PROPERTYPUT, {Variant(QStringLiteral("Přízemí"))}, &code);
    EXPECT_EQ(code, S_OK);
    // The record is read first and then written whole with the new name, and the same write turns
    // type 3 into 6.
    EXPECT_EQ(m_model.calls, QStringList({QStringLiteral("55"), QStringLiteral("54 type 6 name Přízemí")}));
    EXPECT_EQ(Call(ground, dispid::IStory::GetType, DISPATCH_METHOD).AsI4(), 6);
    EXPECT_EQ(Call(ground, dispid::IStory::Name, DISPATCH_PROPERTYGET).AsString(), QStringLiteral("Přízemí"));
}

TEST_F(BuildingStructureTest, TheDefaultStoryReadsItsTypesRecordAndRefusesPuts)
{
    Ref<CStory> story(new CStory);
    story->BindDefault(4);
    // Anything BindDefault may have asked of the host is dropped here; the checks below count only
    // what the member calls cause.
    m_model.calls.clear();
    HRESULT code = S_OK;
    Call(story, dispid::IStory::BaseHeight, DISPATCH_PROPERTYPUT, {Variant(2.5f)}, &code);
    EXPECT_EQ(code, DISP_E_BADCALLEE);
    // The put is refused before it reaches the host, not after a read.
    EXPECT_TRUE(m_model.calls.isEmpty());
    EXPECT_EQ(Call(story, dispid::IStory::GetType, DISPATCH_METHOD).AsI4(), 4);
    EXPECT_EQ(Call(story, dispid::IStory::BaseHeight, DISPATCH_PROPERTYGET).AsR4(), 0.0f);
    // Two gets but a single entry: the record is read on first need and then kept.
    EXPECT_EQ(m_model.calls, QStringList({QStringLiteral("46 4")}));
    // No host object: no id, history, building or children.
    EXPECT_EQ(Call(story, dispid::IStory::id, DISPATCH_PROPERTYGET).AsI4(), 0);
    EXPECT_FALSE(Call(story, dispid::IStory::History, DISPATCH_PROPERTYGET).AsObject());
    EXPECT_EQ(story->GetChildCount(StoryWalls), 0);
}

TEST_F(BuildingStructureTest, CreateStoryPassesTheFloorTypeAndARefusalIsNull)
{
    m_model.createAnswer = 0;
    HRESULT code = E_FAIL;
    Variant story = Call(m_building, dispid::IBuilding::CreateStory, DISPATCH_METHOD,
                         {Variant(true), Variant::I2(6)}, &code);
    // A refusal by the host is not an error to the client: the call succeeds and gives a null
    // object.
    EXPECT_EQ(code, S_OK);
    EXPECT_FALSE(story.AsObject());
    // The handle is not in the model's stories, so the wrapper is made from the host's answer
    // alone.
    m_model.createAnswer = 203;
    story = Call(m_building, dispid::IBuilding::CreateStory, DISPATCH_METHOD, {Variant(false), Variant::I2(2)});
    int32_t handle = 0;
    EXPECT_TRUE(HandleOfObject(story.AsObject().Get(), "IStory", &handle));
    EXPECT_EQ(handle, 203);
    // True goes to slot 47, above, and false to slot 48, below. WriteStory's entries also contain
    // "type", so this list shows as well that creating a story writes no record.
    EXPECT_EQ(m_model.calls.filter(QStringLiteral("type")),
              QStringList({QStringLiteral("47 type 6"), QStringLiteral("48 type 2")}));
}

TEST_F(BuildingStructureTest, AHistoryOnlyForObjectsFromAnotherProject)
{
    const Ref<DispatchObject> story = Story(2);
    EXPECT_FALSE(Call(story, dispid::IStory::History, DISPATCH_PROPERTYGET).AsObject());
    // Changed while the same story is held, so the next get must ask the host again and not repeat
    // the null it gave before.
    m_model.previousId = 17;
    const Ref<DispatchObject> history = Call(story, dispid::IStory::History, DISPATCH_PROPERTYGET).AsObject();
    ASSERT_TRUE(history);
    EXPECT_EQ(Call(history, dispid::IIDHistory::PreviousID, DISPATCH_PROPERTYGET).AsI4(), 17);
    EXPECT_EQ(Call(history, dispid::IIDHistory::CurrentID, DISPATCH_PROPERTYGET).AsI4(), 201);
    EXPECT_EQ(Call(history, dispid::IIDHistory::PreviousProjectName, DISPATCH_PROPERTYGET).AsString(),
              QStringLiteral("Stary dum"));
    // The history leads back to the very wrapper it was asked from.
    EXPECT_EQ(Call(history, dispid::IIDHistory::ParentObject, DISPATCH_PROPERTYGET).AsObject().Get(), story.Get());
}

TEST_F(BuildingStructureTest, ObjectsOfABuildingWithoutAreAnArrayOfNone)
{
    const Variant none = Call(m_building, dispid::IBuilding::Objects, DISPATCH_METHOD);
    // With no objects the answer is still an array, of length 0, so a client can loop over it
    // without a special case.
    ASSERT_TRUE(testing::ObjectArray(none));
    EXPECT_EQ(none.AsArray()->ElementCount(), 0u);
    m_model.objectCount = 2;
    const Variant objects = Call(m_building, dispid::IBuilding::Objects, DISPATCH_METHOD);
    // Stops the test before the element at 1 is read. That element is made from handle 1001, and
    // its member table shows which interface it was given.
    ASSERT_EQ(objects.AsArray()->ElementCount(), 2u);
    EXPECT_EQ(objects.AsArray()->At(1).AsObject()->MemberTable()->Name(), QStringLiteral("IObject3D"));
}

// GetHeight's eight outputs: the roof, z and the two directions.
struct HeightOutputs {
    Variant roof = Variant(Ref<DispatchObject>());
    // In order z, the first direction and the second. They start at 9, a value the fake host does
    // not give, so an output left untouched is noticed.
    std::array<Variant, 7> values{Variant(9.0f), Variant(9.0f), Variant(9.0f), Variant(9.0f), Variant(9.0f),
                                  Variant(9.0f), Variant(9.0f)};
    // The result refers to the fields of this object, which must therefore outlive the call it is
    // passed to. The inputs are the covering flag and the point (1.5, 2.5).
    std::vector<Variant> Arguments(bool covering)
    {
        std::vector<Variant> arguments{Variant(covering), Variant(1.5f), Variant(2.5f), Variant::ByRef(&roof)};
        for (Variant& value : values)
            arguments.push_back(Variant::ByRef(&value));
        return arguments;
    }
};

TEST_F(BuildingStructureTest, GetHeightWithoutARoofClearsTheOutputs)
{
    m_model.roof = -1;
    HeightOutputs outputs;
    HRESULT code = E_FAIL;
    const Variant found = Call(m_building, dispid::IBuilding::GetHeight, DISPATCH_METHOD, outputs.Arguments(true), &code);
    EXPECT_EQ(code, S_OK);
    EXPECT_EQ(found.AsBool(), VARIANT_FALSE);
    EXPECT_FALSE(outputs.roof.AsObject());
    // RoofHeight wrote nothing, so the zeros in place of the nines come from GetHeight itself.
    for (const Variant& value : outputs.values)
        EXPECT_EQ(value.AsR4(), 0.0f);
    // The building's handle and both coordinates arrive unchanged, and true arrives as 1.
    EXPECT_EQ(m_model.calls.filter(QStringLiteral("35")), QStringList({QStringLiteral("35 100 1 1.5 2.5")}));
}

// The roof of a building that has none is null; a found roof is its wrapper.
TEST_F(BuildingStructureTest, GetHeightGivesTheHeightAndDirectionsOfTheRoofFound)
{
    // The search succeeds with roof handle 0, so success is told by the return value and not by
    // the handle.
    m_model.roof = 0;
    HeightOutputs outputs;
    HRESULT code = E_FAIL;
    const Variant found = Call(m_building, dispid::IBuilding::GetHeight, DISPATCH_METHOD, outputs.Arguments(false), &code);
    EXPECT_EQ(code, S_OK);
    EXPECT_EQ(found.AsBool(), VARIANT_TRUE);
    std::vector<float> values;
    for (const Variant& value : outputs.values)
        values.push_back(value.AsR4());
    EXPECT_EQ(values, std::vector<float>({3.5f, 1, 2, 3, -1, -2, -3}));
    // The second call uses the same outputs again, now with a real roof handle.
    m_model.roof = 700;
    Call(m_building, dispid::IBuilding::GetHeight, DISPATCH_METHOD, outputs.Arguments(false), &code);
    EXPECT_EQ(code, S_OK);
    EXPECT_EQ(outputs.roof.AsObject().Get(), RegisteredWrapper(700).Get());
    // Needed beside the comparison above, which would also hold if both pointers were null.
    EXPECT_TRUE(outputs.roof.AsObject());
}

} // namespace
} // namespace dmconn
