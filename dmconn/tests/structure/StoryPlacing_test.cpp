/*
 * Tests what a story wrapper answers to hit tests, placing calls, outline and object queries, and
 * the getter of its 2D graphics. Members are called by DISPID through Call, while free functions
 * installed in numbered host slots play the host: they log their arguments in a QueryModel reached
 * through g_query and answer from its fields. A test sets those fields, calls a member, then
 * compares the returned Variant and usually the log too. The placing tests instead hand the story
 * a recording object and expect the log to stay empty.
 */
#include "CGraphics2DCollection.h"
#include "CPolygon2D.h"
#include "CPolygon3DWithHoles.h"
#include "CStory.h"
#include "HostRecords.h"
#include "ModelHostTest.h"
#include "ModelKinds.h"
#include "ModelWrappers.h"

#include "DomalDispids.h"
#include "SafeArray.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace dmconn {
namespace {

using namespace platform;
using testing::Call;
using testing::Slot;

constexpr int32_t kBuilding = 100;
constexpr int32_t kStoryObject = 1000;  // a 3D object of the story

// The fake host's story: what its hit tests, outline polygons and 3D
// objects answer, and every call.
struct QueryModel {
    int32_t hit = 0;  // the handle every hit test finds
    int32_t objectCount = 0;
    int32_t outlineAnswer = 0;
    int32_t outlineCount = 0;
    // When false, slot 56 hands out a null array although the count stays as set.
    bool outlineArray = true;
    QStringList calls;
};
// The host slots take free functions without a context argument, so this pointer is how they reach
// the running test's model. It has to be set before a callback can run.
QueryModel* g_query = nullptr;

// The slot number is a template argument so that six slots of one signature get six distinct
// functions. HitTest<94> called for story 200 at (1.5, -2) logs "94 200 1.5 -2", which shows which
// slot the wrapper chose.
template<int SlotNumber>
int32_t HitTest(int32_t story, const float* point)
{
    g_query->calls.append(QStringLiteral("%1 %2 %3 %4").arg(SlotNumber).arg(story).arg(point[0]).arg(point[1]));
    return g_query->hit;
}

// The caller may ask for the data, the measures or both, and a null pointer skips that half. The
// log entry leaves out the handle, so a test can see that a read happened but not of which story.
void ReadStory(int32_t, StoryData* data, StoryMeasures* measures)
{
    g_query->calls.append(QStringLiteral("55"));
    if (data)
        *data = {};
    if (measures) {
        *measures = {};
        measures->building = kBuilding;
        // This count decides how many indices the story goes on to ask slot 73 for.
        measures->counts[StoryObjects3D] = g_query->objectCount;
    }
}

int32_t StoryObject(int32_t, int32_t index)
{
    g_query->calls.append(QStringLiteral("73 %1").arg(index));
    // Index 1 has no object, so three objects come out as handles 1000, 0 and 1002 and the gap
    // lies in the middle.
    return index == 1 ? 0 : kStoryObject + index;
}

// Two polygons: a square with a triangular hole and a triangle.
const float kSquare[] = {0, 0, 4, 0, 4, 4, 0, 4};
const float kHole[] = {1, 1, 2, 1, 1, 2};
const float kTriangle[] = {5, 0, 6, 0, 5, 1};
// The outer contour comes first, then its hole. The counts below are in points, so the 4 stands
// for the eight floats of kSquare.
const float* const kSquareContours[] = {kSquare, kHole};
const int32_t kSquareCounts[] = {4, 3};
const float* const kTriangleContours[] = {kTriangle};
const int32_t kTriangleCounts[] = {3};
const PlanPolygonWithHoles kPolygons[] = {{2, kSquareContours, kSquareCounts}, {1, kTriangleContours, kTriangleCounts}};

// Height, count and array are filled in even when the answer is 0. A wrapper that looked at the
// outputs without checking the return value would therefore find two polygons where none were
// reported.
int32_t OutlinePolygons(int32_t story, int32_t level, int32_t flags, int32_t clip, float* z, int32_t* count,
                        const PlanPolygonWithHoles** polygons)
{
    g_query->calls.append(QStringLiteral("56 %1 %2 %3 %4").arg(story).arg(level).arg(flags).arg(clip));
    *z = 2.75f;
    *count = g_query->outlineCount;
    *polygons = g_query->outlineArray ? kPolygons : nullptr;
    return g_query->outlineAnswer;
}

class StoryPlacingTest : public testing::StoryHostTest {
protected:
    void SetUp() override
    {
        // The model is published before the base set-up, since a callback running without it would
        // dereference null.
        g_query = &m_model;
        ModelHostTest::SetUp();
        // Slot number and template argument have to agree in each pair, because the tests read the
        // number in the log as the slot that was called.
        for (const auto& [slot, function] : std::initializer_list<std::pair<int, HostFunction>>{
                 {94, Slot(&HitTest<94>)}, {114, Slot(&HitTest<114>)}, {163, Slot(&HitTest<163>)},
                 {172, Slot(&HitTest<172>)}, {321, Slot(&HitTest<321>)}, {346, Slot(&HitTest<346>)}})
            m_host.SetSlot(HostModelCallbacks, slot, function);
        m_host.SetSlot(HostModelCallbacks, 55, Slot(&ReadStory));
        m_host.SetSlot(HostModelCallbacks, 56, Slot(&OutlinePolygons));
        m_host.SetSlot(HostModelCallbacks, 73, Slot(&StoryObject));
        // The story is wrapped after the slots are in place. Several tests compare the whole log
        // without clearing it first, so this step must not leave an entry there.
        WrapStory();
    }
    void TearDown() override
    {
        // The base is torn down while g_query is still set, so that a callback made on the way
        // still finds the model.
        StoryHostTest::TearDown();
        g_query = nullptr;
    }

