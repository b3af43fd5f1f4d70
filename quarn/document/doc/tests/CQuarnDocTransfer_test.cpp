/*
 * Checks how a CQuarnDoc hands its project over to the host program and how it follows the host:
 * the transfer command with its dialog, the hand-over before another side, the binding of areas to
 * walls, the resizing of a wall and the connecting. HostDocument wires the document to a recording
 * link and a recording project list; the tests script the answers, call the document and compare
 * journals, messages and document state. Link and list keep separate journals, so the order of
 * calls is checked within each but not between them. HostConnection builds its own fixture,
 * because there the document makes both objects through factories.
 */
#include "DocumentTestSupport.h"
#include "doc/DocumentParts.h"
#include "RecordingHostLink.h"
#include "RecordingHostProject.h"

#include "area/CRectTileArea.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentHost.h"

#include <gtest/gtest.h>

namespace {

// A document of a host project ("Dum") with a link and a recording list.
class HostDocument : public testing::Test
{
protected:
    HostDocument()
    {
        doc.Host().SetHostLink(&link);
        auto recording = std::make_unique<RecordingHostProject>();
        recording->hostProject = QStringLiteral("Dum");
        // Taken before the move, which leaves `recording` null: the host part owns the list from
        // then on, and this pointer is usable only as long as it keeps that list.
        project = recording.get();
        doc.Host().SetHostProject(std::move(recording));
        // Differs from the list's "Dum" in case only, yet the transfers below go through, so the
        // two names have to match without regard to case.
        link.currentProject = QStringLiteral("dum");
        DocumentParts::HostBinding(doc).isDomalProject = true;
    }

    // A rectangular wall outline between the corners (view coordinates).
    CAreaContour& AddWall(QPoint topLeft, QPoint bottomRight, int32_t id, int32_t type = actWall)
    {
        auto wall = CAreaContour::FromRectArea(QRect(topLeft, bottomRight));
        wall->id = id;
        // The user's binding in AnAreaOverlappingTwoWallsGoesToTheNearerByCentres names side 1
        // together with a wall id, so the two places must agree.
        wall->sideIndex = 1;
        wall->constructionType = type;
        wall->UpdateBounds();
        DocumentParts::Project(doc).walls.push_back(std::move(wall));
        // The list holds pointers, so this reference stays valid when a later AddWall makes the
        // list grow.
        return *DocumentParts::Project(doc).walls.back();
    }

    CRectTileArea* AddArea(QPoint topLeft, QPoint bottomRight)
    {
        auto* area = new CRectTileArea(doc);
        // Two opposite corners span the rectangle; both are set before Add, so the list never
        // receives a half-defined area.
        area->SetCorner(true, topLeft.x(), topLeft.y());
        area->SetCorner(true, bottomRight.x(), bottomRight.y());
        DocumentParts::Project(doc).tileAreas.Add(area, false, false);
        return area;
    }

