/*
 * Tests the roof construction object and the binding to its component in three stages. The first
 * binds by module file name and counts the messages shown for a missing or older component. The
 * second replaces the open and close entries to follow a construction's handle through its life.
 * The third uses a component that keeps contours, a timber block and polygon lists, together with
 * host slots for placing a roof. The replaced functions reach the current test through globals
 * that SetUp sets, and a construction has to be open before its members reach the component.
 */
#include "CRoofConstruction.h"
#include "DachModule.h"
#include "ElementRecords.h"
#include "HostModuleBinding.h"
#include "LibraryMessages.h"
#include "ModelHostTest.h"
#include "ModelWrappers.h"

#include "DomalDispids.h"
#include "SafeArray.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QStringList>

#include <cstring>
#include <vector>

namespace dmconn {
namespace {

using namespace platform;

// Binding of the real module file names: each test binds afresh.
class DachBindingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_host.RegisterTables();
        // The memory of what was already reported outlives a test. Without clearing it, a report
        // in one test would keep the next one from seeing its own.
        ResetMissingEntryReported();
    }
    void TearDown() override
    {
        // The test's binding was a local variable and is gone by now, so its address must not stay
        // installed.
        SetDachBinding(nullptr);
        ResetMissingEntryReported();
    }
    // Picks out the messages made from one library string, in the order shown, so a test can check
    // them apart from others.
    QList<platform::UiMessage> MessagesOf(uint32_t stringId) const
    {
        QList<platform::UiMessage> found;
        for (const auto& message : m_host.ui.messages()) {
            if (message.stringId == stringId)
                found.append(message);
        }
        return found;
    }

    testing::FakeHost m_host;
};

TEST_F(DachBindingTest, AMissingModuleIsReportedAtEveryConstructionAndWrapperCall)
{
    // (The stand-in host's dmDach.DLL lies beside the tests.)
    DachBinding missing(QStringLiteral("dmDachGone.DLL"));
    // Installed before the first construction, because making one already binds the component.
    SetDachBinding(&missing);
    Ref<CRoofConstruction> first(new CRoofConstruction);
    Ref<CRoofConstruction> second(new CRoofConstruction);
    // The wrappers answer their failure values without calling anything.
    EXPECT_EQ(DachOcxGetGaubenID(1, 1), -1);
    // The null buffer is harmless here, as the wrapper answers 0 without passing it on.
    EXPECT_EQ(GaubeHoleDaten(3, nullptr), 0);
    // A construction without its component stays closed.
    EXPECT_TRUE(first->Open(nullptr, 0));
    // Open answers true although nothing was opened; the handle 0 is what shows the closed state.
    EXPECT_EQ(first->Handle(), 0);

    const auto reports = MessagesOf(15);
    // Two constructions and two wrapper calls make four. The failed Open adds none, as the count
    // of all messages below confirms.
    ASSERT_EQ(reports.size(), 4);
    for (const auto& message : reports) {
        EXPECT_EQ(message.text.count(QLatin1String("dmDachGone.DLL")), 1);
        EXPECT_EQ(message.caption, LibraryString(17));
    }
    EXPECT_EQ(m_host.ui.messages().size(), 4);
}

TEST_F(DachBindingTest, TheModuleIsTheOneTheStringTableNames)
{
    EXPECT_EQ(LibraryString(19), QStringLiteral("dmDach.DLL"));
}

TEST_F(DachBindingTest, AnOlderComponentIsReportedOnceAndItsDormerExtensionDoesNothing)
{
    DachBinding old(QStringLiteral("DmDachOld.DLL"));
    SetDachBinding(&old);
    // Binding fails as a whole, yet the entries found before the gap stay usable, as the Has
    // checks show.
    EXPECT_FALSE(old.Bind());
    const auto reports = MessagesOf(16);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].text.count(QLatin1String("'GaubeSetzeDatenErw'")), 1);
    EXPECT_EQ(reports[0].caption, LibraryString(17));

    EXPECT_TRUE(old.Has(&DachEntries::DachOcxOeffnen));
    EXPECT_TRUE(old.Has(&DachEntries::GetRoofInsideHoles));
    // This is the entry named in the report, and binding went no further after it.
    EXPECT_FALSE(old.Has(&DachEntries::GaubeSetzeDatenErw));
    // Present in the module, but after the missing one.
    EXPECT_FALSE(old.Has(&DachEntries::GaubeHoleDatenErw));

    // A marker for the buffer: if a wrapper wrote to it or passed it to the component, the value
    // could change.
    int32_t extended = 0x5a5a;
    EXPECT_EQ(GaubeSetzeDatenErw(4, &extended), 0);
    EXPECT_EQ(GaubeHoleDatenErw(4, &extended), 0);
    EXPECT_EQ(extended, 0x5a5a);
    // Loaded counts as bound: a second construction binds again silently.
    Ref<CRoofConstruction> construction(new CRoofConstruction);
    // Answers true although Bind above answered false, and adds no message: the count stays at 1.
    EXPECT_TRUE(EnsureDachBound());
    EXPECT_EQ(m_host.ui.messages().size(), 1);
}

