#pragma once
// The base of the model objects' tests: a fake host whose model slots each
// test sets, and at the end the deletion of every object that has a wrapper,
// as the host does when its project closes (the registrations let go of
// the wrappers).
#include "FakeHost.h"
#include "HostNotifications.h"
#include "ModelKinds.h"
#include "ModelWrappers.h"

#include "IDomalObject.h"

#include "DispatchObject.h"
#include "SafeArray.h"

#include <gtest/gtest.h>

#include <vector>

namespace dmconn::testing {

template<class Function>
HostFunction Slot(Function function)
{
    return reinterpret_cast<HostFunction>(function);
}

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

class ModelHostTest : public ::testing::Test {
protected:
    void SetUp() override { m_host.RegisterTables(); }
    // A test's own references go first.
    void TearDown() override
    {
        for (int32_t handle : m_host.wrappers.keys()) {
            if (m_host.wrappers.value(handle))
                NotifyHandleChanged(handle, IDomalObject::kNotifyDeleted);
        }
    }

    FakeHost m_host;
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
