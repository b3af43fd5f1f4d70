#pragma once
// The base of the model objects' tests: a fake host whose model slots each
// test sets, and at the end the deletion of every object that has a wrapper,
// as the host does when its project closes (the registrations let go of
// the wrappers).
#include "FakeHost.h"
#include "HostSlot.h"
#include "HostNotifications.h"
#include "ModelKinds.h"
#include "ModelWrappers.h"

#include "IDomalObject.h"

#include "DispatchInterface.h"
#include "DispatchObject.h"
#include "SafeArray.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <initializer_list>
#include <utility>
#include <vector>

namespace dmconn::testing {

inline platform::Variant Call(const platform::Ref<platform::DispatchObject>& object, platform::DISPID dispid,
                              uint16_t flags, std::vector<platform::Variant> arguments = {},
                              platform::HRESULT* code = nullptr)
{
    platform::Variant result;
    const platform::HRESULT answer = object->Invoke(dispid, flags, arguments, &result, nullptr);
    if (code)
        *code = answer;
    return result;
}

// The objects of an array of objects (VT_ARRAY | VT_DISPATCH); null for any
// other value.
inline const platform::SafeArray* ObjectArray(const platform::Variant& value)
{
    return value.Type() == (platform::VT_ARRAY | platform::VT_DISPATCH) ? value.AsArray() : nullptr;
}

// The bytes of a record as a slot of the fake host was given it.
template<class Record>
QByteArray RecordBytes(const Record* record)
{
    return QByteArray(reinterpret_cast<const char*>(record), sizeof(Record));
}

class ModelHostTest : public ::testing::Test {
protected:
    void SetUp() override { m_host.RegisterTables(); }
    // The test's wrappers go first, then the host deletes its objects.
    void TearDown() override
    {
        for (platform::Ref<platform::DispatchObject>* wrapper : m_wrappers)
            wrapper->Reset();
        for (int32_t handle : m_host.wrappers.keys()) {
            if (m_host.wrappers.value(handle))
                NotifyHandleChanged(handle, IDomalObject::kNotifyDeleted);
        }
    }

    // The fake host's model slots of a test: (slot number, function).
    void SetModelSlots(std::initializer_list<std::pair<int, HostFunction>> hostSlots)
    {
        for (const auto& [slot, function] : hostSlots)
            m_host.SetSlot(HostModelCallbacks, slot, function);
    }
    // The wrapper of a host object of the kind, held in *wrapper until the
    // test ends.
    void Wrap(platform::Ref<platform::DispatchObject>* wrapper, int32_t handle, int32_t kind)
    {
        *wrapper = FindOrCreateWrapper(handle, kind);
        m_wrappers.push_back(wrapper);
    }
    // An object property of an object, and an item of a collection (from 1).
    static platform::Ref<platform::DispatchObject> Get(const platform::Ref<platform::DispatchObject>& object,
                                                       platform::DISPID member)
    {
        return Call(object, member, platform::DISPATCH_PROPERTYGET).AsObject();
    }
    static platform::Ref<platform::DispatchObject> Item(const platform::Ref<platform::DispatchObject>& collection,
                                                        int32_t index)
    {
        return Call(collection, platform::DISPID_VALUE, platform::DISPATCH_METHOD, {platform::Variant(index)})
            .AsObject();
    }

    FakeHost m_host;

private:
    std::vector<platform::Ref<platform::DispatchObject>*> m_wrappers;
};

// A test of one story of the fake host, wrapped once the test set its slots.
class StoryHostTest : public ModelHostTest {
protected:
    static constexpr int32_t kStory = 200;

    void WrapStory()
    {
        m_story = FindOrCreateWrapper(kStory, kStoryKind);
        ASSERT_TRUE(m_story);
    }
    void TearDown() override
    {
        m_story.Reset();
        ModelHostTest::TearDown();
    }

    platform::Ref<platform::DispatchObject> m_story;
};

} // namespace dmconn::testing
