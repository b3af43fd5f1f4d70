/*
 * Drives roof, roof face and timber list objects through their dispatch interface and checks them
 * against a fake host and a fake roof component. The fakes are plain functions put into numbered
 * host slots or named component entries; they carry no context, so they reach the running fixture
 * through two global pointers that SetUp must set first. Most of them log their calls as text, and
 * the tests compare that log with the values and error codes the objects return. The component
 * tests extend the host fixture, so both fakes are active there.
 */
#include "CPoint2DCollection.h"
#include "CPolygon2D.h"
#include "CPolygon3DWithHoles.h"
#include "CRoof.h"
#include "CRoofWindow.h"
#include "DachModule.h"
#include "CTexture.h"
#include "ElementRecords.h"
#include "HostRecords.h"
#include "ModelHostTest.h"
#include "RoofRecords.h"
#include "RoomRecords.h"

#include "DomalDispids.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <cstring>
#include <vector>

namespace dmconn {
namespace {

using namespace platform;
using namespace testing;

// The handles are all different, so a handle in the log or behind a wrapper points to one object.
// The two placing functions return 501 and 502, which shows which of them supplied a roof's
// handle.
constexpr int32_t kStory = 200;
constexpr int32_t kRoom = 210;
constexpr int32_t kRoof = 500;
constexpr int32_t kNewRoof = 501;
constexpr int32_t kFoundRoof = 502;
constexpr int32_t kFirstArea = 520;
constexpr int32_t kSecondArea = 521;

// The fake host's roof over one room with two faces; what it was asked
// ("slot handle ..."), the records as last written.
struct RoofHost {
    // ReadRoof copies this out whole, so a test changes the host's answer by changing a field
    // here.
    RoofRecord roof{};
    RoofAreaRecord area{};
    QStringList calls;
    // Raw bytes instead of records, so that a comparison also covers bytes no property is meant to
    // touch.
    QList<QByteArray> writtenAreas;
    // Four x, y pairs, the corners of an 8 by 6 rectangle. The descriptor counts points, so it
    // says 4 for these eight floats.
    std::vector<float> outline{0, 0, 8, 0, 8, 6, 0, 6};
    PolygonDescriptor outlineDescriptor{{0, 0}, 4, nullptr};
    // Three x, y, z triples: (0, 0, 3), (8, 0, 3) and (8, 3, 5).
    std::vector<float> face{0, 0, 3, 8, 0, 3, 8, 3, 5};
    // Null until SetUp points it at the face data. facePolygon refers to this array, so it sees
    // the later assignment; a copy of the struct would still refer to the arrays of the original.
    const float* faceContours[1] = {nullptr};
    int32_t facePointCounts[1] = {3};
    SpacePolygonWithHoles facePolygon{1, faceContours, facePointCounts};
};
RoofHost* g_host = nullptr;

void ReadRoof(int32_t handle, RoofRecord* record)
{
    // The handle is logged so that a test can also prove that a certain roof was not read.
    g_host->calls.append(QStringLiteral("268 %1").arg(handle));
    *record = g_host->roof;
}
const PolygonDescriptor* RoofOutline(int32_t) { return &g_host->outlineDescriptor; }
// Serves slot 103 and slot 274 alike and ignores whose faces are asked for, which is why room and
// roof list the same ones. The index counts from zero: 0 gives 520, 1 gives 521, anything else the
// null handle.
int32_t AreaOfRoof(int32_t, int32_t index) { return index == 0 ? kFirstArea : index == 1 ? kSecondArea : 0; }
int32_t PlaceRoof(int32_t story, const PolygonDescriptor* request, int32_t flag, int32_t, int32_t)
{
    QString call = QStringLiteral("263 %1 %2 %3").arg(story).arg(request->pointCount).arg(flag);
    // Each point is two floats, so four points add eight numbers to the logged text.
    for (int32_t i = 0; i < 2 * request->pointCount; ++i)
        call += QStringLiteral(" %1").arg(request->points[i]);
    g_host->calls.append(call);
    return kNewRoof;
}
int32_t PlaceRoofAround(int32_t story, const float* point, int32_t flag)
{
    g_host->calls.append(QStringLiteral("264 %1 %2 %3 %4").arg(story).arg(point[0]).arg(point[1]).arg(flag));
    return kFoundRoof;
}
int32_t RoofHeight(int32_t handle, int32_t covering, const float* point, int32_t* face, float* height, float* x,
                   float* y)
{
    g_host->calls.append(QStringLiteral("272 %1 %2 %3 %4").arg(handle).arg(covering).arg(point[0]).arg(point[1]));
    *face = 2;
    *height = 4.5f;
    // Gives 1, 2, 3 for x and -1, -2, -3 for y, so a swapped axis or a shifted position shows in
    // the result.
    for (int i = 0; i < 3; ++i) {
        x[i] = float(i + 1);
        y[i] = -float(i + 1);
    }
    return 1;
}
// The slot number is a template argument, so one body can fill several slots and each instance
// still logs its own number.
template<int Number>
int32_t Recorded(int32_t first)
{
    g_host->calls.append(QStringLiteral("%1 %2").arg(Number).arg(first));
    return 1;
}

// Either pointer may be null when the caller wants only the other part. Both faces share one
// record, but the measured area depends on the handle: 12.5 for the first face and 7.25 for any
// other.
void ReadArea(int32_t handle, RoofAreaRecord* record, RoofAreaInfoRecord* info)
{
    if (record)
        *record = g_host->area;
    if (info)
        *info = {kRoof, 0, kRoom, &g_host->facePolygon, handle == kFirstArea ? 12.5f : 7.25f, "2,5*5", 0};
}
// Besides logging, it stores the record as the host's current one, so a property read after a put
// returns what was written.
void WriteArea(int32_t handle, const RoofAreaRecord* record)
{
    g_host->calls.append(QStringLiteral("279 %1").arg(handle));
    g_host->writtenAreas.append(RecordBytes(record));
    g_host->area = *record;
}
void ReadRoom(int32_t, RoomData* data, RoomMeasures* measures)
{
    if (data)
        *data = {};
    if (measures) {
        *measures = {};
        // Has to agree with AreaOfRoof, which knows exactly two faces.
        measures->roofAreaCount = 2;
    }
}

class RoofsTest : public testing::ModelHostTest {
protected:
    void SetUp() override
    {
        ModelHostTest::SetUp();
        // Must come before the first slot call, because the slot functions dereference this
        // pointer.
        g_host = &m_model;
        m_model.outlineDescriptor.points = m_model.outline.data();
        m_model.faceContours[0] = m_model.face.data();
        m_model.roof.story = kStory;
        m_model.roof.textureCount = 4;
        m_model.roof.roofAreaCount = 2;
        // Only some sums are filled, each with its own value, and the rest stay zero. A property
        // that reads the same length from the wrong group is caught: the eaves are 2.5 for the
        // dormers but 0 for the roof itself.
        m_model.roof.coveringAreaMeasuredOver = 96.5;
        m_model.roof.roof.area = 80.25;
        m_model.roof.dormers.eaves = 2.5;
        m_model.roof.total.ridge = 11.75;
        m_model.roof.beyondAllBuildings = 1;
        SetModelSlots({
            {95, Slot(&ReadRoom)},        {103, Slot(&AreaOfRoof)},     {263, Slot(&PlaceRoof)},
            {264, Slot(&PlaceRoofAround)}, {268, Slot(&ReadRoof)},      {269, Slot(&RoofOutline)},
            {270, Slot(&Recorded<270>)},  {272, Slot(&RoofHeight)},     {274, Slot(&AreaOfRoof)},
            {278, Slot(&ReadArea)},       {279, Slot(&WriteArea)},      {283, Slot(&Recorded<283>)},
        });
        Wrap(&m_roof, kRoof, kRoofKind);
        ASSERT_TRUE(m_roof);
    }

