/*
 * Drives a view's automation object through its dispatch members and checks what reaches the host
 * underneath. Plain callback functions stand in for the host's view and print settings slots; they
 * write their arguments as text into a journal and keep or hand out records held in one ViewHost.
 * The fixture installs them, makes the wrapper for view 700, and offers a helper that invokes a
 * member and returns the journal of that call. The tests compare those journal lines with expected
 * text, along with the results, error codes and values read back. The callbacks find their
 * ViewHost through a global pointer, which has to be set before they run.
 */
#include "FakeHost.h"
#include "ModelHostTest.h"

#include "CCut.h"
#include "CPrintSettings.h"
#include "CSavePictureSettings.h"
#include "CViewObject.h"
#include "ModelKinds.h"
#include "ModelWrappers.h"
#include "ViewRecords.h"

#include "DomalDispids.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cstring>

namespace dmconn {
namespace {

using namespace platform;
using testing::Call;
using testing::Slot;
namespace IView = dispid::IView;

// The handle the wrapper is made for, so it comes right after the slot number in the view slots'
// journal lines, as in "8 700".
constexpr int32_t kView = 700;
// The two windows differ so that a member asking the wrong one finds no match: rectangles are
// stored under 72, titles under 71.
constexpr int32_t kViewWindow = 72;
constexpr int32_t kCaptionWindow = 71;

// One host view; every view slot call as "slot args".
struct ViewHost {
    // In the order WriteView prints them: type 2, subType 0, mode 1, timeOfDay 12, cut 850. The
    // tests' expected "7 700 ..." lines start from these values.
    ViewRecord record{2, 0, 1, 12, 850};
    ViewState state{1, 0, 1, kCaptionWindow, kViewWindow, 7};
    ViewingSnapshot viewing{};
    QStringList calls;
    PrintSettingsRecord print{};
    // What the Numbers slots return. With 1 the member answers VARIANT_TRUE, with 0 VARIANT_FALSE;
    // the other callbacks return a fixed 1 and ignore it.
    int32_t answer = 1;
};
// The slots are plain function pointers and get no pointer to the fixture, so they reach the
// current test's host through this global.
ViewHost* g_view = nullptr;

// Addresses change from run to run, so the journal notes just whether a pointer was passed, which
// keeps the expected text fixed.
QString Number(const void* pointer) { return pointer ? QStringLiteral("ptr") : QStringLiteral("none"); }

// Either pointer may be null. The journal tells which half was asked for: "6 700 ptr none" is a
// read of the record without the state.
int32_t ReadView(int32_t handle, ViewRecord* record, ViewState* state)
{
    g_view->calls.append(QStringLiteral("6 %1 %2 %3").arg(handle).arg(Number(record), Number(state)));
    if (record)
        *record = g_view->record;
    if (state)
        *state = g_view->state;
    return 1;
}

// The host takes the whole record, so a member that changes one field must first read the rest.
// Keeping what was written lets a later read through slot 6 return it.
int32_t WriteView(int32_t handle, const ViewRecord* record)
{
    g_view->calls.append(QStringLiteral("7 %1 %2 %3 %4 %5 %6")
                             .arg(handle)
                             .arg(record->type)
                             .arg(record->subType)
                             .arg(record->mode)
                             .arg(record->timeOfDay)
                             .arg(record->cut));
    g_view->record = *record;
    return 1;
}

// A slot that takes the view and whole numbers.
template<int SlotNumber, class... Values>
int32_t Numbers(int32_t handle, Values... numbers)
{
    // The slot number exists only as a template argument and serves as the label. Numbers<13,
    // int32_t, int32_t> called with 700, 0, 1 journals "13 700 0 1", the fold appending the values
    // from left to right.
    QStringList parts{QString::number(SlotNumber), QString::number(handle)};
    (parts.append(QString::number(numbers)), ...);
    g_view->calls.append(parts.join(u' '));
    return g_view->answer;
}

// A point is two integers or null, and the two must stay distinguishable: null prints "none",
// while -1 and 0 print "-1,0". The factor 2.0f prints as "2".
int32_t Zoom(int32_t handle, const int32_t* point, float factor)
{
    g_view->calls.append(QStringLiteral("18 %1 %2 %3")
                             .arg(handle)
                             .arg(point ? QStringLiteral("%1,%2").arg(point[0]).arg(point[1]) : QStringLiteral("none"))
                             .arg(factor));
    return 1;
}

// Whichever outputs are asked for get the same snapshot, so the values can't tell them apart; the
// position of "ptr" in the journal line does.
int32_t GetViewing(int32_t handle, ViewingSnapshot* plan, ViewingSnapshot* top, ViewingSnapshot* perspective)
{
    g_view->calls.append(QStringLiteral("26 %1 %2 %3 %4").arg(handle).arg(Number(plan), Number(top), Number(perspective)));
    for (ViewingSnapshot* asked : {plan, top, perspective}) {
        if (asked)
            *asked = g_view->viewing;
    }
    return 1;
}

// Notes which record was passed and stores nothing, so a viewing set here doesn't show up in
// GetViewing.
int32_t SetViewing(int32_t handle, const Viewing2DRecord* plan, const Viewing2DRecord* top, const Viewing3DRecord* eye)
{
    g_view->calls.append(QStringLiteral("27 %1 %2 %3 %4").arg(handle).arg(Number(plan), Number(top), Number(eye)));
    return 1;
}

// Null prints "none", whereas an empty string would leave nothing after the handle, so a test can
// tell the two apart.
int32_t Caption(int32_t handle, const char* text)
{
    g_view->calls.append(QStringLiteral("31 %1 %2").arg(handle).arg(text ? QString::fromLatin1(text) : QStringLiteral("none")));
    return 1;
}

// The resolution is printed in place of "ptr" so that a test can see whose settings arrived, not
// merely that some did.
int32_t Print(int32_t handle, const PrintSettingsRecord* settings, int32_t dialog, int32_t pages)
{
    g_view->calls.append(QStringLiteral("9 %1 %2 %3 %4")
                             .arg(handle)
                             .arg(settings ? QString::number(settings->resolution) : QStringLiteral("none"))
                             .arg(dialog)
                             .arg(pages));
    return 1;
}

int32_t SavePicture(int32_t handle, const SavePictureSettingsRecord* settings, const char* file)
{
    g_view->calls.append(QStringLiteral("10 %1 %2 %3")
                             .arg(handle)
                             .arg(Number(settings))
                             .arg(file ? QString::fromLatin1(file) : QStringLiteral("none")));
    return 1;
}

// The settings slots take no view handle, hence their own prefix: "settings 0" is a read,
// "settings 1" a write followed by the resolution.
int32_t ReadPrint(PrintSettingsRecord* record)
{
    g_view->calls.append(QStringLiteral("settings 0"));
    *record = g_view->print;
    return 1;
}

int32_t WritePrint(const PrintSettingsRecord* record)
{
    g_view->calls.append(QStringLiteral("settings 1 %1").arg(record->resolution));
    g_view->print = *record;
    return 1;
}

// Gives each test its own ViewHost with the starting values above and one wrapper for view 700,
// since the test framework builds a new fixture object per test.
class ViewsTest : public testing::ModelHostTest {
protected:
    void SetUp() override
    {
        ModelHostTest::SetUp();
        // Set before any slot can be called, because the callbacks dereference it without a check.
        g_view = &m_viewHost;
        m_host.SetSlot(HostViewCallbacks, 6, Slot(&ReadView));
        m_host.SetSlot(HostViewCallbacks, 7, Slot(&WriteView));
        // No further types after the slot number means the slot takes the view handle alone.
        m_host.SetSlot(HostViewCallbacks, 8, Slot(&Numbers<8>));
        m_host.SetSlot(HostViewCallbacks, 9, Slot(&Print));
        m_host.SetSlot(HostViewCallbacks, 10, Slot(&SavePicture));
        m_host.SetSlot(HostViewCallbacks, 11, Slot(&Numbers<11, int32_t>));
        m_host.SetSlot(HostViewCallbacks, 12, Slot(&Numbers<12>));
        m_host.SetSlot(HostViewCallbacks, 13, Slot(&Numbers<13, int32_t, int32_t>));
        m_host.SetSlot(HostViewCallbacks, 14, Slot(&Numbers<14, int32_t>));
        m_host.SetSlot(HostViewCallbacks, 15, Slot(&Numbers<15, int32_t>));
        m_host.SetSlot(HostViewCallbacks, 16, Slot(&Numbers<16>));
        m_host.SetSlot(HostViewCallbacks, 17, Slot(&Numbers<17>));
        m_host.SetSlot(HostViewCallbacks, 18, Slot(&Zoom));
        m_host.SetSlot(HostViewCallbacks, 19, Slot(&Numbers<19>));
        m_host.SetSlot(HostViewCallbacks, 20, Slot(&Numbers<20>));
        m_host.SetSlot(HostViewCallbacks, 21, Slot(&Numbers<21, int32_t, int32_t>));
        m_host.SetSlot(HostViewCallbacks, 22, Slot(&Numbers<22, int32_t, int32_t, int32_t>));
        m_host.SetSlot(HostViewCallbacks, 26, Slot(&GetViewing));
        m_host.SetSlot(HostViewCallbacks, 27, Slot(&SetViewing));
        m_host.SetSlot(HostViewCallbacks, 29, Slot(&Numbers<29, int32_t>));
        m_host.SetSlot(HostViewCallbacks, 30, Slot(&Numbers<30, int32_t>));
        m_host.SetSlot(HostViewCallbacks, 31, Slot(&Caption));
        m_host.SetSlot(HostViewCallbacks, 32, Slot(&Numbers<32, int32_t>));
        m_host.SetSlot(HostSettingsCallbacks, 0, Slot(&ReadPrint));
        m_host.SetSlot(HostSettingsCallbacks, 1, Slot(&WritePrint));
        // Comes last, when the slots and the global are in place for whatever the wrapper may ask
        // of the host.
        m_view = FindOrCreateWrapper(kView, kViewKind);
        ASSERT_TRUE(m_view);
    }
    void TearDown() override
    {
        // The wrapper is released while the slots and g_view still stand, and g_view is cleared
        // last, so a callback made on the way down still finds its host.
        m_view.Reset();
        ModelHostTest::TearDown();
        g_view = nullptr;
    }
    // The member's host calls, from a clean journal.
    QStringList CallsOf(DISPID dispid, uint16_t flags, std::vector<Variant> arguments, HRESULT* code = nullptr,
                        Variant* result = nullptr)
    {
        // Drops what earlier calls left behind; calls made directly through Call add to the
        // journal without clearing it.
        m_viewHost.calls.clear();
        const Variant answer = Call(m_view, dispid, flags, std::move(arguments), code);
        if (result)
            *result = answer;
        return m_viewHost.calls;
    }

