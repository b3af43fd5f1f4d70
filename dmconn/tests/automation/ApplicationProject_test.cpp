#include "CDomal.h"
#include "CGraphics2DCollection.h"
#include "FakeHost.h"

#include "CDomalObjectBase.h"
#include "DomalDispids.h"

#include <gtest/gtest.h>

namespace dmconn {
namespace {

using namespace platform;
using testing::BridgeCase;
using testing::FakeHost;

namespace IDomal = dispid::IDomal;

// A model object of the library as the model classes are made, answering
// under the interface name given.
class TestModelObject final : public DispatchObject, public CDomalObjectBase {
public:
    explicit TestModelObject(const DispatchInterface* members) : DispatchObject(members) {}
};

// The two tables have a null id and no members, so a test object of one differs from the other by
// its interface name and table address alone. That is enough for the CurrentStory cases below,
// where one is taken and the other refused.
const DispatchInterface kStoryMembers(QUuid(), QStringLiteral("IStory"), {});
const DispatchInterface kWallMembers(QUuid(), QStringLiteral("IWall"), {});

// Each test gets its own host and one client that is already started. Members called on m_domal
// therefore pass the start guard; a test of the guard itself needs a fresh CDomal.
class ApplicationProjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The start of a client calls into the host, so the host has to be registered first.
        m_host.Register();
        // A start that fails gives -1 in place of a connection index. ASSERT stops the setup
        // there, since the tests would otherwise report access errors that have nothing to do with
        // them.
        ASSERT_NE(testing::StartClient(*m_domal), -1);
        // Drops what the start itself recorded. Tests that expect an empty or an exact call list
        // depend on this.
        m_host.ClearSlotCalls();
    }

    // Returns the HRESULT of Invoke unchecked, so that refusals can be tested as well as
    // successes. Without a result pointer the member's result is not asked for.
    HRESULT Call(DISPID dispid, std::vector<Variant> arguments, uint16_t flags, Variant* result = nullptr)
    {
        return m_domal->Invoke(dispid, flags, arguments, result, nullptr);
    }

    // Members are destroyed in reverse order, so the client is released while the fake host still
    // exists. Swapping the two would end the connection after its host is gone.
    FakeHost m_host;
    Ref<CDomal> m_domal{new CDomal};
};

