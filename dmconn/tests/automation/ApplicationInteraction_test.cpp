/*
 * Drives the application object through Invoke and checks what reaches the host and what comes
 * back. The fixture fills a fake host's tables with slot functions: many only write their table,
 * slot number and arguments into a journal, others also fill in records or return fixed handles. A
 * test sets the host's answer or records, calls a member, then compares the return code, the
 * journal and the by-reference arguments. Tables of cases cover the members that make one host
 * call; separate tests cover those with several calls, checked arguments or state kept between
 * calls.
 */
#include "CDomal.h"
#include "CObject3D.h"
#include "CPoint2DCollection.h"
#include "CViewObject.h"
#include "ConstructiveElementMoves.h"
#include "ElementUndo.h"
#include "FakeHost.h"
#include "HostSlot.h"
#include "InteractionRecords.h"
#include "ViewRecords.h"

#include "CDomalObjectBase.h"
#include "DomalDispids.h"
#include "ErrorInfo.h"
#include "SafeArray.h"

#include <gtest/gtest.h>

#include <cstring>

namespace dmconn {

// The texts of the host's records in the slot journal, found for the
// recorded slots by the records' namespace.
static QString SlotText(const DragPoint* point) { return QStringLiteral("%1;%2").arg(point->x).arg(point->y); }
// The fourth number is the record's zero field, so a drag of item 17 from database 4 with type 2
// reads 4;17;2;0.
static QString SlotText(const CatalogueItemReference* item)
{
    return QStringLiteral("%1;%2;%3;%4").arg(item->databaseId).arg(item->itemId).arg(item->itemType).arg(item->zero);
}
// The order here is left, top, right, bottom, which the dock mode case relies on to tell the last
// two apart.
static QString SlotText(const ScreenRect* rect)
{
    return QStringLiteral("%1;%2;%3;%4").arg(rect->left).arg(rect->top).arg(rect->right).arg(rect->bottom);
}
// Gives seven numbers, two triples and a single value, as in 1;2;3;4;5;6;0.5.
static QString SlotText(const ViewpointGeometry* geometry)
{
    const float* values = geometry->vrp;
    QStringList texts;
    for (int i = 0; i < 7; ++i)
        texts.append(QString::number(values[i]));
    return texts.join(u';');
}

namespace {

using namespace platform;
using testing::BridgeCase;
using testing::FakeHost;
using testing::RecordedSlot;
using testing::RecordSlotCall;
using testing::SlotAnswer;
using testing::Slot;
using testing::SlotText;

namespace IDomal = dispid::IDomal;

// A model object of the library as the model classes are made, answering
// under the interface name given.
class TestModelObject final : public DispatchObject, public CDomalObjectBase {
public:
    explicit TestModelObject(const DispatchInterface* members) : DispatchObject(members) {}
};

// Has a name and no members. That is enough for an object that belongs to the library but is no
// point collection, no view and no 2D element.
const DispatchInterface kWallMembers(QUuid(), QStringLiteral("IWall"), {});

// Takes a counted reference, so an object made with new in the argument list lives as long as a
// Variant holds it.
Variant Object(DispatchObject* object) { return Variant(Ref<DispatchObject>(object)); }
// An object value that holds null, which is different from leaving the argument out.
Variant Nothing() { return Variant(Ref<DispatchObject>()); }
Variant True() { return Variant::Bool(VARIANT_TRUE); }

// What the host's records held when the library handed them over.
struct HostRecords {
    QByteArray snapWritten;  // construction record, then "|", then design record (null ones empty)
    QByteArray snapToRead = QByteArray(72 + 48, '\0');  // what slot 8 leaves in both records
    // The second number is read back as the available external views and the third as the active
    // ones.
    ViewsInfo views{0, 5, 1, 2};
    // 0 means that the host has no active view.
    int32_t activeView = 0;
    int32_t stepsOpenInHost = 0;
};
// The slots are plain functions without a context argument, so they reach the running test's
// records through this pointer. It is set only between SetUp and TearDown, and a slot that uses it
// must not be called outside that time.
HostRecords* g_records = nullptr;

// Copies the bytes during the call instead of keeping the pointers. A construction record alone
// gives 72 + 1 = 73 bytes ending in the bar, a design record alone gives 1 + 48 = 49 bytes
// starting with it.
int32_t WriteSnap(const ConstructionSnapRecord* construction, const DesignSnapRecord* design)
{
    g_records->snapWritten = (construction ? QByteArray(reinterpret_cast<const char*>(construction), 72) : QByteArray()) +
                             '|' + (design ? QByteArray(reinterpret_cast<const char*>(design), 48) : QByteArray());
    return SlotAnswer();
}

// Fills whichever records were passed from one buffer, the construction record from byte 0 and the
// design record from byte 72. The journal shows ptr or null for each, and so which of the two was
// asked for.
int32_t ReadSnap(ConstructionSnapRecord* construction, DesignSnapRecord* design)
{
    RecordSlotCall("HostSettingsCallbacks", 8, {SlotText(construction), SlotText(design)});
    if (construction)
        std::memcpy(construction, g_records->snapToRead.constData(), 72);
    if (design)
        std::memcpy(design, g_records->snapToRead.constData() + 72, 48);
    return SlotAnswer();
}

// The points are a flat run of x and y, so a count of 4 means 8 floats. They are written out as
// text here, for example 0 0/1 2 for the first two.
int32_t CreateCursor(const CursorPolygon* polygon, int32_t zero)
{
    QStringList points;
    for (int32_t i = 0; i < polygon->pointCount; ++i)
        points.append(QStringLiteral("%1 %2").arg(polygon->points[2 * i]).arg(polygon->points[2 * i + 1]));
    RecordSlotCall("HostModelCallbacks", 80,
                   {QStringLiteral("%1;%2;%3;%4").arg(polygon->penStyle).arg(polygon->penColour).arg(polygon->pointCount)
                        .arg(points.join(u'/')),
                    SlotText(zero)});
    // A fixed handle, so that the tests can find the same 55 in the placing request and in the
    // release.
    return 55;
}

// Writes scale and angle into the journal before overwriting them, so the journal shows what the
// client passed in and the client's variables show what the host gave back. Of the snap points
// only the first is recorded.
int32_t PlaceCursor(const PlacingRequest* request, float* placed, float* scale, float* angle)
{
    QString snap = QStringLiteral("null");
    if (request->snapPoints)
        snap = QStringLiteral("%1 %2").arg(request->snapPoints[0]).arg(request->snapPoints[1]);
    RecordSlotCall("HostInputCallbacks", 10,
                   {QStringLiteral("%1;%2;%3;%4;%5")
                        .arg(request->flags)
                        .arg(SlotText(request->description))
                        .arg(request->cursor)
                        .arg(snap)
                        .arg(request->zero),
                    SlotText(*scale), SlotText(*angle)});
    // The results are written whatever the answer is, so a placing that was cancelled returns them
    // too.
    placed[0] = 1.5f;
    placed[1] = -2.0f;
    *scale = 2.0f;
    *angle = 90.0f;
    return SlotAnswer();
}

// The slot gets a pointer to the handle, and the journal records the handle itself.
void ReleaseCursor(int32_t* cursor) { RecordSlotCall("HostModelCallbacks", 81, {SlotText(*cursor)}); }

// The host moves the handle on by 100 as it begins a step.
int32_t BeginStep(int32_t* handle)
{
    // Recorded before the change: for a client's 7 the journal says 7 while the variable becomes
    // 107.
    RecordSlotCall("HostUndoCallbacks", 4, {SlotText(*handle)});
    *handle += 100;
    return 1;
}

// The success value is recorded as it arrives, so VARIANT_TRUE shows up as -1 and not as 1.
int32_t CloseStep(int32_t* handle, int32_t success)
{
    RecordSlotCall("HostUndoCallbacks", 5, {SlotText(*handle), SlotText(success)});
    return 1;
}

// Lets a test claim that the host has a step open although the clients have closed theirs.
int32_t StepOpen() { return g_records->stepsOpenInHost; }

int32_t ViewsInfoSlot(ViewsInfo* info)
{
    *info = g_records->views;
    return 1;
}

int32_t ActiveViewSlot() { return g_records->activeView; }

// Knows index 1 only. For any other index it answers 0 and leaves the record as it was.
int32_t GetViewpoint(int32_t index, ViewpointRecord* record)
{
    if (index != 1)
        return 0;
    // A string literal, so the pointer in the record stays valid after the slot has returned.
    record->description = "Pohled z jihu";
    record->geometry = {{1, 2, 3}, {4, 5, 6}, 0.5f};
    return 1;
}

// Writes index 3 even when the answer is a refusal, so a test can see whether the library goes by
// the answer or by the index.
int32_t AddViewpoint(const ViewpointRecord* record, int32_t* index)
{
    RecordSlotCall("HostViewingCallbacks", 2, {SlotText(record->description), SlotText(&record->geometry)});
    *index = 3;
    return SlotAnswer();
}

// Lists as many handles as count says, so a count that is too high or too low would show in the
// text; an empty place in the group appears as 0.
int32_t GroupObjects(int32_t count, const int32_t* handles, const char* name)
{
    QStringList texts;
    for (int32_t i = 0; i < count; ++i)
        texts.append(QString::number(handles[i]));
    RecordSlotCall("HostObject3DCallbacks", 1, {SlotText(count), texts.join(u';'), SlotText(name)});
    return SlotAnswer();
}

class ApplicationInteractionTest : public ::testing::Test {
protected:
    // The order matters: the records come first because slots read them, the device flag and the
    // tables come before the client starts, and the journal is cleared last so that calls made by
    // the start do not count in a test.
    void SetUp() override
    {
        g_records = &m_records;
        m_host.window.vrDeviceAvailable = 1;
        m_host.Register();
        InstallSlots();
        ASSERT_NE(testing::StartClient(*m_domal), -1);
        m_host.ClearSlotCalls();
    }
    // The records go with the fixture, so the pointer must not outlast the test. The client is
    // released later still, with the fixture's members, when the slots that use the records can no
    // longer be called.
    void TearDown() override { g_records = nullptr; }

