/*
 * Checks the elements that stand in or belong to a story: supports, chimneys, beams, ceilings,
 * ceiling openings and virtual walls. A fake host keeps their records as raw bytes, so a test can
 * put a property and then look at the exact offset where it landed, or make sure that the bytes
 * around it stayed as they were. The log of slot calls shows what reached the host and what an
 * object answered from its own record. Slot functions find the model through a file-wide pointer
 * that SetUp sets and TearDown clears.
 */
#include "CCeiling.h"
#include "CCeilingOpening.h"
#include "CChimney.h"
#include "CPolygon2D.h"
#include "CSupport.h"
#include "CTexture.h"
#include "CVirtualWall.h"
#include "ModelHostTest.h"
#include "ModelKinds.h"
#include "ModelWrappers.h"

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

// The fake host keeps every record as bytes by handle, the default records
// by kind, and every model slot call as "slot handle".
struct ElementsModel {
    QMap<int32_t, QByteArray> records;
    // No test fills this map, so the default records read as zeros.
    QMap<int32_t, QByteArray> defaults;
    QStringList calls;
    // The handle of the next placed element: the first one in a test is 700, and each placement
    // adds one.
    int32_t nextHandle = 700;
    // The answer of the record reading slots that return one; 0 says that the host does not know
    // the position.
    int32_t positionAnswer = 1;
};
ElementsModel* g_model = nullptr;

// Logs the call even if both outputs are null, and fills only those that are given. The return
// value does not depend on the handle, so a handle without a record still answers that its
// position is known.
template<int GetSlot, class Buffer, class Measures>
int32_t ReadRecord(int32_t handle, Buffer* buffer, Measures* measures)
{
    g_model->calls.append(QStringLiteral("%1 %2").arg(GetSlot).arg(handle));
    if (buffer) {
        const QByteArray bytes = g_model->records.value(handle, QByteArray(sizeof(Buffer), '\0'));
        std::memcpy(buffer, bytes.constData(), sizeof(Buffer));
    }
    if (measures)
        *measures = {};
    return g_model->positionAnswer;
}

// Replaces all the stored bytes, so anything a wrapper did not read first and pass back would be
// lost from the record. The tests on untouched bytes rest on this.
template<int SetSlot, class Buffer>
void WriteRecord(int32_t handle, const Buffer* buffer)
{
    g_model->calls.append(QStringLiteral("%1 %2").arg(SetSlot).arg(handle));
    g_model->records[handle] = QByteArray(reinterpret_cast<const char*>(buffer), sizeof(Buffer));
}

// The second part of the log entry is the kind here and not a handle.
template<int GetSlot, class Record>
void ReadDefault(int32_t kind, Record* record)
{
    g_model->calls.append(QStringLiteral("%1 %2").arg(GetSlot).arg(kind));
    const QByteArray bytes = g_model->defaults.value(kind, QByteArray(sizeof(Record), '\0'));
    std::memcpy(record, bytes.constData(), sizeof(Record));
}

// This slot takes the handle by pointer, which must not be null, and answers success whatever the
// handle is.
template<int Slot>
int32_t DeleteElement(const int32_t* handle)
{
    g_model->calls.append(QStringLiteral("%1 %2").arg(Slot).arg(*handle));
    return 1;
}

// The log names the story, and the request is stored under the new handle. The increment comes
// after the value is taken, so the caller gets the same handle that the record was stored under.
template<int Slot, class Request>
int32_t PlaceElement(int32_t story, const Request* request)
{
    g_model->calls.append(QStringLiteral("%1 %2").arg(Slot).arg(story));
    g_model->records[g_model->nextHandle] = QByteArray(reinterpret_cast<const char*>(request), sizeof(Request));
    return g_model->nextHandle++;
}

// A ceiling's record with its outline, a triangle.
void ReadCeiling(int32_t handle, CeilingRecord* record, CeilingMeasures* measures, PolygonDescriptor* outline)
{
    // Static, because the descriptor hands out a pointer to these points that is used after the
    // function has returned.
    static const float triangle[] = {0, 0, 4, 0, 0, 3};
    ReadRecord<177, CeilingRecord, CeilingMeasures>(handle, record, measures);
    if (outline)
        *outline = {{0, 0}, 3, triangle};
}

// This slot has no kind argument, so it reads and logs kind 0.
void DefaultCeiling(CeilingRecord* record) { ReadDefault<173, CeilingRecord>(0, record); }

