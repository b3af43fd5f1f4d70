/*
 * Tests how a client gets default objects, makes new ones and places them in the project.
 * Functions put into the fake host's slots keep default records as raw bytes and log each call,
 * all through one global pointer to the current fixture's model. A default object writes its
 * changes to the host's record, a new object starts with a copy of that record, and placing hands
 * the finished object to the host. Arguments are checked before the host is called, so the refusal
 * tests expect an empty or unchanged log.
 */
#include "CDomal.h"
#include "FakeHost.h"
#include "ModelHostTest.h"

#include "CPoint2DCollection.h"
#include "CPolygon2D.h"
#include "ElementRecords.h"
#include "OpeningRecords.h"
#include "SolidRecords.h"
#include "WallRecords.h"

#include "DomalDispids.h"
#include "SafeArray.h"
#include "HostText.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QStringList>

#include <cstring>

namespace dmconn {
namespace {

using namespace platform;
using testing::Slot;

namespace IDomal = dispid::IDomal;

// The host's default records by slot and type, and every model slot call
// as "slot type-or-handle".
struct DefaultsHost {
    // The key is the slot that reads the record together with the type; the value is the record's
    // bytes. The write functions use the same key, so a later read finds what was written.
    QMap<std::pair<int, int32_t>, QByteArray> defaults;
    QStringList calls;
    // Available first, constructed second; two different numbers show a mix-up of the two.
    int32_t windowCounts[2] = {5, 2};
    QList<float> geodetic;  // x, y, height per point
    HedgeRecord hedge{};  // the default hedge of every type
    // Owns the text that hedge.fileName would point to. The record holds just a pointer, so the
    // text has to be stored beside it.
    QByteArray hedgeFile = "Buxus.obj";
    QStringList placedTerrains;  // "type name remark hedge-present hedge-file points"
    QStringList dwellings;  // "name|remark" as the host got them
    // The address last handed out by GeodeticPoints, or null when there were no points; GiveBack
    // compares against it.
    float* lent = nullptr;
    int givenBack = 0;
};
// Slots hold plain functions without room for an object, so these reach the test's model through
// this pointer. The fixture sets it before it fills the slots and clears it after each test.
DefaultsHost* g_host = nullptr;

template<int GetSlot, class Record>
void ReadDefault(int32_t type, Record* record)
{
    g_host->calls.append(QStringLiteral("%1 %2").arg(GetSlot).arg(type));
    // A default that was never written reads as a record of zero bytes, which is why an untouched
    // wall has thickness 0.
    const QByteArray bytes = g_host->defaults.value({GetSlot, type}, QByteArray(sizeof(Record), '\0'));
    std::memcpy(record, bytes.constData(), sizeof(Record));
}

// Takes both slot numbers because it logs under one and stores under the other. As
// WriteDefault<157, 158, ChimneyRecord> with type 1 it logs "158 1" and stores under {157, 1},
// where ReadDefault<157, ChimneyRecord> looks.
template<int GetSlot, int SetSlot, class Record>
void WriteDefault(int32_t type, const Record* record)
{
    g_host->calls.append(QStringLiteral("%1 %2").arg(SetSlot).arg(type));
    g_host->defaults[{GetSlot, type}] = QByteArray(reinterpret_cast<const char*>(record), sizeof(Record));
}

// Boxes have no types: the record, then 0.
void DefaultBox(BoxRecord* record, int32_t zero)
{
    g_host->calls.append(QStringLiteral("199 %1").arg(zero));
    *record = {};
}

void DefaultHedge(int32_t type, HedgeRecord* record)
{
    g_host->calls.append(QStringLiteral("291 %1").arg(type));
    *record = g_host->hedge;
    // Points into the model's own text, which stays valid until the next WriteDefaultHedge
    // replaces it. A caller that wants to keep the name has to copy it.
    record->fileName = g_host->hedgeFile.constData();
}

void WriteDefaultHedge(int32_t type, const HedgeRecord* record)
{
    g_host->calls.append(QStringLiteral("292 %1").arg(type));
    g_host->hedge = *record;
    // Copies the text, as the pointer in the record belongs to the caller and may not outlive the
    // call.
    g_host->hedgeFile = record->fileName;
}

// Writes everything it was given into one line of text, so a test can compare a whole placing at
// once. A hedge without a file name shows as "-", which sets it apart from an empty name.
int32_t PlaceTerrain(const TerrainRecord* record, const HedgeRecord* hedge, const TerrainBorder* border)
{
    g_host->placedTerrains.append(QStringLiteral("%1 %2 %3 %4 %5 %6")
                                      .arg(record->type)
                                      .arg(QString::fromUtf8(record->name), QString::fromUtf8(record->remark))
                                      .arg(hedge->present)
                                      .arg(QString::fromUtf8(hedge->fileName ? hedge->fileName : "-"))
                                      .arg(border->pointCount));
    // Any handle other than 0 tells the library that the terrain was placed.
    return 610;
}

int32_t NewDwelling(const char* name, const char* remark)
{
    g_host->dwellings.append(QString::fromUtf8(name) + u'|' + QString::fromUtf8(remark));
    // Handle 0 refuses the dwelling, so the test sees what was passed and also how a refusal
    // reaches the client.
    return 0;
}

// Door type 4 is added by a component; the others are the host's own.
int32_t ExtendedDoor(int32_t type, int32_t* extended, int32_t* cookie, const uint8_t** guid, const char** toolTip,
                     const char** folder, int32_t* doors)
{
    // Static, because the caller gets the address and reads the bytes after this function has
    // returned. The same holds for the tool tip's text below.
    static const uint8_t kGuid[16] = {0x78, 0x56, 0x34, 0x12, 0xbc, 0x9a, 0xf0, 0xde,
                                      0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef};
    *extended = type == 4;
    *cookie = type == 4 ? 77 : 0;
    *guid = type == 4 ? kGuid : nullptr;
    static const QByteArray slidingDoor = ToHostText(QStringLiteral("Posuvné dveře"));
    *toolTip = type == 4 ? slidingDoor.constData() : nullptr;
    *folder = nullptr;
    *doors = type == 4 ? 3 : 0;
    // Every output is set for the other types too, to 0 or null, so the caller never reads a value
    // left from before.
    return type == 4;
}

void WindowCounts(int32_t* available, int32_t* constructed)
{
    g_host->calls.append(QStringLiteral("207"));
    *available = g_host->windowCounts[0];
    *constructed = g_host->windowCounts[1];
}

int32_t GeodeticPoints(int32_t* count, float** points)
{
    g_host->calls.append(QStringLiteral("302"));
    *count = int32_t(g_host->geodetic.size() / 3);
    // With no points the host lends nothing, and the null pointer is what the caller has to
    // recognise.
    g_host->lent = g_host->geodetic.isEmpty() ? nullptr : g_host->geodetic.data();
    *points = g_host->lent;
    return 1;
}

// Three types, so 0 to 2 are the valid ones for a default door.
void DoorTypes(int32_t* count)
{
    g_host->calls.append(QStringLiteral("234"));
    *count = 3;
}

int32_t NewHolePolygon(const PolygonDescriptor* outline)
{
    g_host->calls.append(QStringLiteral("79 %1").arg(outline->pointCount));
    return 970;
}

// Counts only the return of the buffer that was lent. After an empty answer lent is null, so
// giving back a null pointer would count as well, and the test of the empty case would notice it.
void GiveBack(void** array)
{
    if (array && *array == g_host->lent)
        ++g_host->givenBack;
}

// Puts its own functions into the slots the factories use, on top of the fake host and a started
// client.
class ObjectFactoriesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come first, since the slot functions use the pointer without a check.
        g_host = &m_model;
        m_host.Register();
        ASSERT_NE(testing::StartClient(*m_domal), -1);
        // The slots are replaced after the host is registered and the client started. Each read
        // and write pair is given the reading slot as its common key, here 110.
        m_host.SetSlot(HostModelCallbacks, 110, Slot(&ReadDefault<110, WallData>));
        m_host.SetSlot(HostModelCallbacks, 111, Slot(&WriteDefault<110, 111, WallData>));
        m_host.SetSlot(HostModelCallbacks, 157, Slot(&ReadDefault<157, ChimneyRecord>));
        m_host.SetSlot(HostModelCallbacks, 158, Slot(&WriteDefault<157, 158, ChimneyRecord>));
        m_host.SetSlot(HostModelCallbacks, 199, Slot(&DefaultBox));
        m_host.SetSlot(HostModelCallbacks, 289, Slot(&ReadDefault<289, TerrainData>));
        m_host.SetSlot(HostModelCallbacks, 291, Slot(&DefaultHedge));
        m_host.SetSlot(HostModelCallbacks, 292, Slot(&WriteDefaultHedge));
        m_host.SetSlot(HostModelCallbacks, 293, Slot(&PlaceTerrain));
        m_host.SetSlot(HostModelCallbacks, 331, Slot(&NewDwelling));
        m_host.SetSlot(HostModelCallbacks, 245, Slot(&ExtendedDoor));
        m_host.SetSlot(HostModelCallbacks, 207, Slot(&WindowCounts));
        m_host.SetSlot(HostModelCallbacks, 302, Slot(&GeodeticPoints));
        m_host.SetSlot(HostUtilityCallbacks, 10, Slot(&GiveBack));
        m_host.SetSlot(HostModelCallbacks, 79, Slot(&NewHolePolygon));
        m_host.SetSlot(HostModelCallbacks, 234, Slot(&DoorTypes));
        m_host.SetSlot(HostModelCallbacks, 237, Slot(&ReadDefault<237, DoorRecord>));
        m_host.SetSlot(HostModelCallbacks, 238, Slot(&WriteDefault<237, 238, DoorRecord>));
    }
    // Objects placed in the fake host are deleted as the host does when its
    // project closes (their registrations let go of them).
    void TearDown() override
    {
        // Walks over a copy of the keys, because each notification can take entries out of the
        // host's map. For the same reason the loop looks the handle up again before it notifies.
        for (int32_t handle : m_host.wrappers.keys()) {
            if (m_host.wrappers.value(handle))
                NotifyHandleChanged(handle, IDomalObject::kNotifyDeleted);
        }
        // After the notifications, as these may still lead to a slot function that needs the
        // model.
        g_host = nullptr;
    }

