/*
 * Checks what the link does when the host fires its events: double clicks, panel buttons, mouse
 * moves and clicks, project changes and element change notices. Tests connect first, set up the
 * fake host objects and the fake host project, fire events, and then compare the journals of calls
 * and the messages shown. Two journals are kept apart: the fixture's own records calls on host
 * objects, and the one in hostProject records the project work that followed. The later tests
 * cover events that arrive during a laying or under a hold, which must wait and act once the event
 * loop runs after the release.
 */
#include "LinkFixture.h"

#include "DomalDispids.h"

#include "area/CRectTileArea.h"

#include <QCoreApplication>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace platform;
namespace Events = dmconn::dispid::DomalEvents;
using Items = std::vector<Ref<DispatchObject>>;

class HostEvents : public LinkFixture
{
protected:
    // Fires a double click on a 3D object whose name is all that the link has to go by. The two
    // redraw flags are passed by reference, as places for the handler's answer, and aren't looked
    // at afterwards.
    void DoubleClick(const QString& name)
    {
        Ref<fakehost::Object> object = fakehost::Make("IObject3D", &journal);
        object->Set(QStringLiteral("Name"), Variant(name));
        bool redrawObject = false;
        bool redrawAll = false;
        Variant redrawObjectValue(redrawObject);
        Variant redrawAllValue(redrawAll);
        Fire(Events::Object3DDoubleClicked, {Variant(Ref<DispatchObject>(object)), Variant(Ref<DispatchObject>()),
                                             Variant::ByRef(&redrawObjectValue), Variant::ByRef(&redrawAllValue)});
    }
    // Only the button number varies between presses; the other arguments are the same in each
    // press of this file.
    void PressPanel(int32_t button)
    {
        Fire(Events::ButtonChange, {Variant(button), Variant(int32_t(2)), Variant(int32_t(0)), Variant(true),
                                    Variant(true), Variant(true)});
    }
};

struct DoubleClickCase
{
    const char* name;
    int32_t modeButton; // 0: no click mode
    const char* objectName;
    bool elementsExist;
    // The answer given to whichever question comes up; cases that ask none carry one as well.
    MessageAnswer answer;
    QStringList calls;
    uint32_t question; // 0: none asked
};

class HostDoubleClicks : public HostEvents, public testing::WithParamInterface<DoubleClickCase>
{
};

TEST_P(HostDoubleClicks, TheClickModeDecidesWhatADoubleClickDoes)
{
    const DoubleClickCase& c = GetParam();
    Connect();
    // Without a press the link stays in its starting state, where a double click opens the laying.
    if (c.modeButton)
        PressPanel(c.modeButton);
    hostProject->elementsExist = c.elementsExist;
    // Must be set before the double click, because the question is asked and answered while the
    // event is handled.
    document.ui.answerMessage(c.answer);
    // The name holds a document and a number, parted at the last colon: "dum:1.xml:3" gives the
    // document "dum:1.xml". A name such as "Schrank", with no such ending, causes no calls and no
    // question.
    DoubleClick(QString::fromUtf8(c.objectName));
    EXPECT_EQ(hostProject->journal, c.calls);
    EXPECT_LE(document.ui.messages().size(), 1);
    // No message counts as 0, so one comparison covers both the cases with a question and those
    // without.
    EXPECT_EQ(document.ui.messages().isEmpty() ? 0u : document.ui.messages().first().stringId, c.question);
}

