/*
 * Checks platforms, boxes, balconies and banisters against a fake host that stores raw record
 * bytes and logs the slot calls. A test acts on an object through its dispatch interface, then
 * compares the logged calls and the stored bytes with what the host should have received. The slot
 * functions share one model through a file-wide pointer, which is valid only between SetUp and
 * TearDown. New solids work on a record of their own, while wrappers of host handles read and
 * write through the slots.
 */
#include "BalconyRecords.h"
#include "CBox.h"
#include "CFontObject.h"
#include "CPlatform.h"
#include "ModelHostTest.h"
#include "SolidRecords.h"

#include "DomalDispids.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QMap>
#include <QStringList>

#include <cstring>

namespace dmconn {
namespace {

using namespace platform;
using testing::Call;
using testing::Slot;

// The fake host keeps records as bytes by handle and every model slot call
// as "slot first-argument".
struct SolidsModel {
    QMap<int32_t, QByteArray> records;
    QStringList calls;
    // Zero is the host's refusal of a move, and it holds unless a test sets another answer.
    int32_t moveAnswer = 0;
    QList<float> polyline;  // a banister's points, x, y, z each
};
SolidsModel* g_model = nullptr;

// Copies the bytes instead of casting the pointer, as a field may lie at an offset that is not
// aligned for its type. The caller must keep the offset plus the size of the value within the
// record.
template<class Value>
Value At(const QByteArray& record, std::size_t offset)
{
    Value value;
    std::memcpy(&value, record.constData() + offset, sizeof value);
    return value;
}

// The slot number is a template argument because the host's signature does not carry it. Each
// instance thus logs its own number, and one body serves several slots.
template<int Slot, class Record>
void DefaultSolid(Record* record, int32_t zero)
{
    g_model->calls.append(QStringLiteral("%1 %2").arg(Slot).arg(zero));
    *record = {};
}

// Answers handle 900 on each call, so a second placement that got through would overwrite the
// first record. The log entry has a third part, the shape.
int32_t PlacePlatform(int32_t story, const PlatformRecord* record, int32_t shape)
{
    g_model->calls.append(QStringLiteral("193 %1 %2").arg(story).arg(shape));
    g_model->records[900] = QByteArray(reinterpret_cast<const char*>(record), sizeof *record);
    return 900;
}

template<int Slot, class Record, class Measures>
void ReadRecord(int32_t handle, Record* record, Measures* measures)
{
    g_model->calls.append(QStringLiteral("%1 %2").arg(Slot).arg(handle));
    if (record) {
        // A handle with no stored record reads as zeros. Stored bytes must be at least as long as
        // the record, since the copy takes its full size.
        const QByteArray bytes = g_model->records.value(handle, QByteArray(sizeof(Record), '\0'));
        std::memcpy(record, bytes.constData(), sizeof(Record));
    }
    if (measures)
        *measures = {};
}

template<int Slot, class Record>
void WriteRecord(int32_t handle, const Record* record)
{
    g_model->calls.append(QStringLiteral("%1 %2").arg(Slot).arg(handle));
    g_model->records[handle] = QByteArray(reinterpret_cast<const char*>(record), sizeof(Record));
}

// Logs the shape but not the offset, so a test sees which shape was to move and not how far.
int32_t MoveShape(int32_t shape, const float*)
{
    g_model->calls.append(QStringLiteral("189 %1").arg(shape));
    return g_model->moveAnswer;
}

void AfterMove(int32_t handle) { g_model->calls.append(QStringLiteral("198 %1").arg(handle)); }

// Three floats make a point, so nine floats give a count of 3. The pointer leads into the model's
// own list and is good only until a test replaces that list. With no points the answer is 0, the
// count 0 and the pointer null.
int32_t Polyline(int32_t handle, int32_t* count, const float** points)
{
    g_model->calls.append(QStringLiteral("357 %1").arg(handle));
    *count = int32_t(g_model->polyline.size() / 3);
    *points = g_model->polyline.isEmpty() ? nullptr : g_model->polyline.constData();
    return *count > 0;
}

class SolidsAndBalconiesTest : public testing::ModelHostTest {
protected:
    void SetUp() override
    {
        // Set before any slot can be called, as the slot functions use the pointer without a
        // check.
        g_model = &m_model;
        ModelHostTest::SetUp();
        m_host.SetSlot(HostModelCallbacks, 189, Slot(&MoveShape));
        m_host.SetSlot(HostModelCallbacks, 190, Slot(&DefaultSolid<190, PlatformRecord>));
        m_host.SetSlot(HostModelCallbacks, 193, Slot(&PlacePlatform));
        m_host.SetSlot(HostModelCallbacks, 195, Slot(&WriteRecord<195, PlatformRecord>));
        m_host.SetSlot(HostModelCallbacks, 196, Slot(&ReadRecord<196, PlatformRecord, PlatformMeasures>));
        m_host.SetSlot(HostModelCallbacks, 198, Slot(&AfterMove));
        m_host.SetSlot(HostModelCallbacks, 199, Slot(&DefaultSolid<199, BoxRecord>));
        m_host.SetSlot(HostModelCallbacks, 347, Slot(&ReadRecord<347, BalconyData, BalconyMeasures>));
        m_host.SetSlot(HostModelCallbacks, 348, Slot(&WriteRecord<348, BalconyData>));
        m_host.SetSlot(HostModelCallbacks, 357, Slot(&Polyline));
    }
    void TearDown() override
    {
        // Deleting the wrapped objects comes first, while a slot call could still find the model.
        ModelHostTest::TearDown();
        g_model = nullptr;
    }

