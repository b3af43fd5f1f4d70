/*
 * Defines the program's buttons in the host and turns the host's button notices into tool states,
 * pick bits, click modes and project actions. The ids returned by the definitions are kept in
 * members, and OnButtonChange recognises a button by comparing against them. The walls tool's
 * buttons are defined when its how button is pressed and deleted when that button is deactivated.
 * The export button ends the cycle: ExportPickedSides checks the picked sides, builds their
 * outlines and opens them in the document.
 */
#include "CDomalEventHandler.h"

#include "DomalPictureFromBitmap.h"

#include "doc/CQuarnDoc.h"
#include "hostside/IHostProject.h"
#include "DomalDispids.h"
#include "strings/ResStrings.h"
#include "HostLinkStringIds.h"

namespace dispid = dmconn::dispid;
using namespace platform;

namespace {

// The host's button info flags.
constexpr int32_t kConstructionMode = 0x20000;
// The flags are joined with a bitwise or into one info value: a design-mode check button in the
// left panel is 0x40000 | 0x200 | 0x4 = 0x40204.
constexpr int32_t kDesignMode = 0x40000;
constexpr int32_t kPushButton = 0x100;
constexpr int32_t kCheckButton = 0x200;
constexpr int32_t kLeftPanel = 0x4;
constexpr int32_t kHowPanel = 0x3;
// This has the same value as kLeftPanel. This one goes to DefHowButton and the other to DefButton,
// so they must not be mixed in one call.
constexpr int32_t kHowNoSnap = 0x4;
constexpr int32_t kSeparatorAfter = 0x2000000;

// The host's button events.
constexpr int32_t kLeftClicked = 2;
constexpr int32_t kDeactivated = 4;

// The bitmap number goes to Picture and the text number to LoadStr.
struct ButtonRow
{
    int32_t bitmap;
    uint32_t text;
};

constexpr ButtonRow kVariant{221, 500};
constexpr ButtonRow kExportHow{269, 501};
constexpr ButtonRow kWallsHow{271, 502};
constexpr ButtonRow kFloorHow{224, 503};
constexpr ButtonRow kCeilingHow{223, 504};

// The walls tool's buttons in the order they are defined, with their bits.
struct ToolButtonRow
{
    ButtonRow button;
    uint32_t bit;
};
// The position in this table is also the index into m_toolButtons, kToolDeletionOrder and
// kCreateOpeningTool. The walls must stay first, because DefineToolButtons presses index 0, and
// the opening must stay last.
constexpr std::array<ToolButtonRow, 6> kToolButtons{{
    {{222, 505}, CDomalElementList::kPickWalls},
    {{227, 506}, CDomalElementList::kPickBeams},
    {{270, 507}, CDomalElementList::kPickBeamAreas},
    {{225, 508}, CDomalElementList::kPickChimneys},
    {{226, 509}, CDomalElementList::kPickSupports},
    {{268, 510}, CDomalEventHandler::kToolCreateOpening},
}};
// Their deletion order.
constexpr std::array<size_t, 6> kToolDeletionOrder{0, 1, 2, 4, 3, 5};
// The loops that stop before this index cover the five element kinds, of which one is chosen at a
// time; the opening is switched independently of them.
constexpr size_t kCreateOpeningTool = 5;

using Panel = CDomalEventHandler::PanelButton;
struct PanelButtonRow
{
    Panel kind;
    // True defines the button twice, as a push button in each mode; false defines one check button
    // for design mode. The table's five true and three false rows give 13 buttons.
    bool bothModes;
    ButtonRow button;
};
constexpr std::array<PanelButtonRow, 8> kPanelButtons{{
    {Panel::GraphicOffer, true, {352, 518}},
    {Panel::SimplifiedTileList, true, {267, 511}},
    {Panel::ElementLayingInfo, false, {278, 512}},
    {Panel::LayingInfo, false, {266, 513}},
    {Panel::DeleteLaying, false, {287, 514}},
    {Panel::ProjectManager, true, {284, 515}},
    {Panel::ProjectInfo, true, {286, 516}},
    {Panel::OutputSettings, true, {342, 517}},
}};
// What EnableButtons switches, in its order; the project manager and the
// output settings stay usable.
constexpr std::array<Panel, 6> kSwitchedPanels{Panel::GraphicOffer, Panel::SimplifiedTileList, Panel::LayingInfo,
                                               Panel::ElementLayingInfo, Panel::ProjectInfo, Panel::DeleteLaying};

// A call without an answer gives id 0, the same value the id members start with.
int32_t IdOf(const std::optional<Variant>& answer) { return answer ? answer->AsI4() : 0; }

} // namespace