// Every row names a member, its invoke flags and arguments, the one host call expected, the number
// the host answers and the result the client must see. Numbers pass unchanged, as 0x12 is logged
// as 18 and 150 or -5 stay as they are. Truth values are normalised both ways: Bool(3) reaches the
// host as 1, and the host's answer 7 comes back as true. Null texts are logged as empty ones.
const BridgeCase kBridgeCases[] = {
    {"SetStatusText", IDomal::SetStatusText, DISPATCH_METHOD, {Variant(QStringLiteral("Ukládám"))},
     "HostStatusCallbacks 0 [Ukládám]", 0, Variant()},
    {"SetStatusTextNullGivesEmptyText", IDomal::SetStatusText, DISPATCH_METHOD, {Variant(QString())},
     "HostStatusCallbacks 0 []", 0, Variant()},
    {"StartProgressbar", IDomal::StartProgressbar, DISPATCH_METHOD, {Variant(QStringLiteral("Přenos")), Variant(0)},
     "HostStatusCallbacks 1 [Přenos,0]", 0, Variant()},
    {"StopProgressbar", IDomal::StopProgressbar, DISPATCH_METHOD, {}, "HostStatusCallbacks 2 []", 0, Variant()},
    {"SetProgressbarSubTitle", IDomal::SetProgressbarSubTitle, DISPATCH_METHOD, {Variant(QStringLiteral("stěna 3"))},
     "HostStatusCallbacks 3 [stěna 3]", 0, Variant()},
    {"SetProgressbarValueUnclamped", IDomal::SetProgressbarValue, DISPATCH_METHOD, {Variant(150)},
     "HostStatusCallbacks 4 [150]", 0, Variant()},
    {"SetProgressbarValueNegative", IDomal::SetProgressbarValue, DISPATCH_METHOD, {Variant(-5)},
     "HostStatusCallbacks 4 [-5]", 0, Variant()},
    {"ShowWaitCursorAnyTrueIsOne", IDomal::ShowWaitCursor, DISPATCH_METHOD, {Variant::Bool(3)},
     "HostUtilityCallbacks 2 [1]", 0, Variant()},
    {"ShowWaitCursorOff", IDomal::ShowWaitCursor, DISPATCH_METHOD, {Variant(false)}, "HostUtilityCallbacks 2 [0]", 0,
     Variant()},
    {"UserAbort", IDomal::UserAbort, DISPATCH_METHOD, {}, "HostUtilityCallbacks 12 []", 0, Variant()},
    {"ModePut", IDomal::Mode, DISPATCH_PROPERTYPUT, {Variant(2)}, "HostModelCallbacks 4 [2]", 0, Variant()},
    {"StateGet", IDomal::state, DISPATCH_PROPERTYGET, {}, "HostModelCallbacks 5 []", 9, Variant(9)},
    {"StatePut", IDomal::state, DISPATCH_PROPERTYPUT, {Variant(0x12)}, "HostModelCallbacks 6 [18]", 0, Variant()},
    {"LoadProject", IDomal::LoadProject, DISPATCH_METHOD, {Variant(QStringLiteral("projekty/dům.dom"))},
     "HostModelCallbacks 14 [projekty/dům.dom]", 1, Variant(true)},
    {"LoadProjectNullName", IDomal::LoadProject, DISPATCH_METHOD, {Variant(QString())}, "HostModelCallbacks 14 []",
     0, Variant(false)},
    {"SaveProjectMayAskIsOne", IDomal::SaveProject, DISPATCH_METHOD, {Variant::Bool(VARIANT_TRUE)},
     "HostModelCallbacks 15 [1]", 7, Variant(true)},
    {"SaveProjectMayNotAsk", IDomal::SaveProject, DISPATCH_METHOD, {Variant(false)}, "HostModelCallbacks 15 [0]", 0,
     Variant(false)},
    {"SaveProjectAsNullName", IDomal::SaveProjectAs, DISPATCH_METHOD, {Variant(QString())},
     "HostModelCallbacks 16 []", 1, Variant(true)},
    {"CloseProject", IDomal::CloseProject, DISPATCH_METHOD, {}, "HostModelCallbacks 17 []", 0, Variant(false)},
    {"ShowAll", IDomal::ShowAll, DISPATCH_METHOD, {}, "HostModelCallbacks 78 []", 1, Variant(true)},
    {"CreateProjectWithHostSettings", IDomal::CreateProject, DISPATCH_METHOD, {Variant(Ref<DispatchObject>())},
     "HostModelCallbacks 13 [null]", 0, Variant()},
};

// Combines the started client with the table, so each row runs against a new host and a new
// connection and no row sees the calls of another.
class ApplicationBridgeTest : public ApplicationProjectTest, public ::testing::WithParamInterface<BridgeCase> {};