// The fake component: what it was asked, in order.
QStringList* g_dach = nullptr;

// The handle is 500 plus the reference, so 12 gives 512. Even reference 0 gives a handle other
// than 0, which stands for closed.
int32_t Oeffnen(int32_t reference)
{
    g_dach->append(QStringLiteral("open %1").arg(reference));
    return 500 + reference;
}
int32_t Schliessen(int32_t* handle, int32_t* reference)
{
    // Logged before the handle is cleared. The second word tells whether the caller wanted the
    // reference back, which the closings in these cases do not.
    g_dach->append(QStringLiteral("close %1 %2").arg(*handle).arg(reference ? "ref" : "null"));
    if (reference)
        *reference = *handle - 500;
    *handle = 0;
    return 1;
}

class RoofConstructionOpenTest : public testing::ModelHostTest {
protected:
    void SetUp() override
    {
        ModelHostTest::SetUp();
        g_dach = &m_calls;
        // Entries other than the two replaced here keep what the new binding holds.
        DachEntries entries = m_binding.Entries();
        entries.DachOcxOeffnen = &Oeffnen;
        entries.DachOcxSchliessen = &Schliessen;
        m_binding.SetEntries(entries);
        SetDachBinding(&m_binding);
    }
    void TearDown() override
    {
        // The binding and the log belong to the fixture, which is destroyed after this, so neither
        // address may stay behind.
        SetDachBinding(nullptr);
        g_dach = nullptr;
        ModelHostTest::TearDown();
    }

    DachBinding m_binding{QStringLiteral("unused.DLL")};
    QStringList m_calls;
};

struct OpenStep {
    int32_t reference;
    bool opened;
    // The handle after the step, not the one the step asked for: a refused open leaves the former
    // one, as 13 leaves 512.
    int32_t handle;
};
struct OpenCase {
    const char* name;
    std::vector<OpenStep> steps;
    QStringList calls;
};

class RoofConstructionOpenCases : public RoofConstructionOpenTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(RoofConstructionOpenCases, OpensOnceAndClosesOnReferenceZero)
{
    const OpenCase& c = GetParam();
    {
        // Lives in an inner block, so that its destructor closes the component's handle before the
        // log is compared.
        Ref<CRoofConstruction> construction(new CRoofConstruction);
        for (const OpenStep& step : c.steps) {
            EXPECT_EQ(construction->Open(nullptr, step.reference), step.opened) << step.reference;
            EXPECT_EQ(construction->Handle(), step.handle) << step.reference;
        }
    }
    EXPECT_EQ(m_calls, c.calls);
}