// Logs the number of points but stores no outline, so a ceiling read afterwards still shows the
// triangle.
void SetCeilingOutline(int32_t handle, const PolygonDescriptor* outline)
{
    g_model->calls.append(QStringLiteral("179 %1 %2").arg(handle).arg(outline->pointCount));
}

// Takes its handle from the same counter as the other placements, but stores no record for the
// opening.
int32_t PlaceOpening(int32_t story, const PolygonDescriptor* outline)
{
    g_model->calls.append(QStringLiteral("182 %1 %2").arg(story).arg(outline->pointCount));
    return g_model->nextHandle++;
}

// Copies byte by byte since offsets such as 47 + 26 = 73 are not aligned for a float. The offset
// plus the size of the value must lie within the record.
template<class Value>
Value At(const QByteArray& record, std::size_t offset)
{
    Value value;
    std::memcpy(&value, record.constData() + offset, sizeof value);
    return value;
}

class StoryElementsTest : public testing::ModelHostTest {
protected:
    void SetUp() override
    {
        // The slots use the pointer unchecked, so it has to be in place before the first wrapper
        // is made.
        g_model = &m_model;
        ModelHostTest::SetUp();
        m_host.SetSlot(HostModelCallbacks, 157, Slot(&ReadDefault<157, ChimneyRecord>));
        m_host.SetSlot(HostModelCallbacks, 159, Slot(&PlaceElement<159, ChimneyRecord>));
        m_host.SetSlot(HostModelCallbacks, 161, Slot(&ReadRecord<161, ChimneyRecord, StandingMeasures>));
        m_host.SetSlot(HostModelCallbacks, 162, Slot(&WriteRecord<162, ChimneyRecord>));
        m_host.SetSlot(HostModelCallbacks, 166, Slot(&ReadDefault<166, SupportRecord>));
        // The default slot fills a bare support record, while placing, reading and writing pass
        // the buffer that has the host's own bytes behind it. The template arguments must follow
        // that difference, or the copies would have the wrong size.
        m_host.SetSlot(HostModelCallbacks, 168, Slot(&PlaceElement<168, SupportBuffer>));
        m_host.SetSlot(HostModelCallbacks, 169, Slot(&DeleteElement<169>));
        m_host.SetSlot(HostModelCallbacks, 170, Slot(&ReadRecord<170, SupportBuffer, StandingMeasures>));
        m_host.SetSlot(HostModelCallbacks, 171, Slot(&WriteRecord<171, SupportBuffer>));
        m_host.SetSlot(HostModelCallbacks, 177, Slot(&ReadCeiling));
        m_host.SetSlot(HostModelCallbacks, 173, Slot(&DefaultCeiling));
        m_host.SetSlot(HostModelCallbacks, 179, Slot(&SetCeilingOutline));
        m_host.SetSlot(HostModelCallbacks, 178, Slot(&WriteRecord<178, CeilingRecord>));
        m_host.SetSlot(HostModelCallbacks, 182, Slot(&PlaceOpening));
        m_host.SetSlot(HostModelCallbacks, 136, Slot(&ReadRecord<136, VirtualWallRecord, VirtualWallMeasures>));
        m_host.SetSlot(HostModelCallbacks, 134, Slot(&WriteRecord<134, VirtualWallRecord>));
        m_host.SetSlot(HostModelCallbacks, 318, Slot(&ReadRecord<318, BeamBuffer, BeamMeasures>));
        m_host.SetSlot(HostModelCallbacks, 319, Slot(&WriteRecord<319, BeamBuffer>));
    }
    void TearDown() override
    {
        // The base class reports the deletions while the model can still be reached; only then is
        // the pointer cleared.
        ModelHostTest::TearDown();
        g_model = nullptr;
    }
    Ref<DispatchObject> Get(const Ref<DispatchObject>& object, DISPID member)
    {
        return Call(object, member, DISPATCH_PROPERTYGET).AsObject();
    }

    ElementsModel m_model;
};

