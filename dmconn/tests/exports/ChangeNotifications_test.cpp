/*
 * Tests how a change reported by the host reaches clients and wrapper objects. Clients subscribe
 * either to a whole type through a mask or to a single object, and the tests then play the host by
 * calling NotifyHandleChanged or HandleWillBeDestroyed. Client events and wrapper hooks append to
 * one shared list, so a single comparison checks both content and order. Further tests cover
 * refused subscriptions and what remains after the library's cleanup.
 */
#include "CDomal.h"
#include "DomalLibrary.h"
#include "HostNotifications.h"
#include "FakeHost.h"

#include "CDomalObjectBase.h"
#include "DomalDispids.h"
#include "ErrorInfo.h"

#include <gtest/gtest.h>

namespace dmconn {
namespace {

using namespace platform;
using testing::EventRecorder;
using testing::FakeHost;

namespace IDomal = dispid::IDomal;
namespace Events = dispid::DomalEvents;

// Points to the running test's list and is null between tests. The wall's destructor checks it
// because a wall may be released after TearDown.
QStringList* g_heard = nullptr;

// A wall of the library; its deletion hook is heard in order with the
// events, and its end while a test runs.
class TestWall final : public DispatchObject, public CDomalObjectBase {
public:
    ~TestWall() override
    {
        if (g_heard)
            g_heard->append(QStringLiteral("wall freed"));
    }
    void OnHandleDeleted() override { g_heard->append(QStringLiteral("wall deleted")); }
    HRESULT OnHandleWillBeDestroyed(int32_t value) override
    {
        g_heard->append(QStringLiteral("wall goes %1").arg(value));
        return S_OK;
    }
};

// A client that writes what it hears: its name and the change flags.
struct Client : testing::TestClient {
    // The handler keeps a reference to the list, so the list must outlive the client; the name is
    // copied. The second event argument is written in hexadecimal, so flags 0x20000 from client
    // "a" read "a 20000". An event with fewer than two arguments is written with -1 instead.
    Client(QStringList& heard, const QString& name)
    {
        sink->onEvent = [&heard, name](const std::vector<Variant>& arguments) {
            heard.append(QStringLiteral("%1 %2").arg(name).arg(arguments.size() > 1 ? arguments[1].AsI4() : -1, 0, 16));
        };
    }
};

class ChangeNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_heard = &m_heard;
        m_host.RegisterTables();
        // Handle 300 is of type 5, so a mask set for type 5 covers the wall bound to it.
        m_host.kinds[300] = 5;
    }
    // Runs before the fixture's members are destroyed, so a wall released by them no longer writes
    // to the list.
    void TearDown() override { g_heard = nullptr; }

    // A bound wall; its registration keeps it.
    TestWall* BoundWall()
    {
        auto* wall = new TestWall;
        wall->SetHandle(300);
        return wall;
    }

    QStringList m_heard;
    FakeHost m_host;
};

// The arguments are the type, the bits to add, the bits to remove, and two references that receive
// the old and new mask. The first client goes from 0x24, adding 0x20 and removing 0x4, to 0x20.
// With the second client's 0x100 the host gets 0x120, while NotifyMask still gives the first
// client's own bits.
TEST_F(ChangeNotificationsTest, TypeMasksChangeByAddAndRemoveAndTheHostGetsTheirUnion)
{
    Client first(m_heard, "a");
    Client second(m_heard, "b");
    Variant oldMask(0), newMask(0);
    ASSERT_EQ(second.Call(IDomal::ChangeTypeNotifyMask,
                          {Variant(5), Variant(0x100), Variant(0), Variant::ByRef(&oldMask), Variant::ByRef(&newMask)}),
              S_OK);
    ASSERT_EQ(first.Call(IDomal::ChangeTypeNotifyMask,
                         {Variant(5), Variant(0x24), Variant(0), Variant::ByRef(&oldMask), Variant::ByRef(&newMask)}),
              S_OK);
    ASSERT_EQ(first.Call(IDomal::ChangeTypeNotifyMask,
                         {Variant(5), Variant(0x20), Variant(0x4), Variant::ByRef(&oldMask), Variant::ByRef(&newMask)}),
              S_OK);
    EXPECT_EQ(oldMask.AsI4(), 0x24);
    EXPECT_EQ(newMask.AsI4(), 0x20);
    EXPECT_EQ(m_host.typeMasks.value(5), 0x120);
    EXPECT_EQ(first.domal->NotifyMask(5), 0x20u);
}

TEST_F(ChangeNotificationsTest, ATypeOutsideTheTableIsRefusedAndNothingStored)
{
    Client client(m_heard, "a");
    Variant oldMask(0), newMask(0);
    EXPECT_EQ(client.Call(IDomal::ChangeTypeNotifyMask,
                          {Variant(56), Variant(0x20), Variant(0), Variant::ByRef(&oldMask), Variant::ByRef(&newMask)}),
              E_INVALIDARG);
    // The host's mask table stays empty, so the refusal comes before anything is passed on.
    EXPECT_TRUE(m_host.typeMasks.isEmpty());
}

