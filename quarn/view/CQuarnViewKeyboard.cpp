// The design view's keyboard: zoom and scroll keys, Escape, Delete, select
// all, the snap switch, and the held modifier keys.
#include "CQuarnView.h"
#include "modes/EditTool.h"

#include "CommandIds.h"
#include "area/CPolygonTileArea.h"
#include "area/CRectTileArea.h"
#include "doc/CQuarnDoc.h"

#include <QKeyEvent>

// Routes a key press by key code: handled keys act on the view's transform, selection or edit mode
// and are accepted, the rest fall through to QAbstractScrollArea. Presses and releases of Shift
// and Ctrl keep held-key flags in the view, and one of the two keys, chosen in the settings, also
// drives the multi-selection flag that select all tests. Escape and Delete depend on the state of
// the edit: a wall outline comes before the edit mode, and an unfinished area or opening ends in
// EndAreaInput.
void CQuarnView::keyPressEvent(QKeyEvent* event)
{
    m_sceneDirty = true;
    // Only the value 1 makes Shift the multi-selection key. Without a document the settings are
    // not read and Ctrl takes that part.
    const bool multiSelectByShift = m_doc && Settings().keyBindings.multiSel == 1;
    switch (event->key()) {
    case Qt::Key_Shift:
        m_shiftDown = true;
        if (multiSelectByShift)
            m_multiSelectDown = true;
        break;
    case Qt::Key_Control:
        m_ctrlDown = true;
        if (!multiSelectByShift)
            m_multiSelectDown = true;
        break;
    case Qt::Key_Escape:
        OnEscape();
        break;
    case Qt::Key_PageUp:
        if (m_transform.StepZoomIn())
            AfterZoom();
        break;
    case Qt::Key_PageDown:
        if (m_transform.StepZoomOut())
            AfterZoom();
        break;
    case Qt::Key_Plus:
    case Qt::Key_Minus:
        // Only the numeric keypad's + and - zoom.
        if (!(event->modifiers() & Qt::KeypadModifier)) {
            // The early return skips the accept() at the end, so the base class decides what
            // becomes of the event.
            QAbstractScrollArea::keyPressEvent(event);
            return;
        }
        if (event->key() == Qt::Key_Plus ? m_transform.StepZoomIn() : m_transform.StepZoomOut())
            AfterZoom();
        break;
    case Qt::Key_Home:
        ZoomAll();
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // Each arrow gives a unit step on one axis: Left is (-1, 0), Down is (0, 1).
        const int dx = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
        const int dy = event->key() == Qt::Key_Up ? -1 : event->key() == Qt::Key_Down ? 1 : 0;
        if (m_transform.ArrowScroll(dx, dy)) {
            SyncScrollBars();
            Redraw();
        }
        break;
    }
    case Qt::Key_Delete:
        OnDeleteKey();
        break;
    case Qt::Key_A:
        // This tests the tracked flag and not Ctrl itself, so with multiSel at 1 it is Shift+A
        // that selects all.
        if (m_multiSelectDown) {
            if (m_patternDesign) {
                SelectAllPatternAreas();
                Redraw();
            } else {
                SelectAllAreas();
                RedrawSelection();
            }
        }
        break;
    case Qt::Key_S:
        if (m_doc && !(event->modifiers() & Qt::ControlModifier))
            OnToggleSnap();
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

// Mirrors the press: the key that raised the multi-selection flag lowers it. Every release also
// goes on to the base class.
void CQuarnView::keyReleaseEvent(QKeyEvent* event)
{
    const bool multiSelectByShift = m_doc && Settings().keyBindings.multiSel == 1;
    if (event->key() == Qt::Key_Shift) {
        m_shiftDown = false;
        if (multiSelectByShift)
            m_multiSelectDown = false;
    } else if (event->key() == Qt::Key_Control) {
        m_ctrlDown = false;
        if (!multiSelectByShift)
            m_multiSelectDown = false;
    }
    QAbstractScrollArea::keyReleaseEvent(event);
}

void CQuarnView::OnEscape()
{
    // Whatever the mode does next, the gesture's feedback goes.
    if (m_activeTool)
        m_activeTool->Deactivate();
    if (m_wallOutlineInput != 0) {
        // Whatever the edit mode, Escape closes a new wall's outline.
        if (m_wallOutlineInput == 1)
            OnFinishPolygon();
        return;
    }
    switch (m_modes.editMode) {
    case EDIT_MOVE:
    case EDIT_COPY:
        // Dropping the picked base point also ends CanApplyNumeric's offer to take a typed target
        // for it.
        m_steps.picked = false;
        OnSelectArea(); // the scratch areas drop their shape with it
        Redraw();
        break;
    case EDIT_AREA_INPUT:
    case EDIT_OPENING_INPUT:
        EndAreaInput();
        break;
    default:
        DeselectAll();
        break;
    }
}

void CQuarnView::OnDeleteKey()
{
    // Outside pattern design the key deletes only in the select mode.
    if (m_doc && CanDeleteObject() && (m_patternDesign || m_modes.editMode == EDIT_SELECT))
        OnDeleteObject();
}


void CQuarnView::EndAreaInput()
{
    // The area-in-region input counts as none of the input commands.
    bool inputCommandOn = false;
    // FlagOfCommand's result is dereferenced unchecked, so a command put in this list must have a
    // flag.
    for (const int command : {cmd::kRectangleArea, cmd::kPolygonArea, cmd::kRectangleOpening, cmd::kPolygonOpening})
        inputCommandOn = inputCommandOn || m_modes.Check(*ViewModeState::FlagOfCommand(command));
    const bool polygonStarted = m_steps.inputPolygon && m_steps.inputPolygon->VertexCount() > 0;
    // An empty polygon has nothing to finish, so Escape only deselects. With one vertex or more it
    // goes to OnFinishPolygon, which still drops an outline of fewer than three.
    if (!inputCommandOn || (m_modes.inputMode == INPUT_POLYGON && !polygonStarted)) {
        DeselectAll();
    } else if (m_modes.inputMode == INPUT_POLYGON) {
        OnFinishPolygon();
    } else {
        // A fresh scratch rectangle keeps a first corner already set from becoming part of the
        // next input.
        m_modes.inputActive = false;
        if (m_doc)
            m_steps.inputRect = std::make_unique<CRectTileArea>(*m_doc);
        OnSelectArea();
        Redraw();
    }
}