    // The template arguments of a recorded slot are its table, its number and its parameter types;
    // the types choose the text form of each argument. Slots that have to write results or return
    // something of their own get a function from above instead.
    void InstallSlots()
    {
        m_host.SetSlot(HostInputCallbacks, 2, RecordedSlot<HostInputCallbacks, 2, int32_t>());
        m_host.SetSlot(HostInputCallbacks, 3, RecordedSlot<HostInputCallbacks, 3, const char*, int32_t, float>());
        m_host.SetSlot(HostInputCallbacks, 5, RecordedSlot<HostInputCallbacks, 5, const DragPoint*>());
        m_host.SetSlot(HostInputCallbacks, 6, RecordedSlot<HostInputCallbacks, 6, const DragPoint*, int32_t>());
        m_host.SetSlot(HostInputCallbacks, 7, RecordedSlot<HostInputCallbacks, 7, const DragPoint*, int32_t>());
        m_host.SetSlot(HostInputCallbacks, 8,
                       RecordedSlot<HostInputCallbacks, 8, const CatalogueItemReference*, int32_t, float>());
        m_host.SetSlot(HostInputCallbacks, 10, Slot(&PlaceCursor));
        m_host.SetSlot(HostModelCallbacks, 80, Slot(&CreateCursor));
        m_host.SetSlot(HostModelCallbacks, 81, Slot(&ReleaseCursor));
        m_host.SetSlot(HostModelCallbacks, 52, RecordedSlot<HostModelCallbacks, 52, int32_t>());
        // The slot number is a template argument and cannot come from the loop variable, so the
        // body chooses between two ready instances.
        for (const int slot : {343, 345})
            m_host.SetSlot(HostModelCallbacks, slot,
                           slot == 343 ? RecordedSlot<HostModelCallbacks, 343, int32_t>()
                                       : RecordedSlot<HostModelCallbacks, 345, int32_t>());
        m_host.SetSlot(HostModelCallbacks, 344, RecordedSlot<HostModelCallbacks, 344>());
        m_host.SetSlot(HostWorldCallbacks, 4, RecordedSlot<HostWorldCallbacks, 4>());
        m_host.SetSlot(HostWorldCallbacks, 7, RecordedSlot<HostWorldCallbacks, 7>());
        m_host.SetSlot(HostWorldCallbacks, 8, RecordedSlot<HostWorldCallbacks, 8>());
        m_host.SetSlot(HostWindowCallbacks, 7, RecordedSlot<HostWindowCallbacks, 7, int32_t>());
        m_host.SetSlot(HostWindowCallbacks, 8, RecordedSlot<HostWindowCallbacks, 8>());
        m_host.SetSlot(HostWindowCallbacks, 9, RecordedSlot<HostWindowCallbacks, 9, int32_t>());
        m_host.SetSlot(HostViewCallbacks, 0, Slot(&ViewsInfoSlot));
        m_host.SetSlot(HostViewCallbacks, 1, Slot(&ActiveViewSlot));
        m_host.SetSlot(HostViewCallbacks, 2, RecordedSlot<HostViewCallbacks, 2, int32_t>());
        m_host.SetSlot(HostViewCallbacks, 3, RecordedSlot<HostViewCallbacks, 3, int32_t>());
        // The pointer type picks the rectangle's text form, so the journal shows its four sides
        // and not just that a pointer was passed.
        m_host.SetSlot(HostViewCallbacks, 4, RecordedSlot<HostViewCallbacks, 4, int32_t, int32_t, const ScreenRect*>());
        m_host.SetSlot(HostViewCallbacks, 34, RecordedSlot<HostViewCallbacks, 34, int32_t, int32_t>());
        m_host.SetSlot(HostViewCallbacks, 35, RecordedSlot<HostViewCallbacks, 35, int32_t, int32_t, int32_t, int32_t>());
        m_host.SetSlot(HostViewingCallbacks, 0, RecordedSlot<HostViewingCallbacks, 0>());
        m_host.SetSlot(HostViewingCallbacks, 1, Slot(&GetViewpoint));
        m_host.SetSlot(HostViewingCallbacks, 2, Slot(&AddViewpoint));
        m_host.SetSlot(HostViewingCallbacks, 3, RecordedSlot<HostViewingCallbacks, 3, int32_t>());
        m_host.SetSlot(HostViewingCallbacks, 4, RecordedSlot<HostViewingCallbacks, 4, int32_t, const char*>());
        m_host.SetSlot(HostViewingCallbacks, 5,
                       RecordedSlot<HostViewingCallbacks, 5, int32_t, const ViewpointGeometry*>());
        m_host.SetSlot(HostSettingsCallbacks, 8, Slot(&ReadSnap));
        m_host.SetSlot(HostSettingsCallbacks, 9, Slot(&WriteSnap));
        m_host.SetSlot(HostUndoCallbacks, 0, RecordedSlot<HostUndoCallbacks, 0, const char*>());
        m_host.SetSlot(HostUndoCallbacks, 4, Slot(&BeginStep));
        m_host.SetSlot(HostUndoCallbacks, 5, Slot(&CloseStep));
        m_host.SetSlot(HostUndoCallbacks, 6, Slot(&StepOpen));
        m_host.SetSlot(HostUndoCallbacks, 7, RecordedSlot<HostUndoCallbacks, 7, int32_t>());
        m_host.SetSlot(HostUndoCallbacks, 8, RecordedSlot<HostUndoCallbacks, 8>());
        m_host.SetSlot(HostObject3DCallbacks, 1, Slot(&GroupObjects));
        for (const int slot : {0, 2})
            m_host.SetSlot(HostSelectionCallbacks, slot,
                           slot == 0 ? RecordedSlot<HostSelectionCallbacks, 0, int32_t>()
                                     : RecordedSlot<HostSelectionCallbacks, 2, int32_t>());
        m_host.SetSlot(HostSelectionCallbacks, 1, RecordedSlot<HostSelectionCallbacks, 1, int32_t, int32_t>());
        m_host.SetSlot(HostSelectionCallbacks, 3, RecordedSlot<HostSelectionCallbacks, 3>());
        m_host.SetSlot(HostSelectionCallbacks, 16,
                       RecordedSlot<HostSelectionCallbacks, 16, int32_t, const char*, int32_t>());
        m_host.SetSlot(HostSelectionCallbacks, 17,
                       RecordedSlot<HostSelectionCallbacks, 17, int32_t, const char*, int32_t>());
    }

    // Shortens Invoke for the fixture's started client. Results come through result and through
    // arguments made with ByRef, whose variables must live until the call is over.
    HRESULT Call(DISPID dispid, std::vector<Variant> arguments, Variant* result = nullptr,
                 uint16_t flags = DISPATCH_METHOD, ErrorInfo* error = nullptr)
    {
        return m_domal->Invoke(dispid, flags, arguments, result, error);
    }