    RoofHost m_model;
    Ref<DispatchObject> m_roof;
};

struct SumCase {
    const char* name;
    DISPID member;
    double bound;  // what the fake host's roof answers
};
// The values are exact in binary floating point, so the test can compare them with plain equality.
const SumCase kSums[] = {
    {"covering", dispid::IRoof::FlaecheDerEindeckungUebermessen, 96.5},
    {"roof area", dispid::IRoof::DachSummeFlaeche, 80.25},
    {"roof eaves", dispid::IRoof::DachSummeTrauflaenge, 0},
    {"dormer eaves", dispid::IRoof::GaubenSummeTrauflaenge, 2.5},
    {"dormer valleys", dispid::IRoof::GaubenSummeKehlenlaenge, 0},
    {"total ridge", dispid::IRoof::TotalSummeFirstlaenge, 11.75},
    {"total hips", dispid::IRoof::TotalSummeGratlaenge, 0},
};

TEST_F(RoofsTest, TheSumsAreTheHostsAndZeroForTheDefaultRoof)
{
    Ref<CRoof> defaultRoof(new CRoof);
    // The handle -1 stands for the default roof, which has no record at the host to read.
    defaultRoof->SetHandle(-1);
    for (const SumCase& c : kSums) {
        EXPECT_EQ(Call(m_roof, c.member, DISPATCH_PROPERTYGET).AsR8(), c.bound) << c.name;
        EXPECT_EQ(Call(defaultRoof, c.member, DISPATCH_PROPERTYGET).AsR8(), 0.0) << c.name;
    }
    // Zero sums alone would not prove that the host was left alone; the missing log entry does.
    EXPECT_FALSE(m_model.calls.contains(QLatin1String("268 -1")));
    EXPECT_EQ(Call(m_roof, dispid::IRoof::BeyondAllBuildings, DISPATCH_METHOD).AsBool(), VARIANT_TRUE);
    // Comparing addresses shows that the property hands out the registered wrapper of the story,
    // not a second object for the same handle.
    EXPECT_EQ(Call(m_roof, dispid::IRoof::Story, DISPATCH_PROPERTYGET).AsObject().Get(),
              FindOrCreateWrapper(kStory, kStoryKind).Get());
    EXPECT_FALSE(Call(defaultRoof, dispid::IRoof::Story, DISPATCH_PROPERTYGET).AsObject());
}

TEST_F(RoofsTest, TheOutlineIsACopyOfTheHostsPoints)
{
    const Variant outline = Call(m_roof, dispid::IRoof::Polygon, DISPATCH_PROPERTYGET);
    const auto* polygon = dynamic_cast<CPolygon2D*>(outline.AsObject().Get());
    ASSERT_TRUE(polygon);
    EXPECT_EQ(polygon->GetPointArray(), m_model.outline);
}

TEST_F(RoofsTest, ATextureIndexOutOfRangeIsRefusedWithoutAHostCall)
{
    // The roof has four textures, so 0 to 3 are valid; -1 and 4 are the nearest values outside
    // either end.
    for (int32_t index : {-1, 4}) {
        HRESULT code = S_OK;
        Call(m_roof, dispid::IRoof::SetTexture, DISPATCH_METHOD, {Variant(index), Variant(QStringLiteral("Biber"))},
             &code);
        EXPECT_EQ(code, DISP_E_BADINDEX) << index;
    }
    // The filter matches the text anywhere in an entry. A read of this roof is logged as "268
    // 500", so it does not count as a match.
    EXPECT_FALSE(m_model.calls.filter(QStringLiteral("270")).size());
}

TEST_F(RoofsTest, EveryReadOfTheFacesIsANewCollectionOfTheSameFaces)
{
    const Ref<DispatchObject> first = Call(m_roof, dispid::IRoof::RoofAreas, DISPATCH_PROPERTYGET).AsObject();
    const Ref<DispatchObject> second = Call(m_roof, dispid::IRoof::RoofAreas, DISPATCH_PROPERTYGET).AsObject();
    ASSERT_TRUE(first && second);
    // The collections differ, but the items below must be identical, since a face keeps one
    // wrapper per handle.
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_EQ(Call(first, dispid::IRoofAreaCollection::Count, DISPATCH_PROPERTYGET).AsI4(), 2);
    // Items count from one, unlike the host's index: item 2 is the face the host lists at index 1,
    // and item 0 yields no object.
    EXPECT_EQ(Item(first, 2).Get(), Item(second, 2).Get());
    EXPECT_FALSE(Item(first, 0));
    // The room under the roof lists the same faces.
    const Ref<DispatchObject> room = FindOrCreateWrapper(kRoom, kRoomKind);
    const Ref<DispatchObject> ofRoom = Call(room, dispid::IRoom::RoofAreas, DISPATCH_PROPERTYGET).AsObject();
    ASSERT_TRUE(ofRoom);
    EXPECT_EQ(Item(ofRoom, 1).Get(), Item(first, 1).Get());
    EXPECT_EQ(Call(Item(first, 1), dispid::IRoofArea::Room, DISPATCH_PROPERTYGET).AsObject().Get(), room.Get());
    // 7.25 is the answer for the second face only, so this also confirms which handle item 2
    // wraps.
    EXPECT_EQ(Call(Item(first, 2), dispid::IRoofArea::Area, DISPATCH_PROPERTYGET).AsR4(), 7.25f);
}

TEST_F(RoofsTest, PlacingSendsTheOutlineOrThePointToTheHost)
{
    struct Case {
        const char* name;
        DISPID member;
        std::vector<Variant> geometry;
        // The whole log entry. For the outline it reads slot 263, story 200, 4 points, flag 1,
        // then the x, y pairs.
        const char* sent;
        int32_t handle;
    };
    Ref<CPolygon2D> outline(new CPolygon2D);
    const std::vector<float> points{0, 0, 8, 0, 8, 6, 0, 6};
    outline->SetPointArray(4, points.data());
    const Case cases[] = {
        {"outline", dispid::IStory::PlaceRoof, {Variant(Ref<DispatchObject>(outline))}, "263 200 4 1 0 0 8 0 8 6 0 6", kNewRoof},
        {"around a point", dispid::IStory::PlaceRoofAutomatic, {Variant(1.5f), Variant(2.5f)}, "264 200 1.5 2.5 1", kFoundRoof},
    };
    const Ref<DispatchObject> story = FindOrCreateWrapper(kStory, kStoryKind);
    for (const Case& c : cases) {
        m_model.calls.clear();
        Ref<CRoof> roof(new CRoof);
        // The argument order is the client's empty roof, then the geometry, then the flag, which
        // the host receives as 1.
        std::vector<Variant> arguments{Variant(Ref<DispatchObject>(roof))};
        arguments.insert(arguments.end(), c.geometry.begin(), c.geometry.end());
        arguments.push_back(Variant(true));
        EXPECT_EQ(Call(story, c.member, DISPATCH_METHOD, arguments).AsBool(), VARIANT_TRUE) << c.name;
        // Comparing the complete log also rules out any further logged host call during placing.
        EXPECT_EQ(m_model.calls, QStringList({QString::fromLatin1(c.sent)})) << c.name;
        // The roof object the client passed in becomes the wrapper for the handle the host
        // returned; no second object is made for it.
        EXPECT_EQ(RegisteredWrapper(c.handle).Get(), roof.Get()) << c.name;
    }
}

TEST_F(RoofsTest, ClientObjectsMustBeTheLibrarysOwn)
{
    struct Case {
        const char* name;
        DISPID member;
        std::vector<Variant> arguments;
        HRESULT code;
    };
    // A polygon of the library, but neither a roof window nor the contour class that CreateGaube
    // accepts. Such an object gives E_INVALIDARG, while a null object gives E_POINTER.
    const Ref<DispatchObject> foreign(new CPolygon2D);
    const Case cases[] = {
        {"no window", dispid::IRoof::PlaceWindow, {Variant(Ref<DispatchObject>()), Variant(1.0f), Variant(1.0f)},
         E_POINTER},
        {"window of another class", dispid::IRoof::PlaceWindow, {Variant(foreign), Variant(1.0f), Variant(1.0f)},
         E_INVALIDARG},
        {"no contour", dispid::IRoof::CreateGaube, {Variant(int32_t(1)), Variant(Ref<DispatchObject>())}, E_POINTER},
        {"contour of another class", dispid::IRoof::CreateGaube, {Variant(int32_t(1)), Variant(foreign)},
         E_INVALIDARG},
    };
    for (const Case& c : cases) {
        m_model.calls.clear();
        HRESULT code = S_OK;
        std::vector<Variant> arguments = c.arguments;
        Call(m_roof, c.member, DISPATCH_METHOD, arguments, &code);
        EXPECT_EQ(code, c.code) << c.name;
        // The arguments must be checked before the host is asked for anything that the fake logs.
        EXPECT_TRUE(m_model.calls.isEmpty()) << c.name;
    }
}

TEST_F(RoofsTest, TheHeightAtAPointGivesTheFaceAndItsDirections)
{
    // One output for the face number, one for the height and three each for x and y. The first is
    // replaced by an integer because the face number is not a float.
    std::vector<Variant> outputs(8, Variant(0.0f));
    outputs[0] = Variant(int32_t(0));
    std::vector<Variant> arguments{Variant(true), Variant(1.5f), Variant(2.5f)};
    // ByRef is given the address of each element, so the vector must not grow or shrink before the
    // results are read.
    for (Variant& output : outputs)
        arguments.push_back(Variant::ByRef(&output));
    EXPECT_EQ(Call(m_roof, dispid::IRoof::GetHeightAt, DISPATCH_METHOD, arguments).AsBool(), VARIANT_TRUE);
    EXPECT_EQ(m_model.calls.last(), QStringLiteral("272 500 1 1.5 2.5"));
    std::vector<float> values;
    // Starts at 1 to leave out the integer face number; the floats follow as height, the x values,
    // then the y values.
    for (std::size_t i = 1; i < outputs.size(); ++i)
        values.push_back(outputs[i].AsR4());
    EXPECT_EQ(outputs[0].AsI4(), 2);
    EXPECT_EQ(values, std::vector<float>({4.5f, 1, 2, 3, -1, -2, -3}));
}

// The flags are stored with opposite senses: visible false writes 1 to byte 47, while Outside true
// writes 1 to byte 48.
TEST_F(RoofsTest, AFaceFlagPutChangesOnlyItsByte)
{
    struct Case {
        const char* name;
        DISPID member;
        bool value;
        std::size_t byte;
        uint8_t written;
    };
    const Case cases[] = {
        {"hidden", dispid::IRoofArea::visible, false, 47, 1},
        {"shown", dispid::IRoofArea::visible, true, 47, 0},
        {"inside", dispid::IRoofArea::Outside, false, 48, 0},
        {"outside", dispid::IRoofArea::Outside, true, 48, 1},
    };
    const Ref<DispatchObject> area = FindOrCreateWrapper(kFirstArea, kRoofAreaKind);
    for (const Case& c : cases) {
        // A pattern that is neither 0 nor 1 makes every changed byte stand out. It is refilled for
        // each case so that no earlier write is left in the record.
        std::memset(&m_model.area, 0x5a, sizeof m_model.area);
        m_model.writtenAreas.clear();
        Call(area, c.member, DISPATCH_PROPERTYPUT, {Variant(c.value)});
        ASSERT_EQ(m_model.writtenAreas.size(), 1) << c.name;
        QByteArray expected(sizeof(RoofAreaRecord), char(0x5a));
        expected[qsizetype(c.byte)] = char(c.written);
        EXPECT_EQ(m_model.writtenAreas[0], expected) << c.name;
        // The read goes back to the record WriteArea stored, so it checks that getter and setter
        // agree on the sense of the flag.
        EXPECT_EQ(Call(area, c.member, DISPATCH_PROPERTYGET).AsBool(), c.value ? VARIANT_TRUE : VARIANT_FALSE)
            << c.name;
    }
}

// The face keeps one texture object, and a change notice from the host refreshes it in place, so a
// reference the client already holds shows the new data.
TEST_F(RoofsTest, AFacesTextureFollowsTheHostWithoutWritingBack)
{
    const Ref<DispatchObject> area = FindOrCreateWrapper(kFirstArea, kRoofAreaKind);
    const Ref<DispatchObject> texture = Call(area, dispid::IRoofArea::Texture, DISPATCH_PROPERTYGET).AsObject();
    ASSERT_TRUE(texture);
    EXPECT_EQ(Call(area, dispid::IRoofArea::Texture, DISPATCH_PROPERTYGET).AsObject().Get(), texture.Get());
    // Changes the host's record behind the object's back; the notification on the next line is
    // what tells the wrapper about it.
    std::memset(m_model.area.texture, 7, sizeof m_model.area.texture);
    NotifyHandleChanged(kFirstArea, IDomalObject::kNotifyDataChanged);
    CTexture::Record held{};
    dynamic_cast<CTexture&>(*texture).GetRecord(held.data());
    EXPECT_EQ(held[0], 7);
    EXPECT_EQ(held[46], 7);
    // Taking over the host's data must not look like an edit by the client, which would send the
    // same record straight back.
    EXPECT_TRUE(m_model.writtenAreas.isEmpty());
}

TEST_F(RoofsTest, AFacesOutlineIsACopyInSpace)
{
    const Ref<DispatchObject> area = FindOrCreateWrapper(kFirstArea, kRoofAreaKind);
    const Variant outline = Call(area, dispid::IRoofArea::Polygon, DISPATCH_PROPERTYGET);
    const auto* polygon = dynamic_cast<CPolygon3DWithHoles*>(outline.AsObject().Get());
    ASSERT_TRUE(polygon);
    ASSERT_EQ(polygon->Contours().size(), 1u);
    // The nine floats of the host's face, grouped in threes as x, y, z.
    const CPolygon3DWithHoles::Contour expected{{0, 0, 3}, {8, 0, 3}, {8, 3, 5}};
    EXPECT_EQ(polygon->Contours()[0], expected);
}


// The fake roof component: what it was asked, and a timber list of three
// kinds that sorting by length reverses.
struct FakeDach {
    QStringList calls;
    TimberEntry entries[3] = {{1, 12, 0.08f, 0.16f, 4.5f, "Sparren"},
                              {9, 2, 0.12f, 0.2f, 8.0f, "Mittelpfette"},
                              {11, 6, 0.06f, 0.14f, 3.0f, "Kehlbalken"}};
    // Maps a position in the list to an entry, so sorting moves these numbers and leaves the
    // entries where they are.
    int32_t order[3] = {0, 1, 2};
    int32_t count = 3;
};
FakeDach* g_dach = nullptr;

// The handle is built from the reference, 907 for reference 7, so a later close shows which
// opening it belongs to.
int32_t OpenConstruction(int32_t reference)
{
    g_dach->calls.append(QStringLiteral("open %1").arg(reference));
    return 900 + reference;
}
// Logs the handle before setting the caller's variable to zero; afterwards the number would be
// lost.
int32_t CloseConstruction(int32_t* handle, int32_t*)
{
    g_dach->calls.append(QStringLiteral("close %1").arg(*handle));
    *handle = 0;
    return 1;
}
// The log entry comes first because countOrCollapse carries a value in both directions and the
// count overwrites what the caller sent. The list then points into the fake's own arrays, so a
// later sort is visible through it.
int32_t MakeTimberList(int32_t reference, void* block)
{
    auto* list = static_cast<TimberList*>(block);
    g_dach->calls.append(QStringLiteral("timber %1 %2 %3").arg(reference).arg(list->countOrCollapse).arg(list->epsilon));
    list->countOrCollapse = g_dach->count;
    list->entries = g_dach->entries;
    list->order = g_dach->order;
    return 1;
}
// Turns the order round whatever the criterion is: {0, 1, 2} becomes {2, 1, 0}, so the first
// position then refers to the third entry.
void SortTimberList(int32_t criterion, void*)
{
    g_dach->calls.append(QStringLiteral("sort %1").arg(criterion));
    std::reverse(std::begin(g_dach->order), std::end(g_dach->order));
}
// Only logs, because the arrays belong to the fixture and there is nothing to free.
void DeleteTimberList(void*) { g_dach->calls.append(QStringLiteral("delete")); }

class RoofComponentTest : public RoofsTest {
protected:
    void SetUp() override
    {
        RoofsTest::SetUp();
        g_dach = &m_dach;
        // Starts from the binding's present entries, so those not replaced here stay as they were.
        DachEntries entries = m_binding.Entries();
        entries.DachOcxOeffnen = &OpenConstruction;
        entries.DachOcxSchliessen = &CloseConstruction;
        entries.DachOcxErzeugeHolzliste = &MakeTimberList;
        entries.DachOcxSortiereHolzliste = &SortTimberList;
        entries.DachOcxLoescheHolzliste = &DeleteTimberList;
        m_binding.SetEntries(entries);
        SetDachBinding(&m_binding);
        // The reference that reaches the component in "open 7" and "timber 7".
        m_model.roof.construction = 7;
    }
    // The base is torn down while the binding is still set. The global pointer is cleared
    // afterwards because m_binding dies with the fixture.
    void TearDown() override
    {
        RoofsTest::TearDown();
        SetDachBinding(nullptr);
    }
    // Each call asks the component for a new list; 0.5 arrives there as epsilon.
    Ref<DispatchObject> Timber() const
    {
        return Call(m_roof, dispid::IRoof::GetWoodConstruction, DISPATCH_METHOD, {Variant(true), Variant(0.5f)})
            .AsObject();
    }

