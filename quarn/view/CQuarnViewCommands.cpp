// The design view's mode commands, objects, and the display and input
// switches (the view's command table names them).
#include "CQuarnView.h"

#include "CommandIds.h"
#include "area/CTileArea.h"
#include "doc/CQuarnDoc.h"
#include "doc/ICoordinateBars.h"
#include "environment/CHLine.h"
#include "pattern/CPattern.h"

// ---- Mode commands ----

void CQuarnView::OnModeCommand(const ViewModeState::ModeCommand& command)
{
    m_sceneDirty = true;
    ResetInputAreas();
    if (m_modes.Choose(command) == ViewModeState::Switch::BackToSelect) {
        OnSelectArea();
        return;
    }
    AfterToolEntered(command.commandId);
    if (command.mode == EDIT_HELPER_LINE)
        m_steps.inputHLine->type = command.subMode - 375; // kinds 381-385 are types 6-10
    if (command.mode == EDIT_LAYING_ORIGIN || command.mode == EDIT_LAYING_ANGLE)
        ShowLayingOriginInput();
    if (command.mode == EDIT_LAYING_ORIGIN) {
        m_inputXActive = m_inputYActive = true;
        m_inputAngleActive = m_inputLengthActive = false;
    } else if (command.mode == EDIT_LAYING_ANGLE) {
        m_inputXActive = m_inputYActive = m_inputLengthActive = false;
        m_inputAngleActive = true;
        if (m_numericFieldFocus)
            m_numericFieldFocus(cmd::kNumericAngle);
    }
    ShowModeCursor();
    Redraw();
}

// The numeric bar shows the active area's laying origin in document
// coordinates and its laying angle, ready to be typed over.
void CQuarnView::ShowLayingOriginInput()
{
    const CTileArea* area = m_doc ? Project().tileAreas.activeArea.get() : nullptr;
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

