// The mouse in the design view: every event runs the steps all modes share
// (snapping, the multi-selection key, the coordinate stack, the wall drawn
// by hand) and goes to the tool of the current edit mode (modes/).
#include "CQuarnView.h"

#include "CommandIds.h"
#include "TileDragData.h"
#include "modes/EditTool.h"
#include "modes/EditToolSet.h"
#include "modes/WallOutlineTool.h"

#include "area/CTileArea.h"
#include "doc/CQuarnDoc.h"
#include "environment/SnapTargets.h"
#include "numbers/NumberText.h"
#include "ui/UiServices.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace {

// "Import ploch pokládky nebyl úspěšně dokončen!"

SnapTargets TargetsOf(const CQuarnSettings::Snap& snap)
{
    // The main switch, snap.on, is not among the targets; IsSnapInForce tests it separately.
    SnapTargets targets;
    targets.grid = snap.grid;
    targets.hlines = snap.hlines;
    targets.edges = snap.edges;
    targets.edgesCentre = snap.edgesCentre;
    targets.hxPoints = snap.hxPoints;
    targets.gapEdges = snap.gapEdges;
    targets.gapVertices = snap.gapVertices;
    targets.pattVpoints = snap.pattVpoints;
    targets.vertices = snap.vertices;
    targets.target = snap.target;
    return targets;
}

} // namespace

// Tools are compared by pointer, so Activate runs once per change of tool and not on every event.
// The dispatchers call this before they build their input, which lets a mode changed by a command
// take effect at the next mouse event. The old tool is deactivated before the new one starts, so
// its feedback does not mix with the new tool's.
EditTool* CQuarnView::SyncActiveTool()
{
    // Without a document the mouse edits nothing.
    EditTool* tool = m_doc ? m_tools->For(m_modes.editMode, m_patternDesign) : nullptr;
    if (tool != m_activeTool) {
        if (m_activeTool)
            m_activeTool->Deactivate();
        m_activeTool = tool;
        if (tool)
            tool->Activate();
    }
    return tool;
}

bool CQuarnView::IsSnapInForce() const
{
    // The switch alone is not enough: at least one target must be chosen that counts for the
    // current design, pattern or laying. With only unsuitable targets chosen, the mouse behaves as
    // if snapping were off.
    const CQuarnSettings::Snap& snap = Settings().snap;
    const SnapTargets targets = TargetsOf(snap);
    return snap.on && (m_patternDesign ? targets.AnyForPattern() : targets.AnyForLaying());
}

// Gathers one event for the tools without searching for a snap: it reads the snap state kept in
// the project. With the pointer at logical (103, 57) and a stored hit at (100, 60), logical stays
// (103, 57) and point becomes (100, 60).
MouseInput CQuarnView::MakeMouseInput(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, QPoint point) const
{
    MouseInput input;
    input.device = point;
    input.logical = m_transform.DeviceToLogical(point);
    const SnapState& snap = m_patternDesign ? Project().patternEnv.snap : Project().paveEnv.snap;
    // A hit may remain stored after the user turns snapping off, so the found flag counts only
    // while snapping is in force.
    input.snapHit = IsSnapInForce() && snap.found;
    input.point = input.snapHit ? snap.snapped : input.logical;
    input.ctrl = modifiers.testFlag(Qt::ControlModifier);
    // The modifiers come from the event and not from m_multiSelectDown, so a key release the view
    // never received does no harm here.
    input.multiSelect = Settings().keyBindings.multiSel == 0 ? input.ctrl
                                                                      : modifiers.testFlag(Qt::ShiftModifier);
    input.leftHeld = buttons.testFlag(Qt::LeftButton);
    return input;
}

// ---- Qt's events ----

void CQuarnView::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(event->modifiers(), point);
    else if (event->button() == Qt::RightButton)
        OnRButtonDown(event->modifiers(), point);
    else
        QAbstractScrollArea::mousePressEvent(event);
}

void CQuarnView::mouseMoveEvent(QMouseEvent* event)
{
    // A move carries the set of buttons held down, which the tools need to tell a drag from plain
    // movement.
    OnMouseMove(event->modifiers(), event->buttons(), event->position().toPoint());
}

void CQuarnView::mouseReleaseEvent(QMouseEvent* event)
{
    // The right button acts on the press, so its release has no handler here.
    if (event->button() == Qt::LeftButton)
        OnLButtonUp(event->modifiers(), event->position().toPoint());
    else
        QAbstractScrollArea::mouseReleaseEvent(event);
}