TEST_F(ChangeNotificationsTest, TypeBitsTravelByTypeAndObjectBitsThroughTheRegistry)
{
    Ref<TestWall> wall(BoundWall());
    Client client(m_heard, "a");
    Variant oldMask(0), newMask(0);
    client.Call(IDomal::ChangeTypeNotifyMask,
                {Variant(5), Variant(0x20020), Variant(0), Variant::ByRef(&oldMask), Variant::ByRef(&newMask)});
    // One report with two bits becomes two events: 0x20000 and 0x20 are delivered separately, not
    // as a combined 0x20020.
    NotifyHandleChanged(300, 0x20020);
    // The type path first; then the client, subscribed by its type mask, hears 0x20.
    EXPECT_EQ(m_heard, QStringList({QStringLiteral("a 20000"), QStringLiteral("a 20")}));
    // No deletion was reported for this wall, so the test unbinds it itself.
    wall->SetHandle(0);
}

TEST_F(ChangeNotificationsTest, BothWatchersHearADeletionBeforeTheWrapperLetsGo)
{
    BoundWall();
    Client first(m_heard, "a");
    Client second(m_heard, "b");
    // The table holds the wall as an IDomalObject. The dynamic_cast crosses from there to the
    // DispatchObject base, which need not lie at the same address.
    const Variant wall(Ref<DispatchObject>(dynamic_cast<DispatchObject*>(static_cast<IDomalObject*>(m_host.wrappers.value(300)))));
    Variant watched;
    ASSERT_EQ(first.Call(IDomal::NotifyOnChange, {wall, Variant(0x4)}, &watched), S_OK);
    EXPECT_EQ(watched.AsBool(), VARIANT_TRUE);
    ASSERT_EQ(second.Call(IDomal::NotifyOnChange, {wall, Variant(0x24)}, &watched), S_OK);
    NotifyHandleChanged(300, 0x4);
    // The second client watches 0x24 but hears only 0x4, the bit that was reported. The wall's own
    // hook comes last, so both clients are told while the wrapper is still bound.
    EXPECT_EQ(m_heard, QStringList({QStringLiteral("a 4"), QStringLiteral("b 4"), QStringLiteral("wall deleted")}));
}

TEST_F(ChangeNotificationsTest, NotifyOnChangeTakesOnlyModelObjectsOfTheLibrary)
{
    Client client(m_heard, "a");
    EXPECT_EQ(client.Call(IDomal::NotifyOnChange, {Variant(Ref<DispatchObject>()), Variant(0x4)}), E_POINTER);
    ErrorInfo error;
    Variant result;
    // Invoke is called directly here to receive the ErrorInfo. A null object fails with E_POINTER,
    // whereas an object of a foreign kind raises an exception with a text for the user.
    EXPECT_EQ(client.domal->Invoke(IDomal::NotifyOnChange, DISPATCH_METHOD,
                                   {Variant(Ref<DispatchObject>(new DispatchObject)), Variant(0x4)}, &result, &error),
              DISP_E_EXCEPTION);
    EXPECT_EQ(error.description, QStringLiteral("Tento objekt nepodporuje změnu události!"));
}

TEST_F(ChangeNotificationsTest, NothingIsDeliveredAfterTheCleanUp)
{
    Client client(m_heard, "a");
    client.Call(IDomal::EndMe, {});
    DomalLibrary::Cleanup();
    NotifyHandleChanged(300, 0x20020);
    EXPECT_TRUE(m_heard.isEmpty());
}

// The host finishes the library without having reported the wall's
// deletion: the wall's registration does not outlive the library, and the
// host's identity table no longer names the freed wall.
TEST_F(ChangeNotificationsTest, AWallTheHostNeverReportedDeletedGoesWithTheCleanUp)
{
    // The returned pointer is not kept, so the registration alone holds the wall and the cleanup
    // frees it.
    BoundWall();
    DomalLibrary::Cleanup();
    EXPECT_EQ(m_heard, QStringList({QStringLiteral("wall freed")}));
    EXPECT_EQ(m_host.wrappers.value(300), nullptr);
}

TEST_F(ChangeNotificationsTest, AClientWithdrawingLeavesTheWrapperWatched)
{
    Ref<TestWall> wall(BoundWall());
    Client client(m_heard, "a");
    const Variant object(Ref<DispatchObject>(wall.Get()));
    Variant watched;
    client.Call(IDomal::NotifyOnChange, {object, Variant(0x24)}, &watched);
    // A mask of 0 withdraws the client's subscription. The call still answers VARIANT_TRUE, so the
    // result does not tell whether this client is subscribed.
    ASSERT_EQ(client.Call(IDomal::NotifyOnChange, {object, Variant(0)}, &watched), S_OK);
    EXPECT_EQ(watched.AsBool(), VARIANT_TRUE);
    NotifyHandleChanged(300, 0x20);
    EXPECT_TRUE(m_heard.isEmpty());
    wall->SetHandle(0);
}

TEST_F(ChangeNotificationsTest, TheWrapperHearsThatItsHandleWillBeDestroyed)
{
    Ref<TestWall> wall(BoundWall());
    HandleWillBeDestroyed(300, 7);
    // Handle 301 has no wrapper and -1 names no object; both calls pass without effect, and only
    // the value 7 reaches the wall.
    HandleWillBeDestroyed(301, 8);
    HandleWillBeDestroyed(-1, 9);
    EXPECT_EQ(m_heard, QStringList({QStringLiteral("wall goes 7")}));
    wall->SetHandle(0);
}

} // namespace
} // namespace dmconn