    // Leaves the judgement to the caller: the code is handed out only when asked for, and a
    // refused call gives back whatever the result holds, so that a test can check both.
    Variant Call(DISPID dispid, std::vector<Variant> arguments, HRESULT* code = nullptr,
                 uint16_t flags = DISPATCH_METHOD)
    {
        Variant result;
        const HRESULT answer = m_domal->Invoke(dispid, flags, arguments, &result, nullptr);
        if (code)
            *code = answer;
        return result;
    }

    // Declared first and so destroyed last, after the client and the host whose slots refer to it.
    DefaultsHost m_model;
    testing::FakeHost m_host;
    Ref<CDomal> m_domal{new CDomal};
};

TEST_F(ObjectFactoriesTest, ADefaultObjectIsKeptPerTypeWithinTheDocumentedTypes)
{
    const Variant first = Call(IDomal::GetDefaultChimney, {Variant(1)});
    ASSERT_TRUE(first.AsObject());
    // The same object and not an equal one: the client keeps its default per type.
    EXPECT_EQ(Call(IDomal::GetDefaultChimney, {Variant(1)}).AsObject(), first.AsObject());
    const Variant second = Call(IDomal::GetDefaultChimney, {Variant(2)});
    ASSERT_TRUE(second.AsObject());
    EXPECT_NE(second.AsObject(), first.AsObject());
    struct Refused {
        const char* name;
        DISPID member;
        int32_t type;
    };
    // Each upper limit is tested with the first type beyond it, such as 3 for a chimney and 7 for
    // a wall. The largest int32_t is there for a check that adds to the type before comparing,
    // which would overflow.
    for (const Refused& refused : {Refused{"chimney beyond 2", IDomal::GetDefaultChimney, 3},
                                   Refused{"negative chimney", IDomal::GetDefaultChimney, -2},
                                   Refused{"wall beyond 6", IDomal::GetDefaultWall, 7},
                                   Refused{"support beyond 1", IDomal::GetDefaultSupport, 2},
                                   Refused{"terrain beyond 2", IDomal::GetDefaultTerrain, 3},
                                   Refused{"hedge beyond 2", IDomal::GetDefaultHedge, 3},
                                   Refused{"largest wall type", IDomal::GetDefaultWall, 2147483647}}) {
        HRESULT code = S_OK;
        const Variant result = Call(refused.member, {Variant(refused.type)}, &code);
        EXPECT_EQ(code, DISP_E_BADINDEX) << refused.name;
        // An error alone is not enough; the result must not hold an object either.
        EXPECT_FALSE(result.AsObject()) << refused.name;
    }
    // Beams: any true value is the overbeam.
    const Variant under = Call(IDomal::GetDefaultUnterUeberzug, {Variant(false)});
    const Variant over = Call(IDomal::GetDefaultUnterUeberzug, {Variant(true)});
    ASSERT_TRUE(under.AsObject() && over.AsObject());
    EXPECT_NE(under.AsObject(), over.AsObject());
    // The argument is reduced to true or false before the lookup, so 5 finds the same object as
    // true and no third one is made.
    EXPECT_EQ(Call(IDomal::GetDefaultUnterUeberzug, {Variant::Bool(5)}).AsObject(), over.AsObject());
    // Another client has its own default objects.
    Ref<CDomal> other(new CDomal);
    // Starts a second client on the same host; the fixture's client stays connected, so both have
    // their defaults at the same time.
    ASSERT_NE(testing::StartClient(*other), -1);
    Variant others;
    ASSERT_EQ(other->Invoke(IDomal::GetDefaultChimney, DISPATCH_METHOD, {Variant(1)}, &others, nullptr), S_OK);
    EXPECT_NE(others.AsObject(), first.AsObject());
}

