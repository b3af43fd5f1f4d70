#include "ChangeNotificationRegistry.h"

#include "CDomalObjectBase.h"
#include "DispatchObject.h"
#include "DomalObjectServices.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace dmconn {
namespace {

using namespace platform;

// The host's identity table as the registry and the bound objects see it;
// records which handles the host was told to watch, and what was heard in
// which order.
class FakeIdentityTable final : public DomalObjectServices, public ChangeRegistryHost, public ChangeListener {
public:
    FakeIdentityTable() : registry(*this) {}
    void RegisterWrapper(int32_t handle, IDomalObject* object) override { wrappers[handle] = object; }
    IDomalObject* FindWrapper(int32_t handle) override
    {
        const auto found = wrappers.find(handle);
        return found == wrappers.end() ? nullptr : found->second;
    }
    int32_t RegisterNotification(int32_t connection, int32_t handle, uint32_t flags) override
    {
        return registry.Register(connection, handle, flags);
    }
    void SetHandleWatched(int32_t handle, bool watched) override { watchedCalls.emplace_back(handle, watched); }
    void NotifyClient(int32_t connection, IDomalObject&, uint32_t flags) override
    {
        heard.push_back("client " + std::to_string(connection) + " " + std::to_string(flags));
    }

    ChangeNotificationRegistry registry;
    std::map<int32_t, IDomalObject*> wrappers;
    std::vector<std::pair<int32_t, bool>> watchedCalls;
    std::vector<std::string> heard;
};

FakeIdentityTable* g_table = nullptr;

class ModelObject : public DispatchObject, public CDomalObjectBase {
public:
    ModelObject() { AddNotificationFlags(kNotifyDataChanged); }
    void OnHandleDeleted() override { g_table->heard.push_back("wrapper deleted"); }
    void OnDataChanged() override { g_table->heard.push_back("wrapper data"); }
};

// A wrapper that tells when it ends.
class EndingObject final : public ModelObject {
public:
    explicit EndingObject(bool* ended) : m_ended(ended) {}
    ~EndingObject() override { *m_ended = true; }

private:
    bool* m_ended;
};

int32_t IndexOf(IDomalObject& object)
{
    int32_t index = -2;
    object.GetNotifyIndex(&index);
    return index;
}

class ChangeNotificationRegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_table = &table;
        SetDomalObjectServices(&table);
    }
    void TearDown() override
    {
        SetDomalObjectServices(nullptr);
        g_table = nullptr;
    }

    // A wrapper bound to the handle; its registration holds it.
    ModelObject* Bound(int32_t handle)
    {
        auto* object = new ModelObject;
        object->SetHandle(handle);
        return object;
    }

    FakeIdentityTable table;
};

TEST_F(ChangeNotificationRegistryTest, ABoundWrapperGetsAnEntryAndTheHostWatchesItsHandle)
{
    Ref<ModelObject> wall(Bound(300));
    EXPECT_EQ(IndexOf(*wall), 0);
    EXPECT_EQ(table.watchedCalls, (std::vector<std::pair<int32_t, bool>>{{300, true}}));
    // A client's subscription joins the wrapper's entry; the host is not told again.
    EXPECT_EQ(table.registry.Register(2, 300, 0x4), 0);
    EXPECT_EQ(table.watchedCalls.size(), 1u);
    wall->SetHandle(0);
}

TEST_F(ChangeNotificationRegistryTest, AClientWithdrawingLeavesTheWrappersOwnSubscription)
{
    Ref<ModelObject> wall(Bound(300));
    table.registry.Register(1, 300, 0x4);
    EXPECT_EQ(table.registry.Register(1, 300, 0), 0);
    table.registry.Dispatch(300, *wall, 0x20, table);
    EXPECT_EQ(table.heard, std::vector<std::string>({"wrapper data"}));
    wall->SetHandle(0);
}

