/*
 * Tests dimensions, labelings and cuts against a host reduced to a few callback slots that read
 * and write plain records. A new dimension or labeling first keeps its own record; Place hands
 * that record to the host once, and later property calls go through the host's copy. The slot
 * functions share one AnnotationHost through a global pointer, which the fixture sets before each
 * test. Much of the checking rests on the log of calls, which shows when the host was asked as
 * well as what it got.
 */
#include "FakeHost.h"
#include "ModelHostTest.h"

#include "AnnotationRecords.h"
#include "CCut.h"
#include "CDimension.h"
#include "CGuide.h"
#include "CLabeling.h"
#include "ModelKinds.h"
#include "ModelWrappers.h"

#include "DomalDispids.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cstring>

namespace dmconn {
namespace {

using namespace platform;
using testing::Call;
using testing::Slot;

constexpr int32_t kStory = 200;
constexpr int32_t kPlaced = 810;

// The host's annotations: the default and placed records, every call as "slot ...".
struct AnnotationHost {
    DimensionRecord dimensionDefault{};
    DimensionRecord dimension{};
    LabelingRecord labelingDefault{};
    LabelingRecord labeling{};
    QByteArray placedText;
    // What both place functions return as the handle of the new element; a test can change it to
    // vary the host's answer.
    int32_t placedHandle = kPlaced;
    QStringList calls;
};
// The slots are plain functions with no context argument, so they reach the running test's state
// through this pointer. It must be set before any slot is called.
AnnotationHost* g_annotations = nullptr;

template<class Record>
QString Hex(const Record& record)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(&record), sizeof record).toHex());
}

void DimensionDefault(DimensionRecord* record)
{
    g_annotations->calls.append(QStringLiteral("143"));
    *record = g_annotations->dimensionDefault;
}

int32_t PlaceDimension(int32_t story, const DimensionRecord* record)
{
    // Copying the bytes avoids any assumption about how the field is aligned in the record.
    float points[4];
    std::memcpy(points, record->points, sizeof points);
    g_annotations->calls.append(
        QStringLiteral("145 %1 %2 %3 %4 %5").arg(story).arg(points[0]).arg(points[1]).arg(points[2]).arg(points[3]));
    g_annotations->dimension = *record;
    return g_annotations->placedHandle;
}

// Either output may be null when the caller wants only the record or only the story.
void ReadDimension(int32_t handle, DimensionRecord* record, int32_t* story)
{
    g_annotations->calls.append(QStringLiteral("147 %1").arg(handle));
    if (record)
        *record = g_annotations->dimension;
    if (story)
        *story = kStory;
}

void WriteDimension(int32_t handle, const DimensionRecord* record)
{
    g_annotations->calls.append(QStringLiteral("148 %1").arg(handle));
    g_annotations->dimension = *record;
}

// Unlike the dimension's default, this read leaves no entry in the call log.
void LabelingDefault(LabelingRecord* record) { *record = g_annotations->labelingDefault; }

int32_t PlaceLabeling(int32_t story, const LabelingRecord* record)
{
    g_annotations->labeling = *record;
    // The text is copied during the call, because the record holds only a pointer to the caller's
    // characters. A missing text is kept as the word null, which tells it apart from an empty one.
    g_annotations->placedText = record->text ? QByteArray(record->text) : QByteArray("null");
    g_annotations->labeling.text = nullptr;  // the host copies the text
    g_annotations->calls.append(QStringLiteral("139 %1").arg(story));
    return g_annotations->placedHandle;
}

// Returns the stored record, whose text pointer was cleared at placing, and logs nothing.
void ReadLabeling(int32_t, LabelingRecord* record, int32_t*)
{
    if (record)
        *record = g_annotations->labeling;
}

class AnnotationsTest : public testing::ModelHostTest {
protected:
    void SetUp() override
    {
        ModelHostTest::SetUp();
        g_annotations = &m_annotations;
        // The slot numbers here are the ones that open the log entries, so a handler and its
        // expected text must change together.
        m_host.SetSlot(HostModelCallbacks, 143, Slot(&DimensionDefault));
        m_host.SetSlot(HostModelCallbacks, 145, Slot(&PlaceDimension));
        m_host.SetSlot(HostModelCallbacks, 147, Slot(&ReadDimension));
        m_host.SetSlot(HostModelCallbacks, 148, Slot(&WriteDimension));
        m_host.SetSlot(HostModelCallbacks, 137, Slot(&LabelingDefault));
        m_host.SetSlot(HostModelCallbacks, 139, Slot(&PlaceLabeling));
        m_host.SetSlot(HostModelCallbacks, 141, Slot(&ReadLabeling));
    }
    void TearDown() override
    {
        // The base class is torn down first, so that a slot called meanwhile still finds its
        // state.
        ModelHostTest::TearDown();
        g_annotations = nullptr;
    }

    AnnotationHost m_annotations;
};

