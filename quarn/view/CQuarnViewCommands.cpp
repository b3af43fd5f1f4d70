// The design view's commands: the mode commands and the display and input
// switches, with their update handlers.
#include "CQuarnView.h"

#include "CommandIds.h"
#include "area/CTileArea.h"
#include "doc/CQuarnDoc.h"
#include "doc/ICoordinateBars.h"
#include "environment/CHLine.h"
#include "pattern/CPattern.h"

bool CQuarnView::OnCommand(int commandId)
{
    switch (commandId) {
    case cmd::kSelectArea:
        OnSelectArea();
        return true;
    case cmd::kZoomWindow:
        OnZoomWindow();
        return true;
    case cmd::kDeleteObject:
        if (!m_doc)
            return false;
        OnDeleteObject();
        return true;
    case cmd::kZoomAll:
        if (m_doc)
            OnZoomToWall();
        return true;
    case cmd::kDynamicMove:
        OnDynamicCommand(m_modes.ChooseDynamicMove());
        return true;
    case cmd::kDynamicCopy:
        OnDynamicCommand(m_modes.ChooseDynamicCopy());
        return true;
    case cmd::kWallOutlineCurve:
        OnSegmentKind(1);
        return true;
    case cmd::kWallOutlineArc:
        OnSegmentKind(2);
        return true;
    case cmd::kTransferToDomal:
        if (!m_doc)
            return false;
        m_doc->OnTransferToDomal();
        return true;
    default:
        break;
    }
    return OnEditingCommand(commandId) || OnModeCommand(commandId) || OnToggleCommand(commandId)
           || OnBarCommand(commandId) || OnAreaCommand(commandId) || OnPatternCommand(commandId)
           || OnPatternEditCommand(commandId) || OnShapeEditCommand(commandId) || OnImportCommand(commandId);
}

bool CQuarnView::OnUpdateCommand(int commandId, CommandState& state)
{
    if (commandId == cmd::kZoomAll) {
        state.enabled = true;
        return true;
    }
    if (commandId == cmd::kTransferToDomal && m_doc) {
        state.enabled = m_doc->CanTransferToDomal();
        return true;
    }
    if (commandId == cmd::kDeleteObject && m_doc) {
        state.enabled = CanDeleteObject() && (m_patternDesign || !m_modes.Check(ViewModeState::kShapeFlag));
        return true;
    }
    return UpdateEditingCommand(commandId, state) || UpdatePatternCommand(commandId, state)
           || UpdatePatternEditCommand(commandId, state) || UpdateShapeEditCommand(commandId, state)
           || UpdateToolCommand(commandId, state) || UpdateModeCommand(commandId, state)
           || UpdateToggleCommand(commandId, state) || UpdateBarCommand(commandId, state)
           || UpdateAreaCommand(commandId, state) || UpdateImportCommand(commandId, state);
}

// ---- Mode commands ----

bool CQuarnView::OnModeCommand(int commandId)
{
    const std::optional<ViewModeState::ModeCommand> command = ViewModeState::FindCommand(commandId);
    if (!command)
        return false;
    m_sceneDirty = true;
    ResetInputAreas();
    if (m_modes.Choose(*command) == ViewModeState::Switch::BackToSelect) {
        OnSelectArea();
        return true;
    }
    AfterToolEntered(commandId);
    if (command->mode == EDIT_HELPER_LINE)
        m_steps.inputHLine->type = command->subMode - 375; // kinds 381-385 are types 6-10
    if (command->mode == EDIT_LAYING_ORIGIN || command->mode == EDIT_LAYING_ANGLE)
        ShowLayingOriginInput();
    if (command->mode == EDIT_LAYING_ORIGIN) {
        m_inputXActive = m_inputYActive = true;
        m_inputAngleActive = m_inputLengthActive = false;
    } else if (command->mode == EDIT_LAYING_ANGLE) {
        m_inputXActive = m_inputYActive = m_inputLengthActive = false;
        m_inputAngleActive = true;
        if (m_numericFieldFocus)
            m_numericFieldFocus(cmd::kNumericAngle);
    }
    ShowModeCursor();
    Redraw();
    return true;
}