    // Members are destroyed in reverse order, so the client goes first, while the fake host and
    // the records still exist.
    HostRecords m_records;
    FakeHost m_host;
    Ref<CDomal> m_domal{new CDomal};
};

// Each row gives the member, its arguments, the one journal entry expected, the host's answer and
// the result for the client. Some arguments change on the way. DragEnd takes a cancelled flag but
// the host gets a drop flag, so True arrives as 0. AllFloorsVisible True also arrives as 0, since
// the host is told to show only the current story. The dock rectangle 10, 20, 300, 400 arrives as
// 10;20;400;300, the last two swapped. A null text becomes an empty text for some members and null
// for others, as the expected entries show.
const BridgeCase kBridgeCases[] = {
    {"SetInputMode", IDomal::SetInputMode, DISPATCH_METHOD, {Variant(3)}, "HostInputCallbacks 2 [3]", 0, Variant()},
    {"DragTextureStartIsNormalDragAtHeightZero", IDomal::DragTextureStart, DISPATCH_METHOD,
     {Variant(QStringLiteral("dlažba.jpg"))}, "HostInputCallbacks 3 [dlažba.jpg,0,0]", 1, Variant(true)},
    {"DragTextureStart2NullNameIsEmpty", IDomal::DragTextureStart2, DISPATCH_METHOD,
     {Variant(QString()), Variant(2), Variant(1.5f)}, "HostInputCallbacks 3 [,2,1.5]", 0, Variant(false)},
    {"DragMove", IDomal::DragMove, DISPATCH_METHOD, {Variant(10), Variant(20)}, "HostInputCallbacks 5 [10;20]", 0,
     Variant()},
    {"DragRButtonDownIsOne", IDomal::DragRButtonPressed, DISPATCH_METHOD, {Variant(10), Variant(-4), Variant::Bool(5)},
     "HostInputCallbacks 6 [10;-4,1]", 0, Variant()},
    {"DragEndCancelledDropsNothing", IDomal::DragEnd, DISPATCH_METHOD, {Variant(5), Variant(6), True()},
     "HostInputCallbacks 7 [5;6,0]", 1, Variant(true)},
    {"DragEndDrops", IDomal::DragEnd, DISPATCH_METHOD, {Variant(5), Variant(6), Variant(false)},
     "HostInputCallbacks 7 [5;6,1]", 0, Variant(false)},
    {"StartDragFromDB", IDomal::StartDragFromDB, DISPATCH_METHOD,
     {Variant(4), Variant(17), Variant(2), Variant(1), Variant(0.5f)}, "HostInputCallbacks 8 [4;17;2;0,1,0.5]", 3,
     Variant(true)},
    {"IsAvailableSubMode", IDomal::IsAvailableSubMode, DISPATCH_METHOD, {Variant(7)}, "HostModelCallbacks 343 [7]", 1,
     Variant(true)},
    {"GetSubMode", IDomal::GetSubMode, DISPATCH_METHOD, {}, "HostModelCallbacks 344 []", 5, Variant(5)},
    {"SetSubModeRefused", IDomal::SetSubMode, DISPATCH_METHOD, {Variant(6)}, "HostModelCallbacks 345 [6]", 0,
     Variant(false)},
    {"AllFloorsVisibleIsNotOnlyTheCurrentStory", IDomal::AllFloorsVisible, DISPATCH_PROPERTYPUT, {True()},
     "HostModelCallbacks 52 [0]", 0, Variant()},
    {"OnlyTheCurrentStoryVisible", IDomal::AllFloorsVisible, DISPATCH_PROPERTYPUT, {Variant(false)},
     "HostModelCallbacks 52 [1]", 0, Variant()},
    {"Redraw3DViews", IDomal::Redraw3DViews, DISPATCH_METHOD, {}, "HostWorldCallbacks 4 []", 0, Variant()},
    {"UpdateWindowPos", IDomal::UpdateWindowPos, DISPATCH_METHOD, {}, "HostWindowCallbacks 8 []", 0, Variant()},
    {"SetParentWindowZeroFreesTheWindow", IDomal::SetParentWindow, DISPATCH_METHOD, {Variant(0)},
     "HostWindowCallbacks 7 [0]", 0, Variant()},
    {"SetExternalViews", IDomal::SetExternalViews, DISPATCH_METHOD, {Variant(5)}, "HostViewCallbacks 2 [5]", 0,
     Variant()},
    {"GetExternalViewDockMode", IDomal::GetExternalViewDockMode, DISPATCH_METHOD, {Variant(2)},
     "HostViewCallbacks 3 [2]", 3, Variant(3)},
    {"DockModeRectangleIsLeftTopRightBottom", IDomal::SetExternalViewDockMode, DISPATCH_METHOD,
     {Variant(1), Variant(2), Variant(10), Variant(20), Variant(300), Variant(400)},
     "HostViewCallbacks 4 [1,2,10;20;400;300]", 1, Variant(true)},
    {"PredefinedViewing3DCount", IDomal::PredefinedViewing3DCount, DISPATCH_METHOD, {}, "HostViewingCallbacks 0 []", 4,
     Variant(4)},
    {"DeletePredefinedViewing3D", IDomal::DeletePredefinedViewing3D, DISPATCH_METHOD, {Variant(2)},
     "HostViewingCallbacks 3 [2]", 1, Variant(true)},
    {"RenamePredefinedViewing3DNullNameIsEmpty", IDomal::RenamePredefinedViewing3D, DISPATCH_METHOD,
     {Variant(2), Variant(QString())}, "HostViewingCallbacks 4 [2,]", 0, Variant(false)},
    {"ChangePredefinedViewing3D", IDomal::ChangePredefinedViewing3D, DISPATCH_METHOD,
     {Variant(1), Variant(1.0f), Variant(2.0f), Variant(3.0f), Variant(4.0f), Variant(5.0f), Variant(6.0f),
      Variant(0.5f)},
     "HostViewingCallbacks 5 [1,1;2;3;4;5;6;0.5]", 1, Variant(true)},
    {"DisableKeyboardShortcuts", IDomal::DisableKeyboardShortcuts, DISPATCH_METHOD, {True()},
     "HostWindowCallbacks 9 [1]", 0, Variant()},
    {"DisableKeyboardOfNothingIsEveryView", IDomal::DisableKeyboard, DISPATCH_METHOD, {Nothing(), True()},
     "HostViewCallbacks 34 [0,1]", 1, Variant(true)},
    {"DisableKeyboardKeys", IDomal::DisableKeyboardKeys, DISPATCH_METHOD,
     {Nothing(), Variant(false), Variant(65), Variant(90)}, "HostViewCallbacks 35 [0,0,65,90]", 0, Variant(false)},
    {"CreateUndoHandle", IDomal::CreateUndoHandle, DISPATCH_METHOD, {Variant(QStringLiteral("Přesun"))},
     "HostUndoCallbacks 0 [Přesun]", 12, Variant(12)},
    {"CreateUndoHandleNullDescriptionIsNull", IDomal::CreateUndoHandle, DISPATCH_METHOD, {Variant(QString())},
     "HostUndoCallbacks 0 [null]", 13, Variant(13)},
    {"EnableUndoAnswersTheSettingBefore", IDomal::EnableUndo, DISPATCH_METHOD, {True()}, "HostUndoCallbacks 7 [1]", 0,
     Variant(false)},
    {"IsUndoEnabled", IDomal::IsUndoEnabled, DISPATCH_METHOD, {}, "HostUndoCallbacks 8 []", 1, Variant(true)},
    {"SelectAll3DObjects", IDomal::SelectAll3DObjects, DISPATCH_METHOD, {}, "HostWorldCallbacks 7 []", 1,
     Variant(true)},
    {"Clear3DObjectSelection", IDomal::Clear3DObjectSelection, DISPATCH_METHOD, {}, "HostWorldCallbacks 8 []", 0,
     Variant(false)},
    {"SelectNothingExclusively", IDomal::Select, DISPATCH_METHOD, {Nothing(), True()},
     "HostSelectionCallbacks 1 [0,1]", 1, Variant(true)},
    {"SelectedElements", IDomal::SelectedElements, DISPATCH_METHOD, {}, "HostSelectionCallbacks 3 []", 3, Variant(3)},
    {"EmptyTypeTooltipSwitchesItOff", IDomal::Set3DConstructiveElementTypeTooltip, DISPATCH_METHOD,
     {Variant(5), Variant(QString()), Variant(0)}, "HostSelectionCallbacks 17 [5,null,0]", 1, Variant(true)},
    {"TypeTooltipAndCursor", IDomal::Set3DConstructiveElementTypeTooltip, DISPATCH_METHOD,
     {Variant(5), Variant(QStringLiteral("Zeď")), Variant(77)}, "HostSelectionCallbacks 17 [5,Zeď,77]", 1,
     Variant(true)},
};

// Runs every row with a new fixture, so an answer or a property set by one row does not carry over
// to the next.
class InteractionBridgeTest : public ApplicationInteractionTest, public ::testing::WithParamInterface<BridgeCase> {};

TEST_P(InteractionBridgeTest, OneMemberIsOneHostCall) { testing::ExpectOneHostCall(m_host, *m_domal, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Application, InteractionBridgeTest, ::testing::ValuesIn(kBridgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The fixture's own client is started, yet a second one that is not gets E_ACCESSDENIED for every
// row, and nothing is written to the journal. The right to call the host belongs to the single
// client, not to the process.
TEST_F(ApplicationInteractionTest, BeforeTheStartNoBridgeReachesTheHost)
{
    Ref<CDomal> fresh(new CDomal);
    for (const BridgeCase& c : kBridgeCases)
        EXPECT_EQ(fresh->Invoke(c.dispid, c.flags, c.arguments, nullptr, nullptr), E_ACCESSDENIED) << c.name;
    EXPECT_TRUE(m_host.slotCalls.isEmpty());
}

// Input: placing a cursor.

TEST_F(ApplicationInteractionTest, PlaceWithCursorMakesPlacesAndReleasesTheHostsCursor)
{
    Ref<CPoint2DCollection> cursor(new CPoint2DCollection);
    // Gives the points 0 0, 1 2, 2 4 and 3 6. The y is twice the x, so swapped coordinates would
    // show in the journal.
    for (int i = 0; i < 4; ++i)
        cursor->AddPoint(float(i), float(i * 2));
    Ref<CPoint2DCollection> snap(new CPoint2DCollection);
    snap->AddPoint(7.0f, 8.0f);
    // The first round is a placing without snap points that succeeds, the second one with a snap
    // point that the host cancels.
    for (const bool placed : {true, false}) {
        SCOPED_TRACE(placed);
        m_host.ClearSlotCalls();
        m_host.answer = placed ? 1 : 0;
        Variant x(0.0f), y(0.0f), scale(1.0f), angle(45.0f), result;
        // The flags 0x21 show up as 33 in the placing call. The colour 0xff shows up as 255 and
        // the pen style 2 stands before it in the cursor call.
        ASSERT_EQ(Call(IDomal::PlaceWithCursor,
                       {Variant(QString()), Object(cursor.Get()), placed ? Nothing() : Object(snap.Get()), Variant(0x21),
                        Variant(0xff), Variant::I2(2), Variant::ByRef(&x), Variant::ByRef(&y), Variant::ByRef(&scale),
                        Variant::ByRef(&angle)},
                       &result),
                  S_OK);
        // The cursor is made, used and released in this order. Slot 81 must also come in the round
        // the host cancels, or the cursor 55 would be left behind.
        EXPECT_EQ(m_host.slotCalls,
                  QStringList({QStringLiteral("HostModelCallbacks 80 [2;255;4;0 0/1 2/2 4/3 6,0]"),
                               QStringLiteral("HostInputCallbacks 10 [33;;55;%1;0,1,45]")
                                   .arg(placed ? QStringLiteral("null") : QStringLiteral("7 8")),
                               QStringLiteral("HostModelCallbacks 81 [55]")}));
        EXPECT_EQ(result.AsBool(), placed ? VARIANT_TRUE : VARIANT_FALSE);
        // The four variables take the host's values in both rounds, since they do not depend on
        // whether the object was placed.
        EXPECT_EQ(QList<float>({x.AsR4(), y.AsR4(), scale.AsR4(), angle.AsR4()}),
                  QList<float>({1.5f, -2.0f, 2.0f, 90.0f}));
    }
}

// The numbers in cursor and snap are indices into the test's array of objects.
struct CursorArgumentCase {
    const char* name;
    int cursor;  // 0 Nothing, 1 the library's collection, 2 another object of the library, 3 a client's object
    int snap;
    HRESULT expected;
};

// A missing cursor is E_POINTER and an object of the wrong class E_INVALIDARG. Missing snap points
// are no error, so the last two rows need a real object there to be refused.
const CursorArgumentCase kCursorArgumentCases[] = {
    {"NoCursorIsAPointerError", 0, 0, E_POINTER},
    {"ACursorOfAnotherClassIsRefused", 2, 0, E_INVALIDARG},
    {"ACursorOfTheClientIsRefused", 3, 0, E_INVALIDARG},
    {"SnapPointsOfAnotherClassAreRefused", 1, 2, E_INVALIDARG},
    {"SnapPointsOfTheClientAreRefused", 1, 3, E_INVALIDARG},
};

class CursorArgumentTest : public ApplicationInteractionTest,
                           public ::testing::WithParamInterface<CursorArgumentCase> {};

TEST_P(CursorArgumentTest, OnlyPointCollectionsOfTheLibraryArePlaced)
{
    Ref<CPoint2DCollection> points(new CPoint2DCollection);
    points->AddPoint(1.0f, 1.0f);
    Ref<TestModelObject> wall(new TestModelObject(&kWallMembers));
    // The order has to match the numbers described at the cursor field of the case.
    const Variant objects[] = {Nothing(), Object(points.Get()), Object(wall.Get()), Object(new DispatchObject)};
    Variant x(0.0f), y(0.0f), scale(0.0f), angle(0.0f);
    EXPECT_EQ(Call(IDomal::PlaceWithCursor,
                   {Variant(QStringLiteral("Stůl")), objects[GetParam().cursor], objects[GetParam().snap], Variant(0),
                    Variant(0), Variant::I2(0), Variant::ByRef(&x), Variant::ByRef(&y), Variant::ByRef(&scale),
                    Variant::ByRef(&angle)}),
              GetParam().expected);
    // The arguments are checked before slot 80 is called, so a refusal leaves no host cursor that
    // would have to be released.
    EXPECT_TRUE(m_host.slotCalls.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Application, CursorArgumentTest, ::testing::ValuesIn(kCursorArgumentCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers the same steps as PlaceWithCursor, but split: the caller prepares the request, could run
// it by itself, and then gives it back.
TEST_F(ApplicationInteractionTest, AnInProcessCallerRunsThePlacingRequestItPrepared)
{
    Ref<CPoint2DCollection> cursor(new CPoint2DCollection);
    cursor->AddPoint(1.0f, 2.0f);
    Ref<CPoint2DCollection> snap(new CPoint2DCollection);
    snap->AddPoint(3.0f, 4.0f);
    PlacingRequest request{};
    VARIANT_BOOL prepared = VARIANT_FALSE;
    // These members are reached through their own C++ interface and take plain pointers, not
    // Variants.
    IDomalInProc& inProc = *m_domal;
    ASSERT_EQ(inProc.PreparePlacingRequest("Židle", 8, cursor.Get(), snap.Get(), 0xff00, 1, &request, &prepared), S_OK);
    EXPECT_EQ(prepared, VARIANT_TRUE);
    // Preparing only makes the cursor; slot 10, the placing, is not called. The entry holds style
    // 1, colour 0xff00 as 65280, one point and its coordinates.
    EXPECT_EQ(m_host.slotCalls, QStringList({QStringLiteral("HostModelCallbacks 80 [1;65280;1;1 2,0]")}));
    EXPECT_EQ(request.flags, 8);
    EXPECT_STREQ(request.description, "Židle");
    EXPECT_EQ(request.cursor, 55);
    ASSERT_TRUE(request.snapPoints);
    // The snap points lie flat as x and y, so index 1 is the y of the first point.
    EXPECT_EQ(request.snapPoints[1], 4.0f);
    m_host.ClearSlotCalls();
    // Releasing hands the cursor 55 back to the host and clears the description pointer, so the
    // text must not be used from the request afterwards.
    ASSERT_EQ(inProc.ReleasePlacingRequest(&request), S_OK);
    EXPECT_EQ(m_host.slotCalls, QStringList({QStringLiteral("HostModelCallbacks 81 [55]")}));
    EXPECT_FALSE(request.description);

    EXPECT_EQ(inProc.PreparePlacingRequest(nullptr, 0, new DispatchObject, nullptr, 0, 0, &request, &prepared),
              E_INVALIDARG);
    EXPECT_EQ(inProc.ReleasePlacingRequest(nullptr), E_POINTER);
    Ref<CDomal> fresh(new CDomal);
    // A client that was not started is refused here as well, although the request itself was made
    // by a started one.
    EXPECT_EQ(static_cast<IDomalInProc&>(*fresh).ReleasePlacingRequest(&request), E_ACCESSDENIED);
}

TEST_F(ApplicationInteractionTest, TheTypeCodeStaysMinusOneWhenTheHostWritesNone)
{
    int32_t written = 0;
    // The slot is a lambda turned into a plain function pointer, so it cannot capture written. A
    // static variable needs no capture and gives it the way there.
    static int32_t* s_written = nullptr;
    s_written = &written;
    m_host.SetSlot(HostModelCallbacks, 340, Slot(+[](int32_t type, int32_t database, int32_t item, int32_t* code) {
                       RecordSlotCall("HostModelCallbacks", 340, {SlotText(type), SlotText(database), SlotText(item)});
                       // Leaves the code alone when there is nothing to write, which is the case
                       // the test is named for.
                       if (*s_written)
                           *code = *s_written;
                       return *s_written != 0 ? 1 : 0;
                   }));
    for (const int32_t host : {0, 321}) {
        written = host;
        Variant code(0), found;
        ASSERT_EQ(Call(IDomal::GetTypeIDFromDB, {Variant(4), Variant(17), Variant(8), Variant::ByRef(&code)}, &found),
                  S_OK);
        // The client's variable starts at 0. When the host writes nothing it still comes back as
        // -1, so the library sets it before or after the call; otherwise the host's 321 is passed
        // on.
        EXPECT_EQ(code.AsI4(), host ? host : -1);
        EXPECT_EQ(found.AsBool(), host ? VARIANT_TRUE : VARIANT_FALSE);
    }
    // The arguments change places: the client gives 4, 17, 8 and the host gets the type 8 first,
    // then database 4 and item 17.
    EXPECT_EQ(m_host.slotCalls.first(), QStringLiteral("HostModelCallbacks 340 [8,4,17]"));
}

TEST_F(ApplicationInteractionTest, PickContextAnswersOnlyInsideAnEventAboutA3DObject)
{
    // Starting at -1 shows that the call writes both variables even when it answers false: they
    // come back as 0.
    Variant part(-1), context(-1), inside;
    ASSERT_EQ(Call(IDomal::PickContext, {Variant::ByRef(&part), Variant::ByRef(&context)}, &inside), S_OK);
    EXPECT_EQ(inside.AsBool(), VARIANT_FALSE);
    EXPECT_EQ(QList<int32_t>({part.AsI4(), context.AsI4()}), QList<int32_t>({0, 0}));
    // Sets the context directly, in place of an event that would do so; the 4 and the 9 are what
    // the client then reads as part and context.
    m_domal->SetEventContext(1, 4, 9);
    ASSERT_EQ(Call(IDomal::PickContext, {Variant::ByRef(&part), Variant::ByRef(&context)}, &inside), S_OK);
    EXPECT_EQ(inside.AsBool(), VARIANT_TRUE);
    EXPECT_EQ(QList<int32_t>({part.AsI4(), context.AsI4()}), QList<int32_t>({4, 9}));
}

// 2D graphic elements.

struct GraphicClassCase {
    const char* name;
    DISPID factory;  // 0: a wall of the library, -1: a client's object
    int32_t expected;
};

const GraphicClassCase kGraphicClassCases[] = {
    {"Line", IDomal::NewLine, 1},       {"Image", IDomal::NewImage, 2},         {"Label", IDomal::NewLabel, 3},
    {"Polygon", IDomal::NewPolygon2D, 4}, {"Shape", IDomal::NewShape, 5},      {"AWallIsNone", 0, 0},
    {"AClientsObjectIsNone", -1, 0},
};

class GraphicClassTest : public ApplicationInteractionTest, public ::testing::WithParamInterface<GraphicClassCase> {};

TEST_P(GraphicClassTest, TheClassOfA2DElementIsItsKind)
{
    Variant object;
    // A positive factory is called to make the element. The markers 0 and -1 rely on the real
    // dispids being above 0.
    if (GetParam().factory > 0) {
        ASSERT_EQ(Call(GetParam().factory, {Variant(1)}, &object), S_OK);
    } else if (GetParam().factory == 0)
        object = Object(new TestModelObject(&kWallMembers));
    else
        object = Object(new DispatchObject);
    Variant type;
    ASSERT_EQ(Call(IDomal::GetTypeOf2DGraphicElement, {object}, &type), S_OK);
    // An object that is no 2D element is not an error: the call succeeds and gives 0.
    EXPECT_EQ(type.AsI4(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Application, GraphicClassTest, ::testing::ValuesIn(kGraphicClassCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Ownership goes by the client whose factory made the line, so the same kind of element answers
// true for one and false for the other.
TEST_F(ApplicationInteractionTest, AnElementIsOnlyTheClientsThatMadeIt)
{
    testing::TestClient other;
    Variant mine, theirs, answer;
    ASSERT_EQ(Call(IDomal::NewLine, {Variant(1)}, &mine), S_OK);
    ASSERT_EQ(other.Call(IDomal::NewLine, {Variant(1)}, &theirs), S_OK);
    ASSERT_EQ(Call(IDomal::Graphics2DElementIsMine, {mine}, &answer), S_OK);
    EXPECT_EQ(answer.AsBool(), VARIANT_TRUE);
    ASSERT_EQ(Call(IDomal::Graphics2DElementIsMine, {theirs}, &answer), S_OK);
    EXPECT_EQ(answer.AsBool(), VARIANT_FALSE);
    // An object that is no 2D element belongs to nobody and answers false, while Nothing below is
    // an error.
    ASSERT_EQ(Call(IDomal::Graphics2DElementIsMine, {Object(new TestModelObject(&kWallMembers))}, &answer), S_OK);
    EXPECT_EQ(answer.AsBool(), VARIANT_FALSE);
    EXPECT_EQ(Call(IDomal::Graphics2DElementIsMine, {Nothing()}, &answer), E_POINTER);
    EXPECT_EQ(Call(IDomal::GetTypeOf2DGraphicElement, {Nothing()}, &answer), E_POINTER);
}

// The event of an element moving inside a wall.

TEST_F(ApplicationInteractionTest, AMovingElementReachesEveryClientWithItsWallAndSides)
{
    testing::TestClient first;
    testing::TestClient second;
    Ref<TestModelObject> wall(new TestModelObject(&kWallMembers));
    // The handles are set before the notification, so the event can carry these very objects for
    // 300 and 410 rather than new ones.
    wall->SetHandle(300);
    Ref<TestModelObject> door(new TestModelObject(&kWallMembers));
    door->SetHandle(410);
    // The record names wall 300 and leaves the two other handles 0, which must arrive as Nothing.
    // The last field, 7, is any value other than 0 and arrives as True.
    const MovingElementRecord record{1.0f, 2.0f, 0.9f, 2.0f, 0.1f, 300, 0, {0.25f, 0.5f}, 0, {0.75f, 1.0f}, 3.0f, 7};
    NotifyConstructiveElementMoves(410, 8, &record);
    // Without a record the event still goes out with its second argument, 9. The numbers are then
    // 0, the objects Nothing and the last flag False.
    NotifyConstructiveElementMoves(0, 9, nullptr);
    for (const testing::TestClient* client : {&first, &second}) {
        QList<std::vector<Variant>> heard;
        for (qsizetype i = 0; i < client->sink->events.size(); ++i) {
            // Picks out the one kind of event, with its arguments at the same index, so that other
            // events a sink may have heard do not disturb the count.
            if (client->sink->events[i] == dispid::DomalEvents::ConstructiveElementMoves)
                heard.append(client->sink->arguments[i]);
        }
        ASSERT_EQ(heard.size(), 2);
        const std::vector<Variant>& moved = heard[0];
        EXPECT_TRUE(moved == (std::vector<Variant>{Object(door.Get()), Variant(8), Variant(1.0f), Variant(2.0f),
                                                   Variant(0.9f), Variant(2.0f), Variant(0.1f), Object(wall.Get()),
                                                   Nothing(), Variant(0.25f), Variant(0.5f), Nothing(), Variant(0.75f),
                                                   Variant(1.0f), Variant(3.0f), Variant(true)}));
        const std::vector<Variant>& none = heard[1];
        EXPECT_TRUE(none == (std::vector<Variant>{Nothing(), Variant(9), Variant(0.0f), Variant(0.0f), Variant(0.0f),
                                                  Variant(0.0f), Variant(0.0f), Nothing(), Nothing(), Variant(0.0f),
                                                  Variant(0.0f), Nothing(), Variant(0.0f), Variant(0.0f),
                                                  Variant(0.0f), Variant(false)}));
    }
    // Gives the handles up before the objects go, so that 300 and 410 do not stay tied to them for
    // later tests.
    wall->SetHandle(0);
    door->SetHandle(0);
}

// Views and windows.

TEST_F(ApplicationInteractionTest, AllFloorsVisibleAnswersTheValueLastPut)
{
    Variant visible;
    ASSERT_EQ(Call(IDomal::AllFloorsVisible, {}, &visible, DISPATCH_PROPERTYGET), S_OK);
    EXPECT_EQ(visible.AsBool(), VARIANT_FALSE);
    ASSERT_EQ(Call(IDomal::AllFloorsVisible, {True()}, nullptr, DISPATCH_PROPERTYPUT), S_OK);
    ASSERT_EQ(Call(IDomal::AllFloorsVisible, {}, &visible, DISPATCH_PROPERTYGET), S_OK);
    EXPECT_EQ(visible.AsBool(), VARIANT_TRUE);
    EXPECT_EQ(m_host.slotCalls, QStringList({QStringLiteral("HostModelCallbacks 52 [0]")}));
}

TEST_F(ApplicationInteractionTest, TheActiveViewIsTheOneWrapperOfItsHandle)
{
    Variant view;
    ASSERT_EQ(Call(IDomal::ActiveView, {}, &view), S_OK);
    // Handle 0 gives a null object and S_OK, not an error.
    EXPECT_FALSE(view.AsObject());
    m_records.activeView = 700;
    ASSERT_EQ(Call(IDomal::ActiveView, {}, &view), S_OK);
    ASSERT_TRUE(dynamic_cast<CViewObject*>(view.AsObject().Get()));
    Variant again;
    ASSERT_EQ(Call(IDomal::ActiveView, {}, &again), S_OK);
    // Two reads must give the same object and not merely equal ones, so the second has to find the
    // wrapper made by the first.
    EXPECT_EQ(again.AsObject().Get(), view.AsObject().Get());

    // Its keyboard is its own; a wall or a client's object is no view.
    m_host.ClearSlotCalls();
    Variant done;
    // With a view given, its handle 700 goes to the host; the table of cases above shows 0 for
    // Nothing.
    ASSERT_EQ(Call(IDomal::DisableKeyboard, {view, True()}, &done), S_OK);
    EXPECT_EQ(Call(IDomal::DisableKeyboard, {Object(new TestModelObject(&kWallMembers)), True()}, &done),
              E_INVALIDARG);
    EXPECT_EQ(Call(IDomal::DisableKeyboardKeys, {Object(new DispatchObject), True(), Variant(1), Variant(2)}, &done),
              E_INVALIDARG);
    // Only the first of the three calls got through, so the class of the object is checked before
    // the host is asked.
    EXPECT_EQ(m_host.slotCalls, QStringList({QStringLiteral("HostViewCallbacks 34 [700,1]")}));
    static_cast<CViewObject*>(view.AsObject().Get())->SetHandle(0);
}

TEST_F(ApplicationInteractionTest, ExternalViewsAndDevicesComeFromTheHostsRecords)
{
    // The first two values are the 5 and the 1 of the views record. The device flag was set in
    // SetUp before the tables were registered, and the space mouse was left unset.
    const std::pair<DISPID, Variant> cases[] = {
        {IDomal::AvailableExternalViews, Variant(5)},
        {IDomal::ActiveExternalViews, Variant(1)},
        {IDomal::VRDeviceAvailable, Variant(true)},
        {IDomal::SpaceMouseAvailable, Variant(false)},
    };
    for (const auto& [dispid, expected] : cases) {
        Variant result;
        ASSERT_EQ(Call(dispid, {}, &result), S_OK);
        EXPECT_TRUE(result == expected) << dispid;
    }
}

TEST_F(ApplicationInteractionTest, APredefinedViewpointIsReadOnlyWhenTheHostHasIt)
{
    Variant description(QStringLiteral("beze změny"));
    // The arguments point at these elements, so the vector has its full size from the start and
    // must not grow while they are in use.
    std::vector<Variant> values(7, Variant(-1.0f));
    std::vector<Variant> arguments{Variant(1), Variant::ByRef(&description)};
    for (Variant& value : values)
        arguments.push_back(Variant::ByRef(&value));
    Variant found;
    ASSERT_EQ(Call(IDomal::GetPredefinedViewing3D, arguments, &found), S_OK);
    EXPECT_EQ(found.AsBool(), VARIANT_TRUE);
    EXPECT_EQ(description.AsString(), QStringLiteral("Pohled z jihu"));
    // Elements 0 to 2 are the first triple and 3 to 5 the second, so index 5 is the last number of
    // the second triple and index 6 the single value after it.
    EXPECT_EQ(values[5].AsR4(), 6.0f);
    EXPECT_EQ(values[6].AsR4(), 0.5f);

    description = Variant(QStringLiteral("beze změny"));
    // The host has no viewpoint 2. The call still succeeds, answers false and leaves the client's
    // text untouched.
    arguments[0] = Variant(2);
    ASSERT_EQ(Call(IDomal::GetPredefinedViewing3D, arguments, &found), S_OK);
    EXPECT_EQ(found.AsBool(), VARIANT_FALSE);
    EXPECT_EQ(description.AsString(), QStringLiteral("beze změny"));
}

TEST_F(ApplicationInteractionTest, AnAddedViewpointIsTheHostsIndexOrMinusOne)
{
    std::vector<Variant> arguments{Variant(QString())};
    for (int i = 1; i <= 7; ++i)
        arguments.push_back(Variant(float(i)));
    // The host's slot writes index 3 in both rounds. Only its answer differs, so the -1 comes from
    // the library.
    for (const int32_t answer : {1, 0}) {
        m_host.answer = answer;
        Variant index;
        ASSERT_EQ(Call(IDomal::AddPredefinedViewing3D, arguments, &index), S_OK);
        EXPECT_EQ(index.AsI4(), answer ? 3 : -1);
    }
    // A null description reaches the host as null, unlike in the rename call, where it becomes an
    // empty text.
    EXPECT_EQ(m_host.slotCalls.first(), QStringLiteral("HostViewingCallbacks 2 [null,1;2;3;4;5;6;7]"));
}

// Snap settings.

int32_t IntAt(const QByteArray& record, int offset)
{
    int32_t value = 0;
    std::memcpy(&value, record.constData() + offset, 4);
    return value;
}

// The three arguments of the call and the fields expected to differ from 0 in the 72 byte record.
struct ConstructionSnapCase {
    const char* name;
    bool doSnap;
    int32_t range;
    int32_t flags;
    QMap<int, int32_t> nonZero;  // offset -> value; every other field 0
};

// Bits 0 to 12 have their switches at offsets 4 to 52, the range sits at 56, and bits 13 to 15
// follow at 60 to 68. So 0x4010 is bit 4 at 4 + 4 * 4 = 20 and bit 14 at 64, beyond the range.
// 0x2001 is bit 0 at 4 and bit 13 at 60. The mask 0xffff0000 has nothing in the lower 16 bits and
// sets no switch.
const ConstructionSnapCase kConstructionSnapCases[] = {
    {"FacesAndChimneys", true, 6, 0x4010, {{0, 1}, {20, 1}, {56, 6}, {64, 1}}},
    {"GuideLinesAndSupports", true, 8, 0x2001, {{0, 1}, {4, 1}, {56, 8}, {60, 1}}},
    {"BitsOutsideTheSwitchesAreIgnored", false, 0, int32_t(0xffff0000u), {}},
    {"EverySwitch", false, 3, 0xffff,
     {{4, 1}, {8, 1}, {12, 1}, {16, 1}, {20, 1}, {24, 1}, {28, 1}, {32, 1}, {36, 1}, {40, 1}, {44, 1}, {48, 1},
      {52, 1}, {56, 3}, {60, 1}, {64, 1}, {68, 1}}},
};

class ConstructionSnapTest : public ApplicationInteractionTest,
                             public ::testing::WithParamInterface<ConstructionSnapCase> {};

TEST_P(ConstructionSnapTest, TheMaskBecomesOneSwitchPerBit)
{
    const ConstructionSnapCase& c = GetParam();
    m_host.answer = 1;
    Variant done;
    ASSERT_EQ(Call(IDomal::SetConstructionModeSnapSettings, {Variant(c.doSnap), Variant(c.range), Variant(c.flags)},
                   &done),
              S_OK);
    EXPECT_EQ(done.AsBool(), VARIANT_TRUE);
    // The 72 bytes and the bar with nothing after it: the design record was passed as null.
    ASSERT_EQ(m_records.snapWritten.size(), 73);
    EXPECT_TRUE(m_records.snapWritten.endsWith('|'));
    // Goes through all 18 fields. An offset that is missing in the map gives 0, so a switch set by
    // mistake fails the test as well.
    for (int offset = 0; offset < 72; offset += 4)
        EXPECT_EQ(IntAt(m_records.snapWritten, offset), c.nonZero.value(offset)) << "offset " << offset;
}

INSTANTIATE_TEST_SUITE_P(Application, ConstructionSnapTest, ::testing::ValuesIn(kConstructionSnapCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApplicationInteractionTest, DesignSnapSettingsKeepTheirValuesAndIgnoreOtherBits)
{
    Variant done;
    // 0x41 is bits 0 and 6, found at 12 and at 12 + 4 * 6 = 36. The 0x200 is bit 9, which would
    // fall at offset 48, just past the record, and has to be ignored.
    ASSERT_EQ(Call(IDomal::SetDesignModeSnapSettings, {True(), Variant(25), Variant(15.0f), Variant(0x200 | 0x41)},
                   &done),
              S_OK);
    // Leaves out the bar, which comes first because no construction record was passed.
    const QByteArray design = m_records.snapWritten.mid(1);
    ASSERT_TRUE(m_records.snapWritten.startsWith('|'));
    ASSERT_EQ(design.size(), 48);
    float angle = 0;
    // The angle is a float at offset 8 between integer fields, so it is copied out as a float and
    // not read with IntAt.
    std::memcpy(&angle, design.constData() + 8, 4);
    EXPECT_EQ(QList<int32_t>({IntAt(design, 0), IntAt(design, 4)}), QList<int32_t>({1, 25}));
    EXPECT_EQ(angle, 15.0f);
    for (int offset = 12; offset < 48; offset += 4)
        EXPECT_EQ(IntAt(design, offset), offset == 12 || offset == 36 ? 1 : 0) << "offset " << offset;
}

TEST_F(ApplicationInteractionTest, AnyNonZeroHostSwitchReadsAsASetBit)
{
    // A reference to the buffer that slot 8 copies from, so the values put here are what the
    // library reads.
    QByteArray& host = m_records.snapToRead;
    const auto put = [&host](int offset, int32_t value) { std::memcpy(host.data() + offset, &value, 4); };
    put(0, 2);
    put(4, 2);  // bit 1
    put(52, 5);  // bit 4096
    put(56, 11);  // the range
    put(68, -1);  // bit 32768
    // The design record starts at byte 72 of the buffer, and offsets inside it are added to that.
    put(72, 0);  // design: not snapping
    put(72 + 4, 30);
    put(72 + 12, 2);  // bit 1
    put(72 + 44, -1);  // bit 256
    Variant doSnap(false), range(0), flags(0), done;
    ASSERT_EQ(Call(IDomal::GetConstructionModeSnapSettings,
                   {Variant::ByRef(&doSnap), Variant::ByRef(&range), Variant::ByRef(&flags)}, &done),
              S_OK);
    EXPECT_EQ(doSnap.AsBool(), VARIANT_TRUE);
    EXPECT_EQ(range.AsI4(), 11);
    // The host's 2, 5 and -1 each become a single set bit; their size does not leak into the mask.
    EXPECT_EQ(flags.AsI4(), 0x1 | 0x1000 | 0x8000);
    Variant distance(0), angle(0.0f);
    ASSERT_EQ(Call(IDomal::GetDesignModeSnapSettings,
                   {Variant::ByRef(&doSnap), Variant::ByRef(&distance), Variant::ByRef(&angle), Variant::ByRef(&flags)},
                   &done),
              S_OK);
    // The variable was true after the first call, so false shows that the second call really wrote
    // it.
    EXPECT_EQ(doSnap.AsBool(), VARIANT_FALSE);
    EXPECT_EQ(distance.AsI4(), 30);
    EXPECT_EQ(flags.AsI4(), 0x1 | 0x100);
    // Each call asks for its own record only and passes null for the other one.
    EXPECT_EQ(m_host.slotCalls, QStringList({QStringLiteral("HostSettingsCallbacks 8 [ptr,null]"),
                                             QStringLiteral("HostSettingsCallbacks 8 [null,ptr]")}));
}

// Undo steps.

class UndoStepTest : public ApplicationInteractionTest {
protected:
    // True only if the call succeeded and the host's new handle came back in the variable: 7 has
    // to become 107.
    bool Begin(CDomal& domal, int32_t handle = 7)
    {
        Variant variable(handle), result;
        return domal.Invoke(IDomal::BeginUndoStep, DISPATCH_METHOD, {Variant::ByRef(&variable)}, &result, nullptr) ==
                   S_OK &&
               variable.AsI4() == handle + 100;
    }
    // Passes 107 whatever handle was begun, so the journal of closes does not tell nested steps
    // apart.
    bool Close(CDomal& domal, VARIANT_BOOL success = VARIANT_TRUE)
    {
        Variant variable(107), result;
        return domal.Invoke(IDomal::CloseUndoStep, DISPATCH_METHOD, {Variant::ByRef(&variable), Variant::Bool(success)},
                            &result, nullptr) == S_OK;
    }
};

// The open steps go 1, 2, 1, 0, and the sequence moves only at the 0. The last close reports
// failure and still counts, so the success flag does not decide it.
TEST_F(UndoStepTest, NestedStepsAdvanceThe2DSequenceOnceAfterTheOuterClose)
{
    // The sequence is not tied to a client and may have any value by now, so the tests compare
    // with the value before.
    const uint32_t before = UndoSequence();
    ASSERT_TRUE(Begin(*m_domal));
    ASSERT_TRUE(Begin(*m_domal, 8));
    ASSERT_TRUE(Close(*m_domal));
    EXPECT_EQ(UndoSequence(), before);
    ASSERT_TRUE(Close(*m_domal, VARIANT_FALSE));
    EXPECT_EQ(UndoSequence(), before + 1);
    EXPECT_EQ(m_host.slotCalls, QStringList({QStringLiteral("HostUndoCallbacks 4 [7]"),
                                             QStringLiteral("HostUndoCallbacks 4 [8]"),
                                             QStringLiteral("HostUndoCallbacks 5 [107,-1]"),
                                             QStringLiteral("HostUndoCallbacks 5 [107,0]")}));
}

// The client's own steps are back at 0 here, but the host still reports one open, and that alone
// holds the sequence back.
TEST_F(UndoStepTest, AStepTheHostStillHasOpenKeepsTheSequence)
{
    const uint32_t before = UndoSequence();
    m_records.stepsOpenInHost = 1;
    ASSERT_TRUE(Begin(*m_domal));
    ASSERT_TRUE(Close(*m_domal));
    EXPECT_EQ(UndoSequence(), before);
}

// A close without a step neither counts below 0 nor advances; a client
// that ends inside a step leaves the others' steps their own.
TEST_F(UndoStepTest, EachClientsStepsAreItsOwn)
{
    const uint32_t before = UndoSequence();
    // No step is open, so this close must not push the count below 0; otherwise the begin and
    // close pairs that follow would come out wrong.
    ASSERT_TRUE(Close(*m_domal));
    EXPECT_EQ(UndoSequence(), before);
    {
        // This client begins a step and never closes it. While it lives, a full pair of the other
        // client does not move the sequence.
        testing::TestClient leaving;
        ASSERT_TRUE(Begin(*leaving.domal));
        ASSERT_TRUE(Begin(*m_domal));
        ASSERT_TRUE(Close(*m_domal));
        EXPECT_EQ(UndoSequence(), before);
        // Begun while the leaving client still exists and closed after it is gone: the close
        // advances the sequence, so the step left open went away with its client.
        ASSERT_TRUE(Begin(*m_domal));
    }
    ASSERT_TRUE(Close(*m_domal));
    EXPECT_EQ(UndoSequence(), before + 1);
    // One more plain pair moves the sequence by exactly one, so no step count was left over from
    // before.
    ASSERT_TRUE(Begin(*m_domal));
    ASSERT_TRUE(Close(*m_domal));
    EXPECT_EQ(UndoSequence(), before + 2);
}

// Selection and grouping.

struct GroupCase {
    const char* name;
    int32_t count;
    int arrayKind;  // 0 three objects (the second Nothing), 1 two objects, 2 two-dimensional, 3 a number, 4 texts,
                    // 5 three objects behind a reference to a VARIANT, 6 behind a reference to the array
    HRESULT expected;
    QStringList slotCalls;
};

// The count takes objects from the front, so 2 of the three give 1000;0, with 0 for Nothing. A
// count above the array's size is treated like a wrong array, while 0 still reaches the host with
// no handles.
const GroupCase kGroupCases[] = {
    {"TheFirstTwoOfThree", 2, 0, S_OK, {QStringLiteral("HostObject3DCallbacks 1 [2,1000;0,Skupina]")}},
    {"AllThreeThroughAReference", 3, 5, S_OK, {QStringLiteral("HostObject3DCallbacks 1 [3,1000;0;1001,Skupina]")}},
    {"AllThreeThroughAReferenceToTheArray", 3, 6, S_OK,
     {QStringLiteral("HostObject3DCallbacks 1 [3,1000;0;1001,Skupina]")}},
    {"NoneAsksTheHostForAnEmptyGroup", 0, 1, S_OK, {QStringLiteral("HostObject3DCallbacks 1 [0,,Skupina]")}},
    {"ThreeOfTwoIsNoObjectArray", 3, 1, DISP_E_EXCEPTION, {}},
    {"TwoDimensionsIsNoObjectArray", 1, 2, DISP_E_EXCEPTION, {}},
    {"ANumberIsNoObjectArray", 1, 3, DISP_E_EXCEPTION, {}},
    {"TextsAreNoObjectArray", 1, 4, DISP_E_EXCEPTION, {}},
    {"ANegativeCountIsRefused", -1, 0, E_INVALIDARG, {}},
};

class GroupTest : public ApplicationInteractionTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupTest, GroupDesignObjectsGroupsTheFirstObjectsOfAnArray)
{
    const GroupCase& c = GetParam();
    Ref<TestModelObject> first(new TestModelObject(&kWallMembers));
    Ref<TestModelObject> third(new TestModelObject(&kWallMembers));
    first->SetHandle(1000);
    third->SetHandle(1001);
    const auto objects = [](std::vector<Variant> values) {
        // The array's lower bound is 1 while Put counts from 0, so the library has to find the
        // first object without assuming that arrays start at 0.
        std::optional<SafeArray> array = SafeArray::Create(VT_DISPATCH, {{uint32_t(values.size()), 1}});
        for (std::size_t i = 0; i < values.size(); ++i)
            array->Put(i, values[i]);
        return Variant(std::move(*array));
    };
    Variant three = objects({Object(first.Get()), Nothing(), Object(third.Get())});
    Variant array;
    switch (c.arrayKind) {
    case 0: array = three; break;
    case 1: array = objects({Object(first.Get()), Nothing()}); break;
    case 2: {
        // Holds the right element type, so that only the second dimension can be the reason for
        // the refusal.
        std::optional<SafeArray> square = SafeArray::Create(VT_DISPATCH, {{2, 0}, {2, 0}});
        array = Variant(std::move(*square));
        break;
    }
    case 3: array = Variant(3); break;
    case 4: {
        // One dimension and enough elements, so that only the element type can be the reason for
        // the refusal.
        std::optional<SafeArray> texts = SafeArray::Create(VT_BSTR, {{3, 0}});
        array = Variant(std::move(*texts));
        break;
    }
    // The argument only refers to three, which has to live until the call has returned.
    case 5: array = Variant::ByRefVariant(&three); break;
    default: array = Variant::ByRef(&three); break;
    }
    m_host.ClearSlotCalls();
    // The host answers 0, so this test looks at the arguments and the return code only; the object
    // made for a new group is tested separately.
    m_host.answer = 0;
    Variant group;
    ErrorInfo error;
    EXPECT_EQ(Call(IDomal::GroupDesignObjects, {Variant(QStringLiteral("Skupina")), Variant(c.count), array}, &group,
                   DISPATCH_METHOD, &error),
              c.expected);
    // The refused rows expect an empty journal, so the array is checked before the host is asked.
    EXPECT_EQ(m_host.slotCalls, c.slotCalls);
    if (c.expected == DISP_E_EXCEPTION) {
        EXPECT_EQ(error.description, QStringLiteral("Parametr není pole objektů!"));
    }
    first->SetHandle(0);
    third->SetHandle(0);
}

INSTANTIATE_TEST_SUITE_P(Application, GroupTest, ::testing::ValuesIn(kGroupCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A group of no objects is enough here, since the host's answer 950 alone decides which object the
// client gets.
TEST_F(ApplicationInteractionTest, TheNewGroupIsA3DObjectOfItsHandle)
{
    const std::optional<SafeArray> none = SafeArray::Create(VT_DISPATCH, {{0, 0}});
    m_host.answer = 950;
    Variant group;
    ASSERT_EQ(Call(IDomal::GroupDesignObjects, {Variant(QString()), Variant(0), Variant(*none)}, &group), S_OK);
    auto* object = dynamic_cast<CObject3D*>(group.AsObject().Get());
    ASSERT_TRUE(object);
    int32_t handle = 0;
    object->GetHandle(&handle);
    EXPECT_EQ(handle, 950);
    // Gives up handle 950 while group still holds the object, so that it does not stay tied to the
    // handle after the test.
    object->SetHandle(0);
}

// rest leaves out the object itself, which the test puts in front as the first argument.
struct SelectionObjectCase {
    const char* name;
    DISPID dispid;
    std::vector<Variant> rest;  // the arguments after the object
    int object;  // 0 Nothing, 1 a wall of the library, 2 a client's object
    HRESULT expected;
    QStringList slotCalls;
};

// Nothing gives E_POINTER for IsSelected and Deselect, and an object the client made itself gives
// E_FAIL; neither reaches the host. Select differs for Nothing, as the table of single calls
// shows: there handle 0 is passed on. A null tooltip text is handed over as null, which switches
// the tooltip off.
const SelectionObjectCase kSelectionObjectCases[] = {
    {"IsSelected", IDomal::IsSelected, {}, 1, S_OK, {QStringLiteral("HostSelectionCallbacks 0 [300]")}},
    {"IsSelectedOfNothing", IDomal::IsSelected, {}, 0, E_POINTER, {}},
    {"IsSelectedOfAClientsObject", IDomal::IsSelected, {}, 2, E_FAIL, {}},
    {"SelectAdding", IDomal::Select, {Variant(false)}, 1, S_OK, {QStringLiteral("HostSelectionCallbacks 1 [300,0]")}},
    {"SelectAClientsObject", IDomal::Select, {True()}, 2, E_FAIL, {}},
    {"Deselect", IDomal::Deselect, {}, 1, S_OK, {QStringLiteral("HostSelectionCallbacks 2 [300]")}},
    {"DeselectNothing", IDomal::Deselect, {}, 0, E_POINTER, {}},
    {"EmptyTooltipOfAWallSwitchesItOff", IDomal::Set3DConstructiveElementTooltip, {Variant(QString()), Variant(0)}, 1,
     S_OK, {QStringLiteral("HostSelectionCallbacks 16 [300,null,0]")}},
    {"TooltipOfAWall", IDomal::Set3DConstructiveElementTooltip, {Variant(QStringLiteral("Nosná")), Variant(9)}, 1,
     S_OK, {QStringLiteral("HostSelectionCallbacks 16 [300,Nosná,9]")}},
    {"TooltipOfAClientsObject", IDomal::Set3DConstructiveElementTooltip, {Variant(QStringLiteral("x")), Variant(0)},
     2, E_FAIL, {}},
};

class SelectionObjectTest : public ApplicationInteractionTest,
                            public ::testing::WithParamInterface<SelectionObjectCase> {};

TEST_P(SelectionObjectTest, AnObjectReachesTheHostAsItsHandle)
{
    const SelectionObjectCase& c = GetParam();
    Ref<TestModelObject> wall(new TestModelObject(&kWallMembers));
    wall->SetHandle(300);
    // Clears the journal after the wall got its handle, so that only the tested call can appear in
    // it.
    m_host.ClearSlotCalls();
    // In the order of the numbers in the object field: Nothing, the library's wall, a client's own
    // object.
    const Variant objects[] = {Nothing(), Object(wall.Get()), Object(new DispatchObject)};
    std::vector<Variant> arguments{objects[c.object]};
    arguments.insert(arguments.end(), c.rest.begin(), c.rest.end());
    Variant result;
    EXPECT_EQ(Call(c.dispid, arguments, &result), c.expected);
    EXPECT_EQ(m_host.slotCalls, c.slotCalls);
    wall->SetHandle(0);
}

INSTANTIATE_TEST_SUITE_P(Application, SelectionObjectTest, ::testing::ValuesIn(kSelectionObjectCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApplicationInteractionTest, ASelectedElementIsTheWrapperOfItsHandle)
{
    Ref<TestModelObject> wall(new TestModelObject(&kWallMembers));
    wall->SetHandle(300);
    // The host knows one selected element, at index 1, and answers handle 0 for any other index.
    m_host.SetSlot(HostSelectionCallbacks, 4, Slot(+[](int32_t index) { return index == 1 ? 300 : 0; }));
    Variant element;
    ASSERT_EQ(Call(IDomal::SelectedElement, {Variant(1)}, &element), S_OK);
    // The client has to get the wall that already carries handle 300, not a second object for the
    // same handle.
    EXPECT_EQ(element.AsObject().Get(), static_cast<DispatchObject*>(wall.Get()));
    ASSERT_EQ(Call(IDomal::SelectedElement, {Variant(2)}, &element), S_OK);
    // Handle 0 means that nothing is selected there: the call succeeds and the object is null.
    EXPECT_FALSE(element.AsObject());
    wall->SetHandle(0);
}

} // namespace
} // namespace dmconn