// The host tells how many door types it has; a default door is kept per type
// below that number and stands for the host's default record of its type.
TEST_F(ObjectFactoriesTest, ADefaultDoorIsKeptPerTypeBelowTheHostsDoorTypes)
{
    const Ref<DispatchObject> door = Call(IDomal::GetDefaultDoor, {Variant(2)}).AsObject();
    ASSERT_TRUE(door);
    EXPECT_EQ(Call(IDomal::GetDefaultDoor, {Variant(2)}).AsObject(), door);
    // The host has three types, so 3 is the first one refused. The limit is the host's answer and
    // not a constant as with the chimneys.
    for (const int32_t type : {3, -1, 2147483647}) {
        HRESULT code = S_OK;
        EXPECT_FALSE(Call(IDomal::GetDefaultDoor, {Variant(type)}, &code).AsObject()) << type;
        EXPECT_EQ(code, DISP_E_BADINDEX) << type;
    }
    // Forgets the questions for the number of door types, which are logged too.
    m_model.calls.clear();
    testing::Call(door, dispid::IDoor::width, DISPATCH_PROPERTYPUT, {Variant(1.1f)});
    // One put is a read of the record, a change of one field and a write of the whole, each with
    // the door's type 2. The other fields keep the host's values that way.
    EXPECT_EQ(m_model.calls, QStringList({QStringLiteral("237 2"), QStringLiteral("238 2")}));
    const Ref<DispatchObject> made = Call(IDomal::NewDoor, {Variant(2)}).AsObject();
    ASSERT_TRUE(made);
    // The new door got 1.1 through the host's record, as it was made after the put.
    EXPECT_EQ(testing::Call(made, dispid::IDoor::width, DISPATCH_PROPERTYGET).AsR4(), 1.1f);
}