    // GoogleTest builds a new fixture for each test, so the log and the answers start from their
    // defaults.
    QueryModel m_model;
};

// A model class of the library that a story places: it keeps what it gets.
class PlacedByStory final : public DispatchObject, public CDomalObjectBase, public IStoryPlaceable {
public:
    // The interface name selects the dispatch table, which lets this one class pass as IWall,
    // IRoof or ICeiling.
    explicit PlacedByStory(const char* interfaceName) : DispatchObject(&Members(interfaceName)) {}
    bool PlaceOnStory(const StoryPlacement& placement) override
    {
        // The whole placement is copied, so a test can inspect it after the call and can count how
        // often the object was asked.
        placements.push_back(placement);
        return answer;
    }
    static const DispatchInterface& Members(const char* interfaceName)
    {
        // The objects keep using the address of their table, so the tables live in a static map.
        // Inserting into a std::map does not move its existing entries, and earlier addresses stay
        // valid.
        static std::map<std::string, DispatchInterface> tables;
        auto found = tables.find(interfaceName);
        if (found == tables.end())
            found = tables.emplace(interfaceName, DispatchInterface(QUuid(), QString::fromLatin1(interfaceName), {}))
                        .first;
        return found->second;
    }
    std::vector<StoryPlacement> placements;
    // What the story should report as its result; false is a refusal by the object, not a failed
    // call.
    bool answer = true;
};

// Every hit test passes the story and the point; a miss is null, a hit the
// wrapper of the handle found.
struct HitCase {
    const char* name;
    DISPID member;
    // The number expected at the front of the log entry.
    int slot;
};

// A member added here also needs its slot installed in SetUp, with the HitTest of the same number.
const HitCase kHitCases[] = {
    {"Room", dispid::IStory::FindRoom, 94},          {"Wall", dispid::IStory::FindWall, 114},
    {"Chimney", dispid::IStory::FindChimney, 163},   {"Support", dispid::IStory::FindSupport, 172},
    {"Beam", dispid::IStory::FindUnterUeberzug, 321}, {"Balcony", dispid::IStory::FindBalcony, 346},
};

class HitTestTest : public StoryPlacingTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTestTest, AMissIsNullAndTheHostGetsTheStoryAndPoint)
{
    const HitCase& c = GetParam();
    HRESULT code = E_FAIL;
    // The model's hit is still 0 here, so this call misses. A miss is a success code with a null
    // object.
    const Variant missed = Call(m_story, c.member, DISPATCH_METHOD, {Variant(1.5f), Variant(-2.0f)}, &code);
    EXPECT_EQ(code, S_OK);
    EXPECT_FALSE(missed.AsObject());
    // Comparing the whole list also proves that the story made exactly one host call.
    EXPECT_EQ(m_model.calls, QStringList({QStringLiteral("%1 200 1.5 -2").arg(c.slot)}));
    // Handle 300 gets an object of its own before the hit, so the result has to be this very
    // object and not a second wrapper for the same handle.
    Ref<PlacedByStory> found(new PlacedByStory("IFound"));
    ASSERT_EQ(found->SetHandle(300), S_OK);
    m_model.hit = 300;
    const Variant hit = Call(m_story, c.member, DISPATCH_METHOD, {Variant(1.5f), Variant(-2.0f)}, &code);
    EXPECT_EQ(code, S_OK);
    EXPECT_EQ(hit.AsObject().Get(), found.Get());
}

