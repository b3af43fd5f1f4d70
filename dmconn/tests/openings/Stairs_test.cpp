/*
 * Exercises the staircase and spiral construction automation objects against a fake host and a
 * fake stair component. The fixture puts plain functions into the host's slots and the component's
 * entry table; having no object of their own, they reach the test's state through g_host. A test
 * invokes a member by its DISPID, and the object under test then asks the host, the component or
 * neither. The checks compare the returned value, the records kept in StairHost and the log of
 * calls, where the order of entries counts whenever the whole list is compared. Set-up must run
 * before a wrapper is used, and tear-down takes the global hooks away again.
 */
#include "AusbModule.h"
#include "CPoint2DCollection.h"
#include "CPolygonWendelConstruction.h"
#include "CStairCase.h"
#include "DomalErrors.h"
#include "HostRecords.h"
#include "ModelHostTest.h"
#include "StairRecords.h"

#include "DomalDispids.h"
#include "ErrorInfo.h"
#include "SafeArray.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cstring>
#include <optional>
#include <vector>

namespace dmconn {
namespace {

using namespace platform;
using testing::Call;
using testing::Slot;

constexpr int32_t kStory = 200;
constexpr int32_t kStairCase = 610;  // the component computes its figures
constexpr int32_t kHostStairCase = 611;  // the host computes its figures
// Differs from 610 in the info record by its last value only. It is also the handle the host
// answers when a spiral staircase is placed.
constexpr int32_t kSpiralStairCase = 612;
// The stair handle ReadStairCase reports for 610 and 612. Staircase 611 gets 0 there, and this
// sends its figures to the host.
constexpr int32_t kComponentStair = 77;
// Handed out by CreateSpiral. It differs from 77 so that the log tells a newly created stair from
// the one already behind a placed staircase.
constexpr int32_t kNewStair = 78;

// The fake host's story with its staircases and the fake stair component
// with one spiral stair; what each was asked ("slot handle ...").
struct StairHost {
    // What ReadStairCase gives for whichever handle is asked. The tests read the leading values
    // back as Type 3 and x1 1.0.
    StairCaseRecord placedRecord{3, 1, 2, 3, 4, 5, 6};
    // Answered by PlaceStairCase and therefore the handle a staircase must hold after it was
    // placed.
    int32_t placeAnswer = kStairCase;
    // Host fakes log their slot number and component fakes a word, followed by the handle and
    // arguments, so "262 611" is a host call and "figures 77" a component call.
    QStringList calls;
    // Three x, y pairs for FloorPolygon; FloorPolygon3D offers the same six floats as two x, y, z
    // points.
    std::vector<float> floor{0, 0, 4, 0, 4, 1};
    int32_t floorCount = 3;
    // The address last given to HandBack, kept for comparison and not to be read through.
    float* handedBack = nullptr;
    int handBacks = 0;
    // The component's one pair of records, shared by all stair handles. GetSpiral copies them out
    // and SetSpiral overwrites them, so a test can both prepare and inspect them here.
    SpiralRailingRecord railing{};
    SpiralStairRecord spiral{};
    // With 0, GetSpiral and SetSpiral report a refusal. The other component fakes go on answering
    // 1.
    int32_t componentAnswer = 1;
};
// The fakes that use this do so without a null check, so it has to point to the fixture's model
// before a slot or entry can be called.
StairHost* g_host = nullptr;

// Reports two staircases, which has to agree with the two indexes StairCaseAt knows. A caller may
// ask for one of the records and pass null for the other.
void ReadStory(int32_t, StoryData* data, StoryMeasures* measures)
{
    if (data)
        *data = {};
    if (measures) {
        *measures = {};
        measures->counts[StoryStairCases] = 2;
    }
}
// The index counts from zero and 0 means no staircase. Item 1 of the automation collection
// therefore arrives here as index 0.
int32_t StairCaseAt(int32_t, int32_t index) { return index == 0 ? kStairCase : index == 1 ? kHostStairCase : 0; }

int32_t ReadStairCase(int32_t handle, StairCaseRecord* record, StairCaseInfoRecord* info)
{
    g_host->calls.append(QStringLiteral("255 %1").arg(handle));
    if (record)
        *record = g_host->placedRecord;
    // The second value is the component's stair, 0 for 611. The last value is 1 for 612 alone, and
    // the test for the spiral construction depends on that difference.
    if (info)
        *info = {kStory, handle == kStairCase ? kComponentStair : handle == kSpiralStairCase ? kComponentStair : 0, 2,
                 handle == kSpiralStairCase ? 1 : 0};
    return 1;
}
int32_t HostFigures(int32_t handle, StairFiguresRecord* figures)
{
    g_host->calls.append(QStringLiteral("262 %1").arg(handle));
    *figures = {};
    // Deliberately unlike the 4.75 of ComponentFigures, so the run length alone shows who computed
    // it.
    figures->runLength = 2.5f;
    figures->rise = 0.25f;
    return 1;
}
// Logs type and x1 out of the record, enough to show that the caller's own input arrived and not
// an empty record.
int32_t PlaceStairCase(int32_t story, const StairCaseRecord* record, int32_t flag)
{
    g_host->calls.append(QStringLiteral("249 %1 %2 %3 %4").arg(story).arg(record->type).arg(record->x1).arg(flag));
    return g_host->placeAnswer;
}
// Logs the story, the component's stair, the type, both coordinates of the origin and the flag, so
// one entry proves the complete hand-over of a spiral stair.
int32_t PlaceSpiral(int32_t story, int32_t stair, int32_t type, const float* origin, int32_t flag)
{
    g_host->calls.append(
        QStringLiteral("251 %1 %2 %3 %4 %5 %6").arg(story).arg(stair).arg(type).arg(origin[0]).arg(origin[1]).arg(flag));
    return kSpiralStairCase;
}
// Hands out the address of the model's own vector. With floorCount 0 the pointer is still set, so
// the caller owes the buffer back even when there are no points.
int32_t FloorPolygon(int32_t, const float*, const float*, int32_t* count, float** points)
{
    *count = g_host->floorCount;
    *points = g_host->floor.data();
    return 1;
}
// The count is in points and not in floats: 2 points of three values use up the six floats of
// floor.
int32_t FloorPolygon3D(int32_t, int32_t* count, float** points)
{
    *count = 2;
    *points = g_host->floor.data();
    return 1;
}
// Receives the address of the caller's pointer. The memory belongs to a std::vector, so this notes
// the pointer and the count but must not free anything.
void HandBack(void** array)
{
    g_host->handedBack = static_cast<float*>(*array);
    ++g_host->handBacks;
}
// The origin is logged in the host's coordinates, so moving 612 to the point (10, 20) reads "258
// 612 10 20".
void UpdateStairCase(int32_t handle, const float* origin)
{
    g_host->calls.append(QStringLiteral("258 %1 %2 %3").arg(handle).arg(origin[0]).arg(origin[1]));
}
// A plain function cannot know which slot it was called through. Taking the number as a template
// argument gives each slot its own function, and with it its own log entry.
template<int Number>
int32_t Recorded(int32_t handle)
{
    g_host->calls.append(QStringLiteral("%1 %2").arg(Number).arg(handle));
    return 1;
}

// The record arrives as an untyped pointer, so it is built locally and copied over as a whole.
// Figures not set here reach the caller as zero.
int32_t ComponentFigures(int32_t stair, void* general)
{
    g_host->calls.append(QStringLiteral("figures %1").arg(stair));
    StairFiguresRecord figures{};
    figures.runLength = 4.75f;
    figures.height = 2.75f;
    std::memcpy(general, &figures, sizeof figures);
    return 1;
}
// Copies the records even when it answers 0, so a caller has to judge by the answer and not by
// what the buffers hold.
int32_t GetSpiral(int32_t stair, void* railing, void* spiral)
{
    g_host->calls.append(QStringLiteral("get %1").arg(stair));
    std::memcpy(railing, &g_host->railing, sizeof(SpiralRailingRecord));
    std::memcpy(spiral, &g_host->spiral, sizeof(SpiralStairRecord));
    return g_host->componentAnswer;
}
int32_t SetSpiral(const void* railing, const void* spiral, int32_t stair)
{
    // Logged before the refusal below, so a refused attempt shows up as well. The records are then
    // left as they were.
    g_host->calls.append(QStringLiteral("set %1").arg(stair));
    if (g_host->componentAnswer == 0)
        return 0;
    std::memcpy(&g_host->railing, railing, sizeof(SpiralRailingRecord));
    std::memcpy(&g_host->spiral, spiral, sizeof(SpiralStairRecord));
    return 1;
}
// Succeeds whatever componentAnswer says. A refusal can thus hit a stair that already exists,
// which is the case where it has to be freed.
int32_t CreateSpiral(int32_t kind, double height, int32_t* stair)
{
    g_host->calls.append(QStringLiteral("create %1 %2").arg(kind).arg(height));
    *stair = kNewStair;
    return 1;
}
int32_t FreeStair(int32_t stair)
{
    g_host->calls.append(QStringLiteral("free %1").arg(stair));
    return 1;
}
int32_t NewelPostCount(int32_t* count)
{
    *count = 4;
    return 1;
}
// Of the four names NewelPostCount announces, index 2 alone has a text; the other indexes answer
// null.
const char* NewelPostName(int32_t index) { return index == 2 ? "Kugel" : nullptr; }

// Joins the fake host of the base class with a component binding whose entries are filled by hand.
// The helpers below make the objects most tests start from.
class StairsTest : public testing::ModelHostTest {
protected:
    void SetUp() override
    {
        ModelHostTest::SetUp();
        // Comes before the slots are filled, because the fakes dereference g_host without looking.
        g_host = &m_model;
        // The numbers are the host's slot positions, and the fakes log the same numbers. A slot
        // moved here has to be changed in its fake and in the expected log entries too.
        const std::pair<int, HostFunction> hostSlots[] = {
            {55, Slot(&ReadStory)},         {68, Slot(&StairCaseAt)},     {249, Slot(&PlaceStairCase)},
            {251, Slot(&PlaceSpiral)},      {253, Slot(&Recorded<253>)},  {255, Slot(&ReadStairCase)},
            {258, Slot(&UpdateStairCase)},  {260, Slot(&FloorPolygon)},   {261, Slot(&FloorPolygon3D)},
            {262, Slot(&HostFigures)},      {256, Slot(&Recorded<256>)},
        };
        for (const auto& [slot, function] : hostSlots)
            m_host.SetSlot(HostModelCallbacks, slot, function);
        m_host.SetSlot(HostUtilityCallbacks, 10, Slot(&HandBack));
        // Works on a copy of the table and sets it back, so entries not named below keep what the
        // binding gave them.
        AusbEntries entries = m_component.Entries();
        entries.treppeOcxHoleDatenAllg = &ComponentFigures;
        entries.treppeOcxGetPropertysPolygonaleWendeltreppe = &GetSpiral;
        entries.treppeOcxSetPropertysPolygonaleWendeltreppe = &SetSpiral;
        entries.treppeOcxCreateHandlePolygonaleWendeltreppe = &CreateSpiral;
        entries.treppen32FreeHandle = &FreeStair;
        entries.treppeOcxGetAnzahlPfostenObjekte = &NewelPostCount;
        entries.treppeOcxGetPfostenObjektNamen = &NewelPostName;
        m_component.SetEntries(entries);
        SetAusbBinding(&m_component);
        // Errors carry their help context only with a known help file.
        SetTypeLibraryHelpFileReader([] { return std::optional<QString>(QStringLiteral("Domal.chm")); });
    }
    // The binding is a member of the fixture while the pointer to it is global, so the pointer is
    // cleared before the member is destroyed. The help file reader is global too and would
    // otherwise reach into later tests.
    void TearDown() override
    {
        SetTypeLibraryHelpFileReader({});
        ForgetTypeLibHelpFile();
        SetAusbBinding(nullptr);
        ModelHostTest::TearDown();
    }
    // Gives a staircase without a host handle, the state in which its input can be changed and
    // Place can succeed.
    static Ref<CStairCase> NewStairCase()
    {
        Ref<CStairCase> stairCase(new CStairCase);
        stairCase->InitNew();
        return stairCase;
    }
    // Takes a flat list x, y, x, y and passes the number of points: six floats make three points.
    static Ref<DispatchObject> Points(const std::vector<float>& pairs)
    {
        Ref<CPoint2DCollection> points(new CPoint2DCollection);
        points->SetPoints(int32_t(pairs.size() / 2), pairs.data());
        return points;
    }
    // No object and an object of another class both give an empty list, so a comparison with
    // expected points fails without a null pointer being followed.
    static std::vector<float> PointsOf(const Variant& value)
    {
        const auto* points = dynamic_cast<CPoint2DCollection*>(value.AsObject().Get());
        return points ? points->GetPoints() : std::vector<float>{};
    }
    // A construction on the component's spiral stair of the placed staircase.
    static Ref<CPolygonWendelConstruction> AttachedConstruction()
    {
        Ref<CPolygonWendelConstruction> construction(new CPolygonWendelConstruction);
        // Ties the construction to stair 77 in the component and staircase 612 in the host.
        // Changes go to the first, a moved origin to the second.
        construction->Bind(kComponentStair, kSpiralStairCase, 0, 0);
        return construction;
    }