Variant CDomalEventHandler::Picture(int32_t bitmapId) const
{
    // Without a bitmap source an empty image is converted, so the button is still defined.
    return DomalPictureFromBitmap(m_env.bitmap ? m_env.bitmap(bitmapId) : QImage());
}

// Pressed and enabled travel in the same call, so neither can be changed alone. A caller that
// leaves out the last argument also enables the button.
void CDomalEventHandler::SetButtonState(int32_t id, bool pressed, bool enabled) const
{
    m_application.Call(dispid::IDomal::SetButtonState, DISPATCH_METHOD,
                       {Variant(id), Variant(int32_t(0)), Variant(pressed), Variant(true), Variant(enabled)});
}

void CDomalEventHandler::DefineMultiButton()
{
    const auto define = [this](DISPID member, std::vector<Variant> arguments) {
        return IdOf(m_application.Result(member, std::move(arguments)));
    };
    // The three levels depend on each other: the variant needs the multi-function button's id, and
    // each how button needs the variant's id.
    m_multiButton = define(dispid::IDomal::DefMultiButton, {Variant(kConstructionMode)});
    m_variantButton = define(dispid::IDomal::DefMultiButtonVariant,
                             {Variant(m_multiButton), Picture(kVariant.bitmap), Variant(LoadStr(kVariant.text)),
                              Variant(int32_t(0))});
    const auto how = [&](const ButtonRow& row, int32_t info) {
        return define(dispid::IDomal::DefHowButton, {Variant(m_variantButton), Picture(row.bitmap), Variant(info),
                                                      Variant(LoadStr(row.text)), Variant(int32_t(0))});
    };
    // The separators after the first and the last how button set the export apart from the three
    // tools.
    m_exportHowButton = how(kExportHow, kSeparatorAfter | kHowNoSnap);
    m_wallsHowButton = how(kWallsHow, kHowNoSnap);
    m_floorHowButton = how(kFloorHow, kHowNoSnap);
    m_ceilingHowButton = how(kCeilingHow, kSeparatorAfter | kHowNoSnap);
    // No tool is active after the definition, so what the last mouse move found is dropped as
    // well.
    m_toolState = kToolNone;
    m_hoveredRoom = HostObject();
    m_hoveredOutline.reset();
}

void CDomalEventHandler::DefineButtons()
{
    m_clickMode = ClickMode::None;
    // The list is rebuilt from empty, so after a repeated call it holds the new ids only.
    m_panelButtons.clear();
    const auto define = [this](const ButtonRow& row, int32_t info) {
        return IdOf(m_application.Result(dispid::IDomal::DefButton, {Picture(row.bitmap), Variant(info),
                                                                      Variant(LoadStr(row.text)),
                                                                      Variant(int32_t(0))}));
    };
    for (const PanelButtonRow& row : kPanelButtons) {
        if (row.bothModes) {
            // Both ids are stored under the same kind, so a click in either mode finds the same
            // action and a loop over the kind reaches both buttons.
            m_panelButtons.push_back({row.kind, define(row.button, kConstructionMode | kPushButton | kLeftPanel)});
            m_panelButtons.push_back({row.kind, define(row.button, kDesignMode | kPushButton | kLeftPanel)});
        } else {
            m_panelButtons.push_back({row.kind, define(row.button, kDesignMode | kCheckButton | kLeftPanel)});
        }
    }
}

void CDomalEventHandler::DefineToolButtons(bool define)
{
    // Deleting leaves the ids in m_toolButtons and the bits in m_toolBits unchanged.
    if (!define) {
        for (const size_t index : kToolDeletionOrder)
            m_application.Call(dispid::IDomal::DeleteButton, DISPATCH_METHOD, {Variant(m_toolButtons[index])});
        return;
    }
    for (size_t i = 0; i < kToolButtons.size(); ++i) {
        const ButtonRow& row = kToolButtons[i].button;
        m_toolButtons[i] = IdOf(m_application.Result(
            dispid::IDomal::DefButton, {Picture(row.bitmap), Variant(kConstructionMode | kCheckButton | kHowPanel),
                                        Variant(LoadStr(row.text)), Variant(int32_t(0))}));
    }
    // The pressed button and the pick bits are set together so that they agree. The assignment
    // also clears an opening bit left from an earlier use of the tool.
    SetButtonState(m_toolButtons[0], true);
    m_toolBits = CDomalElementList::kPickWalls;
}