// The names become part of the test names, so they must be unique within the table and consist of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Story, HitTestTest, ::testing::ValuesIn(kHitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The object arguments of the placing members, refused before any host
// call: null, an object of another interface, a client's own object.
struct PlaceCase {
    const char* name;
    DISPID member;
    std::vector<Variant> geometry;  // the arguments after the placed object
};

Ref<DispatchObject> ClientsOwnObject() { return Ref<DispatchObject>(new testing::EventRecorder); }

// The 3 counts points, which matches the six floats of kTriangle.
Ref<DispatchObject> PolygonOfPoints()
{
    Ref<CPolygon2D> polygon(new CPolygon2D);
    polygon->SetPointArray(3, kTriangle);
    return polygon;
}

// The geometry fills up each member's argument list, so that the placed object in front is what
// gets refused. Platform's second argument is a client's own object too, yet a null in front must
// still give E_POINTER.
const std::vector<PlaceCase>& PlaceCases()
{
    static const std::vector<PlaceCase> cases = {
        {"Label", dispid::IStory::Label, {Variant(1.0f), Variant(2.0f)}},
        {"Ceiling", dispid::IStory::PlaceCeiling, {Variant(PolygonOfPoints())}},
        {"CeilingOpening", dispid::IStory::PlaceCeilingOpening, {Variant(PolygonOfPoints())}},
        {"Chimney", dispid::IStory::PlaceChimney, {Variant(1.0f), Variant(2.0f)}},
        {"Dimension", dispid::IStory::PlaceDimension, {Variant(0.0f), Variant(0.0f), Variant(1.0f), Variant(0.0f)}},
        {"Guide", dispid::IStory::PlaceGuide, {Variant(0.0f), Variant(0.0f), Variant(1.0f), Variant(0.0f)}},
        {"Roof", dispid::IStory::PlaceRoof, {Variant(PolygonOfPoints()), Variant(true)}},
        {"RoofAutomatic", dispid::IStory::PlaceRoofAutomatic, {Variant(1.0f), Variant(2.0f), Variant(false)}},
        {"StairCase", dispid::IStory::PlaceStairCase, {Variant(true)}},
        {"Support", dispid::IStory::PlaceSupport, {Variant(1.0f), Variant(2.0f)}},
        {"Beam", dispid::IStory::PlaceUnterUeberzug, std::vector<Variant>(8, Variant(1.0f))},
        {"Wall", dispid::IStory::PlaceWall, {Variant(0.0f), Variant(0.0f), Variant(5.0f), Variant(0.0f)}},
        {"VirtualWall", dispid::IStory::PlaceVirtualWall, {Variant(0.0f), Variant(0.0f), Variant(5.0f), Variant(0.0f)}},
        {"Platform", dispid::IStory::PlacePlatform, {Variant(ClientsOwnObject())}},
    };
    return cases;
}