    SolidsModel m_model;
};

TEST_F(SolidsAndBalconiesTest, TexturesByIndexStopAtEachSolidsFaces)
{
    Ref<CPlatform> platform(new CPlatform);
    platform->InitNew();
    Ref<CBox> box(new CBox);
    box->InitNew();
    struct Case {
        const char* name;
        Ref<DispatchObject> solid;
        DISPID texture;
        int32_t index;
        HRESULT code;
    };
    // Index 4 tells the solids apart: a box has a texture there, a platform answers a bad index.
    // Index -1 is refused by both.
    const Case cases[] = {
        {"platform top", platform, dispid::IPlatform::Texture, 2, S_OK},
        {"platform has no bottom inside", platform, dispid::IPlatform::Texture, 4, DISP_E_BADINDEX},
        {"platform below 0", platform, dispid::IPlatform::Texture, -1, DISP_E_BADINDEX},
        {"box bottom inside", box, dispid::IBox::Texture, 4, S_OK},
        {"box below 0", box, dispid::IBox::Texture, -1, DISP_E_BADINDEX},
    };
    for (const Case& row : cases) {
        HRESULT code = S_OK;
        const Variant texture = Call(row.solid, row.texture, DISPATCH_METHOD, {Variant(row.index)}, &code);
        EXPECT_EQ(code, row.code) << row.name;
        // An error must also leave the result without an object, so a caller who ignores the code
        // gets nothing usable.
        EXPECT_EQ(bool(texture.AsObject()), row.code == S_OK) << row.name;
    }
}

// A new platform's puts and texture changes stay in its record until it is
// placed; the host gets them all with the place.
TEST_F(SolidsAndBalconiesTest, ADetachedPlatformKeepsItsChangesForThePlace)
{
    Ref<CPlatform> platform(new CPlatform);
    platform->InitNew();
    const Ref<DispatchObject> object(platform);
    // The high byte 0x7f is not part of the colour: the get further down gives back 0x123456.
    Call(object, dispid::IPlatform::BorderColor, DISPATCH_PROPERTYPUT, {Variant(int32_t(0x7f123456))});
    Call(object, dispid::IPlatform::BorderStyle, DISPATCH_PROPERTYPUT, {Variant::I2(-2)});
    const Ref<DispatchObject> outer =
        Call(object, dispid::IPlatform::Texture, DISPATCH_METHOD, {Variant(int32_t(1))}).AsObject();
    ASSERT_TRUE(outer);
    Call(outer, dispid::ITexture::Angle, DISPATCH_PROPERTYPUT, {Variant(45.0f)});
    const QByteArray before = m_model.records.value(900);
    HRESULT code = S_OK;
    // Before the placement a reshape fails with an error code, while a delete just answers false.
    // Neither reaches the host, so the log holds only the request for the default record made by
    // InitNew.
    Call(object, dispid::IPlatform::Reshape, DISPATCH_METHOD, {Variant(Ref<DispatchObject>())}, &code);
    EXPECT_EQ(code, DISP_E_BADCALLEE);
    EXPECT_EQ(Call(object, dispid::IPlatform::Delete, DISPATCH_METHOD).AsBool(), VARIANT_FALSE);
    EXPECT_EQ(m_model.calls, QStringList({QStringLiteral("190 0")}));

    // The null shape is logged as 0. The second placement is refused because the platform already
    // has its host object.
    EXPECT_TRUE(platform->Place(200, nullptr));
    EXPECT_FALSE(platform->Place(200, nullptr));
    EXPECT_TRUE(m_model.calls.contains(QStringLiteral("193 200 0")));
    const QByteArray placed = m_model.records.value(900);
    EXPECT_EQ(Call(object, dispid::IPlatform::BorderColor, DISPATCH_PROPERTYGET).AsI4(), 0x123456);
    EXPECT_EQ(Call(object, dispid::IPlatform::BorderStyle, DISPATCH_PROPERTYGET).AsI2(), -2);
    // The border style lies at offset 12. Textures take 47 bytes each, the first from 56 and the
    // second from 56 + 47 = 103. Only the texture with index 1 was changed, so its bytes are no
    // longer all zero, while those of the first still are as the default slot left them.
    EXPECT_EQ(At<int32_t>(placed, 12), -2);
    EXPECT_NE(placed.mid(103, 47), QByteArray(47, '\0'));
    EXPECT_EQ(placed.mid(56, 47), QByteArray(47, '\0'));
}

// The host hears of the move after it refused it too.
TEST_F(SolidsAndBalconiesTest, MovingAPlacedPlatformEndsWithTheAfterMoveSlot)
{
    const Ref<DispatchObject> platform = FindOrCreateWrapper(900, kPlatformKind);
    // Drops whatever the wrapping logged, so the list below holds the calls of the move alone.
    m_model.calls.clear();
    EXPECT_EQ(Call(platform, dispid::IPlatform::MoveTo, DISPATCH_METHOD, {Variant(1.0f), Variant(2.0f)}).AsBool(),
              VARIANT_FALSE);
    // No record is stored for 900, so all of it reads as zeros and the move goes to shape 0. The
    // order matters: read the record, move the shape, then report the platform's own handle.
    EXPECT_EQ(m_model.calls, QStringList({QStringLiteral("196 900"), QStringLiteral("189 0"), QStringLiteral("198 900")}));
}

TEST_F(SolidsAndBalconiesTest, ABalconysFontStartsFromItsRecordAndRefusesOtherObjects)
{
    QByteArray record(sizeof(BalconyData), '\0');
    LogFontRecord font{};
    font.height = -16;
    font.weight = 700;
    // Eight bytes are the seven letters and the closing zero.
    std::memcpy(font.faceName, "Verdana", 8);
    std::memcpy(record.data() + offsetof(BalconyData, font), &font, sizeof font);
    m_model.records[1300] = record;
    const Ref<DispatchObject> balcony = FindOrCreateWrapper(1300, kBalconyKind);
    const Ref<DispatchObject> held = Call(balcony, dispid::IBalcony::Font, DISPATCH_PROPERTYGET).AsObject();
    // The cast gives null for an object of any other class, and the assertion then ends the test
    // before the pointer is used.
    const auto* own = dynamic_cast<const CFontObject*>(held.Get());
    ASSERT_TRUE(own);
    EXPECT_EQ(own->Description().name, QStringLiteral("Verdana"));
    EXPECT_EQ(own->Description().weight, 700);
    HRESULT code = S_OK;
    // The balcony itself serves as an object of the wrong kind. A number, which is no object at
    // all, gets a different error, E_POINTER.
    Call(balcony, dispid::IBalcony::Font, DISPATCH_PROPERTYPUT, {Variant(balcony)}, &code);
    EXPECT_EQ(code, E_INVALIDARG);
    Call(balcony, dispid::IBalcony::Font, DISPATCH_PROPERTYPUT, {Variant(int32_t(3))}, &code);
    EXPECT_EQ(code, E_POINTER);
    HRESULT dwelling = S_OK;
    Call(balcony, dispid::IBalcony::SetDwelling, DISPATCH_METHOD, {Variant(balcony)}, &dwelling);
    EXPECT_EQ(dwelling, E_INVALIDARG);
}

// Lengths are summed in single precision; one point has none.
TEST_F(SolidsAndBalconiesTest, ABanistersPolygonGivesItsLengthAndAThreeRowArray)
{
    struct Case {
        const char* name;
        QList<float> points;
        float length;
        uint32_t columns;
    };
    // From (0, 0, 0) to (3, 4, 0) is 5 and on to (3, 4, 12) is 12, which makes 17. These lengths
    // are exact in a float, so the test can compare for equality.
    const Case cases[] = {
        {"three points", {0, 0, 0, 3, 4, 0, 3, 4, 12}, 17.0f, 3},
        {"one point", {2, 2, 2}, 0.0f, 1},
        {"none", {}, 0.0f, 0},
    };
    const Ref<DispatchObject> banister = FindOrCreateWrapper(1400, kBanisterKind);
    ASSERT_TRUE(banister);
    for (const Case& row : cases) {
        // The same wrapper serves all cases, so both the length and the array must come from the
        // host's points of the moment.
        m_model.polyline = row.points;
        EXPECT_EQ(Call(banister, dispid::IBanister::PolygonLength, DISPATCH_PROPERTYGET).AsR4(), row.length)
            << row.name;
        const Variant polygon = Call(banister, dispid::IBanister::Polygon3D, DISPATCH_METHOD);
        // Without points the result is an empty variant and not an array with no columns.
        if (row.columns == 0) {
            EXPECT_EQ(polygon.Type(), VT_EMPTY) << row.name;
            continue;
        }
        ASSERT_TRUE(polygon.AsArray()) << row.name;
        // The first dimension is the three coordinates and the second the points, both with lower
        // bound 0.
        EXPECT_EQ(polygon.AsArray()->Bounds(),
                  (std::vector<SafeArrayBound>{SafeArrayBound{3, 0}, SafeArrayBound{row.columns, 0}}))
            << row.name;
    }
}

} // namespace
} // namespace dmconn