void CDomalEventHandler::EnableButtons(bool enabled)
{
    bool pressed = false;
    // The pressed state is the first of the three out values. It is read beforehand because
    // SetButtonState writes it along with the enabled state; a failed read counts as not pressed.
    if (const auto outs = m_application.Outs(dispid::IDomal::GetButtonState, {Variant(m_multiButton)},
                                              {Variant(false), Variant(false), Variant(false)}))
        pressed = (*outs)[0].AsBool() != VARIANT_FALSE;
    SetButtonState(m_multiButton, pressed, enabled);
    // The panel buttons, unlike the multi-function button, are set to released whichever way they
    // are switched. Kinds defined for both modes are switched twice, which makes nine calls for
    // the six kinds.
    for (const Panel kind : kSwitchedPanels)
        for (const PanelButtonId& button : m_panelButtons)
            if (button.kind == kind)
                SetButtonState(button.id, false, enabled);
}

// The result points into m_panelButtons and is good only until DefineButtons fills that list
// again.
const CDomalEventHandler::PanelButtonId* CDomalEventHandler::FindPanelButton(int32_t id) const
{
    for (const PanelButtonId& button : m_panelButtons)
        if (button.id == id)
            return &button;
    return nullptr;
}

void CDomalEventHandler::PressExclusiveToolButton(size_t index)
{
    // The mask joins the five kinds to 0x1f and leaves the opening bit alone. With bits 0x21
    // (walls and opening) and the beams chosen, the result is (0x21 & ~0x1f) | 0x02 = 0x22.
    uint32_t exclusive = 0;
    for (size_t i = 0; i < kCreateOpeningTool; ++i)
        exclusive |= kToolButtons[i].bit;
    m_toolBits = (m_toolBits & ~exclusive) | kToolButtons[index].bit;
    // The chosen button is left out because the click has already pressed it.
    for (size_t i = 0; i < kCreateOpeningTool; ++i)
        if (i != index)
            SetButtonState(m_toolButtons[i], false);
}

void CDomalEventHandler::ChooseClickMode(ClickMode mode)
{
    m_clickMode = mode;
    const std::array<std::pair<Panel, ClickMode>, 3> modes{{{Panel::LayingInfo, ClickMode::LayingInfo},
                                                            {Panel::ElementLayingInfo, ClickMode::ElementLayingInfo},
                                                            {Panel::DeleteLaying, ClickMode::DeleteLaying}}};
    // The check buttons of the other two modes are released, so at most the button of the chosen
    // mode stays pressed.
    for (const auto& [kind, buttonMode] : modes)
        if (buttonMode != mode)
            for (const PanelButtonId& button : m_panelButtons)
                if (button.kind == kind)
                    SetButtonState(button.id, false);
}

void CDomalEventHandler::HandOverToHost()
{
    // The flag is set before the callback, so code run by the callback already sees the host as
    // owner of the messages.
    m_hostOwnsMessages = true;
    if (m_env.handOverToHost)
        m_env.handOverToHost();
}

void CDomalEventHandler::SwitchToProgram()
{
    m_hostOwnsMessages = false;
    if (m_env.switchToProgram)
        m_env.switchToProgram();
}