TEST_P(ApplicationBridgeTest, OneMemberIsOneHostCall) { testing::ExpectOneHostCall(m_host, *m_domal, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Application, ApplicationBridgeTest, ::testing::ValuesIn(kBridgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One member that is answered without a host call; an empty expected Variant means that the member
// succeeds but gives no value.
struct ProgramCase {
    const char* name;
    DISPID dispid;
    std::vector<Variant> arguments;
    Variant expected;
};

// The program strings have the indices 0 to 4. The rows test both ends and the first index outside
// on either side: 5 and -1 give an empty result with S_OK, not an error.
const ProgramCase kProgramCases[] = {
    {"ProgramName", IDomal::ProgramName, {}, Variant(QStringLiteral("Domal 9"))},
    {"ProgramVersion", IDomal::ProgramVersion, {}, Variant(0x90001)},
    {"ProgramTypeID", IDomal::ProgramTypeID, {}, Variant(3)},
    {"ProgramProperties", IDomal::ProgramProperties, {}, Variant(0)},
    {"DomalDirectory", IDomal::DomalDirectory, {}, Variant(QStringLiteral("/opt/domal/bin"))},
    {"DomalWindowHandle", IDomal::DomalWindowHandle, {}, Variant(testing::kHostWindow)},
    {"InternalMode", IDomal::InternalMode, {}, Variant(0)},
    {"FirstProgramString", IDomal::GetProgramString, {Variant(0)}, Variant(QStringLiteral("Domal"))},
    {"LastProgramString", IDomal::GetProgramString, {Variant(4)}, Variant(QStringLiteral("Domalem"))},
    {"ProgramStringPastTheEndIsNothing", IDomal::GetProgramString, {Variant(5)}, Variant()},
    {"NegativeProgramStringIsNothing", IDomal::GetProgramString, {Variant(-1)}, Variant()},
};

class ProgramMemberTest : public ApplicationProjectTest, public ::testing::WithParamInterface<ProgramCase> {};

TEST_P(ProgramMemberTest, ComesFromTheHostsEnvironmentWithoutAHostCall)
{
    const ProgramCase& c = GetParam();
    Variant result;
    // The rows without arguments are properties, and GetProgramString, which takes an index, is a
    // method. A property row that needed an argument would be invoked with the wrong flag here.
    const uint16_t flags = c.arguments.empty() ? DISPATCH_PROPERTYGET : DISPATCH_METHOD;
    ASSERT_EQ(Call(c.dispid, c.arguments, flags, &result), S_OK);
    // Compares type and value through Variant's own operator; the type is printed to help tell a
    // wrong type from a wrong number or text.
    EXPECT_TRUE(result == c.expected) << "type " << result.Type();
    EXPECT_TRUE(m_host.slotCalls.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Application, ProgramMemberTest, ::testing::ValuesIn(kProgramCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs the whole bridge table again, this time on an object that was never started, so a row added
// to the table is tested for the guard too.
TEST_F(ApplicationProjectTest, BeforeTheStartNoMemberReachesTheHost)
{
    // The fixture's m_domal is started on the same host at this moment. The refusals thus show
    // that the guard belongs to the single object and is not opened by another client.
    Ref<CDomal> fresh(new CDomal);
    for (const BridgeCase& c : kBridgeCases)
        EXPECT_EQ(fresh->Invoke(c.dispid, c.flags, c.arguments, nullptr, nullptr), E_ACCESSDENIED) << c.name;
    EXPECT_TRUE(m_host.slotCalls.isEmpty());
}

TEST_F(ApplicationProjectTest, CreateBuildingHandsTheHostTheStoryRecordOfTheFloorType)
{
    // Handle 0 stands for no building: the call still succeeds, and the client gets a null object.
    m_host.answer = 0;
    Variant building;
    ASSERT_EQ(Call(IDomal::CreateBuilding, {Variant::I2(3)}, DISPATCH_METHOD, &building), S_OK);
    // The log writes a pointer argument as ptr, since its address differs from run to run. The
    // order matters: slot 46 is called with the floor type 3 and a record, and after that slot 31
    // takes a record and the same 3.
    EXPECT_EQ(m_host.slotCalls, QStringList({QStringLiteral("HostModelCallbacks 46 [3,ptr]"),
                                             QStringLiteral("HostModelCallbacks 31 [ptr,3]")}));
    EXPECT_FALSE(building.AsObject());
}

TEST_F(ApplicationProjectTest, CountsComeFromTheProjectsCountsRecordAnew)
{
    // The index selects the count within the host's record. Two different values, 4 and 2, make
    // sure that the getters do not read the same field.
    m_host.counts[3] = 4;  // buildings
    m_host.counts[9] = 2;  // dwellings
    EXPECT_EQ(m_domal->GetBuildingCount(), 4);
    // The change between two reads would go unnoticed by a getter that kept the first count.
    m_host.counts[3] = 5;
    EXPECT_EQ(m_domal->GetBuildingCount(), 5);
    EXPECT_EQ(m_domal->GetDwellingCount(), 2);
    m_host.answer = 801;
    EXPECT_EQ(m_domal->GetBuildingHandle(1), 801);
    // Looks at the last call only, because the log may hold earlier ones from the counts. The
    // index 1 goes to the host as it was given, without a shift.
    EXPECT_EQ(m_host.slotCalls.last(), QStringLiteral("HostModelCallbacks 18 [1]"));
}

TEST_F(ApplicationProjectTest, TheCurrentBuildingIsTheBuildingOfTheCurrentStory)
{
    // Story 200 is current and belongs to building 100, so the getter has to go from the story's
    // handle to the building's and then to the wrapper of handle 100.
    m_host.currentStory = 200;
    m_host.buildingOfStory[200] = 100;
    // The wrapper carries the wall table on purpose or not, the lookup does not mind: a registered
    // object is found by its handle and not by its interface name.
    Ref<TestModelObject> building(new TestModelObject(&kWallMembers));
    // Giving the object a handle is what makes it findable; the getter must return this very
    // object and not a second wrapper for the same handle.
    building->SetHandle(100);
    Variant result;
    ASSERT_EQ(Call(IDomal::CurrentBuilding, {}, DISPATCH_PROPERTYGET, &result), S_OK);
    EXPECT_EQ(result.AsObject().Get(), static_cast<DispatchObject*>(building.Get()));
    // Slot 55 gets the story, a null and a pointer for the answer. The test looks for this entry
    // among the others instead of comparing the whole list.
    EXPECT_TRUE(m_host.slotCalls.contains(QStringLiteral("HostModelCallbacks 55 [200,null,ptr]")));

    // Without a current story there is no building either, which is a null object with S_OK and
    // not an error.
    m_host.currentStory = 0;
    ASSERT_EQ(Call(IDomal::CurrentBuilding, {}, DISPATCH_PROPERTYGET, &result), S_OK);
    EXPECT_FALSE(result.AsObject());
    // Undoes the SetHandle above before the object and the host go away.
    building->SetHandle(0);
}

// The object column is an index into the array built in the test body, so the numbers and the
// order of that array have to be changed together.
struct ObjectArgumentCase {
    const char* name;
    int object;  // 0 null, 1 a story of the library, 2 a wall of the library, 3 an object that is no model object
    HRESULT expected;
    QStringList slotCalls;
};

// Null and a wrong class are told apart by their codes, E_POINTER and E_INVALIDARG. In the refused
// rows the call list is empty: the argument is checked before the host hears of the put.
const ObjectArgumentCase kObjectArgumentCases[] = {
    {"NullIsAPointerError", 0, E_POINTER, {}},
    {"AStoryBecomesCurrent", 1, S_OK, {QStringLiteral("HostModelCallbacks 51 [200]")}},
    {"AnotherClassIsRefused", 2, E_INVALIDARG, {}},
    {"AnObjectOfTheClientIsRefused", 3, E_INVALIDARG, {}},
};

class ObjectArgumentTest : public ApplicationProjectTest, public ::testing::WithParamInterface<ObjectArgumentCase> {};

TEST_P(ObjectArgumentTest, CurrentStoryTakesOnlyAStoryOfTheLibrary)
{
    Ref<TestModelObject> story(new TestModelObject(&kStoryMembers));
    Ref<TestModelObject> wall(new TestModelObject(&kWallMembers));
    story->SetHandle(200);
    wall->SetHandle(300);
    // Order as in ObjectArgumentCase::object. The last entry is a plain DispatchObject, which has
    // no CDomalObjectBase part and so no handle to pass on.
    const Ref<DispatchObject> objects[] = {Ref<DispatchObject>(), Ref<DispatchObject>(story.Get()),
                                           Ref<DispatchObject>(wall.Get()), Ref<DispatchObject>(new DispatchObject)};
    // Keeps the list to the calls of the put below, whatever giving out the handles recorded.
    m_host.ClearSlotCalls();
    EXPECT_EQ(Call(IDomal::CurrentStory, {Variant(objects[GetParam().object])}, DISPATCH_PROPERTYPUT),
              GetParam().expected);
    EXPECT_EQ(m_host.slotCalls, GetParam().slotCalls);
    // Both handles are taken back even in the rows that used neither object, as both were set for
    // every row.
    story->SetHandle(0);
    wall->SetHandle(0);
}

INSTANTIATE_TEST_SUITE_P(Application, ObjectArgumentTest, ::testing::ValuesIn(kObjectArgumentCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The number comes from the host: the wall's handle 300 is looked up there and its kind 5 is
// returned. The interface name IWall plays no part in it.
TEST_F(ApplicationProjectTest, TheTypeOfAnObjectIsTheHostsKindOfItsHandle)
{
    Ref<TestModelObject> wall(new TestModelObject(&kWallMembers));
    wall->SetHandle(300);
    m_host.kinds[300] = 5;
    Variant type;
    ASSERT_EQ(Call(IDomal::GetTypeOfObject, {Variant(Ref<DispatchObject>(wall.Get()))}, DISPATCH_METHOD, &type), S_OK);
    EXPECT_EQ(type.AsI4(), 5);
    // An object without a handle is a valid question with the answer 0, while a null object, asked
    // about next, is an error.
    ASSERT_EQ(Call(IDomal::GetTypeOfObject, {Variant(Ref<DispatchObject>(new DispatchObject))}, DISPATCH_METHOD, &type),
              S_OK);
    EXPECT_EQ(type.AsI4(), 0);
    EXPECT_EQ(Call(IDomal::GetTypeOfObject, {Variant(Ref<DispatchObject>())}, DISPATCH_METHOD, &type), E_POINTER);
    wall->SetHandle(0);
}

TEST_F(ApplicationProjectTest, FindObjectGivesTheRegisteredWrapperAndNothingForAKindWithoutAClass)
{
    Ref<TestModelObject> wall(new TestModelObject(&kWallMembers));
    wall->SetHandle(300);
    // Three ids, three outcomes: 77 leads to a handle with a wrapper, 78 to handle 400, which has
    // none and whose kind 10 has no class to make one from, and 79 is unknown to the host.
    m_host.handlesOfIds[77] = 300;
    m_host.handlesOfIds[78] = 400;
    m_host.kinds[400] = 10;
    Variant found;
    ASSERT_EQ(Call(IDomal::FindObject, {Variant(77)}, DISPATCH_METHOD, &found), S_OK);
    EXPECT_EQ(found.AsObject().Get(), static_cast<DispatchObject*>(wall.Get()));
    ASSERT_EQ(Call(IDomal::FindObject, {Variant(78)}, DISPATCH_METHOD, &found), S_OK);
    EXPECT_FALSE(found.AsObject());
    // The trace gives the handle in hexadecimal, 0x190 being 400, and the kind in decimal. The
    // client itself sees no error, so the trace is the one sign of this case.
    EXPECT_TRUE(m_host.traces.contains(QStringLiteral("Could not create OLE Object from handle 0x190 (type = 10)")));
    ASSERT_EQ(Call(IDomal::FindObject, {Variant(79)}, DISPATCH_METHOD, &found), S_OK);
    EXPECT_FALSE(found.AsObject());
    wall->SetHandle(0);
}

// One collection of the project's active 2D elements for the client's life.
TEST_F(ApplicationProjectTest, Graphics2DIsOneCollectionOfAllActiveElements)
{
    Variant first;
    ASSERT_EQ(Call(IDomal::Graphics2D, {}, DISPATCH_PROPERTYGET, &first), S_OK);
    // A plain pointer without a reference of its own; it stays valid because first holds the
    // collection until the end of the test.
    const auto* elements = dynamic_cast<CGraphics2DCollection*>(first.AsObject().Get());
    ASSERT_TRUE(elements);
    // Story and cut are both 0, which means that the collection is not narrowed to one of them.
    EXPECT_EQ(elements->Story(), 0);
    EXPECT_EQ(elements->Cut(), 0);
    Variant second;
    ASSERT_EQ(Call(IDomal::Graphics2D, {}, DISPATCH_PROPERTYGET, &second), S_OK);
    EXPECT_EQ(second.AsObject().Get(), first.AsObject().Get());
    // Making the collection and fetching it again asks the host nothing.
    EXPECT_TRUE(m_host.slotCalls.isEmpty());
}

} // namespace
} // namespace dmconn
