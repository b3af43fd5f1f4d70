/*
 * Exercises the binding to the window and stair component and the window and roof window
 * automation objects that use it. The first tests bind modules by name and check which entries
 * answer and which messages reach the host's user interface. The rest run on hand-filled entries
 * and host slots: a property put changes a construction record, the record is written to the
 * component under the window's key, and the host is told to rebuild the window by its handle. The
 * fakes share their state through g_component and g_host, which the fixture sets before it makes
 * its wrappers.
 */
#include "AusbModule.h"
#include "CWindowObject.h"
#include "HostModuleBinding.h"
#include "LibraryMessages.h"
#include "ModelHostTest.h"
#include "OpeningRecords.h"

#include "DomalDispids.h"
#include "SafeArray.h"

#include <gtest/gtest.h>

#include <QMap>

#include <cstring>
#include <optional>

namespace dmconn {
namespace {

using namespace platform;
using testing::Call;
using testing::Slot;

TEST(AusbBindingTest, AMissingModuleIsReportedAtEveryCallAndAnswersZero)
{
    testing::FakeHost host;
    host.RegisterTables();
    AusbBinding missing(QStringLiteral("NoSuchAusb.DLL"));
    SetAusbBinding(&missing);
    EXPECT_EQ(FensterOcxIsMakro(7), 0);
    // The repeated call is the point: a module that failed to load is reported again and not just
    // the first time, so two calls give two messages.
    EXPECT_EQ(FensterOcxIsMakro(7), 0);
    // The binding is a local object, so the global pointer must be cleared before it goes out of
    // scope.
    SetAusbBinding(nullptr);
    ASSERT_EQ(host.ui.messages().size(), 2);
    for (const auto& message : host.ui.messages()) {
        EXPECT_EQ(message.stringId, 15u);
        EXPECT_TRUE(message.text.contains(QLatin1String("NoSuchAusb.DLL")));
        EXPECT_EQ(message.caption, LibraryString(17));
    }
}

TEST(AusbBindingTest, AnOlderComponentBindsTheEntriesBeforeTheMissingOneOnly)
{
    testing::FakeHost host;
    host.RegisterTables();
    // Clears the mark that a missing entry was already reported; left over from an earlier test it
    // could swallow the message counted below.
    ResetMissingEntryReported();
    AusbBinding old(QStringLiteral("DmAusbOld.DLL"));
    // Binding walks the entries in order and stops at the first one the module lacks. It then
    // answers false and names that entry in the message.
    EXPECT_FALSE(old.Bind());
    ASSERT_EQ(host.ui.messages().size(), 1);
    EXPECT_EQ(host.ui.messages()[0].stringId, 16u);
    EXPECT_TRUE(host.ui.messages()[0].text.contains(QLatin1String("'TreppeOcxSetName'")));

    const AusbEntries& entries = old.Entries();
    int32_t count = 0;
    // The entries answer with different numbers, 102, 105 and 108 here, so an entry bound to the
    // wrong member of the table would be noticed.
    EXPECT_EQ(entries.treppeOcxGetAnzahlPfostenObjekte(&count), 102);
    EXPECT_EQ(count, 4);
    int32_t stair = 0;
    // The double argument arrives whole.
    EXPECT_EQ(entries.treppeOcxCreateHandlePolygonaleWendeltreppe(3, 2.75, &stair), 105);
    EXPECT_EQ(stair, 3);
    EXPECT_EQ(entries.treppeOcxSetPropertysPolygonaleWendeltreppe(nullptr, nullptr, 1), 108);
    // The module has these, but they come after the missing one.
    EXPECT_EQ(entries.treppeOcxGetName(1), nullptr);
    // Entries left unbound can still be called; they answer null or 0 according to their return
    // type.
    EXPECT_EQ(entries.fensterOcxIsMakro(1), 0);
    // Loaded counts as bound: no second look-up, no second message.
    EXPECT_TRUE(old.EnsureBound());
    EXPECT_EQ(host.ui.messages().size(), 1);
}

// The fake window component: one construction record and macro record per
// window key, and what was written.
struct FakeComponent {
    // Holds the latest record for each key, which is what a read returns. A key not yet written
    // gives a default record.
    QMap<int32_t, WindowConstructionRecord> constructions;
    // Keeps every write in order, so a test can count the writes where the map above shows just
    // the last result.
    QList<WindowConstructionRecord> written;
    QByteArray macro;
    // Added to the size reported by the second call of ReadMacro, to play a macro that grew after
    // its size was asked.
    int32_t macroGrowth = 0;
    QList<QByteArray> macrosWritten;
};
FakeComponent* g_component = nullptr;

// Answers 0 although the record is filled. The tests expect its values all the same, so the caller
// cannot take this 0 for a failure.
int32_t ReadConstruction(int32_t key, WindowConstructionRecord* record)
{
    *record = g_component->constructions.value(key);
    return 0;
}
int32_t WriteConstruction(const WindowConstructionRecord* record, int32_t key)
{
    g_component->written.append(*record);
    // Written back into the map so that the next read sees the change, as with successive puts on
    // one window.
    g_component->constructions[key] = *record;
    return 1;
}
int32_t ReadMacro(int32_t, int32_t* size, void** buffer)
{
    // The record is fetched in two calls: a null buffer asks for the size, then a buffer of that
    // size takes the bytes.
    if (!buffer) {
        *size = int32_t(g_component->macro.size());
        return 1;
    }
    *size = int32_t(g_component->macro.size()) + g_component->macroGrowth;
    // Copies the real bytes and not the enlarged size. With 3 bytes and a growth of 5 it reports 8
    // but stays within the 3 the caller made room for.
    std::memcpy(*buffer, g_component->macro.constData(), std::size_t(g_component->macro.size()));
    return 1;
}
int32_t WriteMacro(int32_t, int32_t size, const void* bytes, int32_t)
{
    // Takes a copy of the given length, since the caller's bytes need not outlive the call.
    g_component->macrosWritten.append(QByteArray(static_cast<const char*>(bytes), size));
    return 1;
}
// Writes 600 bytes of text where 500 were offered.
int32_t OverlongName(int32_t, int32_t* capacity, char* text)
{
    // Fills the whole capacity it is offered and sets no terminator, so the caller has to end the
    // text itself.
    std::memset(text, 'x', std::size_t(*capacity));
    return 1;
}

constexpr int32_t kWindow = 710;
constexpr int32_t kRoofWindow = 720;
// Handles such as 710 name a window to the host, keys such as 33 name it to the component. The
// host's info record connects the two.
constexpr int32_t kWindowKey = 33;
constexpr int32_t kRoofWindowKey = 44;

struct WindowHost {
    // One record for whichever window is read or written, so a test can set it directly and see
    // what a put changed.
    WindowRecord window{};
    QStringList calls;
    std::vector<float> holePoints;  // x, y, z, unread
    // Carries a bare pointer into holePoints, so it must be set again whenever that vector is
    // refilled.
    RoofWindowHoleDescriptor hole{};
    // The number of window types that have a construction. With 3, type 2 is the last one inside
    // and type 3 the first one outside.
    int32_t constructibleKinds = 3;
};
WindowHost* g_host = nullptr;

// Fills the records for other handles too, but answers 1 for window 710 alone.
int32_t ReadWindow(int32_t handle, WindowRecord* record, WindowInfoRecord* info)
{
    if (record)
        *record = g_host->window;
    if (info)
        *info = {kWindowKey, 300, 1.5f, 0, nullptr, 2.0f, nullptr, 301, 302, 2};
    return handle == kWindow ? 1 : 0;
}
void WriteWindow(int32_t handle, const WindowRecord* record)
{
    g_host->calls.append(QStringLiteral("214 %1").arg(handle));
    g_host->window = *record;
}
int32_t ReadRoofWindow(int32_t, RoofWindowRecord* record, RoofWindowInfoRecord* info)
{
    if (record)
        *record = {};
    if (info) {
        *info = {};
        info->key = kRoofWindowKey;
        // Only layer 2 has a hole; the pointers of the other layers stay null from the reset
        // above.
        info->holes[2] = &g_host->hole;
    }
    return 1;
}
// Serves slot 220 for windows and slot 233 for roof windows, which is why it logs a word and the
// handle instead of a slot number.
int32_t Rebuild(int32_t handle)
{
    g_host->calls.append(QStringLiteral("rebuild %1").arg(handle));
    return 1;
}
// Leaves the first argument untouched and reports just the count.
void ConstructibleKinds(int32_t*, int32_t* count) { *count = g_host->constructibleKinds; }

// Provides one window and one roof window, both known to the fake host, on a component whose
// entries are replaced by the functions above. Here m_component is the fake's data and m_binding
// the entry table.
class WindowComponentTest : public testing::ModelHostTest {
protected:
    void SetUp() override
    {
        ModelHostTest::SetUp();
        g_component = &m_component;
        g_host = &m_model;
        // Changes a copy of the table and sets it back, so entries not replaced keep what the
        // binding supplied.
        AusbEntries entries = m_binding.Entries();
        entries.fensterOcxHoleDaten = &ReadConstruction;
        entries.fensterOcxSetzeDaten = &WriteConstruction;
        entries.fensterOcxGetMakroRecord = &ReadMacro;
        entries.fensterOcxSetMakroRecord = &WriteMacro;
        entries.fensterOcxGetSchoeckFensterLogName = &OverlongName;
        m_binding.SetEntries(entries);
        SetAusbBinding(&m_binding);
        m_host.SetSlot(HostModelCallbacks, 207, Slot(&ConstructibleKinds));
        m_host.SetSlot(HostModelCallbacks, 214, Slot(&WriteWindow));
        m_host.SetSlot(HostModelCallbacks, 216, Slot(&ReadWindow));
        m_host.SetSlot(HostModelCallbacks, 220, Slot(&Rebuild));
        m_host.SetSlot(HostModelCallbacks, 230, Slot(&ReadRoofWindow));
        m_host.SetSlot(HostModelCallbacks, 233, Slot(&Rebuild));
        // The wrappers are made last, when the slots and entries they may ask are in place.
        m_window = FindOrCreateWrapper(kWindow, kWindowKind);
        m_roofWindow = FindOrCreateWrapper(kRoofWindow, kRoofWindowKind);
        // A fatal failure in the set-up makes the framework skip the test body, so the tests may
        // use both wrappers unchecked.
        ASSERT_TRUE(m_window && m_roofWindow);
    }
    void TearDown() override
    {
        // The wrappers are released while the binding and the host still exist; only then are
        // those taken away.
        m_window.Reset();
        m_roofWindow.Reset();
        SetAusbBinding(nullptr);
        ModelHostTest::TearDown();
    }
    // Gives null when the window's type has no construction, so a test that needs one has to
    // check.
    Ref<DispatchObject> Construction()
    {
        return Call(m_window, dispid::IWindow::Construction, DISPATCH_METHOD).AsObject();
    }
    int32_t Int32In(const WindowConstructionRecord& record, std::size_t offset)
    {
        int32_t value = 0;
        // The record is a plain byte array and the offset need not be aligned for an int32_t, so
        // the value is copied out and not read through a cast pointer.
        std::memcpy(&value, record.data() + offset, sizeof value);
        return value;
    }