    ViewHost m_viewHost;
    Ref<DispatchObject> m_view;
};

TEST_F(ViewsTest, TheWindowsEdgesCountBothEdgesPixels)
{
    struct Case {
        const char* name;
        QRect window;
        int32_t left, top, width, height;
    };
    // A Windows rectangle's right edge lies outside it: 740 - 100 gives the QRect width 640, and
    // the member is expected to answer one more, 641. Height goes the same way, 530 - 50 + 1 =
    // 481.
    const Case cases[] = {
        // Windows rectangles (100, 50, 740, 530) and (10, 20, 110, 220).
        {"a view of 641 by 481", QRect(100, 50, 640, 480), 100, 50, 641, 481},
        {"a view of 101 by 201", QRect(10, 20, 100, 200), 10, 20, 101, 201},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same wrapper serves both cases, so a rectangle remembered from the first would fail
        // the second.
        m_host.desktop.rects[kViewWindow] = c.window;
        EXPECT_EQ(Call(m_view, IView::left, DISPATCH_PROPERTYGET).AsI4(), c.left);
        EXPECT_EQ(Call(m_view, IView::top, DISPATCH_PROPERTYGET).AsI4(), c.top);
        EXPECT_EQ(Call(m_view, IView::width, DISPATCH_PROPERTYGET).AsI4(), c.width);
        EXPECT_EQ(Call(m_view, IView::height, DISPATCH_PROPERTYGET).AsI4(), c.height);
    }
}

TEST_F(ViewsTest, SetModeChangesTypeSubtypeAndModeOnly)
{
    // A read, then a write of the whole record: mode goes from 1 to 3, while timeOfDay 12 and cut
    // 850 come back as they were read.
    EXPECT_EQ(CallsOf(IView::SetMode, DISPATCH_METHOD, {Variant(2), Variant(0), Variant(3)}),
              QStringList({"6 700 ptr none", "7 700 2 0 3 12 850"}));
    // Type and mode start at a value other than the expected one, so GetMode must really fill them
    // in; for subType the expected 0 is also the starting value.
    Variant type(0), subType(0), mode(0);
    Call(m_view, IView::GetMode, DISPATCH_METHOD, {Variant::ByRef(&type), Variant::ByRef(&subType), Variant::ByRef(&mode)});
    EXPECT_EQ(type.AsI4(), 2);
    EXPECT_EQ(subType.AsI4(), 0);
    EXPECT_EQ(mode.AsI4(), 3);
}

TEST_F(ViewsTest, OneSlotMembersPassTheViewAndTheirArgumentsAsTheHostTakesThem)
{
    struct Case {
        const char* name;
        DISPID dispid;
        std::vector<Variant> arguments;
        QString call;
    };
    // Booleans reach the host as 1 or 0. For Zoom, -1 in both coordinates means no point and goes
    // as null; a single -1 is an ordinary coordinate and is passed on.
    const Case cases[] = {
        {"activate", IView::Activate, {}, "8 700"},
        {"walk with the VR device", IView::StartWalking, {Variant(true)}, "11 700 1"},
        {"stop walking", IView::StopWalking, {}, "12 700"},
        {"one story down, animated", IView::Elevator, {Variant(false), Variant(true)}, "13 700 0 1"},
        {"rotate the building", IView::StartRotateBuilding, {Variant(true)}, "14 700 1"},
        {"mirror the building", IView::StartMirrorBuilding, {Variant(false)}, "15 700 0"},
        {"start zooming", IView::StartZoom, {}, "16 700"},
        {"stop zooming", IView::StopZoom, {}, "17 700"},
        {"zoom without a point", IView::Zoom, {Variant(-1), Variant(-1), Variant(2.0f)}, "18 700 none 2"},
        {"zoom at a point with one coordinate 0", IView::Zoom, {Variant(-1), Variant(0), Variant(2.0f)}, "18 700 -1,0 2"},
        {"show all", IView::ShowAll, {}, "19 700"},
        {"home", IView::Home, {}, "20 700"},
        {"pan fast", IView::Pan, {Variant(3), Variant(true)}, "21 700 3 1"},
        {"rotate moving the eye", IView::Rotate, {Variant(2), Variant(true), Variant(false)}, "22 700 2 1 0"},
        {"only the current floor", IView::SetFloorVisibility, {Variant(true)}, "30 700 1"},
        {"a predefined viewing", IView::SelectPredefinedViewing3D, {Variant(0)}, "32 700 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Variant result;
        // Starts as a failure so that the S_OK checked below has to come from the call.
        HRESULT code = E_FAIL;
        EXPECT_EQ(CallsOf(c.dispid, DISPATCH_METHOD, c.arguments, &code, &result), QStringList{c.call});
        EXPECT_EQ(code, S_OK);
        EXPECT_EQ(result.AsBool(), VARIANT_TRUE);
    }
    // A host that answers 0 turns into a VARIANT_FALSE result.
    m_viewHost.answer = 0;
    Variant refused;
    CallsOf(IView::Activate, DISPATCH_METHOD, {}, nullptr, &refused);
    EXPECT_EQ(refused.AsBool(), VARIANT_FALSE);
}

TEST_F(ViewsTest, UnknownViewingSelectorsAskNothing)
{
    Variant result;
    // Selector 4 gives an empty object and leaves the journal empty.
    EXPECT_TRUE(CallsOf(IView::GetViewing, DISPATCH_METHOD, {Variant(4)}, nullptr, &result).isEmpty());
    EXPECT_FALSE(result.AsObject());
    EXPECT_TRUE(CallsOf(IView::GetViewing, DISPATCH_METHOD, {Variant(3)}, nullptr, &result).isEmpty());
    // The first value is the selector. 2 is accepted by GetViewing but not by SetViewing2D, which
    // answers VARIANT_FALSE without calling the host.
    const std::vector<Variant> viewing2D{Variant(2), Variant(0.0f), Variant(0.0f), Variant(0.0f), Variant(1.0f),
                                         Variant(5.0f)};
    EXPECT_TRUE(CallsOf(IView::SetViewing2D, DISPATCH_METHOD, viewing2D, nullptr, &result).isEmpty());
    EXPECT_EQ(result.AsBool(), VARIANT_FALSE);
    // The same numbers with selector 1 do go through, as the second of the three records, so the
    // selector alone caused the refusal.
    std::vector<Variant> top = viewing2D;
    top[0] = Variant(1);
    EXPECT_EQ(CallsOf(IView::SetViewing2D, DISPATCH_METHOD, top), QStringList{"27 700 none ptr none"});
}

TEST_F(ViewsTest, AViewingIsASnapshotOfTheViewAsItWas)
{
    // Values that differ from the zeroed rest, so a getter reading a neighbouring field would
    // show: wc[3] must come back as WCymax, and matrices[0][15] as an element of WC_DC.
    m_viewHost.viewing.eye[1] = -10.0f;
    m_viewHost.viewing.vpDist = 3.5f;
    m_viewHost.viewing.wc[3] = 8.0f;
    m_viewHost.viewing.matrices[0][15] = 1.0f;
    m_viewHost.viewing.parallel = 1;
    Variant result;
    EXPECT_EQ(CallsOf(IView::GetViewing, DISPATCH_METHOD, {Variant(2)}, nullptr, &result),
              QStringList{"26 700 none none ptr"});
    const Ref<DispatchObject> viewing = result.AsObject();
    ASSERT_TRUE(viewing);
    // Changed in the host after the object was obtained; EyeY must still answer -10.
    m_viewHost.viewing.eye[1] = 99.0f;
    namespace IViewing = dispid::IViewing;
    EXPECT_EQ(Call(viewing, IViewing::EyeY, DISPATCH_PROPERTYGET).AsR4(), -10.0f);
    EXPECT_EQ(Call(viewing, IViewing::VPDist, DISPATCH_PROPERTYGET).AsR4(), 3.5f);
    EXPECT_EQ(Call(viewing, IViewing::WCymax, DISPATCH_PROPERTYGET).AsR4(), 8.0f);
    EXPECT_EQ(Call(viewing, IViewing::parallel, DISPATCH_PROPERTYGET).AsBool(), VARIANT_TRUE);
    EXPECT_EQ(Call(viewing, IViewing::Reverse, DISPATCH_PROPERTYGET).AsBool(), VARIANT_FALSE);
    Variant element;
    // Element {3, 3} of a 4 by 4 matrix is 3 * 4 + 3 = 15 in the flat array. Being the corner, it
    // is the same whichever index counts rows.
    ASSERT_EQ(Call(viewing, IViewing::WC_DC, DISPATCH_PROPERTYGET).AsArray()->GetElement({3, 3}, &element), S_OK);
    EXPECT_EQ(element.AsR4(), 1.0f);
}

// A story or cut of the library's is taken by its handle; anything else is
// refused before the host hears of it.
TEST_F(ViewsTest, CutAndStoryPutsTakeOnlyTheLibrarysObjectsOfTheirKind)
{
    // 851 differs from the 850 already in the record, so the expected write shows that the cut was
    // really replaced.
    const Ref<DispatchObject> cut = FindOrCreateWrapper(851, kCutKind);
    const Ref<DispatchObject> story = FindOrCreateWrapper(200, kStoryKind);
    const Ref<testing::EventRecorder> clients(new testing::EventRecorder);
    struct Case {
        const char* name;
        DISPID dispid;
        Variant value;
        HRESULT code;
        QStringList calls;
    };
    // A cut is a field of the view record and needs the read and write pair; a story has a slot of
    // its own. An object of the wrong kind gives E_INVALIDARG, an empty one E_POINTER.
    const Case cases[] = {
        {"a cut", IView::Cut, Variant(cut), S_OK, {"6 700 ptr none", "7 700 2 0 1 12 851"}},
        {"a story", IView::CurrentStory, Variant(story), S_OK, {"29 700 200"}},
        {"a client's own object as cut", IView::Cut, Variant(Ref<DispatchObject>(clients)), E_INVALIDARG, {}},
        {"a story as cut", IView::Cut, Variant(story), E_INVALIDARG, {}},
        {"a client's own object as story", IView::CurrentStory, Variant(Ref<DispatchObject>(clients)), E_INVALIDARG, {}},
        {"no cut", IView::Cut, Variant(Ref<DispatchObject>()), E_POINTER, {}},
        {"no story", IView::CurrentStory, Variant(Ref<DispatchObject>()), E_POINTER, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HRESULT code = E_FAIL;
        // For the refused values the list is empty, so not even the read of the record may happen
        // first.
        EXPECT_EQ(CallsOf(c.dispid, DISPATCH_PROPERTYPUT, {c.value}, &code), c.calls);
        EXPECT_EQ(code, c.code);
    }
}

TEST_F(ViewsTest, TheCaptionIsTheTitleOfTheCaptionWindowAndAnEmptyOneGoesAsNone)
{
    // Stored under window 71, which the wrapper has to learn from the host's view state.
    m_host.desktop.titles[kCaptionWindow] = QStringLiteral("Perspektiva");
    EXPECT_EQ(Call(m_view, IView::Caption, DISPATCH_PROPERTYGET).AsString(), QStringLiteral("Perspektiva"));
    EXPECT_EQ(CallsOf(IView::Caption, DISPATCH_PROPERTYPUT, {Variant(QString())}), QStringList{"31 700 none"});
    EXPECT_EQ(CallsOf(IView::Caption, DISPATCH_PROPERTYPUT, {Variant(QStringLiteral("Pohled"))}),
              QStringList{"31 700 Pohled"});
}

// A snapshot's changes reach the host only as a print's argument; the live
// settings are the host's.
TEST_F(ViewsTest, PrintTakesTheSettingsRecordAndASnapshotsPutIsNotSeenLive)
{
    // Set before either object is initialised, so both start from resolution 2.
    m_viewHost.print.resolution = 2;
    const Ref<CPrintSettings> snapshot(new CPrintSettings);
    snapshot->Init(false);
    const Ref<CPrintSettings> live(new CPrintSettings);
    live->Init(true);
    // Forgets any reads made by Init, so that the journal below covers just the put and the get.
    m_viewHost.calls.clear();
    Call(snapshot, dispid::IPrintSettings::Resolution, DISPATCH_PROPERTYPUT, {Variant(3)});
    EXPECT_EQ(Call(live, dispid::IPrintSettings::Resolution, DISPATCH_PROPERTYGET).AsI4(), 2);
    // One read for two calls: the snapshot's put stayed in the snapshot, and the live object's get
    // asked the host.
    EXPECT_EQ(m_viewHost.calls, QStringList{"settings 0"});
    // The 3 is the snapshot's own resolution, though the host's settings still hold 2; the dialog
    // flag follows as 1 and the pages flag as 0.
    EXPECT_EQ(CallsOf(IView::Print, DISPATCH_METHOD, {Variant(Ref<DispatchObject>(snapshot)), Variant(true), Variant(false)}),
              QStringList{"9 700 3 1 0"});
    // On the live object the same put is written through to the host's record.
    Call(live, dispid::IPrintSettings::Resolution, DISPATCH_PROPERTYPUT, {Variant(1)});
    EXPECT_EQ(m_viewHost.print.resolution, 1);
    // Empty settings are allowed here and go to the host as null, unlike an empty cut or story,
    // which is refused.
    EXPECT_EQ(CallsOf(IView::SavePicture, DISPATCH_METHOD, {Variant(Ref<DispatchObject>()), Variant(QStringLiteral("a.bmp"))}),
              QStringList{"10 700 none a.bmp"});
}

// Keeps the raw pointers it is given, in order of arrival. They are there to be counted and
// compared; the record behind one may be gone later.
class RecordingSink final : public IViewEventSink {
public:
    void OnViewEvent(DispatchObject* view, const void* record) override { heard.append({view, record}); }
    QList<std::pair<DispatchObject*, const void*>> heard;
};

// The function the library registered, kept so that a test can raise a notice the way the host
// would.
void (*g_notify)(int32_t, int32_t, const void*) = nullptr;
void RegisterNotice(int32_t context, int32_t view, int32_t kind, void (*notify)(int32_t, int32_t, const void*))
{
    g_view->calls.append(QStringLiteral("33 %1 %2 %3").arg(context).arg(view).arg(kind));
    g_notify = notify;
}

TEST_F(ViewsTest, AViewsSinkOfAKindIsSetOnceAndHearsTheNoticesOfItsKind)
{
    m_host.SetSlot(HostViewCallbacks, 33, Slot(&RegisterNotice));
    // The sinks are set on the class itself, not through a dispatch member. The reference cast
    // throws if the wrapper is of another class, which fails the test.
    auto& view = dynamic_cast<CViewObject&>(*m_view);
    const Ref<RecordingSink> sink(new RecordingSink);
    const Ref<RecordingSink> other(new RecordingSink);
    m_viewHost.calls.clear();
    // Kind 1 is free and gets taken; a second sink for it is refused, and so is kind 3. The single
    // registration in the journal shows that the refusals never reached the host.
    EXPECT_TRUE(view.SetSink(1, sink.Get()));
    EXPECT_FALSE(view.SetSink(1, other.Get()));
    EXPECT_FALSE(view.SetSink(3, other.Get()));
    EXPECT_EQ(m_viewHost.calls, QStringList{"33 0 700 1"});
    // Stops the test here if nothing was registered, before the null pointer would be called.
    ASSERT_TRUE(g_notify);
    std::array<int32_t, 18> record{};
    record[16] = 1;  // byte 64: the kind
    g_notify(0, kView, record.data());
    // Kind 2 has no sink, so this notice must not reach the one set for kind 1; the count of one
    // below covers both notices.
    record[16] = 2;
    g_notify(0, kView, record.data());
    ASSERT_EQ(sink->heard.size(), 1);
    EXPECT_EQ(sink->heard[0].first, m_view.Get());
    // Cleared without the host; a new sink is registered again.
    EXPECT_TRUE(view.SetSink(1, nullptr));
    // Refused earlier while the kind was taken, the other sink is accepted once the first is
    // cleared. The journal has run on since the first registration, so its two lines are the two
    // sinks and the clearing added none.
    EXPECT_TRUE(view.SetSink(1, other.Get()));
    EXPECT_EQ(m_viewHost.calls, QStringList({"33 0 700 1", "33 0 700 1"}));
}

} // namespace
} // namespace dmconn