    DocumentFixture f{true};
    // Bound to the fixture's document, so `f` has to stay declared above it: members are
    // initialised in the order of their declaration.
    CQuarnDoc& doc = *f.document;
    RecordingHostLink link;
    RecordingHostProject* project = nullptr;
};

// One dialog answer and what must come of it. The modified flag decides which answer transfers: 1
// for a modified project, 7 for an unmodified one. The other of the two only switches to the host,
// and 2 gives up.
struct TransferCase
{
    const char* name;
    bool modified;
    int32_t answer;
    bool transfers;
};

class TransferAnswers : public HostDocument, public testing::WithParamInterface<TransferCase>
{
};

TEST_P(TransferAnswers, TheRecommendedAnswerTransfersAndTheOtherOnlySwitches)
{
    const TransferCase& c = GetParam();
    doc.SetModifiedFlag(c.modified);
    f.frame.transferAnswer = c.answer;
    // A nonzero id makes the reset visible: it drops to 0 whether the answer transfers or only
    // switches, and stays 12 when the dialog is cancelled.
    DocumentParts::HostBinding(doc).changeId = 12;
    doc.OnTransferToDomal();
    // Exactly one dialog, and it is told whether the project is modified.
    EXPECT_EQ(f.frame.transferDialogChanged, std::vector<bool>{c.modified});
    const QStringList transfer{QStringLiteral("StopProgressbar"), QStringLiteral("SetStatusText"),
                               QStringLiteral("StartProgressbar(0)"), QStringLiteral("InsertIntoDomal(false, 0, 0)"),
                               QStringLiteral("StopProgressbar"), QStringLiteral("Redraw3DViews")};
    // Cancelling makes no call on the link and leaves the messages with the document, so the
    // expectations after this block do not apply.
    if (c.answer == 2) {
        EXPECT_TRUE(link.journal.isEmpty());
        EXPECT_FALSE(link.hostOwnsMessages);
        EXPECT_EQ(doc.Host().Binding().changeId, 12);
        return;
    }
    EXPECT_EQ(link.journal, c.transfers ? transfer : QStringList{QStringLiteral("SwitchToDomal")});
    EXPECT_EQ(project->journal, c.transfers ? QStringList{QStringLiteral("AddProjectDocument")} : QStringList{});
    EXPECT_TRUE(link.hostOwnsMessages);
    EXPECT_EQ(doc.Host().Binding().changeId, 0);
    // Neither road touches the modified flag: going to the host does not count as saving the
    // project.
    EXPECT_EQ(doc.IsModified(), c.modified);
}

INSTANTIATE_TEST_SUITE_P(Cases, TransferAnswers,
                         testing::Values(TransferCase{"ModifiedOk", true, 1, true},
                                         TransferCase{"ModifiedWithoutChanges", true, 7, false},
                                         TransferCase{"UnmodifiedUpdate", false, 7, true},
                                         TransferCase{"UnmodifiedOk", false, 1, false},
                                         TransferCase{"Storno", true, 2, false}),
                         [](const auto& info) { return info.param.name; });

// Before another side replaces it, the side's project goes into the host
// as the command transfers it, without the command's dialog.
TEST_F(HostDocument, TheHandOverBeforeANewSideTransfersWithoutTheDialog)
{
    AddWall({20, 20}, {1020, 2520}, 1);
    AddArea({100, 100}, {300, 300});
    doc.SetModifiedFlag(true);
    DocumentParts::HostBinding(doc).changeId = 12;

    EXPECT_TRUE(doc.HandOverBeforeNewSide());

    EXPECT_TRUE(f.frame.transferDialogChanged.empty());
    // A project of the host is not written to its file on this road; compare
    // TheHandOverOfAnotherProjectIsFileSave.
    EXPECT_EQ(f.frame.saveCalls, 0);
    EXPECT_EQ(project->journal, QStringList{QStringLiteral("AddProjectDocument")});
    // With one wall and one area the second argument is 1, where the empty document of
    // TransferAnswers gives 0. Only this call is looked for, as the full sequence is checked
    // there.
    EXPECT_TRUE(link.journal.contains(QStringLiteral("InsertIntoDomal(false, 1, 0)")))
        << link.journal.join(u' ').toStdString();
    EXPECT_TRUE(link.hostOwnsMessages);
    EXPECT_EQ(doc.Host().Binding().changeId, 0);
}

// A hand-over whose textures cannot be made or whose document could not be
// stored writes nothing more and makes no host object, by either road: the
// command and the hand-over before another side.
struct UnstoredCase
{
    const char* name;
    // The hand-over; false when it says the work was not handed over (the
    // command says nothing).
    bool (*handOver)(CQuarnDoc& doc, DocumentFixture& f);
    // False ends the hand-over early: message 53 appears and the project list is not called at
    // all. True lets it get as far as AddProjectDocument, whose failure shows no message.
    bool texturesFit;
    QStringList projectCalls;
    QList<uint32_t> messages;
};

class UnstoredHandOver : public HostDocument, public testing::WithParamInterface<UnstoredCase>
{
};

TEST_P(UnstoredHandOver, MakesNoHostObjectAndKeepsTheWork)
{
    const UnstoredCase& c = GetParam();
    AddWall({20, 20}, {1020, 2520}, 1);
    AddArea({100, 100}, {300, 300});
    doc.SetModifiedFlag(true);
    // Set for all the cases, but those with a texture that does not fit end before they could meet
    // it.
    project->documentStored = false;
    link.texturesFit = c.texturesFit;

    // For the command this holds by itself, since TransferCommand returns false whatever happens;
    // the expectations below are what test that road.
    EXPECT_FALSE(c.handOver(doc, f));

    EXPECT_EQ(project->journal, c.projectCalls);
    for (const QString& call : link.journal)
        EXPECT_FALSE(call.startsWith(QStringLiteral("InsertIntoDomal"))) << link.journal.join(u' ').toStdString();
    // Nothing may follow the status text, neither the start of the progress bar nor an insert. The
    // journal must not be empty here, as last() needs an element.
    EXPECT_EQ(link.journal.last(), QStringLiteral("SetStatusText"));
    EXPECT_EQ(f.ui.messageIds(), c.messages);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(DocumentParts::Project(doc).tileAreas.areaCount, 1);
}

bool BeforeANewSide(CQuarnDoc& doc, DocumentFixture&) { return doc.HandOverBeforeNewSide(); }

bool TransferCommand(CQuarnDoc& doc, DocumentFixture& f)
{
    // The test has set the modified flag, so 1 is the answer that transfers; 7 would only switch
    // and never reach the failure.
    f.frame.transferAnswer = 1;
    doc.OnTransferToDomal();
    return false;
}

INSTANTIATE_TEST_SUITE_P(
    Roads, UnstoredHandOver,
    testing::Values(UnstoredCase{"BeforeANewSide", BeforeANewSide, true, {"AddProjectDocument"}, {}},
                    UnstoredCase{"TransferCommand", TransferCommand, true, {"AddProjectDocument"}, {}},
                    UnstoredCase{"TextureTooLargeBeforeANewSide", BeforeANewSide, false, {}, {53}},
                    UnstoredCase{"TextureTooLargeTransferCommand", TransferCommand, false, {}, {53}}),
    [](const auto& info) { return info.param.name; });

// A project that is not of the host's sides is saved to its file instead;
// a save that did not happen keeps it.
TEST_F(HostDocument, TheHandOverOfAnotherProjectIsFileSave)
{
    DocumentParts::HostBinding(doc).isDomalProject = false;
    doc.SetModifiedFlag(true);
    // The save is tried once and fails, and that failure is what HandOverBeforeNewSide returns as
    // false.
    f.frame.saveSucceeds = false;

    EXPECT_FALSE(doc.HandOverBeforeNewSide());

    EXPECT_EQ(f.frame.saveCalls, 1);
    EXPECT_TRUE(project->journal.isEmpty());
    EXPECT_TRUE(link.journal.isEmpty());
}

TEST_F(HostDocument, AnotherHostProjectShows23AndResetsWithoutTheDialog)
{
    // A different name, not just another case of "Dum": the command stops before its dialog and
    // only resets the project on the link.
    link.currentProject = QStringLiteral("Chata");
    doc.OnTransferToDomal();
    ASSERT_EQ(f.ui.messages().size(), 1);
    EXPECT_EQ(f.ui.messages().first().stringId, 23u);
    EXPECT_EQ(link.journal, QStringList{QStringLiteral("ResetProject")});
    EXPECT_TRUE(f.frame.transferDialogChanged.empty());
}

TEST_F(HostDocument, TheCommandWaitsWhileTheHostOwnsTheMessages)
{
    // Starts from a state in which the command is allowed and then breaks one condition at a time.
    // The messages are given back before hidePave is set, so each refusal has a single cause.
    DocumentParts::Settings(doc).display.color = true;
    EXPECT_TRUE(doc.CanTransferToDomal());
    link.hostOwnsMessages = true;
    EXPECT_FALSE(doc.CanTransferToDomal());
    link.hostOwnsMessages = false;
    DocumentParts::Settings(doc).display.hidePave = true;
    EXPECT_FALSE(doc.CanTransferToDomal());
}

TEST_F(HostDocument, AnAreaOverlappingTwoWallsGoesToTheNearerByCentres)
{
    AddWall({20, 20}, {1020, 2520}, 1);
    AddWall({1070, 20}, {3070, 2520}, 2, actChimney);
    // The area's centre is (1050, 350), the walls' are (520, 1270) and (2070, 1270): 530 against
    // 1020 across, with equal height differences, so wall 1 is nearer. Wall 2 has the wider
    // overlap, 130 against 120, so a choice by overlap would fail here.
    CTileArea* area = AddArea({900, 100}, {1200, 600});
    doc.AssignAreasToWalls();
    EXPECT_EQ(area->wallId, 1);
    EXPECT_EQ(area->constructionName, QStringLiteral("Stěna"));
    ASSERT_EQ(doc.Project().walls[0]->areas.size(), 1u);
    EXPECT_TRUE(doc.Project().walls[1]->areas.empty());
    // The user's binding wins over the distance.
    area->isUserWallId = true;
    area->userWallId = 2;
    area->userSideIndex = 1;
    area->userIcType = actChimney;
    // A second run has to move the area and not just add it again: wall 1 must end up with an
    // empty list.
    doc.AssignAreasToWalls();
    EXPECT_EQ(area->wallId, 2);
    EXPECT_EQ(area->construction, int32_t(actChimney));
    EXPECT_EQ(area->constructionName, QStringLiteral("Komín"));
    EXPECT_TRUE(doc.Project().walls[0]->areas.empty());
}

TEST_F(HostDocument, AWallFromTheHostKeepsItsSize)
{
    AddWall({20, 20}, {1020, 2520}, 1);
    // The link to the host alone makes ResizeWall refuse with -1 and leave the workspace as it
    // was.
    DocumentParts::HostBinding(doc).linked = true;
    const int32_t width = doc.Project().workspaceWidth;
    EXPECT_EQ(doc.Host().ResizeWall(100, 200), -1);
    EXPECT_EQ(doc.Project().workspaceWidth, width);
}

TEST_F(HostDocument, AResizedWallKeepsWhatStandsOnTheFloorInPlace)
{
    // The wall's 1000 by 2500 plus a margin of 20 on each side. Resizing by 500 and 300 has to
    // enlarge wall and workspace alike, hence 1540 by 2840 below.
    DocumentParts::Project(doc).workspaceWidth = 1040;
    DocumentParts::Project(doc).workspaceHeight = 2540;
    AddWall({20, 20}, {1020, 2520}, 1);
    // The lower edge, 2520, is the wall's floor. View y grows downwards and the wall keeps its top
    // left corner, so the floor sinks by 300 and the area's top must go from 2000 to 2300.
    CTileArea* area = AddArea({100, 2000}, {300, 2520});
    area->UpdateBounds();
    const AreaRect areaBefore = area->boundRect;
    const QRect wallBefore = doc.Project().walls[0]->Bounds();
    EXPECT_EQ(doc.Host().ResizeWall(500, 300), 0);
    EXPECT_EQ(QSize(doc.Project().workspaceWidth, doc.Project().workspaceHeight), QSize(1540, 2840));
    const QRect wallAfter = doc.Project().walls[0]->Bounds();
    EXPECT_EQ(wallAfter.topLeft(), wallBefore.topLeft());
    EXPECT_EQ(wallAfter.size(), wallBefore.size() + QSize(500, 300));
    area->UpdateBounds();
    EXPECT_EQ(area->boundRect.top, areaBefore.top + 300);
    EXPECT_EQ(area->boundRect.left, areaBefore.left);
    EXPECT_EQ(doc.Project().undo.GetCount(), 0);
}

TEST_F(HostDocument, AChangedHostProjectOffersTheChangesAndEmptiesTheDocument)
{
    AddWall({20, 20}, {1020, 2520}, 1);
    AddArea({100, 100}, {300, 300});
    doc.SetModifiedFlag(true);
    DocumentParts::HostBinding(doc).changeId = 5;
    // No gives up the changes, so nothing is saved and the document falls back to an untitled one
    // with the default workspace.
    f.ui.answerMessage(platform::MessageAnswer::No);
    EXPECT_EQ(doc.Host().RebuildAfterDomalChange(), 0);
    ASSERT_EQ(f.ui.messages().size(), 1);
    EXPECT_EQ(f.ui.messages().first().stringId, 58u);
    EXPECT_EQ(f.frame.saveCalls, 0);
    EXPECT_TRUE(doc.Project().walls.empty());
    EXPECT_EQ(doc.Project().tileAreas.firstArea, nullptr);
    EXPECT_EQ(QSize(doc.Project().workspaceWidth, doc.Project().workspaceHeight), QSize(4040, 2640));
    EXPECT_EQ(doc.Host().Binding().changeId, 0);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.Title(), QStringLiteral("Bez názvu"));
}

