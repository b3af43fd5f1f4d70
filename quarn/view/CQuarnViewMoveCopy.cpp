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
    if (form.Value(QStringLiteral("mode")).toInt() == 0) {
        m_modes.editMode = EDIT_MOVE;
        m_modes.SetCheck(ViewModeState::kDynamicMoveFlag, true);
        m_modes.SetCheck(ViewModeState::kDynamicCopyFlag, false);
        m_modes.SetCheck(ViewModeState::kSelectFlag, false);
        m_steps.dynamicMoveStep = 0;
        ShowModeCursor();
        return;
    }
    m_doc->MoveSelectionBy(m_patternDesign, OffsetOf(form));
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
    m_doc->CopySelectionBy(m_patternDesign, OffsetOf(form), count);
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
    m_sceneDirty = true;
    // With both switches on (move switched on during a copy) the step copies.
    m_doc->MoveOrCopySelection(m_patternDesign, m_modes.Check(ViewModeState::kDynamicCopyFlag), m_steps.basePoint,
                               m_steps.targetPoint, m_steps.dynamicMoveStep, DrawingExtent());
    m_steps.dynamicMoveStep = 1;
    m_steps.picked = false;
    m_modes.inputActive = false;
    m_modes.SetCheck(ViewModeState::kDynamicMoveFlag, false);
    m_modes.SetCheck(ViewModeState::kDynamicCopyFlag, false);
    OnSelectArea();
    Redraw();
}