class PlaceArgumentTest : public StoryPlacingTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PlaceArgumentTest, ObjectsNotOfTheLibraryAndClassAreRefusedBeforeTheHost)
{
    const PlaceCase& c = GetParam();
    // Null has an error code of its own; an object that is present but unsuitable gives
    // E_INVALIDARG.
    const std::pair<Ref<DispatchObject>, HRESULT> objects[] = {
        {Ref<DispatchObject>(), E_POINTER},
        {m_story, E_INVALIDARG},  // a story is placed by nobody
        {ClientsOwnObject(), E_INVALIDARG},
    };
    for (const auto& [object, expected] : objects) {
        std::vector<Variant> arguments{Variant(object)};
        arguments.insert(arguments.end(), c.geometry.begin(), c.geometry.end());
        // The code is reset in each round so that one left by the previous object cannot satisfy
        // the check.
        HRESULT code = S_OK;
        const Variant placed = Call(m_story, c.member, DISPATCH_METHOD, arguments, &code);
        EXPECT_EQ(code, expected);
        EXPECT_EQ(placed.AsBool(), VARIANT_FALSE);
    }
    // Checked after the loop, so it covers all three refusals; on failure the logged calls are
    // printed.
    EXPECT_TRUE(m_model.calls.isEmpty()) << m_model.calls.join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Story, PlaceArgumentTest, ::testing::ValuesIn(PlaceCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoryPlacingTest, APlacingClassGetsTheStoryAndTheGeometryAndItsAnswerIsTheResult)
{
    Ref<PlacedByStory> wall(new PlacedByStory("IWall"));
    HRESULT code = E_FAIL;
    Variant placed = Call(m_story, dispid::IStory::PlaceWall, DISPATCH_METHOD,
                          {Variant(Ref<DispatchObject>(wall)), Variant(0.5f), Variant(1.0f), Variant(5.0f), Variant(1.0f)},
                          &code);
    EXPECT_EQ(code, S_OK);
    EXPECT_EQ(placed.AsBool(), VARIANT_TRUE);
    ASSERT_EQ(wall->placements.size(), 1u);
    EXPECT_EQ(wall->placements[0].story, kStory);
    EXPECT_EQ(wall->placements[0].form, StoryPlacement::Form::AtPoints);
    // The coordinates arrive in the order of the arguments, without the placed object.
    EXPECT_EQ(wall->placements[0].coordinates, std::vector<float>({0.5f, 1.0f, 5.0f, 1.0f}));

    Ref<PlacedByStory> roof(new PlacedByStory("IRoof"));
    // The object's refusal travels in the result alone: the call still ends with S_OK.
    roof->answer = false;
    placed = Call(m_story, dispid::IStory::PlaceRoof, DISPATCH_METHOD,
                  {Variant(Ref<DispatchObject>(roof)), Variant(Ref<DispatchObject>(new CPolygon2D)), Variant(true)}, &code);
    EXPECT_EQ(code, S_OK);
    EXPECT_EQ(placed.AsBool(), VARIANT_FALSE);
    ASSERT_EQ(roof->placements.size(), 1u);
    // A polygon without points gives no points.
    EXPECT_EQ(roof->placements[0].form, StoryPlacement::Form::ByPolygon);
    EXPECT_TRUE(roof->placements[0].coordinates.empty());
    EXPECT_TRUE(roof->placements[0].withDialog);

    Ref<PlacedByStory> ceiling(new PlacedByStory("ICeiling"));
    Call(m_story, dispid::IStory::PlaceCeiling, DISPATCH_METHOD,
         {Variant(Ref<DispatchObject>(ceiling)), Variant(PolygonOfPoints())}, &code);
    ASSERT_EQ(ceiling->placements.size(), 1u);
    // The polygon is flattened to x, y pairs: 5 0 6 0 5 1.
    EXPECT_EQ(ceiling->placements[0].coordinates, std::vector<float>(std::begin(kTriangle), std::end(kTriangle)));
    // PlaceCeiling got no dialog argument here, and the placement then says false.
    EXPECT_FALSE(ceiling->placements[0].withDialog);

    // A polygon argument of another class is refused before the roof hears of it.
    Call(m_story, dispid::IStory::PlaceRoof, DISPATCH_METHOD,
         {Variant(Ref<DispatchObject>(roof)), Variant(m_story), Variant(false)}, &code);
    EXPECT_EQ(code, E_INVALIDARG);
    // The one placement is that of the earlier call, so the roof was not asked again.
    EXPECT_EQ(roof->placements.size(), 1u);
    EXPECT_TRUE(m_model.calls.isEmpty());
}

// A value that is no array gives an empty list. An element from which no handle can be read counts
// as 0, which keeps the positions of the others.
std::vector<int32_t> HandlesOf(const Variant& objects)
{
    std::vector<int32_t> handles;
    const SafeArray* array = objects.AsArray();
    for (std::size_t i = 0; array && i < array->ElementCount(); ++i) {
        int32_t handle = 0;
        if (IDomalObject* object = DomalObjectOf(array->At(i).AsObject().Get()))
            object->GetHandle(&handle);
        handles.push_back(handle);
    }
    return handles;
}

TEST_F(StoryPlacingTest, ObjectsIsAnArrayOfThe3DObjectsAlsoWhenThereAreNone)
{
    // With no objects the result is still an array, of zero elements, whereas GetConturPolys gives
    // an empty VARIANT.
    const Variant none = Call(m_story, dispid::IStory::Objects, DISPATCH_METHOD);
    ASSERT_TRUE(testing::ObjectArray(none));
    EXPECT_EQ(none.AsArray()->ElementCount(), 0u);

    m_model.objectCount = 3;
    // Drops the read made by the first call, so that the comparison below sees the second call
    // alone.
    m_model.calls.clear();
    const Variant objects = Call(m_story, dispid::IStory::Objects, DISPATCH_METHOD);
    // The host's handle 0 is a null element.
    EXPECT_EQ(HandlesOf(objects), std::vector<int32_t>({kStoryObject, 0, kStoryObject + 2}));
    // One read for the count, then one question per index from 0, going on past the index that
    // answers 0.
    EXPECT_EQ(m_model.calls, QStringList({QStringLiteral("55"), QStringLiteral("73 0"), QStringLiteral("73 1"),
                                          QStringLiteral("73 2")}));
    // While the first array holds the wrapper of handle 1000, a second call must return that same
    // object.
    EXPECT_EQ(Call(m_story, dispid::IStory::Objects, DISPATCH_METHOD).AsArray()->At(0).AsObject().Get(),
              objects.AsArray()->At(0).AsObject().Get());

    m_model.objectCount = -1;  // no array has fewer than none
    EXPECT_EQ(Call(m_story, dispid::IStory::Objects, DISPATCH_METHOD).AsArray()->ElementCount(), 0u);
}

// What slot 56 answers and what the client gets.
struct OutlineCase {
    const char* name;
    int32_t answer;
    int32_t count;
    bool array;
    std::size_t polygons;  // 0: an empty VARIANT
};

// Apart from the two successes, each row spoils one condition: the answer, the count or the array.
// OneOfTwo shows that the count limits the result even though the array holds two polygons.
const OutlineCase kOutlineCases[] = {
    {"NoOutline", 0, 2, true, 0},
    {"TwoPolygons", 1, 2, true, 2},
    {"OneOfTwo", 1, 1, true, 1},
    {"CountOfNone", 1, 0, true, 0},
    {"NegativeCount", 1, -3, true, 0},
    {"NoArray", 1, 2, false, 0},
};

class OutlinePolygonsTest : public StoryPlacingTest, public ::testing::WithParamInterface<OutlineCase> {};

TEST_P(OutlinePolygonsTest, APolygonPerOutlineElseAnEmptyVariant)
{
    const OutlineCase& c = GetParam();
    m_model.outlineAnswer = c.answer;
    m_model.outlineCount = c.count;
    m_model.outlineArray = c.array;
    HRESULT code = E_FAIL;
    // The three numbers differ, so a swapped level, flag or clip argument would show up in the
    // log.
    const Variant polygons = Call(m_story, dispid::IStory::GetConturPolys, DISPATCH_METHOD,
                                  {Variant(int32_t(2)), Variant(int32_t(1)), Variant(int32_t(4))}, &code);
    EXPECT_EQ(code, S_OK);
    EXPECT_EQ(m_model.calls, QStringList({QStringLiteral("56 200 2 1 4")}));
    if (c.polygons == 0) {
        EXPECT_EQ(polygons.Type(), VT_EMPTY);
        return;
    }
    ASSERT_TRUE(testing::ObjectArray(polygons));
    ASSERT_EQ(polygons.AsArray()->ElementCount(), c.polygons);
    // Index 0 is the square with the hole in both rows that get this far.
    const auto* square = dynamic_cast<CPolygon3DWithHoles*>(polygons.AsArray()->At(0).AsObject().Get());
    ASSERT_TRUE(square);
    // The outer contour and its hole, every point at the story's height.
    ASSERT_EQ(square->Contours().size(), 2u);
    EXPECT_EQ(square->Contours()[0].size(), 4u);
    // Contour 1 is the hole and its point 2 is (1, 2); the third coordinate is the height slot 56
    // wrote.
    EXPECT_EQ(square->Contours()[1][2], (std::array<float, 3>{1, 2, 2.75f}));
}

INSTANTIATE_TEST_SUITE_P(Story, OutlinePolygonsTest, ::testing::ValuesIn(kOutlineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoryPlacingTest, Graphics2DIsOneCollectionOfTheStorysElements)
{
    // The reference is held to the end, so the address compared in the last line belongs to a
    // living object.
    const Ref<DispatchObject> elements = Call(m_story, dispid::IStory::Graphics2D, DISPATCH_PROPERTYGET).AsObject();
    const auto* collection = dynamic_cast<CGraphics2DCollection*>(elements.Get());
    ASSERT_TRUE(collection);
    EXPECT_EQ(collection->Story(), kStory);
    EXPECT_EQ(collection->Cut(), 0);
    EXPECT_EQ(Call(m_story, dispid::IStory::Graphics2D, DISPATCH_PROPERTYGET).AsObject().Get(), elements.Get());
}

} // namespace
} // namespace dmconn