    FakeDach m_dach;
    DachBinding m_binding{QStringLiteral("unused.DLL")};
};

TEST_F(RoofComponentTest, TheConstructionIsOneUntilTheHostLetsTheRoofsDataGo)
{
    const Ref<DispatchObject> first = Call(m_roof, dispid::IRoof::Construction, DISPATCH_PROPERTYGET).AsObject();
    ASSERT_TRUE(first);
    EXPECT_EQ(Call(m_roof, dispid::IRoof::Construction, DISPATCH_PROPERTYGET).AsObject().Get(), first.Get());
    EXPECT_EQ(m_dach.calls, QStringList({"open 7"}));
    // New data: the same construction opens on it.
    DomalObjectOf(m_roof.Get())->OnHandleWillBeDestroyed(8);
    // The old handle is closed before the new data is opened, and the client's object stays the
    // same.
    EXPECT_EQ(m_dach.calls, QStringList({"open 7", "close 907", "open 8"}));
    EXPECT_EQ(Call(m_roof, dispid::IRoof::Construction, DISPATCH_PROPERTYGET).AsObject().Get(), first.Get());
    // The data go: the next read makes a new construction.
    DomalObjectOf(m_roof.Get())->OnHandleWillBeDestroyed(0);
    EXPECT_EQ(m_dach.calls.last(), QStringLiteral("close 908"));
    const Ref<DispatchObject> second = Call(m_roof, dispid::IRoof::Construction, DISPATCH_PROPERTYGET).AsObject();
    // The first construction is still referenced here, so its address cannot have been reused and
    // the comparison is meaningful.
    EXPECT_NE(second.Get(), first.Get());
    // It opens 7 and not 8, because the host's roof record still names 7; the 8 came only with the
    // notice.
    EXPECT_EQ(m_dach.calls.last(), QStringLiteral("open 7"));
}

TEST_F(RoofComponentTest, TimberItemsFollowTheListOrderAndKeepTheirValues)
{
    const Ref<DispatchObject> timber = Timber();
    ASSERT_TRUE(timber);
    EXPECT_EQ(m_dach.calls.last(), QStringLiteral("timber 7 -1 0.5"));
    EXPECT_EQ(Call(timber, dispid::IRoofWoodCollection::Count, DISPATCH_PROPERTYGET).AsI4(), 3);
    // Taken before the sort on purpose: an item that merely remembered its position would change
    // its values afterwards.
    const Ref<DispatchObject> before = Item(timber, 1);
    ASSERT_TRUE(before);
    Call(timber, dispid::IRoofWoodCollection::Sort, DISPATCH_METHOD, {Variant(int32_t(2))});
    const Ref<DispatchObject> after = Item(timber, 1);
    ASSERT_TRUE(after);
    // After the sort position 1 refers to entry 2, Kehlbalken, while the item fetched earlier
    // still shows entry 0, Sparren.
    EXPECT_EQ(Call(after, dispid::IRoofWood::TypeName, DISPATCH_PROPERTYGET).AsString(), QStringLiteral("Kehlbalken"));
    EXPECT_EQ(Call(before, dispid::IRoofWood::TypeName, DISPATCH_PROPERTYGET).AsString(), QStringLiteral("Sparren"));
    EXPECT_EQ(Call(before, dispid::IRoofWood::Number, DISPATCH_PROPERTYGET).AsI4(), 12);
    EXPECT_EQ(Call(before, dispid::IRoofWood::Length, DISPATCH_PROPERTYGET).AsR4(), 4.5f);
}

TEST_F(RoofComponentTest, AnIndexWithoutAnEntryIsABadIndex)
{
    struct Case {
        const char* name;
        int32_t index;
        int32_t orderedEntry;  // the component's entry number at that place
    };
    // The first two cases break the range 1 to 3 of the index. In the last two the index is valid,
    // but the entry number found there lies outside 0 to 2 and must not be used to reach into the
    // entries.
    const Case cases[] = {
        {"none before the first", 0, 0},
        {"one past the last", 4, 0},
        {"an entry number past the list", 1, 3},
        {"a negative entry number", 1, -1},
    };
    for (const Case& c : cases) {
        // This is the place that index 1 looks up, so the component's faulty answer is set before
        // the list is made.
        m_dach.order[0] = c.orderedEntry;
        const Ref<DispatchObject> timber = Timber();
        HRESULT code = S_OK;
        Call(timber, DISPID_VALUE, DISPATCH_METHOD, {Variant(c.index)}, &code);
        EXPECT_EQ(code, DISP_E_BADINDEX) << c.name;
    }
}

// The default roof gets a list object without asking the component, and counting, sorting and
// releasing it must not reach the component either.
TEST_F(RoofComponentTest, AListTheComponentDidNotFillIsEmptyAndGoesWithoutIt)
{
    Ref<CRoof> defaultRoof(new CRoof);
    defaultRoof->SetHandle(-1);
    m_dach.calls.clear();
    {
        const Ref<DispatchObject> timber =
            Call(defaultRoof, dispid::IRoof::GetWoodConstruction, DISPATCH_METHOD, {Variant(false), Variant(0.0f)})
                .AsObject();
        ASSERT_TRUE(timber);
        EXPECT_EQ(Call(timber, dispid::IRoofWoodCollection::Count, DISPATCH_PROPERTYGET).AsI4(), 0);
        Call(timber, dispid::IRoofWoodCollection::Sort, DISPATCH_METHOD, {Variant(int32_t(1))});
    }
    // Checked only after the inner block has released the list, so a delete call for a list that
    // was never filled would show up here.
    EXPECT_TRUE(m_dach.calls.isEmpty()) << m_dach.calls.join(u'|').toStdString();
    // A filled list goes back to the component with its object.
    Timber();
    EXPECT_EQ(m_dach.calls.last(), QStringLiteral("delete"));
}

} // namespace
} // namespace dmconn