TEST_F(ObjectFactoriesTest, AHolePolygonIsMadeOnlyOfTheLibrarysPoints)
{
    // Built directly and not through the client, as the factory accepts any collection of the
    // library's own class.
    Ref<CPoint2DCollection> points(new CPoint2DCollection);
    points->AddPoint(0, 0);
    points->AddPoint(1, 0);
    points->AddPoint(1, 1);
    const Ref<DispatchObject> polygon = Call(IDomal::NewHolePolygon, {Variant(Ref<DispatchObject>(points))}).AsObject();
    ASSERT_TRUE(polygon);
    // The number after the slot is the count of points in the outline. The list holds this one
    // call, so filling the collection did not involve the host.
    EXPECT_EQ(m_model.calls, QStringList{QStringLiteral("79 3")});
    struct Refused {
        const char* name;
        Variant points;
        HRESULT code;
    };
    // A polygon also describes points, but it is another class and is refused, not converted.
    for (const Refused& refused : {Refused{"none", Variant(Ref<DispatchObject>()), E_POINTER},
                                   Refused{"a polygon", Variant(Ref<DispatchObject>(new CPolygon2D)), E_INVALIDARG}}) {
        HRESULT code = S_OK;
        EXPECT_FALSE(Call(IDomal::NewHolePolygon, {refused.points}, &code).AsObject()) << refused.name;
        EXPECT_EQ(code, refused.code) << refused.name;
    }
    // Still the one call from the successful polygon: both refusals came before the host.
    EXPECT_EQ(m_model.calls.size(), 1);
}