// The numeric bar shows the active area's laying origin in document
// coordinates and its laying angle, ready to be typed over.
void CQuarnView::ShowLayingOriginInput()
{
    const CTileArea* area = m_doc ? Project().tileAreas.activeArea : nullptr;
    if (!area)
        return;
    m_doc->Frame().coordinateBars->SetNumericInput(area->paveRefX - CQuarnDoc::kWorkspaceMargin,
                                   m_doc->ViewToDocY(area->paveRefY));
    m_doc->Frame().coordinateBars->SetNumericAngle(area->paveAngle);
}

void CQuarnView::OnDynamicCommand(ViewModeState::Switch result)
{
    m_sceneDirty = true;
    ResetInputAreas();
    if (result == ViewModeState::Switch::BackToSelect) {
        OnSelectArea();
        return;
    }
    ShowModeCursor();
    Redraw();
}

// The next segment of a wall outline drawn by hand: 1 a curve or straight
// line, 2 a circular arc.
void CQuarnView::OnSegmentKind(int kind)
{
    m_outlineSegmentKind = kind;
    m_modes.ChooseSegmentFlag(kind == 1 ? ViewModeState::kCurveSegmentFlag : ViewModeState::kArcSegmentFlag);
}

void CQuarnView::OnZoomWindow()
{
    if (!m_modes.BeginZoomWindow()) {
        OnSelectArea();
        return;
    }
    ShowModeCursor();
}

bool CQuarnView::UpdateModeCommand(int commandId, CommandState& state) const
{
    const std::optional<int> flag = ViewModeState::FlagOfCommand(commandId);
    if (!flag)
        return false;
    state.checkable = true;
    state.checked = m_modes.Check(*flag);
    const bool shapeEditing = m_modes.Check(ViewModeState::kShapeFlag);
    switch (commandId) {
    case cmd::kHelperLineGeneral:
    case cmd::kHelperLineParallel:
    case cmd::kHelperLinePerpendicular:
    case cmd::kHelperLineHorizontal:
    case cmd::kHelperLineVertical:
        state.enabled = m_doc && !shapeEditing && Settings().display.helpLines;
        break;
    case cmd::kAreaInRegion:
    case cmd::kRectangleArea:
    case cmd::kPolygonArea:
        state.enabled = m_doc && !m_patternDesign && !shapeEditing;
        break;
    case cmd::kLayingOrigin:
    case cmd::kLayingAngle:
        state.enabled = m_doc && Project().tileAreas.hasSelection && !m_patternDesign && !shapeEditing;
        break;
    case cmd::kWallOutlineCurve:
    case cmd::kWallOutlineArc:
        state.enabled = m_wallOutlineInput == 1;
        break;
    default:
        state.enabled = m_doc != nullptr || commandId == cmd::kSelectArea || commandId == cmd::kZoomWindow;
        break;
    }
    return true;
}

// ---- Objects ----

bool CQuarnView::CanDeleteObject() const
{
    if (m_patternDesign) {
        const CPattern* pattern = Project().patterns.Active();
        return (pattern && !pattern->areas.Selection().empty()) || Project().patternEnv.hlines.hasSelection;
    }
    return Project().tileAreas.hasSelection || Project().paveEnv.hlines.hasSelection
           || Project().selectedOpening != nullptr;
}

void CQuarnView::OnDeleteObject()
{
    m_doc->DeleteSelection(m_patternDesign);
    Redraw();
}

// ---- Display and input switches ----

void CQuarnView::ActivateField(bool& flag, int fieldId)
{
    flag = !flag;
    if (flag && m_numericFieldFocus)
        m_numericFieldFocus(fieldId);
}