TEST_F(AnnotationsTest, ADetachedDimensionKeepsItsRecordUntilItIsPlacedOnce)
{
    m_annotations.dimensionDefault.decimals = 1;
    const Ref<CDimension> dimension(new CDimension);
    dimension->InitNew();
    namespace IDimension = dispid::IDimension;
    // The property is one more than the field in the record: the default's 1 reads as 2, and the 4
    // written next is stored as 3.
    EXPECT_EQ(Call(dimension, IDimension::Decimals, DISPATCH_PROPERTYGET).AsI2(), 2);
    Call(dimension, IDimension::Decimals, DISPATCH_PROPERTYPUT, {Variant::I2(4)});
    Variant placed = Call(dimension, IDimension::SetPos, DISPATCH_METHOD,
                          {Variant(1.0f), Variant(2.0f), Variant(3.0f), Variant(4.0f)});
    // Without a placed element there is nothing to move and no story to return, so SetPos fails
    // and Story is empty.
    EXPECT_EQ(placed.AsBool(), VARIANT_FALSE);
    EXPECT_FALSE(Call(dimension, IDimension::Story, DISPATCH_PROPERTYGET).AsObject());
    // A single read of the defaults serves everything so far; the property calls on a detached
    // dimension do not go to the host.
    EXPECT_EQ(m_annotations.calls, QStringList{"143"});
    EXPECT_TRUE(dimension->Place(kStory, {0.0f, 0.0f, 5.0f, 0.5f}));
    EXPECT_EQ(m_annotations.dimension.decimals, 3);
    // A second Place is refused before it reaches the host, as the log with its single 145 entry
    // shows.
    EXPECT_FALSE(dimension->Place(kStory, {1.0f, 1.0f, 2.0f, 2.0f}));
    EXPECT_EQ(m_annotations.calls, QStringList({"143", "145 200 0 0 5 0.5"}));
    // Placed: the host's record.
    placed = Call(dimension, IDimension::SetPos, DISPATCH_METHOD, {Variant(1.0f), Variant(2.0f), Variant(3.0f), Variant(4.0f)});
    // The same SetPos that failed before now succeeds and changes the host's record.
    EXPECT_EQ(placed.AsBool(), VARIANT_TRUE);
    float points[4];
    std::memcpy(points, m_annotations.dimension.points, sizeof points);
    EXPECT_EQ(points[3], 4.0f);
    EXPECT_EQ(Call(dimension, IDimension::Decimals, DISPATCH_PROPERTYGET).AsI2(), 4);
}

TEST_F(AnnotationsTest, ADefaultAnnotationHasNoStoryAndADimensionsPositionsAreItsDefaults)
{
    const Ref<DispatchObject> dimension = [] {
        Ref<CDimension> made(new CDimension);
        made->BindDefault(0);
        return Ref<DispatchObject>(made);
    }();
    EXPECT_FALSE(Call(dimension, dispid::IDimension::Story, DISPATCH_PROPERTYGET).AsObject());
    Variant x1(0.0f), y1(0.0f), x2(0.0f), y2(0.0f);
    const Variant read = Call(dimension, dispid::IDimension::GetPos, DISPATCH_METHOD,
                              {Variant::ByRef(&x1), Variant::ByRef(&y1), Variant::ByRef(&x2), Variant::ByRef(&y2)});
    EXPECT_EQ(read.AsBool(), VARIANT_TRUE);
    // Only the default was read and never a placed element through slot 147, so the positions come
    // from the default record.
    EXPECT_EQ(m_annotations.calls, QStringList{"143"});
}

TEST_F(AnnotationsTest, ALabelingKeepsWholeDegreesUntilPlacedAndTheHostGetsRadiansAndACopyOfItsText)
{
    const Ref<CLabeling> labeling(new CLabeling);
    labeling->InitNew();
    namespace ILabeling = dispid::ILabeling;
    // 0.5 radians is about 28.65 degrees, which is cut to 28, so the property reads back as about
    // 0.4887 and not 0.5.
    Call(labeling, ILabeling::Angle, DISPATCH_PROPERTYPUT, {Variant(0.5f)});
    Call(labeling, ILabeling::Text, DISPATCH_PROPERTYPUT, {Variant(QStringLiteral("Obyvak"))});
    const float radians = 28.0f * 3.1415925f / 180.0f;
    EXPECT_FLOAT_EQ(Call(labeling, ILabeling::Angle, DISPATCH_PROPERTYGET).AsR4(), radians);
    Variant x(0.0f), y(0.0f);
    EXPECT_EQ(Call(labeling, ILabeling::GetPos, DISPATCH_METHOD, {Variant::ByRef(&x), Variant::ByRef(&y)}).AsBool(),
              VARIANT_FALSE);
    ASSERT_TRUE(labeling->Place(kStory, {3.0f, 4.0f}));
    const LabelingRecord& placed = m_annotations.labeling;
    // The placed record carries the angle twice, as whole degrees and as the radians worked out
    // from them, and the two must agree.
    EXPECT_EQ(placed.angleDegrees, 28);
    EXPECT_FLOAT_EQ(placed.angleRadians, radians);
    EXPECT_EQ(placed.position[0], 3.0f);
    EXPECT_EQ(m_annotations.placedText, QByteArray("Obyvak"));
    EXPECT_FLOAT_EQ(Call(labeling, ILabeling::Angle, DISPATCH_PROPERTYGET).AsR4(), radians);
    // GetPos failed while the labeling was detached; now it succeeds and returns the position
    // given to Place.
    EXPECT_EQ(Call(labeling, ILabeling::GetPos, DISPATCH_METHOD, {Variant::ByRef(&x), Variant::ByRef(&y)}).AsBool(),
              VARIANT_TRUE);
    EXPECT_EQ(y.AsR4(), 4.0f);
}

