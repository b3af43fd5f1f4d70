/*
 * Drives rooms, outlines, walls and wall sides through their dispatch interfaces against a fake
 * host made of free functions. The fixture puts those functions into numbered host slots and
 * points two globals at its own records, because a slot function gets no pointer to the running
 * test. The fakes log calls as text, and the record writers also keep the bytes and store the
 * record, so that the next read answers it. The tests call a property or method by its dispatch
 * number and then compare the logged calls, the bytes at given offsets, the returned variant and
 * the error code.
 */
#include "CFontObject.h"
#include "CHole.h"
#include "CPoint2DCollection.h"
#include "CTexture.h"
#include "CWall.h"
#include "ModelHostTest.h"
#include "ModelKinds.h"
#include "ModelWrappers.h"
#include "RoomRecords.h"
#include "WallRecords.h"

#include "DomalDispids.h"
#include "IDomalObject.h"
#include "SafeArray.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QMap>
#include <QStringList>

#include <cstring>

namespace dmconn {
namespace {

using namespace platform;
using namespace testing;

constexpr int32_t kStory = 200;
constexpr int32_t kWall = 300;
// The two sides belong to the same wall. SideOfOutline answers them in this order, so index 0 in
// the host is item 1 of a collection.
constexpr int32_t kFirstSide = 301;
constexpr int32_t kSecondSide = 302;
constexpr int32_t kRoom = 500;
constexpr int32_t kOutline = 900;

// The fake host's room with one outline of the two sides of one wall; the
// records as last written and every model slot call ("slot handle").
struct WallsModel {
    RoomData room{};
    RoomMeasures roomMeasures{};
    WallData wall{};
    // DefaultWall answers this record for whatever type it is asked.
    WallData defaultWall{};
    WallMeasures wallMeasures{};
    // A side that was never written reads as a zeroed record, since ReadSide takes it with
    // value().
    QMap<int32_t, WallSegmentData> sides;
    // Membership matters here as well as content: ReadSide reports success just for the handles in
    // this map.
    QMap<int32_t, WallSegmentMeasures> sideMeasures;
    // Shared by both sides. ReadSide hands out a pointer into this list, so a test that changes
    // the list also changes what the host's pointer shows.
    QList<HeightPoint> heightPoints;
    WallShapeParameters shape{};
    QList<QByteArray> written;  // records of the set-record slots, as bytes
    QStringList calls;
    // WallPolygons reports this count but allocates for two polygons in any case, so values up to
    // 2 are valid.
    int32_t polygonCount = 0;
    QList<void*> givenBack;  // arrays given back through HostUtilityCallbacks 10
};
// Set in SetUp before the slots are filled and null again after TearDown. A fake that runs outside
// that span would dereference null.
WallsModel* g_model = nullptr;

// Logs a record write and keeps a copy of its bytes, so later writes do not alter what a test
// inspects. Writing room 500 through slot 96, for example, logs "96 500" and appends one entry to
// written.
template<class Record>
void Written(int slot, int32_t handle, const Record* record)
{
    g_model->calls.append(QStringLiteral("%1 %2").arg(slot).arg(handle));
    g_model->written.append(RecordBytes(record));
}

// Either output may be null, so a caller can ask for the record or the measures alone. The handle
// goes into the log but does not select a record: room 501 reads the same data as room 500, which
// the font test uses.
void ReadRoom(int32_t handle, RoomData* data, RoomMeasures* measures)
{
    g_model->calls.append(QStringLiteral("95 %1").arg(handle));
    if (data)
        *data = g_model->room;
    if (measures)
        *measures = g_model->roomMeasures;
}
// Storing the record as well as logging it is what lets a getter after a setter see the new value.
void WriteRoom(int32_t handle, const RoomData* data)
{
    Written(96, handle, data);
    g_model->room = *data;
}
// The index counts from 0 and the handle 0 says that there is no such outline.
int32_t OutlineOfRoom(int32_t, int32_t index) { return index == 0 ? kOutline : 0; }
void SetRoomDwelling(int32_t room, int32_t dwelling) { g_model->calls.append(QStringLiteral("99 %1 %2").arg(room).arg(dwelling)); }

void ReadOutline(int32_t handle, OutlineRecord* record)
{
    g_model->calls.append(QStringLiteral("92 %1").arg(handle));
    *record = {kRoom, 0, 2};
}
// Answers 301 for index 0, 302 for index 1 and 0 beyond them, in line with the 2 in ReadOutline's
// record and the side count that SetUp gives the wall.
int32_t SideOfOutline(int32_t, int32_t index) { return index == 0 ? kFirstSide : (index == 1 ? kSecondSide : 0); }

void DefaultWall(int32_t type, WallData* data)
{
    g_model->calls.append(QStringLiteral("110 %1").arg(type));
    *data = g_model->defaultWall;
}
void ReadWall(int32_t handle, WallData* data, WallMeasures* measures)
{
    g_model->calls.append(QStringLiteral("115 %1").arg(handle));
    if (data)
        *data = g_model->wall;
    if (measures)
        *measures = g_model->wallMeasures;
}
void WriteWall(int32_t handle, const WallData* data)
{
    Written(116, handle, data);
    g_model->wall = *data;
}
// Goes through SideOfOutline so that wall and outline name the same handles in the same order. The
// test that compares the two side objects by pointer depends on it.
int32_t SideOfWall(int32_t, int32_t index) { return SideOfOutline(kOutline, index); }
// Keeps the parameters and logs the point count. The coordinates are not recorded, so no test here
// can check them.
int32_t SetShape(int32_t handle, int32_t count, const float*, const WallShapeParameters* parameters)
{
    g_model->calls.append(QStringLiteral("125 %1 %2").arg(handle).arg(count));
    g_model->shape = *parameters;
    return 1;
}
// Hands over two new arrays that the caller must return through GiveBack. The polygons have 4 and
// 5 points, together 9 points or 18 floats, and each float holds its own index, so a value tells
// where in the flat array it was read.
int32_t WallPolygons(int32_t, int32_t* count, int32_t** pointCounts, float** points)
{
    *count = g_model->polygonCount;
    *pointCounts = new int32_t[2]{4, 5};
    *points = new float[18];
    for (int i = 0; i < 18; ++i)
        (*points)[i] = float(i);
    return 1;
}
// Points to static memory that is not given back: five x,y pairs, ten floats, with 0.5 at index 7.
int32_t WallContour(int32_t, int32_t* count, const float** points)
{
    static const float contour[] = {0, 0, 5, 0, 5, 0.3f, 2.5f, 0.5f, 0, 0.3f};
    *count = 5;
    *points = contour;
    return 1;
}
// Succeeds with no points, so the caller has to recognise the empty shape by the count and not by
// the result.
int32_t NoShape(int32_t, int32_t* count, const float** points)
{
    *count = 0;
    *points = nullptr;
    return 1;
}
// The first array given back in a test is deleted as integers and the later ones as floats. The
// library must therefore return the point counts before the points, and a test can fetch polygons
// just once.
void GiveBack(void** array)
{
    g_model->givenBack.append(*array);
    if (g_model->givenBack.size() == 1)
        delete[] static_cast<int32_t*>(*array);
    else
        delete[] static_cast<float*>(*array);
    *array = nullptr;
}

// The height points are laid over the stored measures of either side. The result is true for side
// 301 and false for side 302, which has no measures, yet the outputs are filled in both cases.
int32_t ReadSide(int32_t handle, WallSegmentData* data, WallSegmentMeasures* measures)
{
    g_model->calls.append(QStringLiteral("84 %1").arg(handle));
    if (data)
        *data = g_model->sides.value(handle);
    if (measures) {
        *measures = g_model->sideMeasures.value(handle);
        measures->heightPointCount = int32_t(g_model->heightPoints.size());
        measures->heightPoints = g_model->heightPoints.isEmpty() ? nullptr : g_model->heightPoints.constData();
    }
    return g_model->sideMeasures.contains(handle);
}
void WriteSide(int32_t handle, const WallSegmentData* data)
{
    Written(85, handle, data);
    g_model->sides[handle] = *data;
}

// The host's scene of the room: two polylines of 2 and 1 points.
struct SceneCalls {
    // The request is copied during the call, so a test can read it after the caller's own
    // structure is gone.
    SceneRequest request{};
    int renders = 0;
    int frees = 0;
};
SceneCalls* g_scene = nullptr;

// Answers static arrays, so FreeScene has nothing to release. The counts are in points of three
// floats: 2 points make 6 floats and 1 point makes 3. The address of g_scene serves as a context
// that FreeScene can recognise.
int32_t RenderScene(const SceneRequest* request, int32_t* count, int32_t** pointCounts, float*** coordinates,
                    void** context)
{
    static int32_t counts[] = {2, 1};
    static float first[] = {0, 0, 0, 1, 2, 3};
    static float second[] = {4, 5, 6};
    static float* lines[] = {first, second};
    g_scene->request = *request;
    ++g_scene->renders;
    *count = 2;
    *pointCounts = counts;
    *coordinates = lines;
    *context = &g_scene;
    return 1;
}
// Adds 1 for the right context and 100 for another one, so a total of exactly 1 proves both a
// single call and the right context.
void FreeScene(int32_t*, int32_t**, float***, void** context)
{
    g_scene->frees += *context == &g_scene ? 1 : 100;
}

// Gives each test a fresh model, with the room and the wall already wrapped. Tests change m_model
// directly to play a change on the host's side.
class WallsAndRoomsTest : public testing::ModelHostTest {
protected:
    void SetUp() override
    {
        // The globals have to be in place before the wrappers are made below, since the fakes
        // dereference them without a check.
        g_model = &m_model;
        ModelHostTest::SetUp();
        SetModelSlots({
            {95, Slot(&ReadRoom)},      {96, Slot(&WriteRoom)},      {100, Slot(&OutlineOfRoom)},
            {99, Slot(&SetRoomDwelling)}, {92, Slot(&ReadOutline)},  {93, Slot(&SideOfOutline)},
            {110, Slot(&DefaultWall)},  {115, Slot(&ReadWall)},      {116, Slot(&WriteWall)},
            {120, Slot(&SideOfWall)},   {119, Slot(&WallContour)},   {124, Slot(&NoShape)},
            {125, Slot(&SetShape)},     {126, Slot(&WallPolygons)},  {84, Slot(&ReadSide)},
            {85, Slot(&WriteSide)},
        });
        m_host.SetSlot(HostUtilityCallbacks, 10, Slot(&GiveBack));
        g_scene = &m_scene;
        m_host.SetSlot(HostSceneCallbacks, 2, Slot(&RenderScene));
        m_host.SetSlot(HostSceneCallbacks, 3, Slot(&FreeScene));
        // These counts must agree with what the fakes answer: one outline for index 0 and two
        // sides for the wall.
        m_model.roomMeasures.outlineCount = 1;
        m_model.wall.thickness = 0.3f;
        m_model.wallMeasures.sideCount = 2;
        // Just the first side gets measures. The second stays out of the map on purpose, so that
        // ReadSide answers false for it.
        m_model.sideMeasures[kFirstSide] = {};
        m_model.sideMeasures[kFirstSide].wall = kWall;
        m_model.sideMeasures[kFirstSide].start[0] = 1.5f;
        m_model.sideMeasures[kFirstSide].top = 2.6f;
        Wrap(&m_room, kRoom, kRoomKind);
        Wrap(&m_wall, kWall, kWallKind);
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests may
        // use both objects without checking them.
        ASSERT_TRUE(m_room && m_wall);
    }
    void TearDown() override
    {
        // The base goes first, so a fake called while it tears down still finds its model.
        ModelHostTest::TearDown();
        g_model = nullptr;
        g_scene = nullptr;
    }
    // RenderScene with its 25 arguments: the viewing numbered 1 to 20.
    Variant Render(int32_t ignoredCount, const Variant& ignored, bool parallel, HRESULT* code)
    {
        // The five leading arguments are the flags 7, the object count, the object array, 0 and an
        // empty variant. The viewing arguments follow them.
        std::vector<Variant> arguments = {Variant(int32_t(7)), Variant(ignoredCount), ignored, Variant(int32_t(0)),
                                          Variant()};
        // Each viewing argument carries its own number, so a value in the request shows which
        // argument landed there: 4 in eye[0] means the fourth. Number 12 is the parallel switch
        // and is passed as a boolean.
        for (int i = 1; i <= 20; ++i)
            arguments.push_back(i == 12 ? Variant(parallel) : Variant(float(i)));
        return Call(m_room, dispid::IRoom::RenderScene, DISPATCH_METHOD, arguments, code);
    }
    // The index counts from 1, so Side(1) is handle 301 and Side(2) is handle 302.
    Ref<DispatchObject> Side(int32_t index) { return Item(Get(m_wall, dispid::IWall::WallSegments), index); }

