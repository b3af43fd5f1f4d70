// Moving and copying what is selected: tile areas, an opening or a helper
// line, by the dialogs' offset at once (numeric) or from a picked base point
// to a clicked or typed target (dynamic).
#include "CQuarnView.h"

#include "AreaMoveOffset.h"

#include "doc/CQuarnDoc.h"
#include "pattern/CPattern.h"
#include "ui/UiServices.h"

namespace {

// The fields both dialogs share; the copy dialog adds the count.
void PrepareMoveFields(ViewDialogForm& form)
{
    form.SetValue(QStringLiteral("mode"), 1);
    form.SetValue(QStringLiteral("dx"), 0.0f);
    form.SetValue(QStringLiteral("dy"), 0.0f);
    form.SetValue(QStringLiteral("distance"), 0.0f);
    form.SetValue(QStringLiteral("angle"), 0.0f);
}

QPoint OffsetOf(const ViewDialogForm& form)
{
    return AreaMoveOffset(form.Value(QStringLiteral("mode")).toInt(), form.Value(QStringLiteral("dx")).toFloat(),
                          form.Value(QStringLiteral("dy")).toFloat(), form.Value(QStringLiteral("distance")).toFloat(),
                          form.Value(QStringLiteral("angle")).toFloat());
}

} // namespace

// ---- Numeric move and copy ----

void CQuarnView::OnNumericMove()
{
    if (!m_doc)
        return;
    ViewDialogForm form(QStringLiteral("CDialogAreaMove"), &m_hooks.presentDialog);
    PrepareMoveFields(form);
    if (m_doc->Ui().runModal(form) != platform::kDialogOk)
        return;
    m_doc->SetModifiedFlag();
    if (form.Value(QStringLiteral("mode")).toInt() == 0) {
        m_modes.editMode = EDIT_MOVE;
        m_modes.SetCheck(ViewModeState::kDynamicMoveFlag, true);
        m_modes.SetCheck(ViewModeState::kDynamicCopyFlag, false);
        m_modes.SetCheck(ViewModeState::kSelectFlag, false);
        m_steps.dynamicMoveStep = 0;
        ShowModeCursor();
        return;
    }
    m_doc->ClearUndoBuffer();
    if (m_patternDesign) {
        m_doc->PatternDesign().MoveSelectedPatternTiles(OffsetOf(form));
    } else {
        m_doc->MoveSelectedAreas(QPoint(0, 0), OffsetOf(form));
        m_doc->RebuildAreaRegions();
    }
    Redraw();
}

void CQuarnView::OnNumericCopy()
{
    if (!m_doc)
        return;
    ViewDialogForm form(QStringLiteral("CDialogAreaCopy"), &m_hooks.presentDialog);
    PrepareMoveFields(form);
    form.SetValue(QStringLiteral("count"), 1);
    if (m_doc->Ui().runModal(form) != platform::kDialogOk)
        return;
    m_doc->SetModifiedFlag();
    const int count = form.Value(QStringLiteral("count")).toInt();
    if (form.Value(QStringLiteral("mode")).toInt() == 0) {
        m_modes.editMode = EDIT_COPY;
        m_modes.SetCheck(ViewModeState::kDynamicCopyFlag, true);
        m_modes.SetCheck(ViewModeState::kDynamicMoveFlag, false);
        m_modes.SetCheck(ViewModeState::kSelectFlag, false);
        m_steps.dynamicMoveStep = count;
        ShowModeCursor();
        return;
    }
    m_doc->ClearUndoBuffer();
    if (m_patternDesign) {
        m_doc->PatternDesign().CopySelectedPatternTiles(OffsetOf(form), count);
    } else {
        m_doc->CopySelectedAreas(OffsetOf(form), count);
        m_doc->RebuildAreaRegions();
    }
    Redraw();
}

// ---- Dynamic move and copy ----

void CQuarnView::PickBasePoint(QPoint point)
{
    m_steps.basePoint = point;
    m_steps.picked = true;
}

void CQuarnView::ApplyDynamicMove()
{
    if (!m_doc)
        return;
    m_doc->ClearUndoBuffer();
    m_doc->SetModifiedFlag();
    m_sceneDirty = true;
    // With both switches on (move switched on during a copy) the step copies.
    const bool copy = m_modes.Check(ViewModeState::kDynamicCopyFlag);
    const QPoint offset = m_steps.targetPoint - m_steps.basePoint;
    if (!m_patternDesign) {
        const CDrawEnvironment& lines = Project().paveEnv.hlines;
        if (lines.hasSelection && lines.current)
            m_doc->MoveOrCopyHelperLine(false, copy, offset, DrawingExtent());
        else if (Project().selectedOpening)
            m_doc->MoveOrCopyOpening(copy, m_steps.basePoint, m_steps.targetPoint);
        else if (copy)
            m_doc->CopySelectedAreas(offset, m_steps.dynamicMoveStep);
        else
            m_doc->MoveSelectedAreas(m_steps.basePoint, m_steps.targetPoint);
        m_doc->RebuildAreaRegions();
    } else if (Project().patternEnv.hlines.hasSelection && Project().patternEnv.hlines.current) {
        m_doc->MoveOrCopyHelperLine(true, copy, offset, DrawingExtent());
    } else if (copy) {
        m_doc->PatternDesign().CopySelectedPatternTiles(offset, m_steps.dynamicMoveStep);
    } else {
        m_doc->PatternDesign().MoveSelectedPatternTiles(offset);
    }
    m_steps.dynamicMoveStep = 1;
    m_steps.picked = false;
    m_modes.inputActive = false;
    m_modes.SetCheck(ViewModeState::kDynamicMoveFlag, false);
    m_modes.SetCheck(ViewModeState::kDynamicCopyFlag, false);
    OnSelectArea();
    Redraw();
}
