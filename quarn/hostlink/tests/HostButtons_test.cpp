/*
 * Checks how the link defines its buttons in the host and what a click on each of them does. A
 * test connects first, which gives the buttons their numbers, and then sends clicks as host
 * events. The effects are read in several places: the calls recorded by the fake host, the journal
 * of the fake host project, the link's own tool and click state, and the messages of the document.
 * The later tests put sides into the link's list of picked sides by hand and press the export
 * button.
 */
#include "CDomalElement.h"
#include "CDomalElementList.h"
#include "ElementModel.h"
#include "LinkFixture.h"

#include "area/CRectTileArea.h"

#include <ostream>
#include <string>

#include "DomalDispids.h"
#include "doc/DocumentSetUp.h"

namespace {

using namespace platform;
namespace Events = dmconn::dispid::DomalEvents;

// The ids of the connection's buttons (the fixture numbers them from 100).
enum Button : int32_t {
    // The values follow the order in which the link defines the buttons, so a button added or
    // moved there shifts the numbers after it. The thirteen panel buttons take 106 to 118, which
    // makes 119 the first number left for the tools of the walls button.
    kMulti = 100, kVariant, kExportHow, kWallsHow, kFloorHow, kCeilingHow,
    kOfferC, kOfferD, kListC, kListD, kElementInfo, kInfo, kDeleteLaying, kManagerC, kManagerD, kProjectInfoC,
    kProjectInfoD, kOutputC, kOutputD,
    // Defined when the walls how-button is pressed.
    kWallsTool, kBeamsTool, kBeamAreasTool, kChimneysTool, kSupportsTool, kOpeningTool
};
constexpr int32_t kLeftClicked = 2;
constexpr int32_t kDeactivated = 4;

std::vector<int32_t> Infos(const std::vector<std::vector<Variant>>& calls, size_t index)
{
    // Picks the argument at one position out of each recorded call, so that a whole series of
    // definitions can be compared as one list.
    std::vector<int32_t> infos;
    for (const std::vector<Variant>& arguments : calls)
        infos.push_back(arguments[index].AsI4());
    return infos;
}

class HostButtons : public LinkFixture
{
protected:
    void Click(int32_t button, bool pressed, int32_t event = kLeftClicked)
    {
        // Sends the click the way the host does, as an event with six arguments; a test chooses
        // the button, the kind of event and the pressed state.
        Fire(Events::ButtonChange, {Variant(button), Variant(event), Variant(int32_t(0)), Variant(pressed),
                                    Variant(true), Variant(true)});
    }
};

TEST_F(HostButtons, TheConnectionDefinesTheMultiButtonThenThePanelInTheTablesOrder)
{
    Connect();
    // The filter matches part of an entry and so keeps the definitions of every kind, in call
    // order. The indexOf lookups further down compare whole entries instead, so a multi-button
    // definition is not taken for a plain one.
    const QStringList defines = journal.filter(QStringLiteral("IDomal.Def"));
    EXPECT_EQ(defines.mid(0, 6), (QStringList{QStringLiteral("IDomal.DefMultiButton"),
                                              QStringLiteral("IDomal.DefMultiButtonVariant"),
                                              QStringLiteral("IDomal.DefHowButton"), QStringLiteral("IDomal.DefHowButton"),
                                              QStringLiteral("IDomal.DefHowButton"), QStringLiteral("IDomal.DefHowButton")}));
    EXPECT_EQ(Infos(host->CallsOf(QStringLiteral("DefMultiButton")), 0), std::vector<int32_t>{0x20000});
    EXPECT_EQ(Infos(host->CallsOf(QStringLiteral("DefHowButton")), 2),
              (std::vector<int32_t>{0x2000004, 4, 4, 0x2000004}));
    // Each how-button hangs on the variant.
    EXPECT_EQ(Infos(host->CallsOf(QStringLiteral("DefHowButton")), 0),
              (std::vector<int32_t>{kVariant, kVariant, kVariant, kVariant}));
    EXPECT_EQ(Infos(host->CallsOf(QStringLiteral("DefButton")), 1),
              (std::vector<int32_t>{0x20104, 0x40104, 0x20104, 0x40104, 0x40204, 0x40204, 0x40204, 0x20104, 0x40104,
                                    0x20104, 0x40104, 0x20104, 0x40104}));
    // The multi-function button is shown between the two groups.
    const qsizetype state = journal.indexOf(QStringLiteral("IDomal.SetButtonState"));
    EXPECT_GT(state, journal.indexOf(QStringLiteral("IDomal.DefHowButton")));
    EXPECT_LT(state, journal.indexOf(QStringLiteral("IDomal.DefButton")));
    EXPECT_EQ(link->ToolState(), CDomalEventHandler::kToolNone);
}

TEST_F(HostButtons, DisablingLeavesTheProjectManagerAndTheOutputSettingsUsable)
{
    Connect();
    // Connecting has already set button states, so the calls made by EnableButtons are the ones
    // from this index on.
    const size_t before = ButtonStates().size();
    link->EnableButtons(false);
    std::vector<int32_t> ids;
    for (size_t i = before; i < ButtonStates().size(); ++i) {
        ids.push_back(ButtonStates()[i][0].AsI4());
        EXPECT_EQ(ButtonStates()[i][4].AsBool(), VARIANT_FALSE);
    }
    // Ten calls are the multi-function button and nine of the thirteen panel buttons; the two
    // manager and two output buttons are left out.
    ASSERT_EQ(ids.size(), 10u);
    // The multi-function button keeps the pressed state the host reported.
    EXPECT_EQ(ids[0], kMulti);
    EXPECT_NE(ButtonStates()[before][2].AsBool(), VARIANT_FALSE);
    const std::vector<int32_t> panels(ids.begin() + 1, ids.end());
    EXPECT_EQ(panels, (std::vector<int32_t>{kOfferC, kOfferD, kListC, kListD, kInfo, kElementInfo, kProjectInfoC,
                                            kProjectInfoD, kDeleteLaying}));
}

struct ToolCase
{
    const char* name;
    std::vector<std::pair<int32_t, bool>> clicks; // after the walls how-button
    // The expected bits are a sum: 0x01 walls, 0x02 beams, 0x04 beam areas, 0x20 opening. The
    // result 0x21 means walls together with an opening.
    uint32_t bits;
    std::vector<int32_t> releasedButtons; // set not pressed by the last click
};

class HostToolButtons : public HostButtons, public testing::WithParamInterface<ToolCase>
{
};

TEST_P(HostToolButtons, ExactlyOneKindIsChosenAndCreatingAnOpeningIsKept)
{
    Connect();
    Click(kWallsHow, true);
    EXPECT_EQ(link->ToolState(), CDomalEventHandler::kToolWalls);
    journal.clear();
    for (const auto& [button, pressed] : GetParam().clicks) {
        // Cleared before each click, so that afterwards the journal covers the last click alone.
        // The clear above the loop does the same for the case without clicks.
        journal.clear();
        Click(button, pressed);
    }
    EXPECT_EQ(link->ToolBits(), GetParam().bits);
    std::vector<int32_t> released;
    const auto& states = ButtonStates();
    // The recorded states go back to the connection, so the number of state calls in the journal
    // tells how many at the end belong to the last click. With four such calls the loop reads the
    // last four entries.
    for (size_t i = states.size() - size_t(journal.count(QStringLiteral("IDomal.SetButtonState"))); i < states.size();
         ++i)
        released.push_back(states[i][0].AsI4());
    EXPECT_EQ(released, GetParam().releasedButtons);
}

// Choosing a kind releases the other four kinds and never the opening button. Releasing a kind
// differs: walls lose their bit, beam areas keep 0x04, and in neither case is another button set.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostToolButtons,
    testing::Values(ToolCase{"WallsChosenFirst", {}, 0x01, {}},
                    ToolCase{"BeamsReleaseTheOthers",
                             {{kBeamsTool, true}},
                             0x02,
                             {kWallsTool, kBeamAreasTool, kChimneysTool, kSupportsTool}},
                    ToolCase{"OpeningIsKeptWhenWallsReplaceBeams",
                             {{kBeamsTool, true}, {kOpeningTool, true}, {kWallsTool, true}},
                             0x21,
                             {kBeamsTool, kBeamAreasTool, kChimneysTool, kSupportsTool}},
                    ToolCase{"ReleasingAKindClearsItsBit", {{kWallsTool, false}}, 0x00, {}},
                    ToolCase{"ReleasingBeamAreasKeepsTheirBit",
                             {{kBeamAreasTool, true}, {kBeamAreasTool, false}},
                             0x04,
                             {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(HostButtons, OnlyDeactivatingTheWallsToolDeletesItsButtons)
{
    Connect();
    Click(kWallsHow, true);
    // Choosing another how-button does not delete the tools of the walls button; this happens with
    // the host's deactivation event below, which in turn leaves the newly chosen tool state alone.
    Click(kFloorHow, true);
    EXPECT_EQ(link->ToolState(), CDomalEventHandler::kToolFloor);
    EXPECT_TRUE(host->CallsOf(QStringLiteral("DeleteButton")).empty());
    Click(kWallsHow, false, kDeactivated);
    // The list is compared in order, and supports are deleted before chimneys although they are
    // numbered after them.
    EXPECT_EQ(Infos(host->CallsOf(QStringLiteral("DeleteButton")), 0),
              (std::vector<int32_t>{kWallsTool, kBeamsTool, kBeamAreasTool, kSupportsTool, kChimneysTool, kOpeningTool}));
    EXPECT_EQ(link->ToolState(), CDomalEventHandler::kToolFloor);
}

struct PanelCase
{
    const char* name;
    int32_t button;
    bool pressed;
    bool listOpen;
    const char* call; // of the host project; empty: none
};

class HostPanelButtons : public HostButtons, public testing::WithParamInterface<PanelCase>
{
};

TEST_P(HostPanelButtons, EachPanelButtonRunsItsProjectFunction)
{
    Connect();
    // Has to be set before the click, since the manager button passes it on as the 0 or 1 in its
    // call.
    hostProject->listOpen = GetParam().listOpen;
    Click(GetParam().button, GetParam().pressed);
    // An empty text stands for no call at all, so the journal is then expected to be empty.
    const QStringList expected =
        *GetParam().call ? QStringList{QString::fromUtf8(GetParam().call)} : QStringList{};
    EXPECT_EQ(hostProject->journal, expected);
}

// The manager opens on release and ignores the press, while the offer button acts on both. The two
// buttons of a pair, ending in C and D, lead to the same function, so the cases take one or the
// other.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostPanelButtons,
    testing::Values(PanelCase{"ManagerOfTheCurrentProject", kManagerD, false, false, "OpenDomalProject(0)"},
                    PanelCase{"ManagerWithAListOpen", kManagerC, false, true, "OpenDomalProject(1)"},
                    PanelCase{"OutputSettings", kOutputC, false, false, "OpenDomalProjectWithSetup"},
                    PanelCase{"ProjectInformation", kProjectInfoD, false, false, "ReadProjectSummary"},
                    PanelCase{"OfferOnPress", kOfferC, true, false, "HtmlCalculation"},
                    PanelCase{"OfferOnRelease", kOfferD, false, false, "HtmlCalculation"},
                    PanelCase{"TileList", kListD, true, false, "ReadProjectTileCounts"},
                    PanelCase{"ManagerPressedDoesNothing", kManagerC, true, false, ""}),
    [](const auto& info) { return info.param.name; });

TEST_F(HostButtons, ClickModesExcludeEachOtherAndReleaseClearsThem)
{
    Connect();
    Click(kInfo, true);
    EXPECT_EQ(link->CurrentClickMode(), CDomalEventHandler::ClickMode::LayingInfo);
    // Pressed without releasing the first button, so the second mode has to replace the first by
    // itself.
    Click(kDeleteLaying, true);
    EXPECT_EQ(link->CurrentClickMode(), CDomalEventHandler::ClickMode::DeleteLaying);
    Click(kDeleteLaying, false);
    EXPECT_EQ(link->CurrentClickMode(), CDomalEventHandler::ClickMode::None);
}

TEST_F(HostButtons, TheVariantHandsOverToTheHostAndTheEmptyExportToo)
{
    Connect();
    Click(kVariant, true);
    EXPECT_EQ(handOvers, 1);
    Click(kFloorHow, true);
    // No side is picked, so the export has nothing to take over: the host gets control back, the
    // tool state is reset and no message is shown.
    Click(kExportHow, true);
    EXPECT_EQ(handOvers, 2);
    EXPECT_EQ(link->ToolState(), CDomalEventHandler::kToolNone);
    EXPECT_TRUE(document.ui.messages().isEmpty());
}

TEST_F(HostButtons, ExportForAnotherHostProjectShows23AndResetsTheLink)
{
    Connect();
    // Changed after connecting, so the project the host now reports differs from the one the link
    // started with. The document is marked unmodified to keep unsaved changes out of the case.
    hostProject->hostProject = QStringLiteral("Chata");
    document.document->SetModifiedFlag(false);
    Click(kExportHow, true);
    ASSERT_EQ(document.ui.messages().size(), 1);
    EXPECT_EQ(document.ui.messages().first().stringId, 23u);
    EXPECT_EQ(link->ToolState(), CDomalEventHandler::kToolNone);
    EXPECT_EQ(handOvers, 1);
    // The reset disabled the panel's project buttons.
    EXPECT_EQ(ButtonStates().back()[0].AsI4(), kDeleteLaying);
}

// A beam's cover is asked by the index its record carries (side 2 of an
// upstand beam: 6); a tiled one stops the export with string 21, and no side
// stays marked as picked.
TEST_F(HostButtons, AnExportOfATiledCoverShows21AndUnpicksEverySide)
{
    Connect();
    CDomalElement beam(actUnterzug, 7);
    beam.sides.push_back(
        std::make_unique<CDomalWallSide>(HostPoint{0, 0}, HostPoint{4, 0}, 2.2f, 2.5f, 0.0f, 2, &beam));
    beam.horizontalSide = std::make_unique<CDomalHorzSide>(HostPoint{0, 0}, HostPoint{4, 0}, HostPoint{4, 0.3f},
                                                           HostPoint{0, 0.3f}, true, &beam);
    // Without a linked side the cover has no record. The link also supplies the number: side 2
    // gives the cover index 6, as side 1 gives 5.
    beam.horizontalSide->linkedSide = beam.sides.front().get();
    // The cover comes first, so it stops the export before the wall side is asked about; this is
    // why the project's journal holds a single call.
    const std::vector<CDomalSide*> sides{beam.horizontalSide.get(), beam.sides.front().get()};
    for (CDomalSide* side : sides) {
        // The flag on the side and the list in the link are set together, as both have to be
        // undone when the export stops.
        side->picked = true;
        link->PickedSides().push_back(side);
    }
    hostProject->tilingOfSide = QStringLiteral("dum_2.xml");
    Click(kFloorHow, true);
    Click(kExportHow, true);

    EXPECT_EQ(hostProject->journal, QStringList{QStringLiteral("ReadProjectHoleLists(7, 6, 0)")});
    ASSERT_EQ(document.ui.messages().size(), 1);
    EXPECT_EQ(document.ui.messages().first().stringId, 21u);
    EXPECT_TRUE(link->PickedSides().empty());
    for (const CDomalSide* side : sides)
        EXPECT_FALSE(side->picked);
    EXPECT_EQ(link->ToolState(), CDomalEventHandler::kToolFloor);
    EXPECT_EQ(switches, 0);
}

// A wall side exported again while its project holds changes not yet handed
// to the host: the project stays as it is, its area kept, and the program
// comes to the front with it; without changes the side is taken over anew.
struct PickedAgainCase
{
    const char* name;
    bool changed;
    int32_t areasAfter;
};

void PrintTo(const PickedAgainCase& c, std::ostream* os) { *os << c.name; }

class SidePickedAgain : public HostButtons, public testing::WithParamInterface<PickedAgainCase>
{
};

TEST_P(SidePickedAgain, KeepsItsUnsavedProject)
{
    const PickedAgainCase& c = GetParam();
    Connect();
    ElementModel model;
    CDomalElementList elements;
    // Side 1 of wall 7 is looked up through the fake application, so the element is read from the
    // model as it would be from a host. The list owns the side and has to outlive its use below.
    CDomalSide* side = elements.FindSideById(HostObject(model.application), 7, 1, actWall);
    ASSERT_NE(side, nullptr);
    const auto exportTheSide = [&] {
        // The list is filled anew for each export, so the second one starts from the same pick as
        // the first.
        link->PickedSides() = {side};
        Click(kExportHow, true);
    };
    // This reference is read again after the second export, so the test counts on the document
    // keeping the same content object.
    const ProjectContent& project = std::as_const(*document.document).Project();

    exportTheSide();
    ASSERT_EQ(project.walls.size(), 1u);
    ASSERT_EQ(project.walls.front()->id, 7);
    ASSERT_EQ(switches, 1);
    auto* area = new CRectTileArea(*document.document);
    area->SetCorner(true, 100, 100);
    area->SetCorner(true, 900, 700);
    DocumentSetUp(*document.document).AddTileArea(area, true, false);
    // Set after the area is added, so that the flag comes from the case and not from the change
    // just made.
    document.document->SetModifiedFlag(c.changed);

    exportTheSide();
    EXPECT_EQ(switches, 2) << "the program comes to the front";
    // With unsaved changes the area is still there, 1; without them the side was taken over anew
    // and the count is back to 0. The wall itself is present either way.
    EXPECT_EQ(project.tileAreas.areaCount, c.areasAfter);
    EXPECT_EQ(document.document->IsModified(), c.changed);
    ASSERT_EQ(project.walls.size(), 1u);
    EXPECT_EQ(project.walls.front()->id, 7);
    EXPECT_TRUE(document.ui.messages().isEmpty());
    // The link belongs to the fixture and outlives the element list, so the pointer to the side is
    // removed before its owner is destroyed.
    link->PickedSides().clear();
}

INSTANTIATE_TEST_SUITE_P(HostButtons, SidePickedAgain,
                         testing::Values(PickedAgainCase{"WithUnsavedChanges", true, 1},
                                         PickedAgainCase{"WithoutChanges", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