    FakeComponent m_component;
    WindowHost m_model;
    AusbBinding m_binding;
    Ref<DispatchObject> m_window;
    Ref<DispatchObject> m_roofWindow;
};

TEST_F(WindowComponentTest, ABatchOfChangesIsWrittenOnceAndRebuildsOnce)
{
    const Ref<DispatchObject> construction = Construction();
    ASSERT_TRUE(construction);
    // Switching updates off gathers the puts in the object. A get already sees them, as the count
    // of 2 below shows, but the component and the host hear nothing until updates are on again.
    Call(construction, dispid::IWindowConstruction::UpdateEnabled, DISPATCH_PROPERTYPUT, {Variant(false)});
    Call(construction, dispid::IWindowConstruction::AnzahlRiegel, DISPATCH_PROPERTYPUT, {Variant(int32_t(2))});
    Call(construction, dispid::IWindowConstruction::RiegelSymmetrisch, DISPATCH_PROPERTYPUT, {Variant(true)});
    EXPECT_EQ(Call(construction, dispid::IWindowConstruction::AnzahlRiegel, DISPATCH_PROPERTYGET).AsI4(), 2);
    EXPECT_TRUE(m_component.written.isEmpty());
    Call(construction, dispid::IWindowConstruction::UpdateEnabled, DISPATCH_PROPERTYPUT, {Variant(true)});
    ASSERT_EQ(m_component.written.size(), 1);
    EXPECT_EQ(Int32In(m_component.written[0], 236), 2);
    // The flag is stored as 1 in a 32-bit field and not as the -1 of VARIANT_TRUE.
    EXPECT_EQ(Int32In(m_component.written[0], 292), 1);
    // Two changed members cause a single rebuild, because both went over in the one write.
    EXPECT_EQ(m_model.calls, QStringList{QStringLiteral("rebuild %1").arg(kWindow)});
    // Already on: nothing more.
    Call(construction, dispid::IWindowConstruction::UpdateEnabled, DISPATCH_PROPERTYPUT, {Variant(true)});
    EXPECT_EQ(m_component.written.size(), 1);
}

TEST_F(WindowComponentTest, AnImmediatePutChangesItsFieldOnlyAndRebuilds)
{
    WindowConstructionRecord before{};
    // A recognisable pattern in every byte, so a put that spills over its own field or writes back
    // a fresh record leaves a trace.
    before.fill(0x5a);
    m_component.constructions[kWindowKey] = before;
    const Ref<DispatchObject> construction = Construction();
    Call(construction, dispid::IWindowConstruction::Breite, DISPATCH_PROPERTYPUT, {Variant(1.2)});
    Call(construction, dispid::IWindowConstruction::OberlichtTyp, DISPATCH_PROPERTYPUT, {Variant(int32_t(2))});
    // A boolean that is neither 0 nor -1. It has to read back as VARIANT_TRUE and be stored as 1,
    // not as 5.
    Call(construction, dispid::IWindowConstruction::LinksAngeschlagen, DISPATCH_PROPERTYPUT, {Variant::Bool(5)});
    EXPECT_EQ(Call(construction, dispid::IWindowConstruction::Breite, DISPATCH_PROPERTYGET).AsR8(), 1.2);
    EXPECT_EQ(Call(construction, dispid::IWindowConstruction::LinksAngeschlagen, DISPATCH_PROPERTYGET).AsBool(),
              VARIANT_TRUE);
    const WindowConstructionRecord after = m_component.constructions[kWindowKey];
    for (std::size_t i = 0; i < after.size(); ++i) {
        // Skips the three fields that were put: the 8-byte width at 0, the hinge flag at 268 and
        // the type at 304, each of the latter 4 bytes long. The remaining bytes must still hold
        // 0x5a.
        if (i < 8 || (i >= 268 && i < 272) || (i >= 304 && i < 308))
            continue;
        EXPECT_EQ(after[i], 0x5a) << "byte " << i;
    }
    EXPECT_EQ(Int32In(after, 304), 2);
    EXPECT_EQ(Int32In(after, 268), 1);
    // Updates are on by default, so each of the three puts triggered its own rebuild.
    EXPECT_EQ(m_model.calls.size(), 3);
}

TEST_F(WindowComponentTest, AConstructionOfADetachedWindowStaysOnAPrivateRecord)
{
    const Ref<DispatchObject> construction = Call(FindOrCreateWrapper(kWindow, kWindowKind), dispid::IWindow::Construction,
                                                  DISPATCH_METHOD).AsObject();
    // A window without a handle has no key, so its construction cannot reach the component. The
    // other construction, from the placed window, exists beside it to show that the two do not
    // share a record.
    Ref<CWindowObject> detached(new CWindowObject);
    const Ref<DispatchObject> own =
        Call(Ref<DispatchObject>(detached), dispid::IWindow::Construction, DISPATCH_METHOD).AsObject();
    ASSERT_TRUE(own && construction);
    Call(own, dispid::IWindowConstruction::AnzahlPfosten, DISPATCH_PROPERTYPUT, {Variant(int32_t(3))});
    Call(own, dispid::IWindowConstruction::UpdateEnabled, DISPATCH_PROPERTYPUT, {Variant(true)});
    EXPECT_EQ(Call(own, dispid::IWindowConstruction::AnzahlPfosten, DISPATCH_PROPERTYGET).AsI4(), 3);
    // Updates cannot be switched on without a window to update: the put is swallowed and the
    // property still reads false, while the changed count of 3 is kept.
    EXPECT_EQ(Call(own, dispid::IWindowConstruction::UpdateEnabled, DISPATCH_PROPERTYGET).AsBool(), VARIANT_FALSE);
    EXPECT_TRUE(m_component.written.isEmpty());
    EXPECT_TRUE(m_model.calls.isEmpty());
}

TEST_F(WindowComponentTest, AWindowOfAKindWithoutConstructionHasNone)
{
    // Constructions exist for types 0 to 2 here. 3 is the first type past the end, and -1 checks
    // that the lower end is tested as well.
    m_model.window.type = 3;
    EXPECT_FALSE(Construction());
    m_model.window.type = -1;
    EXPECT_FALSE(Construction());
}

TEST_F(WindowComponentTest, TheHingeIsKeptInverted)
{
    Call(m_window, dispid::IWindow::LeftHung, DISPATCH_PROPERTYPUT, {Variant(false)});
    EXPECT_EQ(m_model.window.hungRight, 1);
    Call(m_window, dispid::IWindow::LeftHung, DISPATCH_PROPERTYPUT, {Variant(true)});
    EXPECT_EQ(m_model.window.hungRight, 0);
    // The host's field counts as right-hung for any value but zero, so 2 reads as not left-hung.
    m_model.window.hungRight = 2;
    EXPECT_EQ(Call(m_window, dispid::IWindow::LeftHung, DISPATCH_PROPERTYGET).AsBool(), VARIANT_FALSE);
}

// Makes an array of unsigned bytes; each bound gives the number of elements first and the lower
// index second, so {8, 0} is eight bytes counted from 0.
Variant ByteArray(std::vector<SafeArrayBound> bounds)
{
    return Variant(*SafeArray::Create(VT_UI1, bounds));
}

TEST_F(WindowComponentTest, MacroDataMustBeOneRowOfEnoughBytes)
{
    struct Case {
        const char* name;
        int32_t numBytes;
        Variant data;
    };
    // The two-dimensional array holds 2 x 4 = 8 bytes, more than the 4 asked for, so it is its
    // shape that is refused and not its size. The first case fails by a single byte, 9 wanted of
    // 8.
    const Case refused[] = {
        {"more bytes than given", 9, ByteArray({{8, 0}})},
        {"a negative count", -1, ByteArray({{8, 0}})},
        {"two dimensions", 4, ByteArray({{2, 0}, {4, 0}})},
        {"no array", 4, Variant(int32_t(4))},
    };
    for (const Case& c : refused) {
        HRESULT code = S_OK;
        Call(m_window, dispid::IWindow::SetMacroRecord, DISPATCH_METHOD, {Variant(c.numBytes), c.data, Variant(false)},
             &code);
        EXPECT_EQ(code, DISP_E_EXCEPTION) << c.name;
    }
    EXPECT_TRUE(m_component.macrosWritten.isEmpty());
    HRESULT code = S_OK;
    const Variant done = Call(m_window, dispid::IWindow::SetMacroRecord, DISPATCH_METHOD,
                              {Variant(int32_t(8)), ByteArray({{10, 0}}), Variant(true)}, &code);
    EXPECT_EQ(code, S_OK);
    EXPECT_EQ(done.AsBool(), VARIANT_TRUE);
    ASSERT_EQ(m_component.macrosWritten.size(), 1);
    // The given count decides and not the array's length: of 10 bytes offered, 8 are written.
    EXPECT_EQ(m_component.macrosWritten[0].size(), 8);
    EXPECT_EQ(m_model.calls, QStringList{QStringLiteral("rebuild %1").arg(kWindow)});
}

TEST_F(WindowComponentTest, AMacroRecordIsReadWholeOrNotAtAll)
{
    struct Case {
        const char* name;
        QByteArray macro;
        int32_t growth;
        bool empty;
    };
    // In the second case the first call reports 3 bytes and the second 8, so the buffer is too
    // small for what the component now claims. A partial record would be of no use, so the result
    // is empty, as it is for no macro at all.
    const Case cases[] = {
        {"none", QByteArray(), 0, true},
        {"grown between the calls", QByteArray("abc"), 5, true},
        {"three bytes", QByteArray("abc"), 0, false},
    };
    for (const Case& c : cases) {
        m_component.macro = c.macro;
        m_component.macroGrowth = c.growth;
        const Variant record = Call(m_window, dispid::IWindow::GetMacroRecord, DISPATCH_METHOD);
        EXPECT_EQ(record.Type() == VT_EMPTY, c.empty) << c.name;
        if (!c.empty) {
            ASSERT_TRUE(record.AsArray()) << c.name;
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(record.AsArray()->Bytes().data()), 3), c.macro);
        }
    }
}