void CQuarnView::EraseSnapMarker()
{
    if (!m_doc)
        return;
    HideOverlay(OverlaySlot::SnapMarker);
    m_doc->ResetSnap(m_patternDesign);
    Redraw();
}

void CQuarnView::OnToggleSnap()
{
    m_doc->ChangeSettings([](CQuarnSettings& settings) { settings.snap.on = !settings.snap.on; });
    EraseSnapMarker();
}

void CQuarnView::OnToggleHelperLines()
{
    bool shown = false;
    m_doc->ChangeSettings([&shown](CQuarnSettings& settings) {
        shown = settings.display.helpLines = !settings.display.helpLines;
        // Hidden helper lines give no snap.
        if (!shown)
            settings.snap.hlines = settings.snap.hxPoints = false;
    });
    if (shown) {
        Redraw();
        return;
    }
    m_doc->DropHelperLineSelection(m_patternDesign);
    if (m_modes.editMode == EDIT_HELPER_LINE) {
        OnSelectArea();
        return;
    }
    Redraw();
}

bool CQuarnView::OnToggleCommand(int commandId)
{
    switch (commandId) {
    case cmd::kToggleRelative:
        m_absoluteInput = !m_absoluteInput;
        return true;
    case cmd::kActivateX:
        ActivateField(m_inputXActive, cmd::kNumericX);
        return true;
    case cmd::kActivateY:
        ActivateField(m_inputYActive, cmd::kNumericY);
        return true;
    case cmd::kActivateAngle:
        ActivateField(m_inputAngleActive, cmd::kNumericAngle);
        return true;
    case cmd::kActivateLength:
        ActivateField(m_inputLengthActive, cmd::kNumericLength);
        return true;
    default:
        break;
    }
    if (!m_doc)
        return false;
    switch (commandId) {
    case cmd::kSnapToRaster:
        OnSnapSwitch(&CQuarnSettings::Snap::grid);
        return true;
    case cmd::kSnapToHelperLines:
        OnSnapSwitch(&CQuarnSettings::Snap::hlines);
        return true;
    case cmd::kToggleSnap:
        OnToggleSnap();
        return true;
    case cmd::kToggleRaster:
        OnToggleDisplay(&CQuarnSettings::Display::grid);
        return true;
    case cmd::kToggleHelperLines:
        OnToggleHelperLines();
        return true;
    default:
        return false;
    }
}

bool CQuarnView::UpdateToggleCommand(int commandId, CommandState& state) const
{
    // Only a switch handled here becomes checkable: any other command goes
    // on to the frame and the application with the state as it came.
    CommandState toggle = state;
    toggle.checkable = true;
    toggle.enabled = true;
    const auto known = [&]() {
        switch (commandId) {
        case cmd::kToggleRelative:
            toggle.checked = m_absoluteInput;
            return true;
        case cmd::kActivateX:
            toggle.checked = m_inputXActive;
            return true;
        case cmd::kActivateY:
            toggle.checked = m_inputYActive;
            return true;
        case cmd::kActivateAngle:
            toggle.checked = m_inputAngleActive;
            return true;
        case cmd::kActivateLength:
            toggle.checked = m_inputLengthActive;
            return true;
        default:
            break;
        }
        if (!m_doc)
            return false;
        const CQuarnSettings& settings = Settings();
        switch (commandId) {
        case cmd::kSnapToRaster:
            toggle.enabled = settings.snap.on && settings.display.grid;
            toggle.checked = settings.snap.grid;
            return true;
        case cmd::kSnapToHelperLines:
            toggle.enabled = settings.snap.on && settings.display.helpLines;
            toggle.checked = settings.snap.hlines;
            return true;
        case cmd::kToggleSnap:
            toggle.checked = settings.snap.on;
            return true;
        case cmd::kToggleRaster:
            toggle.checked = settings.display.grid;
            return true;
        case cmd::kToggleHelperLines:
            toggle.checked = settings.display.helpLines;
            return true;
        default:
            return false;
        }
    };
    if (!known())
        return false;
    state = toggle;
    return true;
}