void CQuarnView::dragEnterEvent(QDragEnterEvent* event)
{
    const std::optional<TileDragData> tile = TileDragData::FromMimeData(*event->mimeData());
    // Mime data that holds no tile, or a state in which no tile drag may start, refuses the drag
    // at the border of the view.
    if (!tile || !CanStartTileDrag()) {
        event->ignore();
        return;
    }
    // A kind other than 0 marks a running tile drag; dropEvent refuses a drop without it.
    m_steps.tileDragKind = tile->kind;
    ShowModeCursor();
    event->acceptProposedAction();
}

// dragEnterEvent has already checked the data, so each move is simply accepted.
void CQuarnView::dragMoveEvent(QDragMoveEvent* event) { event->acceptProposedAction(); }

void CQuarnView::dragLeaveEvent(QDragLeaveEvent* event)
{
    // Back to 0, so that no drag counts as running once the tile has left the view.
    m_steps.tileDragKind = 0;
    ShowModeCursor();
    event->accept();
}

void CQuarnView::dropEvent(QDropEvent* event)
{
    // The drop is the button-up of the drag that started on the tile picture.
    if (m_steps.tileDragKind == 0 || !TileDragData::FromMimeData(*event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The kind is still set during this call, so the tool can tell a dropped tile from an ordinary
    // button release.
    OnLButtonUp(event->modifiers(), event->position().toPoint());
}

// ---- Dispatchers ----

void CQuarnView::OnLButtonDown(Qt::KeyboardModifiers modifiers, QPoint point)
{
    if (!m_doc)
        return;
    EditTool* tool = SyncActiveTool();
    const MouseInput input = MakeMouseInput(modifiers, Qt::LeftButton, point);
    // The point is stored before the tool acts on the click. Pattern design stores it as it is,
    // the laying view converts it to document coordinates first; both take the snapped point if
    // there is one.
    if (m_storeCoords) {
        const QPoint stored = m_patternDesign ? input.point : m_doc->MakeDocPoint(input.point.x(), input.point.y());
        m_doc->PushCoords(stored.x(), stored.y(), m_patternDesign);
    }
    if (m_patternDesign) {
        if (tool)
            tool->OnLButtonDown(input);
        // Every click in pattern design takes the marker away, also where
        // the mode ignores the click; the next move shows it again.
        EraseSnapMarker();
        return;
    }
    // A wall outline takes the mouse away from the edit mode's tool. Values of m_wallOutlineInput
    // other than 0 and 1 let the click reach neither.
    if (m_wallOutlineInput == 1)
        m_tools->WallOutline().OnLButtonDown(input);
    else if (m_wallOutlineInput == 0 && tool)
        tool->OnLButtonDown(input);
}

void CQuarnView::OnMouseMove(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, QPoint point)
{
    if (!m_doc)
        return;
    EditTool* tool = SyncActiveTool();
    const QPoint logical = m_transform.DeviceToLogical(point);
    // SnapMousePoint must run before MakeMouseInput, which reads the stored snap state; the other
    // way round the tool would work with the snap of the previous move.
    ShowCoordinates(logical, SnapMousePoint(logical));
    const MouseInput input = MakeMouseInput(modifiers, buttons, point);
    if (m_wallOutlineInput == 1 && !m_patternDesign)
        m_tools->WallOutline().OnMouseMove(input);
    else if ((m_wallOutlineInput == 0 || m_patternDesign) && tool)
        tool->OnMouseMove(input);
    // Qt knows no set-cursor message: the cursor follows every move.
    ShowModeCursor();
}

void CQuarnView::OnLButtonUp(Qt::KeyboardModifiers modifiers, QPoint point)
{
    if (!m_doc)
        return;
    EditTool* tool = SyncActiveTool();
    // Passing no button makes leftHeld false, so the tool sees the button as already up.
    const MouseInput input = MakeMouseInput(modifiers, Qt::NoButton, point);
    if (m_wallOutlineInput == 1 && !m_patternDesign)
        m_tools->WallOutline().OnLButtonUp(input);
    else if ((m_wallOutlineInput == 0 || m_patternDesign) && tool)
        tool->OnLButtonUp(input);
}

void CQuarnView::OnRButtonDown(Qt::KeyboardModifiers modifiers, QPoint point)
{
    // The outline tool has no right button, and the mode's tool must not open its menu in the
    // middle of an outline.
    if (!m_doc || (m_wallOutlineInput != 0 && !m_patternDesign))
        return;
    // Pattern design has its right button in the select mode only: the
    // tiles' menu.
    if (m_patternDesign && m_modes.editMode != EDIT_SELECT)
        return;
    if (EditTool* tool = SyncActiveTool())
        tool->OnRButtonDown(MakeMouseInput(modifiers, Qt::RightButton, point));
}

// ---- Snapping and the coordinate panes ----

std::optional<QPoint> CQuarnView::SnapMousePoint(QPoint logical)
{
    // Each way out without a snap hides the marker, or the old cross would stay on screen after
    // the pointer had left the target.
    if (!IsSnapInForce()) {
        HideOverlay(OverlaySlot::SnapMarker);
        return std::nullopt;
    }
    const SnapTargets targets = TargetsOf(Settings().snap);
    QPoint snapped = logical;
    // The point goes in as the pointer's position and, on a hit, comes back as the snapped one.
    // The returned state also holds the sizes for the marker.
    const SnapState* snap = &m_doc->SnapCursor(snapped, targets, m_patternDesign);
    if (!snap->found) {
        HideOverlay(OverlaySlot::SnapMarker);
        return std::nullopt;
    }
    // The marker: a cross of the marker's arm and the square of the snap
    // distance round the point.
    const QColor colour = m_drawing.Pen(IViewPens::ViewPen::Snap).color();
    // With an arm of 30, a tolerance of 10 and a snap at (200, 100), the cross runs from 170 to
    // 230 across and 70 to 130 down, and the square from (190, 90) to (210, 110).
    const int32_t arm = snap->markerArm;
    const int32_t half = snap->tolerance;
    std::vector<OverlayFigure> marker{
        OverlayFigure::Line(snapped - QPoint(arm, 0), snapped + QPoint(arm, 0), OverlayFigure::Stroke::Solid),
        OverlayFigure::Line(snapped - QPoint(0, arm), snapped + QPoint(0, arm), OverlayFigure::Stroke::Solid),
        OverlayFigure::Band(snapped - QPoint(half, half), snapped + QPoint(half, half), OverlayFigure::Stroke::Solid)};
    for (OverlayFigure& figure : marker)
        figure.colour = colour;
    ShowOverlay(OverlaySlot::SnapMarker, std::move(marker));
    return snapped;
}

void CQuarnView::ShowCoordinates(QPoint logical, std::optional<QPoint> snapped)
{
    if (!m_hooks.showCoordinates)
        return;
    const auto docX = [](int32_t x) { return platform::FormatInt(x - CQuarnDoc::kWorkspaceMargin); };
    const auto docY = [this](int32_t y) { return platform::FormatInt(m_doc->ViewToDocY(y)); };
    // Without a snap the two snap panes get empty text, which clears the values of the last hit.
    const QString snapX = snapped ? docX(snapped->x()) : QString();
    const QString snapY = snapped ? docY(snapped->y()) : QString();
    if (m_patternDesign)
        m_hooks.showCoordinates(snapX, snapY, platform::FormatInt(logical.x()), platform::FormatInt(logical.y()));
    else
        m_hooks.showCoordinates(snapX, snapY, docX(logical.x()), docY(logical.y()));
}

// ---- What the modes ask of the view ----

void CQuarnView::RunPopupMenu(const PopupMenu& menu, QPoint devicePoint)
{
    const QPoint global = viewport()->mapToGlobal(devicePoint);
    // A hook, if set, stands in for the real menu. Either way 0 means that nothing was chosen and
    // no command runs.
    const int chosen = m_hooks.showPopup ? m_hooks.showPopup(menu, global) : ExecPopupMenu(menu, global, this);
    if (chosen != 0)
        OnCommand(chosen);
}

bool CQuarnView::AnyUserWallAssignment() const
{
    if (!m_doc)
        return false;
    const auto& selection = Project().tileAreas.selection;
    // An empty selection gives false.
    return std::any_of(selection.begin(), selection.end(), [](const CTileArea* area) { return area->isUserWallId; });
}

void CQuarnView::ScrollSceneTo(QPoint scroll)
{
    // The transform holds the scroll position and the bars are then brought into line with it, so
    // this order matters.
    m_transform.ScrollTo(scroll);
    SyncScrollBars();
    Redraw();
}

void CQuarnView::ShowSegment(QPoint from, QPoint to)
{
    if (m_hooks.showSegment)
        m_hooks.showSegment(from, to);
}

float CQuarnView::TilePanelAngle() const { return m_hooks.tilePanelAngle ? m_hooks.tilePanelAngle() : 0.0f; }

// Sets which numeric fields count for the laying commands: the angle alone, or x and y together,
// in both cases absolute and without a length. ReadNumericBar and MakeNumericInput read these
// flags later. Only the angle input asks for the keyboard focus.
void CQuarnView::PrepareLayingInput(bool angle)
{
    m_inputLengthActive = false;
    m_absoluteInput = true;
    m_inputAngleActive = angle;
    m_inputXActive = m_inputYActive = !angle;
    if (angle && m_numericFieldFocus)
        m_numericFieldFocus(cmd::kNumericAngle);
}