TEST_F(WindowComponentTest, AComponentTextEndsWithinItsBuffer)
{
    const QString name = Call(m_window, dispid::IWindow::GetBasementWindowLogName, DISPATCH_METHOD).AsString();
    // The buffer has 500 characters and the component fills them without a terminator. The last
    // one is given up to end the text, which leaves 499.
    EXPECT_EQ(name, QString(499, u'x'));
}

TEST_F(WindowComponentTest, ARoofWindowHoleIsItsPointsWithoutTheFourthValue)
{
    // Four floats for each point, the fourth set to 99 so that it would stand out. The wanted
    // values run from 0 to 5, so the result can be checked against its own index.
    m_model.holePoints = {0, 1, 2, 99, 3, 4, 5, 99};
    m_model.hole = {2, m_model.holePoints.data()};
    const Variant hole = Call(m_roofWindow, dispid::IRoofWindow::GetHole, DISPATCH_METHOD, {Variant(int32_t(2))});
    ASSERT_TRUE(hole.AsArray());
    ASSERT_EQ(hole.AsArray()->ElementCount(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(hole.AsArray()->At(std::size_t(i)).AsR4(), float(i));

    struct Case {
        const char* name;
        int32_t layer;
        int32_t pointCount;
        HRESULT code;
    };
    const Case cases[] = {
        {"a layer without hole", 0, 2, S_OK},
        {"too many points", 2, (1 << 20) + 1, S_OK},
        {"no points", 2, 0, S_OK},
        {"layer 4", 4, 2, DISP_E_BADINDEX},
    };
    for (const Case& c : cases) {
        m_model.hole.pointCount = c.pointCount;
        HRESULT code = S_OK;
        const Variant empty = Call(m_roofWindow, dispid::IRoofWindow::GetHole, DISPATCH_METHOD, {Variant(c.layer)}, &code);
        EXPECT_EQ(code, c.code) << c.name;
        if (c.code == S_OK) {
            ASSERT_TRUE(empty.AsArray()) << c.name;
            EXPECT_EQ(empty.AsArray()->ElementCount(), 0u) << c.name;
        }
    }
}

TEST_F(WindowComponentTest, RoofWindowAnglesComeBackAsSet)
{
    HRESULT code = S_OK;
    Variant done = Call(m_roofWindow, dispid::IRoofWindow::SetAngles, DISPATCH_METHOD,
                        {Variant(false), Variant(10.0), Variant(true), Variant(20.0), Variant(1.0), Variant(2.0)}, &code);
    EXPECT_EQ(code, S_OK);
    EXPECT_EQ(done.AsBool(), VARIANT_TRUE);
    EXPECT_EQ(m_model.calls, QStringList{QStringLiteral("rebuild %1").arg(kRoofWindow)});
    // The starting values all differ from the expected ones, the booleans being reversed, so a
    // result that was not written fails its check.
    Variant values[6] = {Variant(true), Variant(0.0), Variant(false), Variant(0.0), Variant(0.0), Variant(0.0)};
    std::vector<Variant> outs;
    for (Variant& value : values)
        outs.push_back(Variant::ByRef(&value));
    done = Call(m_roofWindow, dispid::IRoofWindow::GetAngles, DISPATCH_METHOD, outs, &code);
    EXPECT_EQ(code, S_OK);
    EXPECT_EQ(done.AsBool(), VARIANT_TRUE);
    EXPECT_EQ(values[0].AsBool(), VARIANT_FALSE);
    EXPECT_EQ(values[1].AsR8(), 10.0);
    EXPECT_EQ(values[2].AsBool(), VARIANT_TRUE);
    EXPECT_EQ(values[3].AsR8(), 20.0);
    EXPECT_EQ(values[4].AsR8(), 1.0);
    EXPECT_EQ(values[5].AsR8(), 2.0);
}

TEST_F(WindowComponentTest, WithoutTheComponentSwapAndAnglesAnswerFalse)
{
    AusbBinding missing(QStringLiteral("NoSuchAusb.DLL"));
    SetAusbBinding(&missing);
    Variant leftRight(true), insideOut(true);
    // Starts as a failure, so S_OK can only come from the call itself.
    HRESULT swapped = E_FAIL;
    EXPECT_EQ(Call(m_window, dispid::IWindow::GetSwaped, DISPATCH_METHOD,
                   {Variant::ByRef(&leftRight), Variant::ByRef(&insideOut)}, &swapped)
                  .AsBool(),
              VARIANT_FALSE);
    EXPECT_EQ(swapped, S_OK);
    EXPECT_EQ(Call(m_window, dispid::IWindow::Swap, DISPATCH_METHOD, {Variant(true), Variant(true)}).AsBool(),
              VARIANT_FALSE);
    Variant values[6] = {Variant(true), Variant(0.0), Variant(false), Variant(0.0), Variant(0.0), Variant(0.0)};
    std::vector<Variant> outs;
    for (Variant& value : values)
        outs.push_back(Variant::ByRef(&value));
    HRESULT code = S_OK;
    // A missing component is no error for these methods: the call succeeds and the answer is
    // false. The starting values of the arguments are not checked afterwards.
    EXPECT_EQ(Call(m_roofWindow, dispid::IRoofWindow::GetAngles, DISPATCH_METHOD, outs, &code).AsBool(), VARIANT_FALSE);
    EXPECT_EQ(code, S_OK);
    // Without the component nothing was changed, so the host must not be told to rebuild either
    // window.
    EXPECT_TRUE(m_model.calls.isEmpty());
}

} // namespace
} // namespace dmconn