TEST_F(ObjectFactoriesTest, ANewChimneyStartsWithItsTypesChangedDefault)
{
    const Ref<DispatchObject> defaults = Call(IDomal::GetDefaultChimney, {Variant(1)}).AsObject();
    ASSERT_TRUE(defaults);
    // Leaves out whatever fetching the default object logged.
    m_model.calls.clear();
    testing::Call(defaults, dispid::IChimney::height, DISPATCH_PROPERTYPUT, {Variant(3.25f)});
    const Ref<DispatchObject> chimney = Call(IDomal::NewChimney, {Variant(1)}).AsObject();
    ASSERT_TRUE(chimney);
    // The put reads and writes the default, 157 and then 158; NewChimney reads it once more. A
    // chimney made from a kept copy would lack the last call.
    EXPECT_EQ(m_model.calls, QStringList({QStringLiteral("157 1"), QStringLiteral("158 1"), QStringLiteral("157 1")}));
    EXPECT_EQ(testing::Call(chimney, dispid::IChimney::height, DISPATCH_PROPERTYGET).AsR4(), 3.25f);
}

TEST_F(ObjectFactoriesTest, NewWallsAreSeparateObjectsThatReachTheHostOnlyWhenPlaced)
{
    const Ref<DispatchObject> first = Call(IDomal::NewWall, {Variant(2)}).AsObject();
    const Ref<DispatchObject> second = Call(IDomal::NewWall, {Variant(2)}).AsObject();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    // Making the walls may read their default from the host; only the puts and gets that follow
    // must stay away from it.
    m_model.calls.clear();
    testing::Call(first, dispid::IWall::Thickness, DISPATCH_PROPERTYPUT, {Variant(0.4f)});
    EXPECT_EQ(testing::Call(first, dispid::IWall::Thickness, DISPATCH_PROPERTYGET).AsR4(), 0.4f);
    // Both walls came from the same zeroed default, so a shared record would show 0.4 here as
    // well.
    EXPECT_EQ(testing::Call(second, dispid::IWall::Thickness, DISPATCH_PROPERTYGET).AsR4(), 0.0f);
    EXPECT_TRUE(m_model.calls.isEmpty());
}