TEST_F(AnnotationsTest, ALabelingWithoutTextIsPlacedWithNone)
{
    const Ref<CLabeling> labeling(new CLabeling);
    labeling->InitNew();
    ASSERT_TRUE(labeling->Place(kStory, {0.0f, 0.0f}));
    // The host must get a null pointer here and not an empty string.
    EXPECT_EQ(m_annotations.placedText, QByteArray("null"));
}

TEST_F(AnnotationsTest, ALabelingsFontIsOnlyOneOfTheLibrarysFonts)
{
    const Ref<CLabeling> labeling(new CLabeling);
    labeling->InitNew();
    const Ref<testing::EventRecorder> clients(new testing::EventRecorder);
    struct Case {
        const char* name;
        Variant font;
        HRESULT code;
    };
    // An object of a foreign class is an invalid argument, while a value that holds no object at
    // all, be it a number or an empty reference, is reported as a missing pointer.
    const Case cases[] = {
        {"a client's own object", Variant(Ref<DispatchObject>(clients)), E_INVALIDARG},
        {"a number", Variant(5), E_POINTER},
        {"no object", Variant(Ref<DispatchObject>()), E_POINTER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as the opposite of the expected result, so a call that never sets the code fails
        // the check. The accepted font below starts from E_FAIL for the same reason.
        HRESULT code = S_OK;
        Call(labeling, dispid::ILabeling::Font, DISPATCH_PROPERTYPUT, {c.font}, &code);
        EXPECT_EQ(code, c.code);
    }
    // The labeling's own font object is one of the library's, so writing it back is accepted.
    const Variant font = Call(labeling, dispid::ILabeling::Font, DISPATCH_PROPERTYGET);
    HRESULT code = E_FAIL;
    Call(labeling, dispid::ILabeling::Font, DISPATCH_PROPERTYPUT, {font}, &code);
    EXPECT_EQ(code, S_OK);
}

int32_t ReadCut(int32_t handle, CutRecord* record, int32_t* story)
{
    g_annotations->calls.append(QStringLiteral("326 %1").arg(handle));
    // Only handle 850 exists; for another one the outputs stay untouched and the result is 0.
    if (handle != 850)
        return 0;
    if (record) {
        const float line[4] = {0.0f, 0.0f, 500.0f, 0.0f};
        std::memcpy(record->line, line, sizeof line);
    }
    if (story)
        *story = kStory;
    return 1;
}

TEST_F(AnnotationsTest, ACutsElementsAreOneCollectionAndAnUnknownCutHasNoReferenceLine)
{
    m_host.SetSlot(HostModelCallbacks, 326, Slot(&ReadCut));
    const Ref<DispatchObject> cut = FindOrCreateWrapper(850, kCutKind);
    ASSERT_TRUE(cut);
    const Ref<DispatchObject> first = Call(cut, dispid::ICut::Graphics2D, DISPATCH_PROPERTYGET).AsObject();
    // The first collection is still held, so equal pointers mean the same object and not a new one
    // at a reused address.
    EXPECT_EQ(Call(cut, dispid::ICut::Graphics2D, DISPATCH_PROPERTYGET).AsObject().Get(), first.Get());
    Variant x1(0.0f), y1(0.0f), x2(0.0f), y2(0.0f);
    const std::vector<Variant> line{Variant::ByRef(&x1), Variant::ByRef(&y1), Variant::ByRef(&x2), Variant::ByRef(&y2)};
    EXPECT_EQ(Call(cut, dispid::ICut::GetReferenceLine, DISPATCH_METHOD, line).AsBool(), VARIANT_TRUE);
    EXPECT_EQ(x2.AsR4(), 500.0f);
    const Ref<DispatchObject> gone = FindOrCreateWrapper(851, kCutKind);
    EXPECT_EQ(Call(gone, dispid::ICut::GetReferenceLine, DISPATCH_METHOD, line).AsBool(), VARIANT_FALSE);
    // The variable still held 500 from the known cut, so a failed read must reset the outputs to
    // zero.
    EXPECT_EQ(x2.AsR4(), 0.0f);
    EXPECT_EQ(m_annotations.calls, QStringList({"326 850", "326 850", "326 851"}));
}

} // namespace
} // namespace dmconn
