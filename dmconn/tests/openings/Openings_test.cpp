/*
 * Drives walls, wall sides, doors, windows, holes and hole polygons through their dispatch members
 * against host slots that work on one OpeningsModel. Openings taken from a collection read and
 * write the host's record under their handle, while those made with InitNew stay detached until a
 * Place member of the wall hands their record to a placing slot. The slot functions find the model
 * through g_model, so it must be set before a slot is called. Tests compare the logged calls, the
 * stored records and the values returned by reference. Many clear the log after their
 * preparations, since making or reading an object can add entries.
 */
#include "CDoor.h"
#include "CHole.h"
#include "CHolePolygon.h"
#include "CPoint2DCollection.h"
#include "CPolygon2D.h"
#include "CTexture.h"
#include "CWindowObject.h"
#include "ElementRecords.h"
#include "ModelHostTest.h"
#include "ModelKinds.h"
#include "OpeningRecords.h"
#include "WallRecords.h"

#include "DomalDispids.h"
#include "EnumVariant.h"
#include "SafeArray.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QStringList>

#include <cmath>
#include <cstring>
#include <numbers>

namespace dmconn {
namespace {

using namespace platform;
using namespace testing;

// The handles all differ, so a log entry such as "239 300 2 0" shows which object a slot was
// given.
constexpr int32_t kWall = 300;
constexpr int32_t kSide = 301;
constexpr int32_t kFirstDoor = 801;
constexpr int32_t kSecondDoor = 802;
constexpr int32_t kHole = 901;
constexpr int32_t kNewDoor = 811;

// The fake host's wall with one side that shares the wall's two doors and
// its one hole; the records as last written and the calls ("slot handle").
struct OpeningsModel {
    // One record serves both doors: ReadDoor answers it for whatever handle it gets, and WriteDoor
    // overwrites it. The log tells which door was meant.
    DoorRecord door{};
    DoorRecord defaultDoor{};
    // Used twice, as the defaults of a new hole and as the record of the existing hole 901.
    HoleRecord hole{};
    // Copies made at the moment of placing, so later changes to a door or hole do not show here.
    QList<QByteArray> placed;  // records of the placing slots, as bytes
    QStringList calls;
    // x, y pairs: eight floats make the four points of the left polygon, four floats the two
    // points of the right one.
    std::vector<float> leftPoints{0, 0, 1, 0, 1, 2, 0, 2};
    std::vector<float> rightPoints{5, 5, 6, 5};
    // The point addresses are filled in by SetUp. Resizing leftPoints or rightPoints after that
    // would leave a descriptor pointing at freed memory.
    PolygonDescriptor left{{0, 0}, 4, nullptr};
    PolygonDescriptor right{{0, 0}, 2, nullptr};
    // The answer of ReadHole; 0 means that there is no information on the hole.
    int32_t holeInfoResult = 1;
    // The handle that the door and window placing slots answer. A test placing several windows
    // changes it, so that each gets a handle of its own.
    int32_t placeAnswer = kNewDoor;
};
OpeningsModel* g_model = nullptr;

// Either output may be null. The counts give the wall's collections their size, and DoorAt and
// HoleAt have to serve as many indices as are announced here.
void ReadWall(int32_t, WallData* data, WallMeasures* measures)
{
    if (data)
        *data = {};
    if (measures) {
        *measures = {};
        measures->doorCount = 2;
        measures->holeCount = 1;
    }
}
void ReadSide(int32_t, WallSegmentData* data, WallSegmentMeasures* measures)
{
    if (data)
        *data = {};
    if (measures) {
        *measures = {};
        // The same number as the wall's, as DoorAt answers for both.
        measures->doorCount = 2;
    }
}
// Counts from 0, while the collections count from 1: Item 1 is door 801. The owner is ignored, so
// the wall's slot and the side's slot lead to the same handles.
int32_t DoorAt(int32_t, int32_t index) { return index == 0 ? kFirstDoor : index == 1 ? kSecondDoor : 0; }
int32_t HoleAt(int32_t, int32_t index) { return index == 0 ? kHole : 0; }

void DefaultDoor(int32_t kind, DoorRecord* record)
{
    // Making a door can leave this entry, so a test that checks the log clears it after NewDoor.
    g_model->calls.append(QStringLiteral("237 %1").arg(kind));
    *record = g_model->defaultDoor;
}
void ReadDoor(int32_t handle, DoorRecord* record, DoorInfoRecord* info)
{
    g_model->calls.append(QStringLiteral("243 %1").arg(handle));
    if (record)
        *record = g_model->door;
    // The fields that the first test reads back: the wall, the position 1.25 and 0.5, the area
    // formula and the left side 301.
    if (info)
        *info = {kWall, 1.25f, 0.5f, nullptr, 2.0f, "0,95*2,1", kSide, 302};
}
void WriteDoor(int32_t handle, const DoorRecord* record)
{
    g_model->calls.append(QStringLiteral("241 %1").arg(handle));
    g_model->door = *record;
}
int32_t PlaceDoor(int32_t wall, const float* position, const DoorRecord* record)
{
    // Wall and position go into the log, the record into placed, so a test can check the target
    // and the contents apart from each other.
    g_model->calls.append(QStringLiteral("239 %1 %2 %3").arg(wall).arg(position[0]).arg(position[1]));
    g_model->placed.append(RecordBytes(record));
    return g_model->placeAnswer;
}
// Hands out addresses inside the model, not copies. It stands in slot 244 for doors and in slot
// 313 for holes, so a test that changes a descriptor changes it for both. The depths 0.25 and
// 0.125 are exact in a float and can be compared with EXPECT_EQ.
void DoorPolygons(int32_t, const PolygonDescriptor** left, const PolygonDescriptor** right, float* leftDepth,
                  float* rightDepth)
{
    *left = &g_model->left;
    *right = &g_model->right;
    *leftDepth = 0.25f;
    *rightDepth = 0.125f;
}
void DefaultWindow(int32_t, WindowRecord* record) { *record = {}; }
int32_t PlaceWindow(int32_t wall, const float* position, const WindowRecord*)
{
    g_model->calls.append(QStringLiteral("211 %1 %2 %3").arg(wall).arg(position[0]).arg(position[1]));
    return g_model->placeAnswer;
}
int32_t PlaceMitredWindow(int32_t wall, const float* position, int32_t mitreLeft, int32_t mitreRight,
                          const WindowRecord*)
{
    // The mitres are logged as the integers received, so true and false must arrive as "1 0".
    g_model->calls.append(QStringLiteral("212 %1 %2 %3 %4 %5")
                              .arg(wall)
                              .arg(position[0])
                              .arg(position[1])
                              .arg(mitreLeft)
                              .arg(mitreRight));
    return g_model->placeAnswer;
}
// Knows a single name; any other gets id 0.
int32_t TextureId(const char* name) { return QByteArray(name) == "Dub" ? 17 : 0; }

void DefaultHole(HoleRecord* record) { *record = g_model->hole; }
int32_t ReadHole(int32_t handle, HoleRecord* record, HoleInfoRecord* info)
{
    g_model->calls.append(QStringLiteral("310 %1").arg(handle));
    if (record)
        *record = g_model->hole;
    // The information is filled in even if the answer is 0. A caller therefore has to go by the
    // answer, not by what it finds in the record.
    if (info)
        *info = {0, 3.5f, 4.5f, 0, 0, kSide, 302};
    return g_model->holeInfoResult;
}
void WriteHole(int32_t handle, const HoleRecord* record)
{
    g_model->calls.append(QStringLiteral("311 %1").arg(handle));
    g_model->hole = *record;
}
int32_t PlaceHole(int32_t wall, const float*, const HoleRecord* record)
{
    g_model->calls.append(QStringLiteral("308 %1").arg(wall));
    // The record holds just the address of its outline, so the points are appended as text while
    // that address is valid. Three points give "0 0 1 0 1 1 ".
    QByteArray bytes = RecordBytes(record);
    const int32_t count = HOST_FIELD(HoleRecord, outlineCount).Read(*record);
    const float* points = HOST_FIELD(HoleRecord, outline).Read(*record);
    // Each point has two floats. A hole without an outline has a null address and adds nothing.
    for (int32_t i = 0; points && i < 2 * count; ++i)
        bytes.append(QByteArray::number(points[i]) + ' ');
    g_model->placed.append(bytes);
    return kHole;
}
void DeleteHole(const int32_t* handle) { g_model->calls.append(QStringLiteral("309 %1").arg(*handle)); }
// The slot number is a template argument so that each slot gets a function of its own; the
// function type has no room for it, and the log could not tell 82 from 86 otherwise.
template<int SlotNumber>
int32_t NestHolePolygon(int32_t owner, int32_t polygon)
{
    g_model->calls.append(QStringLiteral("%1 %2 %3").arg(SlotNumber).arg(owner).arg(polygon));
    return 1;
}

class OpeningsTest : public testing::ModelHostTest {
protected:
    void SetUp() override
    {
        ModelHostTest::SetUp();
        g_model = &m_model;
        // Done here because the vectors' addresses are known only once the model exists.
        m_model.left.points = m_model.leftPoints.data();
        m_model.right.points = m_model.rightPoints.data();
        // Several functions stand in two slots, since the wall and its side, or doors and holes,
        // ask the same question through different slots.
        SetModelSlots({
            {88, Slot(&DoorAt)},        {90, Slot(&HoleAt)},      {84, Slot(&ReadSide)},
            {105, Slot(&TextureId)},    {115, Slot(&ReadWall)},   {122, Slot(&DoorAt)},
            {123, Slot(&HoleAt)},       {237, Slot(&DefaultDoor)}, {239, Slot(&PlaceDoor)},
            {241, Slot(&WriteDoor)},    {243, Slot(&ReadDoor)},   {244, Slot(&DoorPolygons)},
            {306, Slot(&DefaultHole)},  {308, Slot(&PlaceHole)},  {309, Slot(&DeleteHole)},
            {310, Slot(&ReadHole)},     {311, Slot(&WriteHole)},  {313, Slot(&DoorPolygons)},
            {82, Slot(&NestHolePolygon<82>)}, {86, Slot(&NestHolePolygon<86>)},
            {210, Slot(&DefaultWindow)}, {211, Slot(&PlaceWindow)}, {212, Slot(&PlaceMitredWindow)},
        });
        Wrap(&m_wall, kWall, kWallKind);
        Wrap(&m_side, kSide, kWallSegmentKind);
        ASSERT_TRUE(m_wall && m_side);
    }
    // Gives a detached door, one with a record of its own and no place in the host.
    Ref<DispatchObject> NewDoor()
    {
        Ref<CDoor> door(new CDoor);
        door->InitNew(1);
        return door;
    }