// Panel buttons: 111 laying information, 110 on an element, 112 delete laying.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostDoubleClicks,
    testing::Values(
        DoubleClickCase{"LayingInformation", 111, "dum_1.xml:3", true, MessageAnswer::Yes,
                        {QStringLiteral("ReadDocTileCounts(dum_1.xml:3)")}, 0},
        DoubleClickCase{"ElementInformation", 110, "dum_1.xml:3", true, MessageAnswer::Yes,
                        {QStringLiteral("ReadAreaTileCounts(dum_1.xml:3)")}, 0},
        DoubleClickCase{"DeleteLayingConfirmed", 112, "dum_1.xml:3", true, MessageAnswer::Yes,
                        {QStringLiteral("RemoveInvalidDocs(dum_1.xml)")}, 19},
        DoubleClickCase{"DeleteLayingDeclined", 112, "dum_1.xml:3", true, MessageAnswer::No, {}, 19},
        DoubleClickCase{"OpensTheLaying", 0, "dum:1.xml:3", true, MessageAnswer::Yes,
                        {QStringLiteral("ReadWallList(dum:1.xml)"), QStringLiteral("OpenProjectDocument(dum:1.xml)")}, 0},
        DoubleClickCase{"ElementsGoneDeclined", 0, "dum_1.xml:3", false, MessageAnswer::No,
                        {QStringLiteral("ReadWallList(dum_1.xml)")}, 20},
        DoubleClickCase{"ElementsGoneConfirmed", 0, "dum_1.xml:3", false, MessageAnswer::Yes,
                        {QStringLiteral("ReadWallList(dum_1.xml)"), QStringLiteral("RemoveInvalidDocs(dum_1.xml)")}, 20},
        DoubleClickCase{"NotTheProgramsObject", 0, "Schrank", true, MessageAnswer::Yes, {}, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(HostEvents, HowMoveFollowsTheToolState)
{
    Connect();
    // Connecting may call the host as well, so the journal is emptied to leave the move's calls
    // alone in it.
    journal.clear();
    Fire(Events::HowMove, {Variant(int32_t(1)), Variant(2.0f), Variant(3.0f), Variant(int32_t(0))});
    EXPECT_TRUE(journal.isEmpty()) << "no tool: nothing asked";
    // The floor tool looks for the room under the mouse.
    Fire(Events::ButtonChange, {Variant(int32_t(104)), Variant(int32_t(2)), Variant(int32_t(0)), Variant(true),
                                Variant(true), Variant(true)});
    // Drops what the button press itself asked of the host, so that the story request below must
    // come from the move.
    journal.clear();
    Fire(Events::HowMove, {Variant(int32_t(1)), Variant(2.0f), Variant(3.0f), Variant(int32_t(0))});
    EXPECT_TRUE(journal.contains(QStringLiteral("IDomal.CurrentStory")));
}

// The floor tool over a room of four wall sides: each move draws the room's
// outline (the sides' starts and the last one's end), and the sides are read
// once for every move over that room, until another host event may have
// changed them.
TEST_F(HostEvents, MovesOverOneRoomReadItsWallSidesOnce)
{
    Connect();
    Items segments;
    // Plan corners of a room of 4 by 3 m, in the order its walls are walked.
    const float corners[][2] = {{1, 1}, {5, 1}, {5, 4}, {1, 4}};
    for (int i = 0; i < 4; ++i) {
        const auto& a = corners[i];
        // The remainder closes the ring: the fourth segment runs from corner 3 back to corner 0.
        const auto& b = corners[(i + 1) % 4];
        Ref<fakehost::Object> segment = fakehost::Make("IWallSegment", &journal);
        segment->Out(QStringLiteral("GetPos"), {Variant(a[0]), Variant(a[1]), Variant(b[0]), Variant(b[1])});
        segments.push_back(segment);
    }
    Ref<fakehost::Object> inner = fakehost::Make("IContur", &journal);
    // The contour is marked as the inner one and carries the four segments that the outline is
    // drawn from.
    inner->Set(QStringLiteral("Inner"), Variant(true))
        .Set(QStringLiteral("WallSegments"),
             Variant(Ref<DispatchObject>(fakehost::Collection("IWallSegmentCollection", segments, &journal))));
    Ref<fakehost::Object> room = fakehost::Make("IRoom", &journal);
    room->Set(QStringLiteral("Conturs"),
              Variant(Ref<DispatchObject>(fakehost::Collection("IConturCollection", {inner}, &journal))));
    Ref<fakehost::Object> story = fakehost::Make("IStory", &journal);
    // The fake gives this room for whatever point is asked, so all moves count as being over the
    // same room.
    story->Set(QStringLiteral("FindRoom"), Variant(Ref<DispatchObject>(room)));
    Ref<fakehost::Object> points = fakehost::Make("IPoint2DCollection", &journal);
    // Accepts the calls made on it and records them, so the drawn points can be read back further
    // down.
    points->AcceptAll();
    Ref<fakehost::Object> polygon = fakehost::Make("IPolygon2D", &journal);
    polygon->AcceptAll().Set(QStringLiteral("points"), Variant(Ref<DispatchObject>(points)));
    host->Set(QStringLiteral("CurrentStory"), Variant(Ref<DispatchObject>(story)))
        .Set(QStringLiteral("NewPolygon2D"), Variant(Ref<DispatchObject>(polygon)));
    const auto move = [&] {
        Fire(Events::HowMove, {Variant(int32_t(1)), Variant(2.0f), Variant(3.0f), Variant(int32_t(0))});
    };
    // The floor tool.
    Fire(Events::ButtonChange, {Variant(int32_t(104)), Variant(int32_t(2)), Variant(int32_t(0)), Variant(true),
                                Variant(true), Variant(true)});
    // Leaves out the calls made by the button press, so the counts below start at zero.
    journal.clear();
    move();
    move();
    // Four reads for two moves: one for each segment, all made by the first move.
    EXPECT_EQ(journal.count(QStringLiteral("IWallSegment.GetPos")), 4);
    const std::vector<std::vector<Variant>>& added = points->CallsOf(QStringLiteral("AddPoint"));
    // Fatal, because the loop below relies on whole groups of five points.
    ASSERT_EQ(added.size(), 10u) << "each move draws the four starts and the last end";
    for (size_t i = 0; i < added.size(); ++i) {
        // Each move adds five points. Within a group, indices 0 to 3 are the corners in turn and
        // index 4 wraps to corner 0, the end of the last side; so i = 9 gives 9 % 5 = 4 and 4 % 4
        // = 0.
        const auto& corner = corners[i % 5 % 4];
        EXPECT_EQ(added[i][0].AsR4(), corner[0]);
        EXPECT_EQ(added[i][1].AsR4(), corner[1]);
    }
    // A change notice may have moved a wall: the next move reads them again.
    link->OnElementChanged({});
    move();
    // The count runs on from before: four reads for the first two moves and four more after the
    // notice.
    EXPECT_EQ(journal.count(QStringLiteral("IWallSegment.GetPos")), 8);
}

TEST_F(HostEvents, AFloorClickOutsideAnyRoomAbortsTheTool)
{
    Connect();
    Ref<fakehost::Object> tool = fakehost::Make("IToolData", &journal);
    tool->AcceptAll();
    // Gives the link a running tool to end, and its journal entries show in which way it was
    // ended.
    host->Set(QStringLiteral("RunningTool"), Variant(Ref<DispatchObject>(tool)));
    Fire(Events::ButtonChange, {Variant(int32_t(104)), Variant(int32_t(2)), Variant(int32_t(0)), Variant(true),
                                Variant(true), Variant(true)});
    journal.clear();
    Fire(Events::HowInput, {Variant(int32_t(1)), Variant(2.0f), Variant(3.0f), Variant(0.0f), Variant(0.0f),
                            Variant(int32_t(4)), Variant(Ref<DispatchObject>())});
    EXPECT_TRUE(journal.contains(QStringLiteral("IToolData.Abort")));
    EXPECT_FALSE(journal.contains(QStringLiteral("IToolData.Finish")));
    // A click that hits no room must not start any work on the project either.
    EXPECT_TRUE(hostProject->journal.isEmpty());
}

TEST_F(HostEvents, ANewHostProjectWithAListOpenResetsOnAMismatch)
{
    Connect();
    hostProject->listOpen = true;
    // The open list belongs to a project of this name, which differs from the one the host now
    // reports.
    hostProject->hostProject = QStringLiteral("Chata");
    // Set as if the host had closed its project before, so the test can see the new project clear
    // it.
    link->projectClosed = true;
    Fire(Events::NewCurrentProject, {});
    EXPECT_FALSE(hostProject->listOpen);
    EXPECT_FALSE(link->projectClosed);
    ASSERT_EQ(document.ui.messages().size(), 1);
    // The same message number stands for this mismatch in the later tests of waiting events.
    EXPECT_EQ(document.ui.messages().first().stringId, 23u);
}

// The host's calls arrive while a laying lets events through (its
// progress shows): the project change and the button press wait, the
// document and the link as they were, and are handled in the order sent
// once the laying has ended.
TEST_F(HostEvents, EventsDuringALayingWaitUntilItEnds)
{
    Connect();
    hostProject->listOpen = true;
    hostProject->hostProject = QStringLiteral("Chata");
    CQuarnDoc& doc = *document.document;
    // The document's own link, as the program makes it.
    doc.Host().SetHostLink(link.get());
    CRectTileArea area(doc);
    doc.BeginLaying(area, 1'000'000);
    // Without a running laying the events would be handled at once and the checks below would mean
    // nothing.
    ASSERT_TRUE(doc.IsLayingRunning());
    Fire(Events::NewCurrentProject, {});
    Fire(Events::ButtonChange, {Variant(ButtonId(11)), Variant(int32_t(2)), Variant(int32_t(0)), Variant(true),
                                Variant(true), Variant(true)});
    // Gives handlers that were queued too early up to 300 ms to run, so the unchanged state below
    // shows that the events are really waiting.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 300);
    EXPECT_TRUE(hostProject->listOpen);
    EXPECT_TRUE(document.ui.messages().isEmpty());
    EXPECT_EQ(link->CurrentClickMode(), CDomalEventHandler::ClickMode::None);

    // They run at the loop's next turn after the laying's end, not at a
    // later look.
    doc.EndLaying();
    // One pass has to be enough. A link that looked again only after some delay would fail here.
    QCoreApplication::processEvents();
    EXPECT_FALSE(hostProject->listOpen);
    ASSERT_EQ(document.ui.messages().size(), 1);
    EXPECT_EQ(document.ui.messages().first().stringId, 23u);
    EXPECT_EQ(link->CurrentClickMode(), CDomalEventHandler::ClickMode::LayingInfo);
    // The document was given a plain pointer to the fixture's link, so it is taken back before the
    // test ends.
    doc.Host().SetHostLink(nullptr);
}

class HostChangeNotices : public HostEvents
{
protected:
    // A wall of id 7 with one side of id 70.
    void Notify()
    {
        Ref<fakehost::Object> wall = fakehost::Make("IWall", &journal);
        wall->Set(QStringLiteral("id"), Variant(int32_t(7))).Set(QStringLiteral("Thickness"), Variant(0.2f));
        // The wall is local to this call, so each notice brings a new host object with the same
        // id. Repeats can be recognised by the id and not by the object.
        Fire(Events::ChangeNotify, {Variant(Ref<DispatchObject>(wall)), Variant(int32_t(0x1f))});
    }
};

TEST_F(HostChangeNotices, ASecondNoticeOfTheSameElementOpensNothing)
{
    Connect();
    // Names the document that holds the tiling of the changed side; this is what a notice then
    // opens.
    hostProject->tilingOfSide = QStringLiteral("dum_2.xml");
    Notify();
    Notify();
    // Filtered to the openings, since the checks before them may be made for both notices.
    EXPECT_EQ(hostProject->journal.filter(QStringLiteral("OpenProjectDocument")),
              QStringList{QStringLiteral("OpenProjectDocument(dum_2.xml)")});
    // The binding keeps the id of the changed element. The const view reads it without going
    // through a non-const accessor.
    EXPECT_EQ(std::as_const(*document.document).Host().Binding().changeId, 7);
}

TEST_F(HostChangeNotices, NoticesWhileTheHostClosesItsProjectAreIgnored)
{
    Connect();
    hostProject->tilingOfSide = QStringLiteral("dum_2.xml");
    // Fired before the notice, which must then not even lead to the hole lists being read.
    Fire(Events::ProjectClosed, {});
    Notify();
    EXPECT_TRUE(hostProject->journal.isEmpty());
}

TEST_F(HostChangeNotices, ACheckThatDealtWithTheChangeOpensNothing)
{
    Connect();
    hostProject->tilingOfSide = QStringLiteral("dum_2.xml");
    // The check reports that it has handled the change itself, which has to end the work before
    // the opening.
    hostProject->checkDealsWithChange = true;
    Notify();
    // The hole lists are read before the documents are checked, and no OpenProjectDocument follows
    // as it does in the held case of the same notice.
    EXPECT_EQ(hostProject->journal, (QStringList{QStringLiteral("ReadProjectHoleLists(7, -1, 0)"),
                                                 QStringLiteral("CheckDocsAgainstDomal")}));
}

// Host events that arrive while the link's events are held (a hand-over's
// dialog or transfer, a list being opened): what each names is read from
// the host's object while the host's call runs (the object answers nothing
// once the call has returned, as the host's own objects of a call do), the
// events of one object wait as one, and they act once, on the event loop's
// next pass after the last hold ends.
class HostEventsHeld;

struct HeldEventCase
{
    const char* name;
    // Sends one event of the kind the case is about; the object it names,
    // which is made to answer nothing once the host's call has returned.
    std::function<Ref<fakehost::Object>(HostEventsHeld&)> send;
    // Project calls expected in total for all the events sent, not for each one.
    QStringList calls;
    QList<uint32_t> messages;
};

// GoogleTest finds this by the argument's type and prints the name, as the case holds a function
// with no readable form.
void PrintTo(const HeldEventCase& c, std::ostream* os) { *os << c.name; }

// Makes the protected parts of the fixture reachable, because the senders are free functions held
// in the cases and not members.
class HostEventsHeld : public HostEvents, public testing::WithParamInterface<HeldEventCase>
{
public:
    using HostEvents::Fire;
    QStringList& Journal() { return journal; }
};

TEST_P(HostEventsHeld, ActOnceWhenTheLastHoldEnds)
{
    const HeldEventCase& c = GetParam();
    Connect();
    hostProject->tilingOfSide = QStringLiteral("dum_2.xml");
    // An open list of another project matters to the project change case, which needs the mismatch
    // to show its message.
    hostProject->listOpen = true;
    hostProject->hostProject = QStringLiteral("Chata");
    // Two holds overlap, so that releasing one can be told apart from releasing the last.
    auto outer = link->HoldHostEvents();
    auto inner = link->HoldHostEvents();
    constexpr int kSent = 5;
    for (int i = 0; i < kSent; ++i) {
        // Each round makes a new object with the same id or name, so the link has to match what
        // the events name to merge them.
        Ref<fakehost::Object> object = c.send(*this);
        // The host's call has returned: its object is gone.
        if (object)
            object->Fail(QStringLiteral("id"), DISP_E_MEMBERNOTFOUND)
                .Fail(QStringLiteral("Thickness"), DISP_E_MEMBERNOTFOUND)
                .Fail(QStringLiteral("Name"), DISP_E_MEMBERNOTFOUND);
    }
    EXPECT_TRUE(hostProject->journal.isEmpty()) << "handled while held";
    // Five were sent, and one waits.
    EXPECT_EQ(link->WaitingEvents(), 1u) << "the events of one object wait as one";

    inner.reset();
    // A pass of the loop with the outer hold still in place must do nothing: holds are counted,
    // not switched off by the first release.
    QCoreApplication::processEvents();
    EXPECT_TRUE(hostProject->journal.isEmpty()) << "handled while still held";
    // While the events were sent the object was rightly read. Clearing that away leaves only calls
    // made after the release for the last check.
    journal.clear();
    outer.reset();
    // The release alone isn't expected to act; the waiting event runs in this pass of the loop.
    QCoreApplication::processEvents();

    EXPECT_EQ(hostProject->journal, c.calls);
    EXPECT_EQ(document.ui.messageIds(), c.messages);
    EXPECT_EQ(link->WaitingEvents(), 0u);
    // Whatever the handling needs must have been copied from the wall while its event was being
    // fired.
    EXPECT_TRUE(journal.filter(QStringLiteral("IWall.")).isEmpty()) << "the object asked once it was gone";
}

// The wall is handed back so that the test can make its properties fail, as they do once the
// host's call is over.
Ref<fakehost::Object> ChangedWall(HostEventsHeld& test)
{
    Ref<fakehost::Object> wall = fakehost::Make("IWall", &test.Journal());
    wall->Set(QStringLiteral("id"), Variant(int32_t(7))).Set(QStringLiteral("Thickness"), Variant(0.2f));
    test.Fire(Events::ChangeNotify, {Variant(Ref<DispatchObject>(wall)), Variant(int32_t(0x1f))});
    return wall;
}

Ref<fakehost::Object> DoubleClickedObject(HostEventsHeld& test)
{
    Ref<fakehost::Object> object = fakehost::Make("IObject3D", &test.Journal());
    object->Set(QStringLiteral("Name"), Variant(QStringLiteral("dum_2.xml:3")));
    // These two live only until this function returns, so an event handled later has nowhere left
    // to write a redraw answer.
    Variant redrawObject(false);
    Variant redrawAll(false);
    test.Fire(Events::Object3DDoubleClicked, {Variant(Ref<DispatchObject>(object)), Variant(Ref<DispatchObject>()),
                                              Variant::ByRef(&redrawObject), Variant::ByRef(&redrawAll)});
    return object;
}

// This event names no object, and the empty reference makes the test skip the step that disables
// one.
Ref<fakehost::Object> NewProject(HostEventsHeld& test)
{
    test.Fire(Events::NewCurrentProject, {});
    return {};
}

// Each list is what a single event would cause, though five are sent. Five project changes
// therefore show message 23 once and make no project calls.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostEventsHeld,
    testing::Values(HeldEventCase{"ChangeNotices", ChangedWall,
                                  {QStringLiteral("ReadProjectHoleLists(7, -1, 0)"),
                                   QStringLiteral("CheckDocsAgainstDomal"),
                                   QStringLiteral("OpenProjectDocument(dum_2.xml)")},
                                  {}},
                    HeldEventCase{"DoubleClicks", DoubleClickedObject,
                                  {QStringLiteral("ReadWallList(dum_2.xml)"),
                                   QStringLiteral("OpenProjectDocument(dum_2.xml)")},
                                  {}},
                    HeldEventCase{"NewHostProjects", NewProject, {}, {23}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