// New roofs, staircases and spiral stair constructions are the library's
// own until they are placed: nothing reaches the host.
TEST_F(ObjectFactoriesTest, RoofsAndStairsAreMadeNewWithoutTheHost)
{
    struct Case {
        const char* name;
        DISPID member;
        const char* interfaceName;
    };
    // These factories take no type, unlike walls and chimneys. The class made is recognised by the
    // name of its member table.
    const Case cases[] = {
        {"roof", IDomal::NewRoof, "IRoof"},
        {"stair case", IDomal::NewStairCase, "IStairCase"},
        {"spiral stair construction", IDomal::NewPolygonWendelConstruction, "IPolygonWendelConstruction"},
    };
    for (const Case& row : cases) {
        HRESULT code = E_FAIL;
        const Ref<DispatchObject> made = Call(row.member, {}, &code).AsObject();
        EXPECT_EQ(code, S_OK) << row.name;
        ASSERT_TRUE(made) << row.name;
        EXPECT_EQ(made->MemberTable()->Name(), QLatin1String(row.interfaceName)) << row.name;
    }
}

TEST_F(ObjectFactoriesTest, ObjectArgumentsOfPlacingAreTheLibrarysOwn)
{
    // The three valid objects are made through the client itself, so in each row below only one
    // argument is at fault.
    const Variant box = Call(IDomal::NewBox, {});
    const Variant terrain = Call(IDomal::NewTerrain, {Variant(1)});
    const Variant outline = Call(IDomal::NewPoly2DWithHolesCollection, {});
    ASSERT_TRUE(box.AsObject() && terrain.AsObject() && outline.AsObject());
    struct Case {
        const char* name;
        DISPID member;
        std::vector<Variant> arguments;
        HRESULT code;
    };
    // A null gives E_POINTER and an object of the wrong class E_INVALIDARG, for the object placed
    // and for its outline alike. In the third row the box is valid and stands in the outline's
    // place.
    const Case cases[] = {
        {"box null", IDomal::PlaceBox, {Variant(Ref<DispatchObject>()), outline}, E_POINTER},
        {"box of another class", IDomal::PlaceBox, {terrain, outline}, E_INVALIDARG},
        {"box outline of another class", IDomal::PlaceBox, {box, box}, E_INVALIDARG},
        {"terrain null", IDomal::PlaceTerrain, {Variant(Ref<DispatchObject>()), outline}, E_POINTER},
        {"terrain outline null", IDomal::PlaceTerrain, {terrain, Variant(Ref<DispatchObject>())}, E_POINTER},
        {"terrain of another class", IDomal::PlaceTerrain, {box, outline}, E_INVALIDARG},
    };
    m_host.ClearSlotCalls();
    m_model.calls.clear();
    for (const Case& row : cases) {
        HRESULT code = S_OK;
        // The result must read as false in addition to the error code, for callers that look at
        // the result alone.
        EXPECT_EQ(Call(row.member, row.arguments, &code).AsBool(), VARIANT_FALSE) << row.name;
        EXPECT_EQ(code, row.code) << row.name;
    }
    // Covers the slots with a logging function of this fixture; no row may have got as far as the
    // host.
    EXPECT_TRUE(m_model.calls.isEmpty());
}

// The default hedge of a type is the host's: a put writes it, and a new
// hedge of the type starts from it.
TEST_F(ObjectFactoriesTest, TheDefaultHedgeWritesTheHostsDefaultThatNewHedgesStartFrom)
{
    const Ref<DispatchObject> defaults = Call(IDomal::GetDefaultHedge, {Variant(1)}).AsObject();
    ASSERT_TRUE(defaults);
    // Two puts in a row: the second reads the record again and must not lose the distance that the
    // first one wrote.
    testing::Call(defaults, dispid::IHedge::distance, DISPATCH_PROPERTYPUT, {Variant(2.5f)});
    testing::Call(defaults, dispid::IHedge::FileName, DISPATCH_PROPERTYPUT, {Variant(QStringLiteral("Tuje.obj"))});
    // Looks for the entry instead of comparing the list, as every put reads and writes anew.
    EXPECT_TRUE(m_model.calls.contains(QStringLiteral("292 1")));
    const Ref<DispatchObject> hedge = Call(IDomal::NewHedge, {Variant(1)}).AsObject();
    ASSERT_TRUE(hedge);
    EXPECT_EQ(testing::Call(hedge, dispid::IHedge::distance, DISPATCH_PROPERTYGET).AsR4(), 2.5f);
    EXPECT_EQ(testing::Call(hedge, dispid::IHedge::FileName, DISPATCH_PROPERTYGET).AsString(), QStringLiteral("Tuje.obj"));
    // A change of the new hedge stays in it.
    m_model.calls.clear();
    testing::Call(hedge, dispid::IHedge::distance, DISPATCH_PROPERTYPUT, {Variant(9.0f)});
    // A new hedge has its own copy, so the default stays at 2.5 and slot 292 is not called.
    EXPECT_FALSE(m_model.calls.contains(QStringLiteral("292 1")));
}