    OpeningsModel m_model;
    Ref<DispatchObject> m_wall;
    Ref<DispatchObject> m_side;
};

TEST_F(OpeningsTest, AWallAndItsSideGiveTheSameDoorObjects)
{
    const Ref<DispatchObject> doors = Get(m_wall, dispid::IWall::Doors);
    EXPECT_EQ(Call(doors, dispid::IDoorCollection::Count, DISPATCH_PROPERTYGET).AsI4(), 2);
    const Ref<DispatchObject> first = Item(doors, 1);
    ASSERT_TRUE(first);
    // Compares addresses: asking twice, or through the side instead of the wall, must give the
    // very same object, or clients would see one door as several.
    EXPECT_EQ(Item(doors, 1).Get(), first.Get());
    EXPECT_EQ(Item(Get(m_side, dispid::IWallSegment::Doors), 1).Get(), first.Get());
    // An index past the count gives no object.
    EXPECT_FALSE(Item(doors, 3));
    // What the main program reads of each door.
    EXPECT_EQ(Get(first, dispid::IDoor::Wall).Get(), m_wall.Get());
    EXPECT_EQ(Get(first, dispid::IDoor::LeftSegment).Get(), m_side.Get());
    Variant x(0.0f), y(0.0f);
    EXPECT_EQ(Call(first, dispid::IDoor::GetPos, DISPATCH_METHOD, {Variant::ByRef(&x), Variant::ByRef(&y)}).AsBool(),
              VARIANT_TRUE);
    EXPECT_EQ(x.AsR4(), 1.25f);
    EXPECT_EQ(Call(first, dispid::IDoor::AreaFormula, DISPATCH_PROPERTYGET).AsString(), QStringLiteral("0,95*2,1"));
}

TEST_F(OpeningsTest, TheOpeningPolygonsAreTheHostsPointsInItsOrder)
{
    const Ref<DispatchObject> door = Item(Get(m_side, dispid::IWallSegment::Doors), 2);
    // The depths start at 9, a value the host never answers, so an output left unwritten would
    // show.
    Variant left{Ref<DispatchObject>()}, right{Ref<DispatchObject>()}, leftDepth(9.0f), rightDepth(9.0f);
    HRESULT code = S_OK;
    const Variant done = Call(door, dispid::IDoor::GetPolygons, DISPATCH_METHOD,
                              {Variant::ByRef(&left), Variant::ByRef(&right), Variant::ByRef(&leftDepth),
                               Variant::ByRef(&rightDepth)},
                              &code);
    EXPECT_EQ(code, S_OK);
    EXPECT_EQ(done.AsBool(), VARIANT_TRUE);
    const auto* leftPoints = dynamic_cast<CPoint2DCollection*>(left.AsObject().Get());
    const auto* rightPoints = dynamic_cast<CPoint2DCollection*>(right.AsObject().Get());
    ASSERT_TRUE(leftPoints && rightPoints);
    // Compares all coordinates in order, so a polygon that was closed, reversed or rounded on the
    // way would fail.
    EXPECT_EQ(leftPoints->GetPoints(), m_model.leftPoints);
    EXPECT_EQ(rightPoints->GetPoints(), m_model.rightPoints);
    EXPECT_EQ(leftDepth.AsR4(), 0.25f);
    EXPECT_EQ(rightDepth.AsR4(), 0.125f);
}

// Such a descriptor must be judged before its points are touched: the model has four left points,
// so copying by a count of 1048577 would run far past them. The result is an empty collection, not
// a missing object.
TEST_F(OpeningsTest, ADescriptorOutOfRangeGivesAnEmptyPolygon)
{
    struct Case {
        const char* name;
        int32_t count;
        bool withPoints;
    };
    // The first two cases have a valid address and a bad count, the last a good count and no
    // address. Each condition is therefore met on its own.
    const Case cases[] = {{"negative count", -1, true}, {"too many", (1 << 20) + 1, true}, {"no points", 4, false}};
    const Ref<DispatchObject> hole = Item(Get(m_wall, dispid::IWall::Holes), 1);
    for (const Case& c : cases) {
        m_model.left = {{0, 0}, c.count, c.withPoints ? m_model.leftPoints.data() : nullptr};
        Variant left{Ref<DispatchObject>()}, right{Ref<DispatchObject>()}, leftDepth(0.0f), rightDepth(0.0f);
        Call(hole, dispid::IHole::GetPolygons, DISPATCH_METHOD,
             {Variant::ByRef(&left), Variant::ByRef(&right), Variant::ByRef(&leftDepth), Variant::ByRef(&rightDepth)});
        const auto* points = dynamic_cast<CPoint2DCollection*>(left.AsObject().Get());
        ASSERT_TRUE(points) << c.name;
        EXPECT_TRUE(points->GetPoints().empty()) << c.name;
    }
}

TEST_F(OpeningsTest, ANewDoorIsChangedAloneAndPlacedWithItsChanges)
{
    const Ref<DispatchObject> door = NewDoor();
    // Drops what making the door logged. The check for an empty log below then covers the put, the
    // get, GetPolygons and Delete, none of which may reach the host for a detached door.
    m_model.calls.clear();
    Call(door, dispid::IDoor::width, DISPATCH_PROPERTYPUT, {Variant(0.95f)});
    EXPECT_EQ(Call(door, dispid::IDoor::width, DISPATCH_PROPERTYGET).AsR4(), 0.95f);
    Variant left{Ref<DispatchObject>()}, right{Ref<DispatchObject>()}, leftDepth(7.0f), rightDepth(7.0f);
    EXPECT_EQ(Call(door, dispid::IDoor::GetPolygons, DISPATCH_METHOD,
                   {Variant::ByRef(&left), Variant::ByRef(&right), Variant::ByRef(&leftDepth), Variant::ByRef(&rightDepth)})
                  .AsBool(),
              VARIANT_FALSE);
    // A refused GetPolygons leaves the caller's values as they were.
    EXPECT_EQ(leftDepth.AsR4(), 7.0f);
    Call(door, dispid::IDoor::Delete, DISPATCH_METHOD);
    EXPECT_TRUE(m_model.calls.isEmpty());

    EXPECT_EQ(Call(m_wall, dispid::IWall::PlaceDoor, DISPATCH_METHOD, {Variant(door), Variant(2.0f), Variant(0.0f)})
                  .AsBool(),
              VARIANT_TRUE);
    EXPECT_EQ(m_model.calls, QStringList{QStringLiteral("239 300 2 0")});
    ASSERT_EQ(m_model.placed.size(), 1);
    float width = 0;
    // The width is a float at byte 52 of the door's record; reading it from the copied bytes
    // checks the layout that the host sees.
    std::memcpy(&width, m_model.placed[0].constData() + 52, sizeof width);
    EXPECT_EQ(width, 0.95f);
    // Placed once: the record is gone.
    EXPECT_EQ(Call(m_wall, dispid::IWall::PlaceDoor, DISPATCH_METHOD, {Variant(door), Variant(2.0f), Variant(0.0f)})
                  .AsBool(),
              VARIANT_FALSE);
    // The refused second placing did not reach slot 239.
    EXPECT_EQ(m_model.placed.size(), 1);
}

// PlaceWindow2 hands the mitres to the host's mitred placing; PlaceWindow
// places without them.
TEST_F(OpeningsTest, AWindowGoesToThePlacingOfItsMitres)
{
    struct Case {
        const char* name;
        DISPID member;
        std::vector<Variant> mitres;
        QString call;
        int32_t placed;  // each window its own host handle
    };
    const Case cases[] = {
        {"without mitres", dispid::IWall::PlaceWindow, {}, QStringLiteral("211 300 2 0.5"), 821},
        {"with mitres", dispid::IWall::PlaceWindow2, {Variant(true), Variant(false)}, QStringLiteral("212 300 2 0.5 1 0"),
         822},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<CWindowObject> window(new CWindowObject);
        window->InitNew(1);
        // Both members begin with the window and the position; the mitres, if there are any,
        // follow them.
        std::vector<Variant> arguments = {Variant(Ref<DispatchObject>(window)), Variant(2.0f), Variant(0.5f)};
        arguments.insert(arguments.end(), c.mitres.begin(), c.mitres.end());
        m_model.calls.clear();
        m_model.placeAnswer = c.placed;
        EXPECT_EQ(Call(m_wall, c.member, DISPATCH_METHOD, arguments).AsBool(), VARIANT_TRUE);
        EXPECT_EQ(m_model.calls, QStringList{c.call});
    }
}

// An object of the wrong class gives E_INVALIDARG and a missing one E_POINTER, before any door or
// hole reaches a placing slot.
TEST_F(OpeningsTest, PlacingTakesOnlyTheLibrarysOwnOpenings)
{
    struct Case {
        const char* name;
        DISPID member;
        std::vector<Variant> arguments;
        HRESULT code;
    };
    // A valid object of the library that is no opening, so the refusal rests on its class and not
    // on a null.
    const Ref<DispatchObject> foreign(new CPoint2DCollection);
    const Case cases[] = {
        {"a point list as door", dispid::IWall::PlaceDoor, {Variant(foreign), Variant(0.0f), Variant(0.0f)}, E_INVALIDARG},
        {"no door", dispid::IWall::PlaceDoor, {Variant(Ref<DispatchObject>()), Variant(0.0f), Variant(0.0f)}, E_POINTER},
        {"a door as hole", dispid::IWall::PlaceHole,
         {Variant(NewDoor()), Variant(Ref<DispatchObject>()), Variant(0.0f), Variant(0.0f)}, E_INVALIDARG},
        {"a point list as window", dispid::IWall::PlaceWindow, {Variant(foreign), Variant(0.0f), Variant(0.0f)},
         E_INVALIDARG},
    };
    m_model.calls.clear();
    for (const Case& c : cases) {
        HRESULT code = S_OK;
        Call(m_wall, c.member, DISPATCH_METHOD, c.arguments, &code);
        EXPECT_EQ(code, c.code) << c.name;
    }
    EXPECT_TRUE(m_model.placed.isEmpty());
}

TEST_F(OpeningsTest, FlagsAreStoredAsOneByte)
{
    const Ref<DispatchObject> door = Item(Get(m_wall, dispid::IWall::Doors), 1);
    // The raw value 3 is neither of the two usual ones. It must be stored as 1, and it reads back
    // as VARIANT_TRUE.
    Call(door, dispid::IDoor::HungLeft, DISPATCH_PROPERTYPUT, {Variant::Bool(3)});
    EXPECT_EQ(m_model.door.hungLeft, 1);
    EXPECT_EQ(Call(door, dispid::IDoor::HungLeft, DISPATCH_PROPERTYGET).AsBool(), VARIANT_TRUE);
    Call(door, dispid::IDoor::OpensInwards, DISPATCH_PROPERTYPUT, {Variant(false)});
    EXPECT_EQ(m_model.door.opensInwards, 0);
}

TEST_F(OpeningsTest, AWingTextureIsOneObjectThatWritesItsIdBack)
{
    const Ref<DispatchObject> door = Item(Get(m_wall, dispid::IWall::Doors), 1);
    const Ref<DispatchObject> texture = Get(door, dispid::IDoor::LeftWingTexture);
    ASSERT_TRUE(texture);
    // The door keeps one texture object per place, so asking again gives the same address.
    EXPECT_EQ(Get(door, dispid::IDoor::LeftWingTexture).Get(), texture.Get());
    m_model.calls.clear();
    Call(texture, dispid::ITexture::Name, DISPATCH_PROPERTYPUT, {Variant(QStringLiteral("Dub"))});
    // TextureId turns "Dub" into 17, and the left wing's id lies at index 1. The texture has no
    // record of its own: its change goes out as a write of the whole door 801.
    EXPECT_EQ(m_model.door.textureIds[1], 17);
    EXPECT_TRUE(m_model.calls.contains(QStringLiteral("241 %1").arg(kFirstDoor)));
    // A client's own object is no texture.
    HRESULT code = S_OK;
    Call(door, dispid::IDoor::FrameTexture, DISPATCH_PROPERTYPUT, {Variant(Ref<DispatchObject>(new CPoint2DCollection))},
         &code);
    EXPECT_EQ(code, E_INVALIDARG);
}

TEST_F(OpeningsTest, AHoleAngleLandsUnalignedInTheRecord)
{
    const Ref<DispatchObject> hole = Item(Get(m_wall, dispid::IWall::Holes), 1);
    Call(hole, dispid::IHole::RightAngle, DISPATCH_PROPERTYPUT, {Variant(float(std::numbers::pi / 2))});
    uint32_t bits = 0;
    // Byte 22 is no multiple of 4, so the float is copied out and not read through a pointer.
    // 0x3FC90FDB is the bit pattern of pi / 2 as a float.
    std::memcpy(&bits, reinterpret_cast<const char*>(&m_model.hole) + 22, sizeof bits);
    EXPECT_EQ(bits, 0x3FC90FDBu);
    EXPECT_EQ(Call(hole, dispid::IHole::RightAngle, DISPATCH_PROPERTYGET).AsR4(), float(std::numbers::pi / 2));
}

TEST_F(OpeningsTest, AHoleWithoutInformationHasNoPosition)
{
    const Ref<DispatchObject> hole = Item(Get(m_wall, dispid::IWall::Holes), 1);
    Variant x(8.0f), y(8.0f);
    EXPECT_EQ(Call(hole, dispid::IHole::GetPos, DISPATCH_METHOD, {Variant::ByRef(&x), Variant::ByRef(&y)}).AsBool(),
              VARIANT_TRUE);
    EXPECT_EQ(y.AsR4(), 4.5f);
    EXPECT_EQ(Call(hole, dispid::IHole::LeftSegment, DISPATCH_METHOD).AsObject().Get(), m_side.Get());
    // From here ReadHole still fills in 3.5 and 4.5 but answers 0. The position must then become
    // 0, so the hole clears the outputs, unlike a detached door's GetPolygons, which leaves them
    // alone.
    m_model.holeInfoResult = 0;
    EXPECT_EQ(Call(hole, dispid::IHole::GetPos, DISPATCH_METHOD, {Variant::ByRef(&x), Variant::ByRef(&y)}).AsBool(),
              VARIANT_FALSE);
    EXPECT_EQ(x.AsR4(), 0.0f);
    EXPECT_FALSE(Call(hole, dispid::IHole::RightSegment, DISPATCH_METHOD).AsObject());
}

TEST_F(OpeningsTest, ANewHoleIsPlacedWithItsOutlineAndDeletesWithHandleZeroBefore)
{
    Ref<CHole> hole(new CHole);
    hole->InitNew();
    // A detached hole does call the host, with handle 0, where a detached door stays silent.
    // DefaultHole writes no log entry, so this is the first one.
    Call(Ref<DispatchObject>(hole), dispid::IHole::Delete, DISPATCH_METHOD);
    EXPECT_EQ(m_model.calls, QStringList{QStringLiteral("309 0")});
    // An outline put on a detached hole does nothing.
    Ref<CPolygon2D> outline(new CPolygon2D);
    const float points[] = {0, 0, 1, 0, 1, 1};
    outline->SetPointArray(3, points);
    Call(Ref<DispatchObject>(hole), dispid::IHole::Polygon, DISPATCH_PROPERTYPUT, {Variant(Ref<DispatchObject>(outline))});
    // Still just the entry of Delete: the outline was neither written nor read through the host.
    EXPECT_EQ(m_model.calls.size(), 1);
    EXPECT_EQ(Call(m_wall, dispid::IWall::PlaceHole, DISPATCH_METHOD,
                   {Variant(Ref<DispatchObject>(hole)), Variant(Ref<DispatchObject>(outline)), Variant(1.0f), Variant(0.0f)})
                  .AsBool(),
              VARIANT_TRUE);
    ASSERT_EQ(m_model.placed.size(), 1);
    EXPECT_EQ(m_model.placed[0][77], 1);
    // The text that PlaceHole appended, so the three points given as the second argument arrived
    // with the record.
    EXPECT_TRUE(m_model.placed[0].endsWith("0 0 1 0 1 1 "));
}

TEST_F(OpeningsTest, HolePolygonsNestOnlyTheLibrarysHolePolygons)
{
    Ref<CHolePolygon> outer(new CHolePolygon);
    // The handles are set by hand, as no slot here creates hole polygons. They are what the log
    // must show for the owner and the nested polygon.
    outer->SetHandle(970);
    Ref<CHolePolygon> inner(new CHolePolygon);
    inner->SetHandle(971);
    struct Case {
        const char* name;
        Ref<DispatchObject> owner;
        DISPID member;
        Ref<DispatchObject> argument;
        HRESULT code;
        bool done;
    };
    // The two owners refuse a door differently: the side with an error code, the polygon with S_OK
    // and a false answer. A client of the polygon has to look at the answer.
    const Case cases[] = {
        {"a side takes a hole polygon", m_side, dispid::IWallSegment::AddHolePolygon, inner, S_OK, true},
        {"a side takes no door", m_side, dispid::IWallSegment::AddHolePolygon, NewDoor(), E_INVALIDARG, false},
        {"a polygon nests another", outer, dispid::IHolePolygon::AddHole, inner, S_OK, true},
        {"a polygon nests no door", outer, dispid::IHolePolygon::AddHole, NewDoor(), S_OK, false},
    };
    m_model.calls.clear();
    for (const Case& c : cases) {
        // Starts as a failure, so an S_OK must come from the call itself.
        HRESULT code = E_FAIL;
        const Variant done = Call(c.owner, c.member, DISPATCH_METHOD, {Variant(c.argument)}, &code);
        EXPECT_EQ(code, c.code) << c.name;
        EXPECT_EQ(done.AsBool() != VARIANT_FALSE, c.done) << c.name;
    }
    // The refused cases left no entry, and each owner used its own slot.
    EXPECT_EQ(m_model.calls, QStringList({QStringLiteral("86 301 971"), QStringLiteral("82 970 971")}));
}

TEST_F(OpeningsTest, TwoDoorsEnumerate)
{
    const Ref<DispatchObject> enumerator =
        Call(Get(m_wall, dispid::IWall::Doors), DISPID_NEWENUM, DISPATCH_PROPERTYGET).AsObject();
    ASSERT_TRUE(enumerator);
    HRESULT code = S_OK;
    // Skipping both doors at once is refused and must not move the position. The skip by one then
    // leaves a single door, which is why the Next below fetches 1 of the 3 asked for and answers
    // S_FALSE.
    Call(enumerator, enumvariant::Skip, DISPATCH_METHOD, {Variant(int32_t(2))}, &code);
    EXPECT_EQ(code, DISP_E_BADINDEX);
    Call(enumerator, enumvariant::Skip, DISPATCH_METHOD, {Variant(int32_t(1))}, &code);
    EXPECT_EQ(code, S_OK);
    Variant fetched(0);
    Call(enumerator, enumvariant::Next, DISPATCH_METHOD, {Variant(int32_t(3)), Variant::ByRef(&fetched)}, &code);
    EXPECT_EQ(code, S_FALSE);
    EXPECT_EQ(fetched.AsI4(), 1);
}

} // namespace
} // namespace dmconn
