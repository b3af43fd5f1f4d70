/*
 * Checks the outlines a story lists, which its wrapper reads through the model slots of a fake
 * host. The slot functions are free functions, so they reach the running test's records through a
 * file-wide pointer; it is set before the story is wrapped and cleared after the wrappers are
 * released. Items of the collection count from 1, the host's indexes from 0 and its handles from
 * 800.
 */
#include "CStory.h"
#include "ModelHostTest.h"
#include "HostRecords.h"
#include "ModelKinds.h"
#include "ModelWrappers.h"

#include "DomalDispids.h"

#include <gtest/gtest.h>

#include <QMap>

namespace dmconn {
namespace {

using namespace platform;
using testing::Call;
using testing::Slot;

// The fake host's story with its outlines (handles 800 on) and their records.
QMap<int32_t, OutlineRecord>* g_outlines = nullptr;

// Either output may be null. One that is asked for is cleared first, so the number of outlines is
// the only count set.
void ReadStory(int32_t, StoryData* data, StoryMeasures* measures)
{
    if (data)
        *data = {};
    if (measures) {
        *measures = {};
        measures->counts[StoryOutlines] = int32_t(g_outlines->size());
    }
}

// Handle 0 means no outline: with three outlines, index 2 gives 802 and index 3 gives 0.
int32_t OutlineOfStory(int32_t, int32_t index) { return index >= 0 && index < g_outlines->size() ? 800 + index : 0; }

void ReadOutline(int32_t handle, OutlineRecord* record) { *record = g_outlines->value(handle); }

class OutlineTest : public testing::StoryHostTest {
protected:
    void SetUp() override
    {
        g_outlines = &m_outlines;
        ModelHostTest::SetUp();
        m_host.SetSlot(HostModelCallbacks, 55, Slot(&ReadStory));
        m_host.SetSlot(HostModelCallbacks, 62, Slot(&OutlineOfStory));
        m_host.SetSlot(HostModelCallbacks, 92, Slot(&ReadOutline));
        WrapStory();
    }
    void TearDown() override
    {
        // The base class still sends the deletion notices here, so the pointer stays set until it
        // returns.
        StoryHostTest::TearDown();
        g_outlines = nullptr;
    }
    Ref<DispatchObject> Outline(int32_t index) const
    {
        const Ref<DispatchObject> outlines = Call(m_story, dispid::IStory::Conturs, DISPATCH_PROPERTYGET).AsObject();
        return Call(outlines, DISPID_VALUE, DISPATCH_METHOD, {Variant(index)}).AsObject();
    }

    // The middle value is the inner flag. The -7 covers a flag that is neither 0 nor 1.
    QMap<int32_t, OutlineRecord> m_outlines{{800, {0, 0, 4}}, {801, {0, 1, 4}}, {802, {0, -7, 3}}};
};

TEST_F(OutlineTest, AStoryListsItsOutlinesOneWrapperEach)
{
    const Ref<DispatchObject> outlines = Call(m_story, dispid::IStory::Conturs, DISPATCH_PROPERTYGET).AsObject();
    ASSERT_TRUE(outlines);
    EXPECT_EQ(Call(outlines, dispid::IConturCollection::Count, DISPATCH_PROPERTYGET).AsI4(), m_outlines.size());
    const Ref<DispatchObject> first = Outline(1);
    ASSERT_TRUE(first);
    // The first wrapper is still held here, so a second request must find that one and not make
    // another.
    EXPECT_EQ(Outline(1).Get(), first.Get());
    int32_t handle = 0;
    EXPECT_TRUE(HandleOfObject(Outline(3).Get(), "IContur", &handle));
    EXPECT_EQ(handle, 802);
    EXPECT_FALSE(Outline(4));
}

// Inner is the host's flag as it is now: any value but 0 is an inner outline.
TEST_F(OutlineTest, InnerIsTheHostsFlagNotZero)
{
    const std::pair<int32_t, bool> cases[] = {{1, false}, {2, true}, {3, true}};
    for (const auto& [index, inner] : cases)
        EXPECT_EQ(Call(Outline(index), dispid::IContur::Inner, DISPATCH_PROPERTYGET).AsBool() != VARIANT_FALSE, inner)
            << index;
    // The record changes without any notice to the wrapper, so this passes only if the flag is
    // read from the host again.
    m_outlines[800].inner = 1;
    EXPECT_NE(Call(Outline(1), dispid::IContur::Inner, DISPATCH_PROPERTYGET).AsBool(), VARIANT_FALSE);
}

} // namespace
} // namespace dmconn
