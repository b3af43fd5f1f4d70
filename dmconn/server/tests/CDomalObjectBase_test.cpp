/*
 * Exercises the binding of an automation object to its host handle, using ModelObject as the
 * object and FakeServices as the host's tables. SetHandle reaches the fake through RegisterWrapper
 * and RegisterNotification, and OnHostNotify plays the part of the host reporting a change. The
 * tests then compare the recorded calls, the hook counters and the reference count. Services must
 * be set before an object is bound to a handle such as 7, and the object must be unbound before
 * they are taken away, since its registration holds a reference.
 */
#include "CDomalObjectBase.h"

#include "DispatchInterface.h"
#include "DispatchObject.h"
#include "DomalObjectServices.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <vector>

namespace dmconn {
namespace {

using namespace platform;

// The host's identity table and the notification registry, as a record of calls.
class FakeServices final : public DomalObjectServices {
public:
    // A withdrawal arrives as a null object and is stored as such, so the key stays in the map.
    // FindWrapper answers null for a withdrawn handle just as for an unknown one.
    void RegisterWrapper(int32_t handle, IDomalObject* object) override { wrappers[handle] = object; }
    IDomalObject* FindWrapper(int32_t handle) override
    {
        const auto found = wrappers.find(handle);
        return found == wrappers.end() ? nullptr : found->second;
    }
    int32_t RegisterNotification(int32_t connection, int32_t handle, uint32_t flags) override
    {
        subscriptions.emplace_back(connection, handle, flags);
        // The offset of 40 keeps the index apart from the handle, so handle 7 gets index 47. An
        // empty mask is a withdrawal and answers -1.
        return flags ? 40 + handle : -1;
    }
    std::map<int32_t, IDomalObject*> wrappers;
    std::vector<std::tuple<int32_t, int32_t, uint32_t>> subscriptions;
};

// A model object as the library's classes are made: a dispatch object with the base embedded.
class ModelObject : public DispatchObject, public CDomalObjectBase {
public:
    explicit ModelObject(bool cachesData = false)
    {
        // The flag has to be added before SetHandle, which passes the finished mask on to the
        // registry.
        if (cachesData)
            AddNotificationFlags(kNotifyDataChanged);
    }
    void OnHandleDeleted() override { ++deleted; }
    void OnDataChanged() override { ++dataChanged; }
    int deleted = 0;
    int dataChanged = 0;
};

uint32_t References(RefCounted& object)
{
    // Release answers the count that remains, which after the extra AddRef is the count before the
    // call. The caller must hold a reference itself, or the Release would end the object.
    object.AddRef();
    return object.Release();
}

class CDomalObjectBaseTest : public ::testing::Test {
protected:
    void SetUp() override { SetDomalObjectServices(&services); }
    void TearDown() override
    {
        // Unbinding comes first, while the services are still there to take the withdrawal.
        // Otherwise the registration's reference would keep the object alive after the fixture's
        // Ref is gone.
        object->SetHandle(0);
        SetDomalObjectServices(nullptr);
    }
    FakeServices services;
    Ref<ModelObject> object{new ModelObject};
};

TEST_F(CDomalObjectBaseTest, DefaultRecordIsNotRegistered)
{
    // The value -1 is stored as the handle but goes to neither table, so the fixture's Ref stays
    // the only reference.
    ASSERT_EQ(object->SetHandle(-1), S_OK);
    int32_t handle = 0;
    int32_t index = 0;
    object->GetHandle(&handle);
    object->GetNotifyIndex(&index);
    EXPECT_EQ(handle, -1);
    EXPECT_EQ(index, -1);
    EXPECT_TRUE(services.wrappers.empty());
    EXPECT_TRUE(services.subscriptions.empty());
    EXPECT_EQ(References(*object), 1u);
}

TEST_F(CDomalObjectBaseTest, BindingRegistersAndHoldsAReference)
{
    ASSERT_EQ(object->SetHandle(7), S_OK);
    EXPECT_EQ(services.wrappers[7], object.Get());
    // The object subscribes for itself under connection -1, and 0x4 is kNotifyDeleted alone
    // because this object does not cache data.
    EXPECT_EQ(services.subscriptions, (std::vector<std::tuple<int32_t, int32_t, uint32_t>>{{-1, 7, 0x4}}));
    int32_t index = 0;
    object->GetNotifyIndex(&index);
    EXPECT_EQ(index, 47);
    EXPECT_EQ(References(*object), 2u);
}

TEST_F(CDomalObjectBaseTest, RebindingMovesRegistrationAndReference)
{
    ASSERT_EQ(object->SetHandle(7), S_OK);
    ASSERT_EQ(object->SetHandle(8), S_OK);
    // The old handle is withdrawn with an empty mask before the new one is registered. The
    // reference count stays at 2: the fixture's Ref and one registration, not one for each handle
    // used.
    EXPECT_EQ(services.subscriptions,
              (std::vector<std::tuple<int32_t, int32_t, uint32_t>>{{-1, 7, 0x4}, {-1, 7, 0}, {-1, 8, 0x4}}));
    EXPECT_EQ(services.wrappers[8], object.Get());
    EXPECT_EQ(services.wrappers[7], nullptr);
    EXPECT_EQ(References(*object), 2u);
}

// Once the registration's reference is gone the host's table must not name
// the object: a later notification of the handle would reach freed memory.
TEST_F(CDomalObjectBaseTest, UnbindingWithdrawsTheObjectFromTheIdentityTable)
{
    ASSERT_EQ(object->SetHandle(7), S_OK);
    ASSERT_EQ(object->SetHandle(0), S_OK);
    EXPECT_EQ(services.wrappers[7], nullptr);
    int32_t index = 0;
    object->GetNotifyIndex(&index);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(References(*object), 1u);
}

// A handle the host gave to another wrapper since: that wrapper keeps its
// registration and its reference.
TEST_F(CDomalObjectBaseTest, UnbindingLeavesAnotherObjectsRegistrationAlone)
{
    const Ref<ModelObject> successor(new ModelObject);
    ASSERT_EQ(object->SetHandle(7), S_OK);
    int32_t handled = 0;
    // The deletion takes the first object off handle 7 before the successor is bound to it. The
    // later SetHandle(0) of the first object therefore must not clear an entry that now names the
    // successor.
    ASSERT_EQ(object->OnHostNotify(0x4, &handled), S_OK);
    ASSERT_EQ(successor->SetHandle(7), S_OK);
    ASSERT_EQ(object->SetHandle(0), S_OK);
    EXPECT_EQ(services.wrappers[7], successor.Get());
    EXPECT_EQ(References(*successor), 2u);
    EXPECT_EQ(References(*object), 1u);
    // TearDown unbinds only the fixture's own object, so this one has to give up its registration
    // here.
    successor->SetHandle(0);
}

TEST_F(CDomalObjectBaseTest, ObjectThatCachesDataSubscribesToChanges)
{
    const Ref<ModelObject> caching(new ModelObject(true));
    ASSERT_EQ(caching->SetHandle(3), S_OK);
    // The mask joins deletion and data change: 0x4 | 0x20 = 0x24.
    EXPECT_EQ(std::get<2>(services.subscriptions.back()), 0x24u);
    caching->SetHandle(0);
}

TEST_F(CDomalObjectBaseTest, DataChangeIsOnlyADataChange)
{
    ASSERT_EQ(object->SetHandle(7), S_OK);
    int32_t handled = 5;
    // Both bits are set in 0x24, yet only the data hook runs and the registration stays. The 5 in
    // handled shows that the out-value is left untouched in this case.
    EXPECT_EQ(object->OnHostNotify(0x24, &handled), S_OK);
    EXPECT_EQ(object->dataChanged, 1);
    EXPECT_EQ(object->deleted, 0);
    EXPECT_EQ(handled, 5);
    EXPECT_EQ(References(*object), 2u);
}

TEST_F(CDomalObjectBaseTest, DeletionReleasesTheRegistration)
{
    ASSERT_EQ(object->SetHandle(7), S_OK);
    int32_t handled = 0;
    // The call gives back the registration's reference, taking the count from 2 to 1. A caller
    // without a reference of its own could lose the object during the call.
    EXPECT_EQ(object->OnHostNotify(0x4, &handled), S_OK);
    EXPECT_EQ(object->deleted, 1);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(References(*object), 1u);
    EXPECT_EQ(services.wrappers[7], nullptr);
}

// The host gives a deleted object's handle to its next new object: the old
// wrapper names no handle, hears no second deletion and answers its clients
// as a released object.
TEST_F(CDomalObjectBaseTest, DeletionUnbindsAndDisconnectsTheObject)
{
    ASSERT_EQ(object->SetHandle(7), S_OK);
    Variant result;
    // ModelObject has no members, so a connected object answers DISP_E_MEMBERNOTFOUND. This first
    // call proves that the later RPC_E_DISCONNECTED comes from the deletion.
    ASSERT_EQ(object->Invoke(1, DISPATCH_METHOD, {}, &result, nullptr), DISP_E_MEMBERNOTFOUND);
    int32_t handled = 0;
    ASSERT_EQ(object->OnHostNotify(0x4, &handled), S_OK);
    int32_t handle = -1;
    object->GetHandle(&handle);
    EXPECT_EQ(handle, 0);
    EXPECT_EQ(object->Invoke(1, DISPATCH_METHOD, {}, &result, nullptr), RPC_E_DISCONNECTED);
    // Reset because the first deletion set it to 1; staying 0 shows that the second one was not
    // acted on.
    handled = 0;
    EXPECT_EQ(object->OnHostNotify(0x4, &handled), S_OK);
    EXPECT_EQ(object->deleted, 1);
    EXPECT_EQ(handled, 0);
}

TEST_F(CDomalObjectBaseTest, DeletionOfUnboundObjectDoesNothing)
{
    int32_t handled = 0;
    EXPECT_EQ(object->OnHostNotify(0x4, &handled), S_OK);
    EXPECT_EQ(object->deleted, 0);
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(References(*object), 1u);
}

TEST_F(CDomalObjectBaseTest, NullOutPointersAreRefused)
{
    EXPECT_EQ(object->GetHandle(nullptr), E_POINTER);
    EXPECT_EQ(object->GetNotifyIndex(nullptr), E_POINTER);
    // The object is unbound, where a valid pointer would get S_OK, so the null check applies even
    // when there is nothing to notify.
    EXPECT_EQ(object->OnHostNotify(0x4, nullptr), E_POINTER);
}

TEST(CDomalObjectBaseWithoutHostTest, BindingNeedsTheHost)
{
    // No fixture sets the services here. Handle 7 needs the host's tables and fails, while -1
    // needs no registration and succeeds.
    const Ref<ModelObject> object(new ModelObject);
    EXPECT_EQ(object->SetHandle(7), E_UNEXPECTED);
    EXPECT_EQ(object->SetHandle(-1), S_OK);
}

} // namespace
} // namespace dmconn
