/*
 * Two clicks, told apart by inputActive, make up the gesture. The first lets Take fill m_outlines
 * and sets the base point; moves only shift those outlines, not the project's objects. The second
 * stores the target point and leaves the actual change to the view's ApplyDynamicMove.
 */
#include "modes/MoveCopyTool.h"

#include "EditSteps.h"
#include "modes/IEditToolView.h"
#include "ViewModeState.h"

#include "area/CTileArea.h"
#include "contour/CAreaContour.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentHost.h"
#include "environment/CHLine.h"

void MoveCopyTool::Deactivate()
{
    m_outlines.Clear();
    EditTool::Deactivate();
}

void MoveCopyTool::TakeAreas()
{
    m_outlines.Clear();
    for (const CTileArea* area : Project().tileAreas.selection)
        m_outlines.AddArea(*area);
}

// An existing selection wins over the clicked point: areas, then helper line, then opening. Only
// without one is the point tested, for a line, an opening and an area in that order. The redraw
// flag is only ever raised here, so the caller starts it at false.
bool MoveCopyTool::Take(const MouseInput& input, bool& redraw)
{
    CQuarnDoc& doc = Doc();
    const CTileAreaList& areas = Project().tileAreas;
    const CDrawEnvironment& lines = Project().paveEnv.hlines;
    if (areas.hasSelection) {
        TakeAreas();
        return true;
    }
    m_outlines.Clear();
    if (lines.hasSelection && lines.current) {
        m_outlines.AddLine(*lines.current);
        return true;
    }
    if (Project().selectedOpening) {
        m_outlines.AddOutline(*Project().selectedOpening);
        return true;
    }
    const QPoint point = input.point;
    if (doc.SelectShownHelperLineAt(false, point)) {
        doc.ClearAreaSelection();
        redraw = redraw || lines.selectionChanged;
        m_outlines.AddLine(*lines.current);
        return true;
    }
    const DocumentHostBinding& binding = std::as_const(doc).Host().Binding();
    // With either flag set no opening is looked for under the point and the click goes on to the
    // areas; an opening already selected has been taken above.
    const bool fromHost = binding.linked || binding.isDomalProject;
    if (!fromHost && doc.HitTestOpening(point.x(), point.y())) {
        if (lines.hasSelection)
            doc.DeselectHelperLines(false);
        doc.ClearAreaSelection();
        redraw = true;
        m_outlines.AddOutline(*Project().selectedOpening);
        return true;
    }
    doc.PickAreaAt(point);
    redraw = redraw || areas.selectionChanged;
    if (!areas.hasSelection)
        return false;
    TakeAreas();
    return true;
}

void MoveCopyTool::OnLButtonDown(const MouseInput& input)
{
    if (Modes().inputActive) {
        Steps().targetPoint = input.point;
        m_outlines.Clear();
        View().HideOverlay(OverlaySlot::RubberBand);
        View().ApplyDynamicMove();
        return;
    }
    bool redraw = false;
    if (Take(input, redraw)) {
        Steps().picked = true;
        Modes().inputActive = true;
        Steps().basePoint = Steps().inputPoint = input.point;
        ShowPointInBar(input.point);
    }
    if (redraw)
        View().Redraw();
}

void MoveCopyTool::ShowBand(QPoint to)
{
    std::vector<OverlayFigure> figures = m_outlines.Figures();
    figures.push_back(OverlayFigure::Line(Steps().basePoint, to, OverlayFigure::Stroke::Dotted));
    View().ShowOverlay(OverlaySlot::RubberBand, std::move(figures));
}

void MoveCopyTool::OnMouseMove(const MouseInput& input)
{
    if (!Modes().inputActive)
        return;
    // The shift is relative to the last position, so inputPoint must advance after it: x going
    // from 0 to 10 to 15 shifts by 10, then by 5.
    m_outlines.Offset(Steps().inputPoint, input.logical);
    Steps().inputPoint = input.logical;
    ShowBand(input.logical);
}

void MoveCopyTool::OnLButtonUp(const MouseInput& input)
{
    if (Steps().tileDragKind != 0)
        DropDraggedTile(input.logical);
}

void MoveCopyTool::OnRButtonDown(const MouseInput&)
{
    // Abandoned: nothing moves.
    Steps().picked = false;
    Modes().inputActive = false;
    Deactivate();
    View().OnSelectArea();
    View().Redraw();
}