// What the two factories deliver and what ConnectDomal must return for it. The link's own codes 1
// and 2 pass through unchanged; a missing link, an unanswered host window and a missing list each
// give 4.
struct ConnectCase
{
    const char* name;
    bool linkMade;
    int32_t linkCode;
    std::optional<int32_t> hostWindow;
    bool listMade;
    int32_t result;
    bool hostProjectKept;
};

class HostConnection : public testing::TestWithParam<ConnectCase>
{
};

TEST_P(HostConnection, TheLinksErrorBecomesTheDocumentsAndOnlyAConnectionGetsTheList)
{
    const ConnectCase& c = GetParam();
    DocumentFixture f{true};
    CQuarnDoc& doc = *f.document;
    // Both factories capture the case by reference, so they may be called only while this test
    // body runs.
    doc.Host().SetHostLinkFactories(
        [&]() -> std::unique_ptr<IHostLink> {
            if (!c.linkMade)
                return nullptr;
            auto link = std::make_unique<RecordingHostLink>();
            link->errorCode = c.linkCode;
            // Set even when the code is 0, so the check below also proves that the document
            // reports no text after a successful connection.
            link->errorText = QStringLiteral("Chyba: Failed creating Domal dispatch!\n\n");
            link->hostWindow = c.hostWindow;
            return link;
        },
        [&]() -> std::unique_ptr<IHostProject> {
            return c.listMade ? std::make_unique<RecordingHostProject>() : nullptr;
        });
    EXPECT_EQ(doc.Host().ConnectDomal(), c.result);
    EXPECT_EQ(doc.Host().HostProject() != nullptr, c.hostProjectKept);
    EXPECT_EQ(doc.Host().HostLinkErrorText().isEmpty(), c.result == 0);
    // A failed link stays for the caller to end the program with.
    EXPECT_EQ(doc.Host().HostLink() != nullptr, c.linkMade);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostConnection,
    testing::Values(ConnectCase{"Connected", true, 0, 0x2a, true, 0, true},
                    ConnectCase{"NoHost", true, 1, 0x2a, true, 1, false},
                    ConnectCase{"NoEvents", true, 2, 0x2a, true, 2, false},
                    ConnectCase{"NoLinkAtAll", false, 0, 0x2a, true, 4, false},
                    ConnectCase{"HostWindowUnanswered", true, 0, std::nullopt, true, 4, false},
                    ConnectCase{"HostProjectNotMade", true, 0, 0x2a, false, 4, false}),
    [](const auto& info) { return info.param.name; });

} // namespace