// A support shows radians with the host's pi; a chimney passes degrees on.
TEST_F(StoryElementsTest, ASupportsAngleIsInRadiansAChimneysInDegrees)
{
    // Has to match the pi used in the conversion: half of it must become exactly 90 degrees in the
    // record and come back as the same float.
    constexpr float kHalfPi = 3.1415925f / 2;
    const Ref<DispatchObject> support = FindOrCreateWrapper(401, kSupportKind);
    Call(support, dispid::ISupport::Angle, DISPATCH_PROPERTYPUT, {Variant(kHalfPi)});
    EXPECT_EQ(At<float>(m_model.records[401], 16), 90.0f);
    EXPECT_EQ(Call(support, dispid::ISupport::Angle, DISPATCH_PROPERTYGET).AsR4(), kHalfPi);

    const Ref<DispatchObject> chimney = FindOrCreateWrapper(402, kChimneyKind);
    Call(chimney, dispid::IChimney::Angle, DISPATCH_PROPERTYPUT, {Variant(90.0f)});
    // The angle lies at offset 16 in both kinds of record, but here the 90 goes in and out without
    // conversion.
    EXPECT_EQ(At<float>(m_model.records[402], 16), 90.0f);
    EXPECT_EQ(Call(chimney, dispid::IChimney::Angle, DISPATCH_PROPERTYGET).AsR4(), 90.0f);
}

// A support keeps the host's own bytes after its record through a put.
TEST_F(StoryElementsTest, ASupportsPutKeepsTheHostsBytesAndPosition)
{
    QByteArray buffer(sizeof(SupportBuffer), '\0');
    // Gives each of the bytes from 68 to 103 a value of its own, so a lost or shifted byte would
    // show.
    for (int i = 68; i < 104; ++i)
        buffer[i] = char(i);
    m_model.records[401] = buffer;
    Call(FindOrCreateWrapper(401, kSupportKind), dispid::ISupport::width, DISPATCH_PROPERTYPUT, {Variant(0.4f)});
    // The put of one property writes the whole buffer back, so these bytes survive only if the
    // wrapper read them before. The width itself lies at offset 8.
    EXPECT_EQ(m_model.records[401].mid(68), buffer.mid(68));
    EXPECT_EQ(At<float>(m_model.records[401], 8), 0.4f);
}

// An unplaced chimney keeps its position in its record; an unplaced support
// has none, and nothing of it reaches the host's delete slot.
TEST_F(StoryElementsTest, UnplacedChimneysAndSupportsAnswerFromTheirRecord)
{
    Ref<CChimney> chimney(new CChimney);
    chimney->InitNew(2);
    Ref<CSupport> support(new CSupport);
    support->InitNew(1);
    // The starting values differ from the position that is set, so an output left untouched would
    // be noticed.
    Variant x(5.0f), y(6.0f);
    Call(Ref<DispatchObject>(chimney), dispid::IChimney::SetPos, DISPATCH_METHOD, {Variant(1.5f), Variant(2.5f)});
    EXPECT_EQ(Call(Ref<DispatchObject>(chimney), dispid::IChimney::GetPos, DISPATCH_METHOD,
                   {Variant::ByRef(&x), Variant::ByRef(&y)})
                  .AsBool(),
              VARIANT_TRUE);
    EXPECT_EQ(x.AsR4(), 1.5f);
    // The support was given no position, so the answer is false and the outputs are not looked at.
    EXPECT_EQ(Call(Ref<DispatchObject>(support), dispid::ISupport::GetPos, DISPATCH_METHOD,
                   {Variant::ByRef(&x), Variant::ByRef(&y)})
                  .AsBool(),
              VARIANT_FALSE);
    // Making the two objects has logged calls of its own; without them the log shows only what the
    // deletes cause.
    m_model.calls.clear();
    Call(Ref<DispatchObject>(support), dispid::ISupport::Delete, DISPATCH_METHOD);
    Ref<CSupport> defaultSupport(new CSupport);
    // An object bound to the defaults of a kind is no element in the host either, so its delete
    // must not be passed on.
    defaultSupport->BindDefault(1);
    Call(Ref<DispatchObject>(defaultSupport), dispid::ISupport::Delete, DISPATCH_METHOD);
    EXPECT_EQ(m_model.calls, QStringList());

    // The story places it at the point.
    const Ref<DispatchObject> story = FindOrCreateWrapper(200, kStoryKind);
    const std::vector<Variant> place = {Variant(Ref<DispatchObject>(chimney)), Variant(3.0f), Variant(4.0f)};
    EXPECT_EQ(Call(story, dispid::IStory::PlaceChimney, DISPATCH_METHOD, place).AsBool(), VARIANT_TRUE);
    EXPECT_EQ(m_model.calls, QStringList({QStringLiteral("159 200")}));
    // The position starts at offset 68. The point given to the story, 3 and 4, takes the place of
    // the 1.5 and 2.5 that the chimney had kept.
    EXPECT_EQ(At<float>(m_model.records[700], 68), 3.0f);
    // The same chimney again: it now has a host object, so it is refused without a second call,
    // and the log stays at one entry.
    EXPECT_EQ(Call(story, dispid::IStory::PlaceChimney, DISPATCH_METHOD, place).AsBool(), VARIANT_FALSE);
    EXPECT_EQ(m_model.calls.size(), 1);
}