// Reference 0 has two meanings: it opens a new construction if none is open, and otherwise closes
// the open one. The last case goes through both, with handles 500, 0 and 500. Any other reference
// is refused while a handle is open, as 13 and 15 are, and the refusal leaves no log entry.
INSTANTIATE_TEST_SUITE_P(
    Steps, RoofConstructionOpenCases,
    ::testing::Values(
        OpenCase{"NewConstructionClosesAtTheEnd", {{0, true, 500}}, {"open 0", "close 500 null"}},
        OpenCase{"RoofDataOpensOnItsReference", {{12, true, 512}}, {"open 12", "close 512 null"}},
        OpenCase{"ASecondOpenIsRefused", {{12, true, 512}, {13, false, 512}}, {"open 12", "close 512 null"}},
        // A roof closes its construction and reopens it on a new reference.
        OpenCase{"ReferenceZeroClosesAndTheRoofReopens",
                 {{12, true, 512}, {0, true, 0}, {14, true, 514}, {15, false, 514}},
                 {"open 12", "close 512 null", "open 14", "close 514 null"}},
        OpenCase{"ReferenceZeroOnAClosedOneOpensANewConstruction", {{0, true, 500}, {0, true, 0}, {0, true, 500}},
                 {"open 0", "close 500 null", "open 0", "close 500 null"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoofConstructionOpenTest, KeepsTheRoofsHandleNotTheRoof)
{
    m_host.kinds[3001] = 5;
    Ref<DispatchObject> wall = FindOrCreateWrapper(3001, 5);
    ASSERT_TRUE(wall);
    Ref<CRoofConstruction> construction(new CRoofConstruction);
    // Release answers the count that remains, so taking a reference and giving it back reads the
    // count without changing it.
    const auto references = [&wall] {
        wall->AddRef();
        return wall->Release();
    };
    const uint32_t before = references();
    // A wrapper of another kind serves as the roof here; what counts is that its handle 3001 is
    // kept and its reference count is not raised.
    EXPECT_TRUE(construction->Open(DomalObjectOf(wall.Get()), 7));
    EXPECT_EQ(construction->RoofHandle(), 3001);
    EXPECT_EQ(references(), before);
}


// A component with state: the contour, the blocks and the polygons of each
// construction handle, and every call it was asked.
struct Component {
    QStringList calls;
    // Kept under the reference and not under the open handle, so a contour survives when its
    // construction is closed and opened again.
    QMap<int32_t, std::vector<std::pair<double, double>>> contours;  // per data reference
    RoofBlockBytes timber{};
    // Three points of x, y and z: (0, 0, 1), (4, 0, 1) and (4, 3, 2).
    std::vector<float> points{0, 0, 1, 4, 0, 1, 4, 3, 2};
    std::vector<RoofPolygonEntry> outside;
    std::vector<RoofPolygonEntry> inside;
    const char* error = "Kontura neni uzavrena";
    // Counted from 1; 0 says that the face belongs to no dormer.
    int32_t dormerNumber = 0;
};
Component* g_component = nullptr;

// A handle is 100 + its data reference; a new construction's reference is 9.
int32_t Open(int32_t reference)
{
    // Logs the reference as asked for, so a new construction shows as "open 0" although its handle
    // is 109.
    g_component->calls.append(QStringLiteral("open %1").arg(reference));
    return 100 + (reference == 0 ? 9 : reference);
}
// Closing is how a caller learns the reference of a new construction: handle 109 gives 9. The
// reference is worked out before the handle is cleared.
int32_t Close(int32_t* handle, int32_t* reference)
{
    g_component->calls.append(QStringLiteral("close %1").arg(*handle));
    if (reference)
        *reference = *handle - 100;
    *handle = 0;
    return 1;
}
int32_t SetCount(int32_t handle, int32_t count)
{
    // Points that already exist are kept up to the new count, and added ones start at (0, 0).
    g_component->contours[handle - 100].resize(std::size_t(count));
    return 1;
}
int32_t SetPoint(int32_t handle, int32_t side, double x, double y)
{
    // Sides count from 1, so side 1 fills element 0. A side beyond the count set before is refused
    // with 0, which is why the count has to come first.
    auto& contour = g_component->contours[handle - 100];
    if (side < 1 || std::size_t(side) > contour.size())
        return 0;
    contour[std::size_t(side - 1)] = {x, y};
    return 1;
}
// Looks the contour up without creating one, so a handle without a contour answers 0 points.
int32_t GetCount(int32_t handle, int32_t* count)
{
    *count = int32_t(g_component->contours.value(handle - 100).size());
    return 1;
}
int32_t GetPoint(int32_t handle, int32_t side, double* x, double* y)
{
    // Expects a side between 1 and the count; at() throws for any other.
    const auto& point = g_component->contours[handle - 100].at(std::size_t(side - 1));
    *x = point.first;
    *y = point.second;
    return 1;
}
int32_t ReadTimber(int32_t, void* block)
{
    // Not logged, so the tests can count the writes of the block without sorting out reads.
    std::memcpy(block, g_component->timber.data(), kRoofTimberConstructionSize);
    return 1;
}
int32_t WriteTimber(int32_t, const void* block)
{
    g_component->calls.append(QStringLiteral("write timber"));
    std::memcpy(g_component->timber.data(), block, kRoofTimberConstructionSize);
    return 1;
}
int32_t Error(int32_t, char* text)
{
    // The caller's buffer must hold at least 2048 bytes, and the caller has to end the text
    // itself.
    std::memset(text, 'x', 2048);  // fills the buffer to its end, no NUL
    return 1;
}
int32_t FaceCount(int32_t handle)
{
    g_component->calls.append(QStringLiteral("faces %1").arg(handle));
    return 3;
}
int32_t DormerOfFace(int32_t, int32_t) { return g_component->dormerNumber; }
// Gives the caller the address of the list's own storage. It is valid only until the list changes,
// so a caller that wants to keep the entries has to copy them.
void Polygons(std::vector<RoofPolygonEntry>& list, const char* name, int32_t reference, int32_t selector,
              RoofPolygonEntry** entries, int32_t* count)
{
    g_component->calls.append(QStringLiteral("%1 %2 %3").arg(QLatin1String(name)).arg(reference).arg(selector));
    *entries = list.data();
    *count = int32_t(list.size());
}
void OutsidePolygons(int32_t r, int32_t s, RoofPolygonEntry** e, int32_t* c)
{
    Polygons(g_component->outside, "outside", r, s, e, c);
}
void OutsideHoles(int32_t r, int32_t s, RoofPolygonEntry** e, int32_t* c)
{
    // Static, so that the storage outlives the call as the other lists do. Nothing fills it, so no
    // selection has holes.
    static std::vector<RoofPolygonEntry> none;
    Polygons(none, "outside-holes", r, s, e, c);
}
void InsidePolygons(int32_t r, int32_t s, RoofPolygonEntry** e, int32_t* c)
{
    Polygons(g_component->inside, "inside", r, s, e, c);
}
void InsideHoles(int32_t r, int32_t s, RoofPolygonEntry** e, int32_t* c)
{
    static std::vector<RoofPolygonEntry> none;
    Polygons(none, "inside-holes", r, s, e, c);
}

// The host's placing of a roof: the request as bytes, its points as pairs.
QByteArray g_request;
// A copy of the points, made because the request's own address need not stay valid once the slot
// has returned.
std::vector<float> g_requestPoints;
// The handle that PlaceRoof answers; 0 means that the host refuses the roof.
int32_t g_placedRoof = 0;
QStringList* g_hostCalls = nullptr;
int32_t PlaceRoof(int32_t story, const PolygonDescriptor* request, int32_t dialog, int32_t reference,
                  int32_t (*doubleClicked)(const int32_t*))
{
    // The last number is 1 if a double-click function came with the request. A function's address
    // changes between builds, so it is not logged itself.
    g_hostCalls->append(QStringLiteral("263 %1 %2 %3 %4").arg(story).arg(dialog).arg(reference).arg(doubleClicked != nullptr));
    // Twelve bytes cover the leading pair and the count. The address of the points that follows is
    // left out, as its value says nothing.
    g_request = QByteArray(reinterpret_cast<const char*>(request), 12);
    g_requestPoints.assign(request->points, request->points + 2 * request->pointCount);
    return g_placedRoof;
}
// Answers 0, so no dormer object comes of it; the tests read the roof and the index from the log.
int32_t DormerOfRoof(int32_t roof, int32_t index)
{
    g_hostCalls->append(QStringLiteral("275 %1 %2").arg(roof).arg(index));
    return 0;
}

class RoofConstructionTest : public testing::StoryHostTest {
protected:
    void SetUp() override
    {
        StoryHostTest::SetUp();
        g_component = &m_component;
        g_hostCalls = &m_hostCalls;
        // This global is not part of the fixture, so a value from an earlier test has to be
        // cleared.
        g_placedRoof = 0;
        DachEntries entries = m_binding.Entries();
        entries.DachOcxOeffnen = &Open;
        entries.DachOcxSchliessen = &Close;
        entries.DachOcxSetzeAnzahlKonturPunkte = &SetCount;
        entries.DachOcxSetzeKonturPunkt = &SetPoint;
        entries.DachOcxHoleAnzahlKonturPunkte = &GetCount;
        entries.DachOcxHoleKonturPunkt = &GetPoint;
        entries.DachOcxHoleDatenHlzKonst = &ReadTimber;
        entries.DachOcxSetzeDatenHlzKonst = &WriteTimber;
        entries.DachOcxError = &Error;
        entries.DachOcxGetAnzahlFlaechen = &FaceCount;
        entries.DachOcxGetGaubenID = &DormerOfFace;
        entries.GetRoofOutsidePolygons = &OutsidePolygons;
        entries.GetRoofOutsideHoles = &OutsideHoles;
        entries.GetRoofInsidePolygons = &InsidePolygons;
        entries.GetRoofInsideHoles = &InsideHoles;
        m_binding.SetEntries(entries);
        SetDachBinding(&m_binding);
        m_host.SetSlot(HostModelCallbacks, 263, testing::Slot(&PlaceRoof));
        m_host.SetSlot(HostModelCallbacks, 275, testing::Slot(&DormerOfRoof));
        // Gives the tests m_story, which CreateRoof needs as its first argument.
        WrapStory();
    }
    void TearDown() override
    {
        // The binding is taken away before the component's address is cleared, so no call can go
        // to an entry that has no component behind it.
        SetDachBinding(nullptr);
        g_component = nullptr;
        g_hostCalls = nullptr;
        StoryHostTest::TearDown();
    }
    // A new construction, as the application makes it.
    Ref<DispatchObject> NewConstruction()
    {
        Ref<CRoofConstruction> construction(new CRoofConstruction);
        // Reference 0 with no roof: the component logs "open 0" and answers handle 109.
        construction->Open(nullptr, 0);
        return Ref<DispatchObject>(construction);
    }
    Variant Method(const Ref<DispatchObject>& object, DISPID dispid, std::vector<Variant> arguments = {},
                   HRESULT* code = nullptr)
    {
        return testing::Call(object, dispid, DISPATCH_METHOD, std::move(arguments), code);
    }
    void SetContour(const Ref<DispatchObject>& construction, const std::vector<std::pair<double, double>>& points)
    {
        namespace D = dispid::IRoofConstruction;
        // The count goes first, as SetPoint refuses a side that the contour does not have yet.
        ASSERT_TRUE(Method(construction, D::SetzeAnzahlKonturPunkte, {Variant(int32_t(points.size()))}).AsBool());
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Side numbers start at 1 while the vector starts at 0.
            ASSERT_TRUE(Method(construction, D::SetzeKonturPunkt,
                               {Variant(int32_t(i + 1)), Variant(points[i].first), Variant(points[i].second)})
                            .AsBool());
        }
    }

    DachBinding m_binding{QStringLiteral("unused.DLL")};
    Component m_component;
    QStringList m_hostCalls;
};

TEST_F(RoofConstructionTest, CreateRoofSendsTheContourOnceAndClosesTheConstruction)
{
    namespace D = dispid::IRoofConstruction;
    Ref<DispatchObject> construction = NewConstruction();
    SetContour(construction, {{0, 0}, {10, 0}, {10, 6}, {0, 6}});
    g_placedRoof = 0;  // the host refuses: no roof, and the construction is closed all the same
    HRESULT code = E_FAIL;
    EXPECT_FALSE(Method(construction, D::CreateRoof, {Variant(m_story)}, &code).AsObject());
    EXPECT_EQ(code, S_OK);
    // Story 200, no dialog, data reference 9 and a double-click function. The 9 comes from closing
    // handle 109, not from the 0 that opened it.
    ASSERT_EQ(m_hostCalls, QStringList{"263 200 0 9 1"});
    int32_t count = 0;
    // The point count lies at byte 8, behind the leading pair, which is checked to be zero below.
    std::memcpy(&count, g_request.constData() + 8, sizeof count);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(g_request.left(8), QByteArray(8, '\0'));
    // The component keeps doubles and the host takes floats, so the four points arrive converted
    // and as one flat row of x, y pairs.
    EXPECT_EQ(g_requestPoints, (std::vector<float>{0, 0, 10, 0, 10, 6, 0, 6}));
    // The new construction is closed, its reference 9 is opened again, and that handle is closed
    // as well. A missing last entry would mean that the component still holds an open handle after
    // a refused roof.
    EXPECT_EQ(m_component.calls, (QStringList{"open 0", "close 109", "open 9", "close 109"}));

    // Closed for good: no second roof, and no contour change reaches the component.
    EXPECT_FALSE(Method(construction, D::CreateRoof, {Variant(m_story)}).AsObject());
    EXPECT_FALSE(Method(construction, D::SetzeKonturPunkt, {Variant(1), Variant(2.0), Variant(2.0)}).AsBool());
    EXPECT_EQ(m_hostCalls.size(), 1);
    // Neither the second CreateRoof nor the late contour point opened the construction again.
    EXPECT_EQ(m_component.calls.size(), 4);
}

TEST_F(RoofConstructionTest, ARoofIsMadeOnlyOfAContourWithPointsAndOfTheLibrarysStory)
{
    namespace D = dispid::IRoofConstruction;
    Ref<DispatchObject> construction = NewConstruction();
    HRESULT code = S_OK;
    // A construction is an object of the library but no story, so it is refused by class; a
    // missing story has its own code.
    Method(construction, D::CreateRoof, {Variant(construction)}, &code);
    EXPECT_EQ(code, E_INVALIDARG);
    Method(construction, D::CreateRoof, {Variant(Ref<DispatchObject>())}, &code);
    EXPECT_EQ(code, E_POINTER);
    // Both refusals came before the construction was closed, so the log holds just its opening.
    EXPECT_EQ(m_component.calls, QStringList{"open 0"});
    // No points: no roof, and the construction stays open for more.
    EXPECT_FALSE(Method(construction, D::CreateRoof, {Variant(m_story)}).AsObject());
    EXPECT_TRUE(m_hostCalls.isEmpty());
    SetContour(construction, {{0, 0}, {1, 0}, {1, 1}});
    Variant count(int32_t(0));
    // Asked through the component, so the answer 3 also proves that the construction is still
    // open.
    EXPECT_TRUE(Method(construction, D::HoleAnzahlKonturPunkte, {Variant::ByRef(&count)}).AsBool());
    EXPECT_EQ(count.AsI4(), 3);
}

struct BlockPutCase {
    const char* name;
    DISPID property;
    Variant value;
    // Counted in bytes from the start of the timber block; offset plus length must stay within it.
    std::size_t offset;
    QByteArray bytes;  // what the block holds there afterwards
};

class RoofBlockPuts : public RoofConstructionTest, public ::testing::WithParamInterface<BlockPutCase> {};

TEST_P(RoofBlockPuts, ChangeOnlyTheirField)
{
    const BlockPutCase& c = GetParam();
    // Gives neighbouring bytes different values, so a write that is too wide or shifted changes a
    // byte that the loop below compares.
    for (std::size_t i = 0; i < kRoofTimberConstructionSize; ++i)
        m_component.timber[i] = uint8_t(0xa0 + i);
    const RoofBlockBytes before = m_component.timber;
    Ref<DispatchObject> construction = NewConstruction();
    testing::Call(construction, c.property, DISPATCH_PROPERTYPUT, {c.value});
    // A put reads the whole block, changes one field and writes the whole block back, exactly
    // once.
    EXPECT_EQ(m_component.calls.count("write timber"), 1);
    for (std::size_t i = 0; i < kRoofTimberConstructionSize; ++i) {
        if (i >= c.offset && i < c.offset + std::size_t(c.bytes.size()))
            EXPECT_EQ(m_component.timber[i], uint8_t(c.bytes[qsizetype(i - c.offset)])) << i;
        else
            EXPECT_EQ(m_component.timber[i], before[i]) << i;
    }
    // Read back as written.
    const Variant read = testing::Call(construction, c.property, DISPATCH_PROPERTYGET);
    // A flag is compared as a flag and a measure as a double.
    if (c.value.Type() == VT_BOOL)
        EXPECT_EQ(read.AsBool(), c.value.AsBool());
    else
        EXPECT_EQ(read.AsR8(), c.value.AsR8());
}

// The expected bytes are little-endian: true is the four-byte number 1, and 0.5 is a double whose
// last two bytes are e0 3f. The lengths are given because the values contain zero bytes, at which
// a plain string would end.
INSTANTIATE_TEST_SUITE_P(
    Timber, RoofBlockPuts,
    ::testing::Values(
        BlockPutCase{"CollarBeamsOn", dispid::IRoofConstruction::MitKehlbalken, Variant(true), 4,
                     QByteArray("\x01\x00\x00\x00", 4)},
        BlockPutCase{"RaftersOff", dispid::IRoofConstruction::MitSparren, Variant(false), 0,
                     QByteArray("\x00\x00\x00\x00", 4)},
        BlockPutCase{"VergeRafterSpacing", dispid::IRoofConstruction::AbstandOrtgangSparren, Variant(0.5), 48,
                     QByteArray("\x00\x00\x00\x00\x00\x00\xe0\x3f", 8)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoofConstructionTest, WithoutAnOpenConstructionNothingReachesTheComponent)
{
    namespace D = dispid::IRoofConstruction;
    Ref<CRoofConstruction> closed(new CRoofConstruction);
    Ref<DispatchObject> object(closed);
    // While closed, each member answers its empty value: 0 faces, false, a null string, no object.
    EXPECT_EQ(Method(object, D::GetAnzahlFlaechen).AsI4(), 0);
    testing::Call(object, D::MitKehlbalken, DISPATCH_PROPERTYPUT, {Variant(true)});
    EXPECT_FALSE(testing::Call(object, D::MitKehlbalken, DISPATCH_PROPERTYGET).AsBool());
    // An Error call would have filled the text with x, so a null string shows that the component
    // was not asked.
    EXPECT_TRUE(testing::Call(object, D::Fehler, DISPATCH_PROPERTYGET).AsString().isNull());
    EXPECT_FALSE(Method(object, D::AreaIsPartOfGaube, {Variant(1)}).AsObject());
    EXPECT_TRUE(m_component.calls.isEmpty());

    // Once open, the faces are the component's.
    ASSERT_TRUE(closed->Open(nullptr, 0));
    // The same object works once it is opened; being used while closed does it no harm.
    EXPECT_EQ(Method(object, D::GetAnzahlFlaechen).AsI4(), 3);
    EXPECT_EQ(m_component.calls.last(), "faces 109");
}

TEST_F(RoofConstructionTest, TheErrorTextEndsWithinItsBuffer)
{
    Ref<DispatchObject> construction = NewConstruction();
    const QString text = testing::Call(construction, dispid::IRoofConstruction::Fehler, DISPATCH_PROPERTYGET).AsString();
    // Of the 2048 bytes filled, the last has to give way to the end of the text, which leaves 2047
    // characters.
    EXPECT_EQ(text, QString(2047, u'x'));
}

TEST_F(RoofConstructionTest, AFaceOfNoDormerIsNone)
{
    Ref<CRoofConstruction> construction(new CRoofConstruction);
    construction->Open(nullptr, 4);
    m_component.dormerNumber = 0;
    EXPECT_FALSE(Method(Ref<DispatchObject>(construction), dispid::IRoofConstruction::AreaIsPartOfGaube, {Variant(2)})
                     .AsObject());
    // Dormer number 0 is settled without asking the host.
    EXPECT_TRUE(m_hostCalls.isEmpty());
    m_component.dormerNumber = 2;  // the roof's second dormer
    Method(Ref<DispatchObject>(construction), dispid::IRoofConstruction::AreaIsPartOfGaube, {Variant(2)});
    // Number 2 becomes index 1, as the component counts dormers from 1 and the host from 0. The
    // roof is 0 because the construction was opened without one.
    EXPECT_EQ(m_hostCalls, QStringList{"275 0 1"});
}

// The entry points into the caller's vector, which has to outlive it and hold three floats for
// each point: nine floats give a count of 3.
RoofPolygonEntry Entry(const std::vector<float>& points, float covering, int32_t type)
{
    RoofPolygonEntry entry{};
    entry.count = int32_t(points.size() / 3);
    entry.points = points.data();
    entry.covering = covering;
    entry.parentIndex = -1;
    entry.type = type;
    return entry;
}

struct SelectionCase {
    const char* name;
    int32_t selector;
    // Only the calls of the second selection; the log is cleared after the first.
    QStringList calls;
    float covering;  // of the first polygon
};

class RoofPolygonSelections : public RoofConstructionTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(RoofPolygonSelections, ChooseTheComponentsListsAndSelector)
{
    const SelectionCase& c = GetParam();
    m_component.outside = {Entry(m_component.points, 0.25f, 0)};
    // The first inside entry has covering 0.5 against 0.25 outside, so the covering of the first
    // polygon tells which list was used.
    m_component.inside = {Entry(m_component.points, 0.5f, 0), Entry(m_component.points, 0.75f, 1)};
    Ref<CRoofConstruction> construction(new CRoofConstruction);
    construction->Open(nullptr, 4);
    Variant polygons, holes;
    const Ref<DispatchObject> object(construction);
    // Loads the outside list first, so that a selector the construction does not know has an
    // earlier selection to fall back on.
    ASSERT_TRUE(Method(object, dispid::IRoofConstruction::GetPolygons,
                       {Variant(kRoofPolygonsOutside), Variant::ByRefVariant(&polygons), Variant::ByRefVariant(&holes)})
                    .AsBool());
    m_component.calls.clear();
    ASSERT_TRUE(Method(object, dispid::IRoofConstruction::GetPolygons,
                       {Variant(c.selector), Variant::ByRefVariant(&polygons), Variant::ByRefVariant(&holes)})
                    .AsBool());
    EXPECT_EQ(m_component.calls, c.calls);
    const SafeArray* list = testing::ObjectArray(polygons);
    ASSERT_TRUE(list);
    ASSERT_GE(list->ElementCount(), 1u);
    EXPECT_FLOAT_EQ(testing::Call(list->At(0).AsObject(), dispid::IRCPolygon3D::Eindeckung, DISPATCH_PROPERTYGET).AsR4(),
                    c.covering);
    ASSERT_TRUE(testing::ObjectArray(holes));
    // Without holes the client still gets an array, one with no elements, and can run through it
    // like any other.
    EXPECT_EQ(testing::ObjectArray(holes)->ElementCount(), 0u);
}

// Selector 1 asks the inside lists with 1 and selector 2 asks them with 0, so the client's number
// is not passed on as it stands. Selector 5 makes no call, and the polygons are still those from
// outside, with covering 0.25.
INSTANTIATE_TEST_SUITE_P(
    Selectors, RoofPolygonSelections,
    ::testing::Values(SelectionCase{"LowerExterior", 1, {"inside 4 1", "inside-holes 4 1"}, 0.5f},
                      SelectionCase{"LowerInterior", 2, {"inside 4 0", "inside-holes 4 0"}, 0.5f},
                      SelectionCase{"UnknownKeepsThePrevious", 5, {}, 0.25f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoofConstructionTest, PolygonsReadTheirCopyOfTheSelection)
{
    m_component.outside = {Entry(m_component.points, 0.25f, 2)};
    Ref<CRoofConstruction> construction(new CRoofConstruction);
    construction->Open(nullptr, 4);
    Variant polygons, holes;
    Method(Ref<DispatchObject>(construction), dispid::IRoofConstruction::GetPolygons,
           {Variant(0), Variant::ByRefVariant(&polygons), Variant::ByRefVariant(&holes)});
    const Ref<DispatchObject> polygon = testing::ObjectArray(polygons)->At(0).AsObject();
    // The component reuses its arrays: what the polygon read stays.
    m_component.outside.assign(1, RoofPolygonEntry{});
    // Overwrites the coordinates too, so a copy of the entries alone, still pointing at these
    // floats, would fail below.
    std::fill(m_component.points.begin(), m_component.points.end(), -1.0f);

    EXPECT_EQ(testing::Call(polygon, dispid::IRCPolygon3D::Type, DISPATCH_PROPERTYGET).AsI4(), 2);
    EXPECT_EQ(testing::Call(polygon, dispid::IRCPolygon3D::ParentIndex, DISPATCH_PROPERTYGET).AsI4(), -1);
    const Variant points = testing::Call(polygon, dispid::IRCPolygon3D::points, DISPATCH_PROPERTYGET);
    ASSERT_EQ(points.Type(), VT_ARRAY | VT_R4);
    const SafeArray* array = points.AsArray();
    // Two dimensions of three elements each, both counted from 0: the coordinate comes first, then
    // the point.
    EXPECT_EQ(array->Bounds(), (std::vector<SafeArrayBound>{{3, 0}, {3, 0}}));
    Variant y;
    // Coordinate 1 of point 2 is float 2 * 3 + 1 = 7 of the row, which was 3 before it was
    // overwritten with -1.
    array->GetElement({1, 2}, &y);  // y of the third point
    EXPECT_EQ(y.AsR4(), 3.0f);
}

TEST_F(RoofConstructionTest, ADoubleClickOfARoofOfNoLiveClientShowsTheHostsDialog)
{
    // The host knows 4100, but no construction was tied to that roof. The answer is 1 then, and
    // also for a null handle.
    m_host.kinds[4100] = 6;
    const int32_t roof = 4100;
    EXPECT_EQ(CRoofConstruction::OnRoofDoubleClicked(&roof), 1);
    EXPECT_EQ(CRoofConstruction::OnRoofDoubleClicked(nullptr), 1);
}

} // namespace
} // namespace dmconn