    WallsModel m_model;
    SceneCalls m_scene;
    Ref<DispatchObject> m_room;
    Ref<DispatchObject> m_wall;
};

// Reads a value from the bytes of a written record. The copy is needed because fields may sit at
// unaligned offsets such as 67, where a cast pointer would not be valid. Offset plus size must lie
// inside the record.
template<class Value>
Value At(const QByteArray& record, std::size_t offset)
{
    Value value;
    std::memcpy(&value, record.constData() + offset, sizeof value);
    return value;
}

// The main program's road: a room's outline to its wall sides and each
// side's wall; a side reached from its wall and from the outline is one object.
TEST_F(WallsAndRoomsTest, ARoomsOutlineLeadsToTheSidesOfItsWalls)
{
    const Ref<DispatchObject> outline = Item(Get(m_room, dispid::IRoom::Conturs), 1);
    ASSERT_TRUE(outline);
    // Pointer equality shows that handle 500 leads back to the existing wrapper and not to a
    // second one.
    EXPECT_EQ(Get(outline, dispid::IContur::Room).Get(), m_room.Get());
    const Ref<DispatchObject> sides = Get(outline, dispid::IContur::WallSegments);
    EXPECT_EQ(Call(sides, dispid::IWallSegmentCollection::Count, DISPATCH_PROPERTYGET).AsI4(), 2);
    const Ref<DispatchObject> side = Item(sides, 1);
    ASSERT_TRUE(side);
    EXPECT_EQ(side.Get(), Side(1).Get());
    EXPECT_EQ(Get(side, dispid::IWallSegment::Wall).Get(), m_wall.Get());
    EXPECT_FLOAT_EQ(Call(side, dispid::IWallSegment::zTop, DISPATCH_PROPERTYGET).AsR4(), 2.6f);
    // An index past the last side gives no object.
    EXPECT_FALSE(Item(sides, 3));
}

// The parts are the three low bytes of the colour, lowest first, each divided by 255. For
// 0x7F00FF80 these are 0x80, 0xFF and 0x00, giving 128/255, 1 and 0. The high byte 0x7F is not
// stored, so 0x0000FF80 is read back.
struct HatchCase {
    const char* name;
    int32_t style;
    int32_t colour;
    float parts[3];
    int32_t readBack;
};

const HatchCase kHatchCases[] = {
    {"HighByteDropped", 3, 0x7F00FF80, {0x80 / 255.0f, 1.0f, 0.0f}, 0x0000FF80},
    {"EveryByteKept", 5, 0x12345678, {0x78 / 255.0f, 0x56 / 255.0f, 0x34 / 255.0f}, 0x00345678},
};

class RoomHatchTest : public WallsAndRoomsTest, public ::testing::WithParamInterface<HatchCase> {};

TEST_P(RoomHatchTest, TheColourIsStoredAsThreeSharesAndReadBack)
{
    const HatchCase& c = GetParam();
    Call(m_room, dispid::IRoom::SetHatchStyle, DISPATCH_METHOD, {Variant(c.style), Variant(c.colour)});
    ASSERT_EQ(m_model.written.size(), 1);
    EXPECT_EQ(At<int32_t>(m_model.written[0], offsetof(RoomData, hatchStyle)), c.style);
    // The comparison is exact, so the stored share must be the very float that the byte divided by
    // 255 gives.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(At<float>(m_model.written[0], offsetof(RoomData, hatchColour) + 4 * i), c.parts[i]) << i;
    // The getter writes its results through the references into these two variants, which must
    // outlive the call.
    Variant style(int32_t(0));
    Variant colour(int32_t(0));
    Call(m_room, dispid::IRoom::GetHatchStyle, DISPATCH_METHOD, {Variant::ByRef(&style), Variant::ByRef(&colour)});
    EXPECT_EQ(style.AsI4(), c.style);
    EXPECT_EQ(colour.AsI4(), c.readBack);
}

INSTANTIATE_TEST_SUITE_P(Hatches, RoomHatchTest, ::testing::ValuesIn(kHatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The host keeps one signed byte.
TEST_F(WallsAndRoomsTest, TheEnclosureKindKeepsTheLowByteSigned)
{
    // The low byte is read as a signed number: 511 is 0x1FF, whose low byte 0xFF is -1, and 130
    // gives 130 - 256 = -126. 300 is 0x12C and leaves 0x2C, which is 44. The pair of -3 shows that
    // a value within the range is unchanged.
    const std::pair<int16_t, int16_t> cases[] = {{511, -1}, {130, -126}, {300, 44}, {200, -56}, {-3, -3}};
    for (const auto& [put, read] : cases) {
        Call(m_room, dispid::IRoom::Umschliessungsart, DISPATCH_PROPERTYPUT, {Variant::I2(put)});
        EXPECT_EQ(Call(m_room, dispid::IRoom::Umschliessungsart, DISPATCH_PROPERTYGET).AsI2(), read) << put;
    }
}

// A texture object stays the room's for its life: a change through it is in
// the host's record at once, a change of the host reaches it.
TEST_F(WallsAndRoomsTest, ARoomsTexturesFollowTheHostsRecord)
{
    const Ref<DispatchObject> floor = Get(m_room, dispid::IRoom::FloorTexture);
    const Ref<DispatchObject> ceiling = Get(m_room, dispid::IRoom::CeilingTexture);
    ASSERT_TRUE(floor && ceiling);
    EXPECT_EQ(Get(m_room, dispid::IRoom::FloorTexture).Get(), floor.Get());
    EXPECT_NE(floor.Get(), ceiling.Get());

    // Changing one texture must write the whole room record once, with the other texture
    // untouched. The two checks below read the same field in both textures.
    Call(ceiling, dispid::ITexture::xRaport, DISPATCH_PROPERTYPUT, {Variant(0.25f)});
    ASSERT_EQ(m_model.written.size(), 1);
    EXPECT_EQ(At<float>(m_model.written[0], offsetof(RoomData, ceilingTexture) + 14), 0.25f);
    EXPECT_EQ(At<float>(m_model.written[0], offsetof(RoomData, floorTexture) + 14), 0.0f);

    const float width = 1.5f;
    // Changes the host's record behind the library's back. The notification after it is what tells
    // the wrapper that its data is out of date.
    std::memcpy(m_model.room.floorTexture + 26, &width, sizeof width);
    NotifyHandleChanged(kRoom, IDomalObject::kNotifyDataChanged);
    EXPECT_EQ(Call(floor, dispid::ITexture::width, DISPATCH_PROPERTYGET).AsR4(), 1.5f);
}

TEST_F(WallsAndRoomsTest, AThicknessPutReadsAndWritesTheWallsRecord)
{
    // Drops the calls logged while the fixture was set up, so that the comparison below sees just
    // those of the put.
    m_model.calls.clear();
    Call(m_wall, dispid::IWall::Thickness, DISPATCH_PROPERTYPUT, {Variant(0.365f)});
    // The record is read before it is written because the slot takes the whole record: a write
    // without the read would replace the wall's other fields.
    EXPECT_EQ(m_model.calls, QStringList({QStringLiteral("115 300"), QStringLiteral("116 300")}));
    ASSERT_EQ(m_model.written.size(), 1);
    EXPECT_EQ(At<float>(m_model.written[0], 4), 0.365f);
}

// Colours of walls and sides come back as they were put, the high byte dropped.
TEST_F(WallsAndRoomsTest, LineColoursOfWallsAndSidesReadBackAsPut)
{
    // The three arrays run in parallel: index 0 is the wall, index 1 its first side.
    const Ref<DispatchObject> objects[] = {m_wall, Side(1)};
    const DISPID setters[] = {dispid::IWall::SetLineColor, dispid::IWallSegment::SetLineColor};
    const DISPID getters[] = {dispid::IWall::GetLineColor, dispid::IWallSegment::GetLineColor};
    for (int object = 0; object < 2; ++object) {
        // The last colour has a high byte, so 0x01804020 must come back as 0x804020. The other two
        // come back unchanged.
        for (int32_t colour : {0x00FF8040, 0x000000FF, 0x01804020}) {
            Call(objects[object], setters[object], DISPATCH_METHOD, {Variant(colour)});
            Variant read(int32_t(0));
            Call(objects[object], getters[object], DISPATCH_METHOD, {Variant::ByRef(&read)});
            EXPECT_EQ(read.AsI4(), colour & 0xFFFFFF) << object << ' ' << colour;
        }
    }
}

struct ShapeCase {
    const char* name;
    int32_t flags;
    WallShapeParameters sent;
};

// The bits combine: 1 and 8 together give 3 in the first field, and 0x200 without 0x100 leaves
// everything at its default. The last field is 2 by default and 1 for 0x8000 alone, but 2 again
// once 0x4000 stands beside it.
const ShapeCase kShapeCases[] = {
    {"NoFlags", 0, {0, 0, 0, 0, 0, 0, {}, 2}},
    {"EndOutsideFloorOutsideAdapt", 0x80 | 0x800 | 0x1000, {0, 3, 0, 0, 1, 1, {}, 2}},
    {"InsideAndMiddle", 2 | 0x40, {1, 2, 0, 0, 0, 0, {}, 2}},
    {"CeilingShownNotOutside", 0x100 | 0x400, {0, 0, 1, 0, 0, 0, {}, 2}},
    {"CeilingOutsideWithoutShown", 0x200, {0, 0, 0, 0, 0, 0, {}, 2}},
    {"StartMitreAndOutside", 1 | 8, {3, 0, 0, 0, 0, 0, {}, 2}},
    {"AdaptAlone", 0x4000, {0, 0, 0, 0, 0, 0, {}, 2}},
    {"CreateStoryAlone", 0x8000, {0, 0, 0, 0, 0, 0, {}, 1}},
    {"BothStoryFlags", 0x4000 | 0x8000, {0, 0, 0, 0, 0, 0, {}, 2}},
};

class WallShapeTest : public WallsAndRoomsTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(WallShapeTest, TheFlagsBecomeTheHostsShapeParameters)
{
    // Three points are enough here, since a collection without points is refused before the host
    // is called.
    Ref<CPoint2DCollection> shape(new CPoint2DCollection);
    shape->AddPoint(0, 0);
    shape->AddPoint(5, 0);
    shape->AddPoint(5, 0.3f);
    const Variant done = Call(m_wall, dispid::IWall::SetShape, DISPATCH_METHOD,
                              {Variant(Ref<DispatchObject>(shape)), Variant(GetParam().flags)});
    EXPECT_EQ(done.AsBool(), VARIANT_TRUE);
    // Compares the whole structure as bytes, so a field that a case leaves at zero must really
    // arrive as zero.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&m_model.shape), sizeof m_model.shape),
              QByteArray(reinterpret_cast<const char*>(&GetParam().sent), sizeof GetParam().sent));
}

INSTANTIATE_TEST_SUITE_P(Flags, WallShapeTest, ::testing::ValuesIn(kShapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WallsAndRoomsTest, AShapeMustBeTheLibrarysPointsAndHavePoints)
{
    // Three refusals in turn: no object gives E_POINTER, while an object of another class and a
    // collection without points give E_INVALIDARG. The host's slot 125 must not be reached by any
    // of them.
    HRESULT code = S_OK;
    Call(m_wall, dispid::IWall::SetShape, DISPATCH_METHOD, {Variant(Ref<DispatchObject>()), Variant(0)}, &code);
    EXPECT_EQ(code, E_POINTER);
    Call(m_wall, dispid::IWall::SetShape, DISPATCH_METHOD, {Variant(Ref<DispatchObject>(new CTexture)), Variant(0)},
         &code);
    EXPECT_EQ(code, E_INVALIDARG);
    Call(m_wall, dispid::IWall::SetShape, DISPATCH_METHOD,
         {Variant(Ref<DispatchObject>(new CPoint2DCollection)), Variant(0)}, &code);
    EXPECT_EQ(code, E_INVALIDARG);
    EXPECT_FALSE(m_model.calls.join(u' ').contains(QStringLiteral("125")));
}

// The plan polygons walk the host's flat array; both arrays go back once.
TEST_F(WallsAndRoomsTest, PlanPolygonsAreCollectionsTakenInOrder)
{
    m_model.polygonCount = 2;
    const Variant polygons = Call(m_wall, dispid::IWall::Get2DPolygons, DISPATCH_METHOD);
    ASSERT_TRUE(polygons.AsArray());
    ASSERT_EQ(polygons.AsArray()->ElementCount(), 2u);
    // The cast succeeds just for the library's own collection class, which gives access to its
    // points.
    const auto* second = dynamic_cast<const CPoint2DCollection*>(polygons.AsArray()->At(1).AsObject().Get());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Count(), 5);
    // The first polygon takes 4 points or 8 floats, indices 0 to 7, so the second one starts at
    // the float with the value 8.
    EXPECT_EQ(second->GetPoints().front(), 8.0f);
    EXPECT_EQ(m_model.givenBack.size(), 2);
}

// The host's outline stays the host's: a copy of its floats; a shape without
// points is none.
TEST_F(WallsAndRoomsTest, AWallsContourIsACopyOfTheHostsFloats)
{
    const Variant contour = Call(m_wall, dispid::IWall::Get2DContur, DISPATCH_METHOD);
    // A flat array of floats, not of points: 5 points give 10 elements.
    EXPECT_EQ(contour.Type(), VT_ARRAY | VT_R4);
    ASSERT_TRUE(contour.AsArray());
    ASSERT_EQ(contour.AsArray()->ElementCount(), 10u);
    EXPECT_EQ(contour.AsArray()->At(7).AsR4(), 0.5f);
    EXPECT_FALSE(Get(m_wall, dispid::IWall::shape));
}

// A wall that is not placed refuses openings before any host call.
TEST_F(WallsAndRoomsTest, AnUnplacedWallPlacesNoOpenings)
{
    Ref<CWall> wall(new CWall);
    wall->InitNew(3);
    // Cleared after InitNew, so that the empty list at the end speaks of the calls below alone.
    m_model.calls.clear();
    HRESULT code = S_OK;
    const Variant hole = Call(Ref<DispatchObject>(wall), dispid::IWall::PlaceHole, DISPATCH_METHOD,
                              {Variant(Ref<DispatchObject>(new CHole)), Variant(Ref<DispatchObject>()), Variant(1.0f),
                               Variant(0.0f)},
                              &code);
    // For an unplaced wall PlaceHole succeeds and answers false, even with a null second argument.
    // PlaceDoor with a null door is an error all the same.
    EXPECT_EQ(code, S_OK);
    EXPECT_EQ(hole.AsBool(), VARIANT_FALSE);
    Call(Ref<DispatchObject>(wall), dispid::IWall::PlaceDoor, DISPATCH_METHOD,
         {Variant(Ref<DispatchObject>()), Variant(1.0f), Variant(0.0f)}, &code);
    EXPECT_EQ(code, E_POINTER);
    Variant x(7.0f), y(0.0f), x2(0.0f), y2(0.0f);
    EXPECT_EQ(Call(Ref<DispatchObject>(wall), dispid::IWall::GetPos, DISPATCH_METHOD,
                   {Variant::ByRef(&x), Variant::ByRef(&y), Variant::ByRef(&x2), Variant::ByRef(&y2)})
                  .AsBool(),
              VARIANT_FALSE);
    // When GetPos answers false it leaves the caller's variables as they were, so x keeps its 7.
    EXPECT_EQ(x.AsR4(), 7.0f);
    EXPECT_EQ(m_model.calls, QStringList());
}

TEST_F(WallsAndRoomsTest, APlasterThicknessPutAssignsTheSidesOwn)
{
    const Ref<DispatchObject> side = Side(1);
    EXPECT_EQ(Call(side, dispid::IWallSegment::PlasterThicknessAssigned, DISPATCH_PROPERTYGET).AsBool(), VARIANT_FALSE);
    Call(side, dispid::IWallSegment::PlasterThickness, DISPATCH_PROPERTYPUT, {Variant(0.015f)});
    ASSERT_EQ(m_model.written.size(), 1);
    // One put fills two fields: the flag at offset 67 and the thickness at offset 71. The flag is
    // what PlasterThicknessAssigned reports afterwards.
    EXPECT_EQ(At<int32_t>(m_model.written[0], 67), 1);
    EXPECT_EQ(At<float>(m_model.written[0], 71), 0.015f);
    EXPECT_EQ(Call(side, dispid::IWallSegment::PlasterThicknessAssigned, DISPATCH_PROPERTYGET).AsBool(), VARIANT_TRUE);
    Call(side, dispid::IWallSegment::visible, DISPATCH_PROPERTYPUT, {Variant::Bool(VARIANT_TRUE)});
    // VARIANT_TRUE is -1, but the record holds 1.
    EXPECT_EQ(At<int32_t>(m_model.written.last(), 47), 1);
}

// The height points are a new copy on every read; none for a straight edge.
TEST_F(WallsAndRoomsTest, HeightPointsAreACopyOfTheHostsOnEveryRead)
{
    // Without height points the property gives no collection at all, not an empty one.
    EXPECT_FALSE(Get(Side(1), dispid::IWallSegment::LambdaHs));
    m_model.heightPoints = {{0.0f, 2.6f}, {0.5f, 3.1f}};
    const Ref<DispatchObject> first = Get(Side(1), dispid::IWallSegment::LambdaHs);
    const Ref<DispatchObject> second = Get(Side(1), dispid::IWallSegment::LambdaHs);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.Get(), second.Get());
    // Emptying the host's list after the reads proves that both collections own their points.
    m_model.heightPoints.clear();
    EXPECT_EQ(Call(first, dispid::ILambdaHCollection::Count, DISPATCH_PROPERTYGET).AsI4(), 2);
    EXPECT_EQ(Call(Item(second, 2), dispid::ILambdaH::height, DISPATCH_PROPERTYGET).AsR4(), 3.1f);
}

// GetPos reports whether the host filled the side's figures.
TEST_F(WallsAndRoomsTest, ASidesPositionComesWithTheHostsAnswer)
{
    Variant x1(0.0f), y1(0.0f), x2(0.0f), y2(0.0f);
    std::vector<Variant> out = {Variant::ByRef(&x1), Variant::ByRef(&y1), Variant::ByRef(&x2), Variant::ByRef(&y2)};
    EXPECT_EQ(Call(Side(1), dispid::IWallSegment::GetPos, DISPATCH_METHOD, out).AsBool(), VARIANT_TRUE);
    EXPECT_EQ(x1.AsR4(), 1.5f);
    // Side 2 has no measures, so ReadSide answers false and GetPos passes that on.
    EXPECT_EQ(Call(Side(2), dispid::IWallSegment::GetPos, DISPATCH_METHOD, out).AsBool(), VARIANT_FALSE);
}

// A new wrapper's font is the record's, or Arial 12 when it names no face.
TEST_F(WallsAndRoomsTest, ARoomsFontStartsFromItsRecordAndWritesItsChanges)
{
    const Ref<DispatchObject> plain = Get(m_room, dispid::IRoom::Font);
    ASSERT_TRUE(plain);
    EXPECT_EQ(Call(plain, 0, DISPATCH_PROPERTYGET).AsString(), QStringLiteral("Arial"));
    EXPECT_EQ(Call(plain, 2, DISPATCH_PROPERTYGET).AsR8(), 12.0);
    // Making the default font must not write the record. A write follows only when a property of
    // the font changes.
    EXPECT_TRUE(m_model.written.isEmpty());

    Call(plain, 2, DISPATCH_PROPERTYPUT, {Variant(16.0)});
    ASSERT_EQ(m_model.written.size(), 1);
    // The height is stored in pixels and negative: 16 points at 96 pixels per 72 points are 21.33,
    // kept as -21. Backwards, the -32 further down reads as 24 points.
    EXPECT_EQ(At<int32_t>(m_model.written[0], offsetof(RoomData, font)), -21);
    // The face name starts 28 bytes into the font record. The explicit length of 6 includes the
    // terminating zero in the comparison.
    EXPECT_EQ(m_model.written[0].mid(offsetof(RoomData, font) + 28, 6), QByteArray("Arial\0", 6));

    // Another wrapper of a room whose record names a face.
    std::strcpy(m_model.room.font.faceName, "Tahoma");
    m_model.room.font.height = -32;
    m_model.room.font.weight = 700;
    // A second handle is needed because room 500 already has its font object. ReadRoom ignores the
    // handle, so 501 gets the record changed above. Its weight of 700 reads back as true in
    // property 3.
    const Ref<DispatchObject> other = Get(FindOrCreateWrapper(501, kRoomKind), dispid::IRoom::Font);
    EXPECT_EQ(Call(other, 0, DISPATCH_PROPERTYGET).AsString(), QStringLiteral("Tahoma"));
    EXPECT_EQ(Call(other, 2, DISPATCH_PROPERTYGET).AsR8(), 24.0);
    EXPECT_EQ(Call(other, 3, DISPATCH_PROPERTYGET).AsBool(), VARIANT_TRUE);
}

// A font put copies the library's font; the copy is not watched, and the
// face keeps at most 31 bytes.
TEST_F(WallsAndRoomsTest, AFontPutCopiesTheLibrarysFontOnly)
{
    // The name of 40 letters is longer than the face field, which holds 32 bytes with the
    // terminating zero. The check below expects 31 letters and that zero.
    Ref<CFontObject> given(new CFontObject({QString(40, u'F'), 10, 400, 0, true, false, false}));
    HRESULT code = S_OK;
    Call(m_room, dispid::IRoom::Font, DISPATCH_PROPERTYPUT, {Variant(Ref<DispatchObject>(given))}, &code);
    EXPECT_EQ(code, S_OK);
    ASSERT_EQ(m_model.written.size(), 1);
    const QByteArray face = m_model.written[0].mid(offsetof(RoomData, font) + 28, 32);
    EXPECT_EQ(face, QByteArray(31, 'F') + QByteArray(1, '\0'));
    EXPECT_EQ(m_model.written[0][int(offsetof(RoomData, font)) + 20], 1);  // italic
    const Ref<DispatchObject> held = Get(m_room, dispid::IRoom::Font);
    // The room holds an object of its own. Changing the size of that one or of the given one
    // writes nothing more, so the count of written records stays at 1.
    EXPECT_NE(held.Get(), given.Get());
    Call(held, 2, DISPATCH_PROPERTYPUT, {Variant(20.0)});
    Call(Ref<DispatchObject>(given), 2, DISPATCH_PROPERTYPUT, {Variant(20.0)});
    EXPECT_EQ(m_model.written.size(), 1);

    // A number is answered like a missing object, with E_POINTER. An object of another class gives
    // E_INVALIDARG, and none of the three puts writes the record.
    Call(m_room, dispid::IRoom::Font, DISPATCH_PROPERTYPUT, {Variant(int32_t(3))}, &code);
    EXPECT_EQ(code, E_POINTER);
    Call(m_room, dispid::IRoom::Font, DISPATCH_PROPERTYPUT, {Variant(Ref<DispatchObject>())}, &code);
    EXPECT_EQ(code, E_POINTER);
    Call(m_room, dispid::IRoom::Font, DISPATCH_PROPERTYPUT, {Variant(Ref<DispatchObject>(new CTexture))}, &code);
    EXPECT_EQ(code, E_INVALIDARG);
    EXPECT_EQ(m_model.written.size(), 1);
}

TEST_F(WallsAndRoomsTest, ARoomsDwellingIsTheHostsAndOnlyTheLibrarysDwellingIsSet)
{
    // A dwelling handle of 0 in the measures means that the room has none.
    EXPECT_FALSE(Call(m_room, dispid::IRoom::GetDwelling, DISPATCH_METHOD).AsObject());
    m_model.roomMeasures.dwelling = 700;
    const Ref<DispatchObject> dwelling = Call(m_room, dispid::IRoom::GetDwelling, DISPATCH_METHOD).AsObject();
    ASSERT_TRUE(dwelling);
    EXPECT_EQ(dwelling, FindOrCreateWrapper(700, kDwellingKind));
    HRESULT code = S_OK;
    Call(m_room, dispid::IRoom::SetDwelling, DISPATCH_METHOD, {Variant(m_wall)}, &code);
    EXPECT_EQ(code, E_INVALIDARG);
    Call(m_room, dispid::IRoom::SetDwelling, DISPATCH_METHOD, {Variant(Ref<DispatchObject>())}, &code);
    EXPECT_EQ(code, E_POINTER);
    m_model.calls.clear();
    Call(m_room, dispid::IRoom::SetDwelling, DISPATCH_METHOD, {Variant(dwelling)}, &code);
    EXPECT_EQ(code, S_OK);
    // Filtered to slot 99 because other slots may be called on the way. The room's handle comes
    // first, then the dwelling's.
    EXPECT_EQ(m_model.calls.filter(QStringLiteral("99 ")), QStringList({QStringLiteral("99 500 700")}));
}

TEST_F(WallsAndRoomsTest, ARoomWithoutObjectsGivesAnEmptyArray)
{
    const Variant objects = Call(m_room, dispid::IRoom::Objects, DISPATCH_METHOD);
    // The variant still has the type of an object array, so a caller can loop over it without a
    // special case for none.
    EXPECT_EQ(objects.Type(), VT_ARRAY | VT_DISPATCH);
    ASSERT_TRUE(objects.AsArray());
    EXPECT_EQ(objects.AsArray()->ElementCount(), 0u);
}

TEST_F(WallsAndRoomsTest, TheHostsScenePolylinesComeBackAsFloatArrays)
{
    HRESULT code = S_OK;
    // Two elements with a lower bound of 0. The count passed beside the array is 0, so none is
    // taken and the request carries a null pointer.
    SafeArray twoObjects = *SafeArray::Create(VT_DISPATCH, {{2, 0}});
    const Variant scene = Render(0, Variant(twoObjects), true, &code);
    EXPECT_EQ(code, S_OK);
    EXPECT_EQ(m_scene.request.room, kRoom);
    EXPECT_EQ(m_scene.request.flags, 7);
    EXPECT_EQ(m_scene.request.ignoredCount, 0);
    EXPECT_EQ(m_scene.request.ignored, nullptr);
    EXPECT_EQ(m_scene.request.parallel, 1);
    EXPECT_EQ(m_scene.request.eye[0], 4.0f);
    EXPECT_EQ(m_scene.request.viewportMax[1], 20.0f);
    ASSERT_TRUE(scene.AsArray());
    ASSERT_EQ(scene.AsArray()->ElementCount(), 2u);
    const Variant first = scene.AsArray()->At(0);
    ASSERT_TRUE(first.AsArray());
    EXPECT_EQ(first.Type(), VT_ARRAY | VT_R4);
    EXPECT_EQ(first.AsArray()->ElementCount(), 6u);
    EXPECT_EQ(first.AsArray()->At(5).AsR4(), 3.0f);
    EXPECT_EQ(scene.AsArray()->At(1).AsArray()->ElementCount(), 3u);
    // The lines are copied into the result and the host's memory is released exactly once, with
    // the context it gave.
    EXPECT_EQ(m_scene.frees, 1);
    // With a count of 0 the array may be left out altogether.
    Render(0, Variant(), false, &code);
    EXPECT_EQ(m_scene.request.parallel, 0);
}

struct SceneRefusal {
    const char* name;
    int32_t count;
    int elements;  // of VT_DISPATCH, each a texture; -1: no array
};

// The count is checked against the array: 3 with two elements is too many, and 1 without an array
// has nothing to take. The last case has a fitting count, but its element is a texture.
const SceneRefusal kSceneRefusals[] = {
    {"NegativeCount", -1, 0},
    {"CountAboveTheElements", 3, 2},
    {"CountWithoutArray", 1, -1},
    {"ElementNotA3DObject", 1, 1},
};

class RoomSceneRefusalTest : public WallsAndRoomsTest, public ::testing::WithParamInterface<SceneRefusal> {};

TEST_P(RoomSceneRefusalTest, RefusedBeforeTheHost)
{
    const SceneRefusal& c = GetParam();
    // Stays empty when a case asks for no array, which is not the same argument as an array of
    // zero elements.
    Variant objects;
    if (c.elements >= 0) {
        SafeArray array = *SafeArray::Create(VT_DISPATCH, {{uint32_t(c.elements), 0}});
        for (int i = 0; i < c.elements; ++i)
            array.Put(std::size_t(i), Variant(Ref<DispatchObject>(new CTexture)));
        objects = Variant(array);
    }
    HRESULT code = S_OK;
    Render(c.count, objects, false, &code);
    EXPECT_EQ(code, E_INVALIDARG);
    // All cases must fail before the host is asked to render.
    EXPECT_EQ(m_scene.renders, 0);
}

INSTANTIATE_TEST_SUITE_P(Arguments, RoomSceneRefusalTest, ::testing::ValuesIn(kSceneRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace dmconn