// A new terrain takes its name, remark and hedge to the host when placed, once.
TEST_F(ObjectFactoriesTest, ANewTerrainIsPlacedWithItsNameRemarkHedgeAndOutline)
{
    const Ref<DispatchObject> terrain = Call(IDomal::NewTerrain, {Variant(1)}).AsObject();
    ASSERT_TRUE(terrain);
    testing::Call(terrain, dispid::ITerrain::Name, DISPATCH_PROPERTYPUT, {Variant(QStringLiteral("Zahrada"))});
    testing::Call(terrain, dispid::ITerrain::Remark, DISPATCH_PROPERTYPUT, {Variant(QStringLiteral("jih"))});
    // The hedge belongs to the terrain: the file name set on it below has to turn up in the placed
    // terrain without being assigned back.
    const Ref<DispatchObject> hedge = testing::Call(terrain, dispid::ITerrain::Hedge, DISPATCH_PROPERTYGET).AsObject();
    ASSERT_TRUE(hedge);
    testing::Call(hedge, dispid::IHedge::FileName, DISPATCH_PROPERTYPUT, {Variant(QStringLiteral("Tuje.obj"))});
    Ref<CPolygon2D> outline(new CPolygon2D);
    const float triangle[] = {0, 0, 10, 0, 0, 10};
    // The count is in points and not in floats; six numbers are three pairs of x and y.
    outline->SetPointArray(3, triangle);
    const std::vector<Variant> placing{Variant(terrain), Variant(Ref<DispatchObject>(outline))};
    EXPECT_EQ(Call(IDomal::PlaceTerrain, placing).AsBool(), VARIANT_TRUE);
    // The terrain now stands in the project, so the same arguments are turned down with false and
    // no error code is looked at.
    EXPECT_EQ(Call(IDomal::PlaceTerrain, placing).AsBool(), VARIANT_FALSE);
    // One line for two calls, so the second never reached the host. It reads type 1, name, remark,
    // hedge present, the hedge's file and three outline points. The hedge is present although the
    // default hedge of the model starts zeroed.
    EXPECT_EQ(m_model.placedTerrains, QStringList({QStringLiteral("1 Zahrada jih 1 Tuje.obj 3")}));
}

// Null texts go to the host as empty ones; a refused dwelling is none.
TEST_F(ObjectFactoriesTest, ANewDwellingWithoutTextsPassesEmptyOnes)
{
    HRESULT code = E_FAIL;
    // The host's answer 0 becomes a null object while the code stays S_OK: a refusal by the host
    // is not an error of the call.
    EXPECT_FALSE(Call(IDomal::NewDwelling, {Variant(QString()), Variant(QString())}, &code).AsObject());
    EXPECT_EQ(code, S_OK);
    // Just the separator, with nothing on either side: both texts arrived as empty strings and not
    // as null pointers.
    EXPECT_EQ(m_model.dwellings, QStringList({QStringLiteral("|")}));
}