void CDomalEventHandler::OnButtonChange(int32_t buttonId, int32_t event, bool pressed)
{
    // This comes before the event is examined, so even a notice that is otherwise ignored drops
    // the outline.
    m_hoveredOutline.reset();
    // Only the walls tool has buttons of its own to remove; for the other buttons a deactivation
    // changes nothing further.
    if (event == kDeactivated) {
        if (buttonId == m_wallsHowButton)
            DefineToolButtons(false);
        return;
    }
    if (event != kLeftClicked)
        return;
    IHostProject* project = Project();
    const PanelButtonId* panel = FindPanelButton(buttonId);
    // The offer and the tile list answer a click whether it presses or
    // releases them.
    if (panel && project && panel->kind == Panel::GraphicOffer) {
        project->HtmlCalculation();
        return;
    }
    if (panel && project && panel->kind == Panel::SimplifiedTileList) {
        project->ReadProjectTileCounts();
        return;
    }
    // The tool state is tested too, because the array keeps its ids after the buttons are deleted
    // and starts out filled with zeros.
    const auto toolIndex = [this, buttonId]() -> std::optional<size_t> {
        for (size_t i = 0; i < m_toolButtons.size(); ++i)
            if (m_toolButtons[i] == buttonId && m_toolState == kToolWalls)
                return i;
        return std::nullopt;
    }();

    // The project manager, the output settings and the project information act here, on a notice
    // with pressed false. For the three check buttons the same notice means released and ends the
    // click mode.
    if (!pressed) {
        if (panel) {
            switch (panel->kind) {
            case Panel::LayingInfo:
            case Panel::ElementLayingInfo:
            case Panel::DeleteLaying:
                m_clickMode = ClickMode::None;
                break;
            case Panel::ProjectManager:
                if (project)
                    project->OpenDomalProject(project->IsListOpen() ? 1 : 0);
                break;
            case Panel::OutputSettings:
                if (project)
                    project->OpenDomalProjectWithSetup();
                break;
            case Panel::ProjectInfo:
                if (project)
                    project->ReadProjectSummary(QString());
                break;
            default:
                break;
            }
        } else if (toolIndex) {
            // The beam plan areas keep their bit until another kind is chosen.
            if (kToolButtons[*toolIndex].bit != CDomalElementList::kPickBeamAreas)
                m_toolBits &= ~kToolButtons[*toolIndex].bit;
        }
        return;
    }

    // The floor and ceiling buttons only record the tool.
    if (buttonId == m_floorHowButton) {
        m_toolState = kToolFloor;
    } else if (buttonId == m_ceilingHowButton) {
        m_toolState = kToolCeiling;
    } else if (buttonId == m_variantButton) {
        HandOverToHost();
    } else if (buttonId == m_exportHowButton) {
        ExportPickedSides();
    } else if (buttonId == m_wallsHowButton) {
        DefineToolButtons(true);
        m_toolState = kToolWalls;
        // The picked and hovered sides are pointers into the element list, so they are dropped
        // before DeleteElements runs.
        m_pickedSides.clear();
        m_hoveredSide = nullptr;
        DeleteElements();
    } else if (toolIndex) {
        // The opening bit is added to the chosen kind, while choosing a kind replaces the kind
        // before it.
        if (*toolIndex == kCreateOpeningTool)
            m_toolBits |= kToolCreateOpening;
        else
            PressExclusiveToolButton(*toolIndex);
    } else if (panel) {
        switch (panel->kind) {
        case Panel::LayingInfo:
            ChooseClickMode(ClickMode::LayingInfo);
            break;
        case Panel::ElementLayingInfo:
            ChooseClickMode(ClickMode::ElementLayingInfo);
            break;
        case Panel::DeleteLaying:
            ChooseClickMode(ClickMode::DeleteLaying);
            break;
        // The remaining panel buttons have nothing to do on a press; they are handled earlier in
        // the method.
        default:
            break;
        }
    }
}

// Leads to the document only when the project check passes, at least one side is picked and no
// picked side is already laid. A failed check or an empty pick ends the tool and returns to the
// host.
void CDomalEventHandler::ExportPickedSides()
{
    IHostProject* project = Project();
    if (!CheckProject()) {
        m_toolState = kToolNone;
        HandOverToHost();
        return;
    }
    if (m_pickedSides.empty()) {
        m_toolState = kToolNone;
        HandOverToHost();
        return;
    }
    EndRunningTool();
    // The loop runs over a copy, so a change of m_pickedSides during the calls inside it cannot
    // invalidate the iteration.
    for (CDomalSide* side : std::vector<CDomalSide*>(m_pickedSides)) {
        // A cover is asked by the index its record will carry, as the
        // tiling projects store it.
        const auto* cover = dynamic_cast<const CDomalHorzSide*>(side);
        const int32_t sideIndex = cover ? cover->RecordSideIndex() : side->GetSideIndex();
        // One side with a stored entry refuses the whole export, and all picks are cleared, not
        // just that one. Without a project this test is skipped.
        if (project && !project->ReadProjectHoleLists(side->Owner()->elementId, sideIndex, 0).isEmpty()) {
            ShowMessage(kStrAlreadyLaid, LoadStr(kStrAlreadyLaid), MessageIcon::Exclamation);
            UnpickSides();
            return;
        }
    }
    // This takes the sides out of m_pickedSides, so the next export starts with no picks.
    CDomalSideRecordList outlines = BuildElementOutlines(m_pickedSides);
    OpenSideInDocument(outlines);
    // The program comes to the front whether or not the sides were opened, since
    // OpenSideInDocument reports no result.
    SwitchToProgram();
    m_toolState = kToolNone;
}