// The library's texture object is copied, not shared; only its own bytes of
// the record change.
TEST_F(StoryElementsTest, ATexturePutCopiesTheGivenTexturesRecord)
{
    const Ref<DispatchObject> beam = FindOrCreateWrapper(501, kBeamKind);
    QByteArray before(sizeof(BeamBuffer), '\0');
    // Neighbouring bytes differ by 7, and the pattern repeats only after 256 bytes, so a write
    // that is slightly off its place would show.
    for (int i = 0; i < before.size(); ++i)
        before[i] = char(i * 7);
    m_model.records[501] = before;
    Ref<CTexture> given(new CTexture);
    CTexture::Record texture;
    texture.fill(0xAB);
    given->SetRecord(texture.data());
    Call(beam, dispid::IUnterUeberzug::Seg2Textur, DISPATCH_PROPERTYPUT, {Variant(Ref<DispatchObject>(given))});
    const QByteArray after = m_model.records[501];
    // The texture takes the 47 bytes from 110 to 156. All before them and all from 157 on must be
    // as they were.
    EXPECT_EQ(after.left(110), before.left(110));
    EXPECT_EQ(after.mid(110, 47), QByteArray(47, char(0xAB)));
    EXPECT_EQ(after.mid(157), before.mid(157));

    // A null object and an object of the wrong kind get different codes: E_POINTER and
    // E_INVALIDARG.
    HRESULT code = S_OK;
    Call(beam, dispid::IUnterUeberzug::Seg2Textur, DISPATCH_PROPERTYPUT, {Variant(Ref<DispatchObject>())}, &code);
    EXPECT_EQ(code, E_POINTER);
    Call(beam, dispid::IUnterUeberzug::Seg2Textur, DISPATCH_PROPERTYPUT,
         {Variant(FindOrCreateWrapper(502, kCeilingKind))}, &code);
    EXPECT_EQ(code, E_INVALIDARG);
}

TEST_F(StoryElementsTest, ACeilingsThreeTexturesAreItsOwn)
{
    const Ref<DispatchObject> ceiling = FindOrCreateWrapper(601, kCeilingKind);
    const Ref<DispatchObject> other = FindOrCreateWrapper(602, kCeilingKind);
    const DISPID textures[] = {dispid::ICeiling::LowerSurfaceTexture, dispid::ICeiling::UpperSurfaceTexture,
                               dispid::ICeiling::EdgeTexture};
    // Asking again for the same texture gives the same wrapper while it is held, and each of the
    // three places has a wrapper of its own.
    const Ref<DispatchObject> lower = Get(ceiling, textures[0]);
    EXPECT_NE(lower.Get(), Get(ceiling, textures[1]).Get());
    EXPECT_NE(lower.Get(), Get(ceiling, textures[2]).Get());
    EXPECT_EQ(lower.Get(), Get(ceiling, textures[0]).Get());

    const Ref<DispatchObject> foreign = Get(other, textures[0]);
    Call(foreign, dispid::ITexture::width, DISPATCH_PROPERTYPUT, {Variant(2.0f)});
    // Puts the lower texture of ceiling 602 into the upper place of ceiling 601, so both the
    // ceiling and the place differ.
    Call(ceiling, textures[1], DISPATCH_PROPERTYPUT, {Variant(foreign)});
    // Textures of 47 bytes follow one another from the start of the record, with the width at 26
    // in each: the lower one's is at 26, the upper one's at 47 + 26 = 73.
    EXPECT_EQ(At<float>(m_model.records[601], 47 + 26), 2.0f);
    // A later change of the source goes to its own ceiling alone: 602 gets 3, while the copy in
    // 601 stays at 2 and the lower texture of 601 at 0.
    Call(foreign, dispid::ITexture::width, DISPATCH_PROPERTYPUT, {Variant(3.0f)});
    EXPECT_EQ(At<float>(m_model.records[601], 47 + 26), 2.0f);
    EXPECT_EQ(At<float>(m_model.records[601], 26), 0.0f);
    EXPECT_EQ(At<float>(m_model.records[602], 26), 3.0f);
}