    StairHost m_model;
    AusbBinding m_component{QStringLiteral("unused")};
};

// The members that are computed and not put in. On a staircase without a handle nobody can compute
// them, so they must read as zero.
const DISPID kFigures[] = {
    dispid::IStairCase::LaufLaenge,          dispid::IStairCase::LaufBreiteAussen,
    dispid::IStairCase::LaufPlattenDicke,    dispid::IStairCase::Hoehe,
    dispid::IStairCase::AuftrittsBreite,     dispid::IStairCase::Steigung,
    dispid::IStairCase::GelaenderLaengeLinks, dispid::IStairCase::GelaenderLaengeRechts,
    dispid::IStairCase::GelaenderHoeheLinks, dispid::IStairCase::GelaenderHoeheRechts,
};

TEST_F(StairsTest, ADetachedStairCaseKeepsItsInputAndAsksTheHostNothing)
{
    const Ref<DispatchObject> stairCase = NewStairCase();
    // The values all differ, so a put that lands in a neighbouring member is noticed when that
    // member is read.
    const std::pair<DISPID, Variant> puts[] = {
        {dispid::IStairCase::Type, Variant(int32_t(4))}, {dispid::IStairCase::x1, Variant(1.5f)},
        {dispid::IStairCase::y1, Variant(2.5f)},         {dispid::IStairCase::x2, Variant(3.5f)},
        {dispid::IStairCase::y2, Variant(4.5f)},         {dispid::IStairCase::X3, Variant(5.5f)},
        {dispid::IStairCase::Y3, Variant(6.5f)},
    };
    for (const auto& [member, value] : puts) {
        // Starts as a failure, so the check cannot pass on a code the call never wrote.
        HRESULT code = E_FAIL;
        Call(stairCase, member, DISPATCH_PROPERTYPUT, {value}, &code);
        EXPECT_EQ(code, S_OK) << member;
        // Both sides go through AsR4, which lets the integer Type share the loop with the float
        // coordinates.
        EXPECT_EQ(Call(stairCase, member, DISPATCH_PROPERTYGET).AsR4(), value.AsR4()) << member;
    }
    for (DISPID figure : kFigures)
        EXPECT_EQ(Call(stairCase, figure, DISPATCH_PROPERTYGET).AsR4(), 0.0f) << figure;
    EXPECT_FALSE(Call(stairCase, dispid::IStairCase::Story, DISPATCH_PROPERTYGET).AsObject());
    EXPECT_TRUE(Call(stairCase, dispid::IStairCase::ItemText, DISPATCH_PROPERTYGET).AsString().isEmpty());
    EXPECT_EQ(Call(stairCase, dispid::IStairCase::Edit, DISPATCH_METHOD).AsBool(), VARIANT_FALSE);
    // Two logs have to stay empty: the one written by the fakes of this fixture and the host's own
    // record of slot calls. Their contents are printed if the check fails.
    EXPECT_TRUE(m_model.calls.isEmpty()) << m_model.calls.join(u'|').toStdString();
    EXPECT_TRUE(m_host.slotCalls.isEmpty()) << m_host.slotCalls.join(u'|').toStdString();
}

// The host keeps no way to write a placed staircase's input back: the puts
// are refused rather than changing a copy nobody reads.
TEST_F(StairsTest, APlacedStairCaseRefusesPutsAndReadsTheHostsInput)
{
    const Ref<DispatchObject> stairCase = FindOrCreateWrapper(kStairCase, kStairCaseKind);
    HRESULT code = S_OK;
    Call(stairCase, dispid::IStairCase::x1, DISPATCH_PROPERTYPUT, {Variant(9.0f)}, &code);
    EXPECT_EQ(code, DISP_E_BADCALLEE);
    // Neither making the wrapper nor the refused put may read the host; the first read belongs to
    // the get below.
    EXPECT_TRUE(m_model.calls.isEmpty());
    EXPECT_EQ(Call(stairCase, dispid::IStairCase::x1, DISPATCH_PROPERTYGET).AsR4(), 1.0f);
    EXPECT_EQ(Call(stairCase, dispid::IStairCase::Type, DISPATCH_PROPERTYGET).AsI4(), 3);
    // Compares object identity: the property must hand out the very wrapper that the look-up by
    // handle finds, and not a second object for the same story.
    EXPECT_EQ(Call(stairCase, dispid::IStairCase::Story, DISPATCH_PROPERTYGET).AsObject().Get(),
              FindOrCreateWrapper(kStory, kStoryKind).Get());
}

TEST_F(StairsTest, FiguresComeFromTheComponentOrElseFromTheHost)
{
    struct Case {
        const char* name;
        int32_t handle;
        float runLength;
        // The log entry that proves the source. The component is asked by its stair handle 77, the
        // host by the staircase handle 611.
        const char* asked;
    };
    const Case cases[] = {
        {"component's stair", kStairCase, 4.75f, "figures 77"},
        {"no component stair", kHostStairCase, 2.5f, "262 611"},
    };
    for (const Case& c : cases) {
        m_model.calls.clear();
        const Ref<DispatchObject> stairCase = FindOrCreateWrapper(c.handle, kStairCaseKind);
        EXPECT_EQ(Call(stairCase, dispid::IStairCase::LaufLaenge, DISPATCH_PROPERTYGET).AsR4(), c.runLength) << c.name;
        // Looks for one entry and not for the whole log, since reading the staircase through slot
        // 255 may be logged beside it.
        EXPECT_TRUE(m_model.calls.contains(QLatin1String(c.asked))) << c.name;
    }
}

TEST_F(StairsTest, TheStorysStairsAreItsStairCases)
{
    const Ref<DispatchObject> story = FindOrCreateWrapper(kStory, kStoryKind);
    const Ref<DispatchObject> stairs = Call(story, dispid::IStory::Stairs, DISPATCH_PROPERTYGET).AsObject();
    ASSERT_TRUE(stairs);
    EXPECT_EQ(Call(stairs, dispid::IStairCaseCollection::Count, DISPATCH_PROPERTYGET).AsI4(), 2);
    const Ref<DispatchObject> first =
        Call(stairs, dispid::IStairCaseCollection::Item, DISPATCH_METHOD, {Variant(int32_t(1))}).AsObject();
    ASSERT_TRUE(first);
    // Item 1 leads to host index 0, staircase 610, whose stair 77 is computed by the component:
    // hence 4.75 and not 2.5. Item 0 below yields no object, because the collection counts from
    // one.
    EXPECT_EQ(Call(first, dispid::IStairCase::LaufLaenge, DISPATCH_PROPERTYGET).AsR4(), 4.75f);
    EXPECT_FALSE(Call(stairs, dispid::IStairCaseCollection::Item, DISPATCH_METHOD, {Variant(int32_t(0))}).AsObject());
}

TEST_F(StairsTest, PlacingHandsTheRecordToTheHostOnce)
{
    const Ref<CStairCase> stairCase = NewStairCase();
    Call(stairCase, dispid::IStairCase::Type, DISPATCH_PROPERTYPUT, {Variant(int32_t(5))});
    Call(stairCase, dispid::IStairCase::x1, DISPATCH_PROPERTYPUT, {Variant(1.5f)});
    EXPECT_TRUE(stairCase->Place(kStory, true));
    // Reads as slot 249, story 200, type 5, x1 1.5 and the flag true as 1. Comparing the whole
    // list also shows that the two puts before it asked the host nothing.
    EXPECT_EQ(m_model.calls, QStringList({"249 200 5 1.5 1"}));
    int32_t handle = 0;
    stairCase->GetHandle(&handle);
    EXPECT_EQ(handle, kStairCase);
    // A second placing asks nothing and keeps the handle.
    EXPECT_FALSE(stairCase->Place(kStory, false));
    EXPECT_EQ(m_model.calls.size(), 1);
    stairCase->GetHandle(&handle);
    EXPECT_EQ(handle, kStairCase);
}

TEST_F(StairsTest, TheFloorBuffersGoBackToTheHost)
{
    const Ref<DispatchObject> stairCase = FindOrCreateWrapper(kStairCase, kStairCaseKind);
    // The fake ignores both limit pointers, so these arguments merely have to be accepted by the
    // method.
    const std::vector<Variant> limits{Variant(true), Variant(0.5f), Variant(false), Variant(0.0f)};
    const Variant polygon = Call(stairCase, dispid::IStairCase::FloorPolygon, DISPATCH_METHOD, limits);
    EXPECT_EQ(PointsOf(polygon), m_model.floor);
    // Compares addresses: the host must get back its own buffer and not a copy with the same
    // points.
    EXPECT_EQ(m_model.handedBack, m_model.floor.data());
    const Variant space = Call(stairCase, dispid::IStairCase::FloorPolygon3D, DISPATCH_METHOD);
    ASSERT_TRUE(space.AsArray());
    // The second dimension counts the points, two here. The result is an array and not a point
    // collection as in the plane case.
    EXPECT_EQ(space.AsArray()->Bounds()[1].elements, 2u);
    EXPECT_EQ(m_model.handBacks, 2);
    // No points: no collection, the buffer goes back all the same.
    m_model.floorCount = 0;
    EXPECT_FALSE(Call(stairCase, dispid::IStairCase::FloorPolygon, DISPATCH_METHOD, limits).AsObject());
    EXPECT_EQ(m_model.handBacks, 3);
}

TEST_F(StairsTest, ATextureIndexOutOfRangeIsRefusedWithoutAHostCall)
{
    const Ref<DispatchObject> stairCase = FindOrCreateWrapper(kStairCase, kStairCaseKind);
    // One index below the range and one above it.
    for (int32_t index : {-1, 2}) {
        HRESULT code = S_OK;
        Call(stairCase, dispid::IStairCase::SetTexture, DISPATCH_METHOD, {Variant(index), Variant(QStringLiteral("Dub"))},
             &code);
        EXPECT_EQ(code, DISP_E_BADINDEX) << index;
    }
    // Only the texture slot has to stay unasked; a read of the staircase to learn its range may
    // well be in the log.
    EXPECT_FALSE(m_model.calls.contains(QLatin1String("256 610")));
}

TEST_F(StairsTest, OnlyASpiralStairCaseHasASpiralConstruction)
{
    const Ref<DispatchObject> plain = FindOrCreateWrapper(kStairCase, kStairCaseKind);
    HRESULT code = E_FAIL;
    EXPECT_FALSE(Call(plain, dispid::IStairCase::GetPolygonWendelConstruction, DISPATCH_METHOD, {}, &code).AsObject());
    // Having no spiral construction is an ordinary answer: success with no object, not an error.
    EXPECT_EQ(code, S_OK);
    // Put straight into the component's record, so reading 3.0 through the construction shows that
    // the value is fetched from the component.
    m_model.spiral.height = 3.0f;
    const Ref<DispatchObject> spiral = FindOrCreateWrapper(kSpiralStairCase, kStairCaseKind);
    const Ref<DispatchObject> construction =
        Call(spiral, dispid::IStairCase::GetPolygonWendelConstruction, DISPATCH_METHOD).AsObject();
    ASSERT_TRUE(construction);
    EXPECT_EQ(Call(construction, dispid::IPolygonWendelConstruction::Hoehe, DISPATCH_PROPERTYGET).AsR4(), 3.0f);
}

TEST_F(StairsTest, ThePolygonIsKeptRelativeToItsFirstPoint)
{
    const Ref<CPolygonWendelConstruction> construction = AttachedConstruction();
    const std::vector<float> given{10, 20, 110, 20, 110, 70};
    HRESULT code = E_FAIL;
    Call(construction, dispid::IPolygonWendelConstruction::SetPolygon, DISPATCH_METHOD, {Variant(Points(given))}, &code);
    EXPECT_EQ(code, S_OK);
    EXPECT_EQ(m_model.spiral.pointCount, 3);
    // The first point (10, 20) is subtracted from each point and x and y are stored apart: 110 -
    // 10 gives 100, 70 - 20 gives 50, and the first point becomes (0, 0). The origin goes to the
    // host through slot 258, and GetPolygon adds it again to return the given points.
    EXPECT_EQ(std::vector<float>(m_model.spiral.x, m_model.spiral.x + 3), std::vector<float>({0, 100, 100}));
    EXPECT_EQ(std::vector<float>(m_model.spiral.y, m_model.spiral.y + 3), std::vector<float>({0, 0, 50}));
    EXPECT_TRUE(m_model.calls.contains(QLatin1String("258 612 10 20")));
    EXPECT_EQ(PointsOf(Call(construction, dispid::IPolygonWendelConstruction::GetPolygon, DISPATCH_METHOD)), given);
}

TEST_F(StairsTest, APolygonOfMoreThanThirtyPointsIsRefusedWithItsMessage)
{
    const Ref<CPolygonWendelConstruction> construction = AttachedConstruction();
    struct Case {
        const char* name;
        int32_t points;
        HRESULT code;
    };
    // The order matters: the refused case expects the 30 points stored by the accepted one to be
    // still there.
    const Case cases[] = {{"thirty", 30, S_OK}, {"thirty-one", 31, DISP_E_EXCEPTION}};
    for (const Case& c : cases) {
        std::vector<float> pairs;
        // The points of one case share the same y, so after subtracting the first point the stored
        // y values are 0, up to the last index 29.
        for (int32_t i = 0; i < c.points; ++i)
            pairs.insert(pairs.end(), {float(i), float(c.points)});
        ErrorInfo error;
        Variant result;
        // Invoked directly and not through Call, because the help context and description come
        // back in the ErrorInfo.
        const HRESULT code = construction->Invoke(dispid::IPolygonWendelConstruction::SetPolygon, DISPATCH_METHOD,
                                                  {Variant(Points(pairs))}, &result, &error);
        EXPECT_EQ(code, c.code) << c.name;
        EXPECT_EQ(m_model.spiral.pointCount, 30) << c.name;
        EXPECT_EQ(m_model.spiral.y[29], 0.0f) << c.name;
        if (code != S_OK) {
            EXPECT_EQ(error.helpContext, 5009u);
            EXPECT_EQ(error.description, QStringLiteral("Polygonální točité schodiště lze vytvořit pouze z polygonu, "
                                                        "který má maximálně 30 bodů!"));
        }
    }
}

TEST_F(StairsTest, SetPolygonTakesOnlyTheLibrarysPointList)
{
    const Ref<CPolygonWendelConstruction> construction = AttachedConstruction();
    struct Case {
        const char* name;
        Variant argument;
        HRESULT code;
    };
    // A missing object and an object of the wrong class are told apart by their codes. The wrong
    // one here is a construction, a valid automation object that is no point list.
    const Case cases[] = {
        {"none", Variant(Ref<DispatchObject>()), E_POINTER},
        {"another class", Variant(Ref<DispatchObject>(AttachedConstruction())), E_INVALIDARG},
    };
    for (const Case& c : cases) {
        HRESULT code = S_OK;
        Call(construction, dispid::IPolygonWendelConstruction::SetPolygon, DISPATCH_METHOD, {c.argument}, &code);
        EXPECT_EQ(code, c.code) << c.name;
    }
    // Both arguments are turned down before the component is read or the host is told of a new
    // origin.
    EXPECT_TRUE(m_model.calls.isEmpty());
}

TEST_F(StairsTest, ANewelObjectNameLosesItsObjectExtensionAndFitsTheField)
{
    struct Case {
        const char* name;
        const char* given;
        const char* stored;
    };
    // An upper-case .DQO and a lower-case .dmo are both cut off, while .txt stays part of the
    // name. The 16 letters of the long name are cut to the 11 that fit.
    const Case cases[] = {
        {"object extension", "Kugel.DQO", "Kugel"},
        {"other object extension", "Kugel.dmo", "Kugel"},
        {"other extension", "Kugel.txt", "Kugel.txt"},
        {"too long", "Abcdefghijklmnop", "Abcdefghijk"},
        {"none", "", ""},
    };
    for (const Case& c : cases) {
        // A fresh, unattached construction for each case, so a name left by the previous one
        // cannot make a check pass.
        const Ref<DispatchObject> construction(new CPolygonWendelConstruction);
        Call(construction, dispid::IPolygonWendelConstruction::PfostenObjektName, DISPATCH_PROPERTYPUT,
             {Variant(QString::fromLatin1(c.given))});
        EXPECT_EQ(Call(construction, dispid::IPolygonWendelConstruction::PfostenObjektName, DISPATCH_PROPERTYGET)
                      .AsString(),
                  QString::fromLatin1(c.stored))
            << c.name;
    }
}

TEST_F(StairsTest, ANewConstructionCreatesOneStairCaseForTheComponentsNewStair)
{
    const Ref<CPolygonWendelConstruction> construction(new CPolygonWendelConstruction);
    // No height is set yet, so there is no staircase. The component is not asked either, as the
    // complete log further down starts with the later create. The refusal test shows that a height
    // alone, without a polygon, is enough to get as far as create.
    EXPECT_FALSE(Call(construction, dispid::IPolygonWendelConstruction::CreateStairCase, DISPATCH_METHOD,
                      {Variant(int32_t(2))})
                     .AsObject());
    EXPECT_EQ(Call(construction, dispid::IPolygonWendelConstruction::MitSetzStufen, DISPATCH_PROPERTYGET).AsBool(),
              VARIANT_FALSE);
    Call(construction, dispid::IPolygonWendelConstruction::Hoehe, DISPATCH_PROPERTYPUT, {Variant(2.5f)});
    Call(construction, dispid::IPolygonWendelConstruction::MitSetzStufen, DISPATCH_PROPERTYPUT, {Variant(true)});
    Call(construction, dispid::IPolygonWendelConstruction::SetPolygon, DISPATCH_METHOD,
         {Variant(Points({10, 20, 110, 20, 110, 70}))});
    const Ref<DispatchObject> stairCase =
        Call(construction, dispid::IPolygonWendelConstruction::CreateStairCase, DISPATCH_METHOD, {Variant(int32_t(2))})
            .AsObject();
    ASSERT_TRUE(stairCase);
    // The input is gathered locally and goes over in one write after the stair is created: kind 0
    // and height 2.5, then the records for stair 78.
    EXPECT_EQ(m_model.calls, QStringList({"create 0 2.5", "set 78"}));
    EXPECT_EQ(m_model.spiral.withRisers, 1);
    EXPECT_EQ(m_model.spiral.x[1], 100.0f);
    // Created once: the construction now works on the component's stair.
    EXPECT_FALSE(Call(construction, dispid::IPolygonWendelConstruction::CreateStairCase, DISPATCH_METHOD,
                      {Variant(int32_t(2))})
                     .AsObject());
    m_model.calls.clear();
    // The cast is to a reference, so an object of another class throws and fails the test instead
    // of being used.
    EXPECT_TRUE(dynamic_cast<CStairCase&>(*stairCase).Place(kStory, false));
    // Goes through slot 251 and not 249, because this staircase brings its own component stair:
    // story 200, stair 78, type 2 from CreateStairCase, the polygon's first point (10, 20), and
    // the flag false as 0.
    EXPECT_EQ(m_model.calls, QStringList({"251 200 78 2 10 20 0"}));
}

TEST_F(StairsTest, AStairTheComponentRefusesIsFreed)
{
    const Ref<CPolygonWendelConstruction> construction(new CPolygonWendelConstruction);
    Call(construction, dispid::IPolygonWendelConstruction::Hoehe, DISPATCH_PROPERTYPUT, {Variant(2.5f)});
    // Create still succeeds with this answer; it is the following write of the records that is
    // refused.
    m_model.componentAnswer = 0;
    EXPECT_FALSE(Call(construction, dispid::IPolygonWendelConstruction::CreateStairCase, DISPATCH_METHOD,
                      {Variant(int32_t(2))})
                     .AsObject());
    // The free must come last and name the same stair. Without it the stair 78 made by create
    // would stay behind in the component with no owner.
    EXPECT_EQ(m_model.calls, QStringList({"create 0 2.5", "set 78", "free 78"}));
}

TEST_F(StairsTest, AConstructionWithoutTheComponentIsNotImplemented)
{
    // No module of this name can be loaded, so the construction has no records to work on, and
    // both reading and writing a property answer E_NOTIMPL.
    AusbBinding missing(QStringLiteral("NoSuchAusb.DLL"));
    SetAusbBinding(&missing);
    const Ref<DispatchObject> construction(new CPolygonWendelConstruction);
    HRESULT code = S_OK;
    Call(construction, dispid::IPolygonWendelConstruction::Hoehe, DISPATCH_PROPERTYGET, {}, &code);
    EXPECT_EQ(code, E_NOTIMPL);
    Call(construction, dispid::IPolygonWendelConstruction::Hoehe, DISPATCH_PROPERTYPUT, {Variant(1.0f)}, &code);
    EXPECT_EQ(code, E_NOTIMPL);
}

TEST_F(StairsTest, AComponentThatRefusesItsRecordsFailsTheAccess)
{
    const Ref<CPolygonWendelConstruction> construction = AttachedConstruction();
    m_model.componentAnswer = 0;
    HRESULT code = S_OK;
    Call(construction, dispid::IPolygonWendelConstruction::StabBreite, DISPATCH_PROPERTYGET, {}, &code);
    // The component is there but refuses the read, which is reported as E_FAIL and so stays
    // distinct from the E_NOTIMPL of a missing component.
    EXPECT_EQ(code, E_FAIL);
}

} // namespace
} // namespace dmconn