TEST_F(ObjectFactoriesTest, AnExtendedDoorTypeGivesItsGuidInRegistryFormAndItsTexts)
{
    struct Case {
        const char* name;
        int32_t type;
        VARIANT_BOOL result;
        QString guid;
        QString toolTip;
        int32_t doors;
    };
    // The host answers type 4 with an added door and type 1 with none. The second row makes sure
    // that the outputs are also well defined when the method returns false.
    const Case cases[] = {
        {"extended", 4, VARIANT_TRUE, QStringLiteral("{12345678-9ABC-DEF0-0123-456789ABCDEF}"),
         QStringLiteral("Posuvné dveře"), 3},
        {"the host's own", 1, VARIANT_FALSE, QString(), QString(), 0},
    };
    for (const Case& row : cases) {
        // Each output starts with the type the member expects to write through its reference. They
        // are made anew for every row, so that no value from the first row can pass for a result
        // of the second.
        Variant extended{false}, cookie{int32_t(0)}, guid{QString()}, toolTip{QString()}, folder{QString()},
            doors{int32_t(0)};
        HRESULT code = E_FAIL;
        const Variant result = Call(IDomal::GetExtendedDoorTypeInfo,
                                    {Variant(row.type), Variant::ByRef(&extended), Variant::ByRef(&cookie),
                                     Variant::ByRef(&guid), Variant::ByRef(&toolTip), Variant::ByRef(&folder),
                                     Variant::ByRef(&doors)},
                                    &code);
        EXPECT_EQ(code, S_OK) << row.name;
        EXPECT_EQ(result.AsBool(), row.result) << row.name;
        EXPECT_EQ(extended.AsBool(), row.result) << row.name;
        EXPECT_EQ(guid.AsString(), row.guid) << row.name;
        EXPECT_EQ(toolTip.AsString(), row.toolTip) << row.name;
        // The host gives a null folder in both cases, and the client sees a null text.
        EXPECT_TRUE(folder.AsString().isNull()) << row.name;
        EXPECT_EQ(doors.AsI4(), row.doors) << row.name;
    }
}

TEST_F(ObjectFactoriesTest, WindowCountsComeFromOneHostAnswer)
{
    EXPECT_EQ(Call(IDomal::AvailableWindows, {}, nullptr, DISPATCH_PROPERTYGET).AsI4(), 5);
    EXPECT_EQ(Call(IDomal::ConstructedWindows, {}, nullptr, DISPATCH_PROPERTYGET).AsI4(), 2);
    // Two entries, one per property: each read asks slot 207 for both numbers and uses one of
    // them, and nothing is kept between the reads.
    EXPECT_EQ(m_model.calls, QStringList({QStringLiteral("207"), QStringLiteral("207")}));
}

TEST_F(ObjectFactoriesTest, GeodeticPointsAreAThreeRowArrayAndTheHostsBufferGoesBack)
{
    // Two points of x, y and height. The values differ enough to show a swap of rows and columns.
    m_model.geodetic = {0, 0, 1.5f, 2, 1, 3.25f};
    const Variant points = Call(IDomal::GetGlobalGeodeticPoints, {});
    const SafeArray* array = points.AsArray();
    ASSERT_TRUE(array);
    ASSERT_EQ(array->Bounds().size(), 2u);
    // The first dimension holds the three coordinates, the second the points, so the array is 3 by
    // 2.
    EXPECT_EQ(array->Bounds()[0].elements, 3u);
    EXPECT_EQ(array->Bounds()[1].elements, 2u);
    // The first dimension runs fastest, so elements 0 to 2 are the first point and 3 to 5 the
    // second: x 2, y 1 and height 3.25.
    EXPECT_EQ(array->At(3).AsR4(), 2.0f);
    EXPECT_EQ(array->At(4).AsR4(), 1.0f);
    EXPECT_EQ(array->At(5).AsR4(), 3.25f);
    // The values were copied into the array, since the lent buffer has gone back to the host by
    // now, and it went back once.
    EXPECT_EQ(m_model.givenBack, 1);
    // None: empty, and nothing to give back.
    m_model.geodetic.clear();
    EXPECT_EQ(Call(IDomal::GetGlobalGeodeticPoints, {}).Type(), VT_EMPTY);
    EXPECT_EQ(m_model.givenBack, 1);
}

} // namespace
} // namespace dmconn