// The outline is a polygon of the library's; a new ceiling has none yet.
TEST_F(StoryElementsTest, ACeilingsOutlineIsAPolygon)
{
    const Ref<DispatchObject> ceiling = FindOrCreateWrapper(601, kCeilingKind);
    const Ref<DispatchObject> polygon = Get(ceiling, dispid::ICeiling::Polygon);
    const auto* outline = dynamic_cast<const CPolygon2D*>(polygon.Get());
    ASSERT_TRUE(outline);
    // The points come as a flat list of x and y in turn, so the triangle has six numbers.
    EXPECT_EQ(outline->GetPointArray(), std::vector<float>({0, 0, 4, 0, 0, 3}));

    Ref<CPolygon2D> square(new CPolygon2D);
    const float points[] = {0, 0, 1, 0, 1, 1, 0, 1};
    // The count is in points and not in floats: 4 points from 8 numbers.
    square->SetPointArray(4, points);
    m_model.calls.clear();
    HRESULT code = S_OK;
    Call(ceiling, dispid::ICeiling::Polygon, DISPATCH_PROPERTYPUT, {Variant(Ref<DispatchObject>(square))}, &code);
    EXPECT_EQ(code, S_OK);
    Call(ceiling, dispid::ICeiling::Polygon, DISPATCH_PROPERTYPUT, {Variant(Ref<DispatchObject>())}, &code);
    EXPECT_EQ(code, E_POINTER);
    Call(ceiling, dispid::ICeiling::Polygon, DISPATCH_PROPERTYPUT, {Variant(Ref<DispatchObject>(new CTexture))}, &code);
    EXPECT_EQ(code, E_INVALIDARG);
    Ref<CCeiling> fresh(new CCeiling);
    fresh->InitNew();
    // A ceiling that is not placed does not take the outline: it still has no polygon after the
    // put.
    Call(Ref<DispatchObject>(fresh), dispid::ICeiling::Polygon, DISPATCH_PROPERTYPUT,
         {Variant(Ref<DispatchObject>(square))}, &code);
    EXPECT_FALSE(Get(Ref<DispatchObject>(fresh), dispid::ICeiling::Polygon));
    // Of the four puts only the first reaches the host, as 4 points for ceiling 601. The two
    // refused values and the put on the new ceiling leave no entry.
    EXPECT_EQ(m_model.calls.filter(QStringLiteral("179")), QStringList({QStringLiteral("179 601 4")}));
}

TEST_F(StoryElementsTest, APlacedCeilingOpeningIsNotPlacedAgain)
{
    Ref<CCeilingOpening> opening(new CCeilingOpening);
    const float points[] = {0, 0, 1, 0, 1, 1};
    // The count is 3 points from six numbers. The second attempt has the same arguments, so only
    // the opening's own state can refuse it, and the log confirms a single call.
    EXPECT_TRUE(opening->Place(200, 3, points));
    EXPECT_FALSE(opening->Place(200, 3, points));
    EXPECT_EQ(m_model.calls, QStringList({QStringLiteral("182 200 3")}));
}

// The host answers whether it knows the position.
TEST_F(StoryElementsTest, AVirtualWallsPositionIsTheHostsAnswer)
{
    const Ref<DispatchObject> wall = FindOrCreateWrapper(801, kVirtualWallKind);
    Variant x1(0.0f), y1(0.0f), x2(0.0f), y2(0.0f);
    const std::vector<Variant> out = {Variant::ByRef(&x1), Variant::ByRef(&y1), Variant::ByRef(&x2), Variant::ByRef(&y2)};
    EXPECT_EQ(Call(wall, dispid::IVirtualWall::GetPos, DISPATCH_METHOD, out).AsBool(), VARIANT_TRUE);
    // Only the host's answer changes between the two calls, so the wrapper must ask each time and
    // not keep the first result.
    m_model.positionAnswer = 0;
    EXPECT_EQ(Call(wall, dispid::IVirtualWall::GetPos, DISPATCH_METHOD, out).AsBool(), VARIANT_FALSE);

    // Every byte value survives the shares; a high byte is dropped.
    for (int32_t byte = 0; byte < 256; ++byte) {
        // The middle byte runs against the other two, so swapped bytes would show. For byte 1 the
        // colour is 0x0101FE01, and the get must give 0x01FE01.
        const int32_t colour = byte | (255 - byte) << 8 | byte << 16 | 0x01000000;
        Call(wall, dispid::IVirtualWall::Color, DISPATCH_PROPERTYPUT, {Variant(colour)});
        EXPECT_EQ(Call(wall, dispid::IVirtualWall::Color, DISPATCH_PROPERTYGET).AsI4(), colour & 0xFFFFFF) << byte;
    }
}

} // namespace
} // namespace dmconn