TEST_F(ChangeNotificationRegistryTest, HandlesZeroAndMinusOneAndAnEmptyMaskHaveNoEntry)
{
    EXPECT_EQ(table.registry.Register(0, 0, 0x4), -1);
    EXPECT_EQ(table.registry.Register(0, -1, 0x4), -1);
    EXPECT_EQ(table.registry.Register(0, 500, 0), -1);
    EXPECT_TRUE(table.watchedCalls.empty());
}

TEST_F(ChangeNotificationRegistryTest, ADeletionReachesBothClientsBeforeTheWrappersHookAndFreesTheEntry)
{
    ModelObject* wall = Bound(300);
    Ref<ModelObject> hold(wall);  // as the notification export holds it
    table.registry.Register(0, 300, 0x4);
    table.registry.Register(3, 300, 0x24);
    table.registry.Dispatch(300, *wall, 0x4, table);
    EXPECT_EQ(table.heard, std::vector<std::string>({"client 0 4", "client 3 4", "wrapper deleted"}));
    EXPECT_EQ(IndexOf(*wall), -1);
    hold.Reset();

    // The freed entry is the next one given out.
    Ref<ModelObject> next(Bound(301));
    EXPECT_EQ(IndexOf(*next), 0);
    next->SetHandle(0);
}

TEST_F(ChangeNotificationRegistryTest, EachSubscriberHearsOnlyTheFlagsItAskedFor)
{
    Ref<ModelObject> wall(Bound(300));
    table.registry.Register(1, 300, 0x100);
    table.registry.Register(2, 300, 0x20);
    table.registry.Dispatch(300, *wall, 0x120, table);
    EXPECT_EQ(table.heard, std::vector<std::string>({"wrapper data", "client 1 256", "client 2 32"}));
    table.heard.clear();
    // Nobody asked for 0x8: nothing is heard.
    table.registry.Dispatch(300, *wall, 0x8, table);
    EXPECT_TRUE(table.heard.empty());
    wall->SetHandle(0);
}

TEST_F(ChangeNotificationRegistryTest, TheLastSubscriptionGoneFreesTheEntryAndTheHostStopsWatching)
{
    Ref<ModelObject> wall(Bound(700));
    table.registry.Register(4, 700, 0x4);
    table.registry.Register(4, 700, 0);
    wall->SetHandle(0);
    EXPECT_EQ(table.watchedCalls, (std::vector<std::pair<int32_t, bool>>{{700, true}, {700, false}}));
}

TEST_F(ChangeNotificationRegistryTest, AfterTheCleanUpNothingIsDeliveredOrRegistered)
{
    Ref<ModelObject> wall(Bound(300));
    EXPECT_EQ(table.registry.Close(), 1);
    table.registry.Dispatch(300, *wall, 0x20, table);
    EXPECT_TRUE(table.heard.empty());
    EXPECT_EQ(table.registry.Register(1, 300, 0x4), -1);
    wall->SetHandle(0);
}

// The host ends without reporting the deletion of every object it handed
// out: the registrations' references go with the registry, so a wrapper only
// its registration held ends and one a client still holds is left unbound.
TEST_F(ChangeNotificationRegistryTest, TheCleanUpUnbindsTheWrappersStillBound)
{
    bool ended = false;
    auto* onlyRegistered = new EndingObject(&ended);
    onlyRegistered->SetHandle(300);
    Ref<ModelObject> held(Bound(301));
    table.registry.Register(2, 302, 0x4);  // a client's subscription to a handle without a wrapper

    EXPECT_EQ(table.registry.Close(), 3);
    EXPECT_TRUE(ended);
    EXPECT_EQ(table.FindWrapper(300), nullptr);
    EXPECT_EQ(table.FindWrapper(301), nullptr);
    int32_t handle = -2;
    held->GetHandle(&handle);
    EXPECT_EQ(handle, 0);
}

} // namespace
} // namespace dmconn
