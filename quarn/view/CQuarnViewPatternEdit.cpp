// Editing the active pattern: its origin and shift vectors, the raster and
// gap of the pattern bar, quarter turns of its tiles, the laying preview,
// a tile's properties, and the outlines that follow the mouse in a drag.
#include "CQuarnView.h"

#include "CommandIds.h"
#include "area/CPolygonTileArea.h"
#include "area/CRectTileArea.h"
#include "contour/CAreaContour.h"
#include "contour/CContourSegment.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentPatternDesign.h"
#include "doc/IPatternBar.h"
#include "environment/CHLine.h"
#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"

#include "strings/ResStrings.h"
#include "ui/UiServices.h"
#include "PatternStringIds.h"

using platform::MessageIcon;

namespace {

// The outline of a tile area as it is drawn.
std::vector<QPoint> AreaOutline(const CTileArea& area)
{
    if (const auto* rectangle = dynamic_cast<const CRectTileArea*>(&area)) {
        const QRect r = QRect(QPoint(rectangle->x1, rectangle->y1), QPoint(rectangle->x2, rectangle->y2)).normalized();
        return {r.topLeft(), QPoint(r.x() + r.width() - 1, r.y()), QPoint(r.x() + r.width() - 1, r.y() + r.height() - 1),
                QPoint(r.x(), r.y() + r.height() - 1)};
    }
    if (const auto* polygon = dynamic_cast<const CPolygonTileArea*>(&area))
        return polygon->vertices;
    return {};
}

} // namespace

bool CQuarnView::IsPatternInput(int inputMode) const
{
    return m_modes.editMode == EDIT_AREA_INPUT && m_modes.inputMode == inputMode;
}

void CQuarnView::ClearToolFlags()
{
    for (int flag = 0; flag < ViewModeState::kFlagCount; ++flag)
        m_modes.SetCheck(flag, false);
}

// The first use fixes the origin at once at the tiles' smallest corner;
// afterwards a click chooses the tile the origin lies on.
void CQuarnView::OnPatternOrigin()
{
    const CPattern* pattern = Project().patterns.Active();
    if (!pattern)
        return;
    if (!pattern->originUpdated) {
        m_doc->PatternDesign().DefineActivePatternOrigin();
        Redraw();
        return;
    }
    ResetInputAreas();
    ClearToolFlags();
    m_modes.editMode = EDIT_AREA_INPUT;
    m_modes.inputMode = INPUT_PATTERN_ORIGIN;
    m_steps.basePoint = m_steps.targetPoint = QPoint(0, 0);
    ShowModeCursor();
    Redraw();
}

// A whole copy of the pattern follows the mouse from the origin while the
// vector's end point is chosen.
void CQuarnView::OnPatternVector(int inputMode)
{
    const CPattern* pattern = Project().patterns.Active();
    if (!pattern)
        return;
    ResetInputAreas();
    ClearToolFlags();
    m_modes.editMode = EDIT_AREA_INPUT;
    m_modes.inputMode = inputMode;
    m_modes.inputActive = true;
    // The outlines start where the tiles lie: the origin is where the mouse
    // takes them from.
    m_steps.basePoint = m_steps.targetPoint = m_steps.inputPoint = pattern->origin;
    m_tracking = true;
    BuildDragOutlines(0, true);
    ShowModeCursor();
    Redraw();
}

void CQuarnView::OnPatternVectorInfo()
{
    if (!Project().patterns.Active())
        return;
    // The dialog reads the active pattern's vectors itself.
    ViewDialogForm form(QStringLiteral("CDialogPatternVecInfo"), &m_hooks.presentDialog);
    m_doc->Ui().runModal(form);
}

void CQuarnView::OnSavePatternRaster()
{
    IPatternBar& patternBar = *m_doc->Frame().patternBar;
    const QPoint steps = patternBar.PatternStepFields();
    const RasterGrid& raster = Project().patternEnv.raster;
    // A raster cannot be drawn with a step of 0 or less.
    if (steps.x() <= 0 || steps.y() <= 0) {
        m_doc->Ui().messageBox(kStrBadRasterSteps, MessageIcon::Information);
        patternBar.ShowPatternSteps(raster.stepX, raster.stepY);
        return;
    }
    m_doc->SetPatternRaster(steps.x(), steps.y());
    m_doc->ChangeSettings([steps](CQuarnSettings& settings) {
        settings.pattern.gridStepX = steps.x();
        settings.pattern.gridStepY = steps.y();
        settings.WritePattern();
    });
    Redraw();
}

void CQuarnView::OnSavePatternGap()
{
    const CPattern* pattern = Project().patterns.Active();
    if (!pattern)
        return;
    const int32_t gap = m_doc->Frame().patternBar->PatternGapField();
    if (gap < 0) {
        m_doc->Ui().messageBox(kStrBadGap, MessageIcon::Information);
        m_doc->Frame().patternBar->ShowPatternGap(pattern->gap);
        return;
    }
    m_doc->PatternDesign().SetActivePatternGap(gap);
    Redraw();
}

void CQuarnView::OnRotatePatternTiles(int commandId)
{
    if (!Project().patterns.Active())
        return;
    switch (commandId) {
    case cmd::kRotateTile90: m_doc->PatternDesign().TurnSelectedPatternTiles(90.0f); break;
    case cmd::kRotateTile180: m_doc->PatternDesign().TurnSelectedPatternTiles(180.0f); break;
    case cmd::kRotateTile270: m_doc->PatternDesign().TurnSelectedPatternTiles(270.0f); break;
    default: m_doc->PatternDesign().ResetPatternTileRotations(); break;
    }
    Redraw();
}

void CQuarnView::OnPatternTileProperties()
{
    const CPattern* pattern = Project().patterns.Active();
    if (!pattern || !pattern->areas.Current())
        return;
    // The dialog shows the tile of the active pattern's current tile.
    ViewDialogForm form(QStringLiteral("CDialogTileProperties"), &m_hooks.presentDialog);
    m_doc->Ui().runModal(form);
}

// ---- Drag outlines ----

void CQuarnView::BuildDragOutlines(int kind, bool allTiles)
{
    ClearDragOutlines();
    if (!m_doc)
        return;
    if (kind == 2) {
        const CDrawEnvironment& lines =
            m_patternDesign ? Project().patternEnv.hlines : Project().paveEnv.hlines;
        if (lines.current)
            m_dragOutlines.push_back({lines.current->a, lines.current->b});
        return;
    }
    if (m_patternDesign) {
        const CPattern* pattern = Project().patterns.Active();
        if (kind != 0 || !pattern)
            return;
        for (const auto& area : pattern->areas.Areas())
            if (allTiles || area->selected)
                m_dragOutlines.push_back(area->outline);
        return;
    }
    if (kind == 0) {
        for (const CTileArea* area : Project().tileAreas.selection)
            m_dragOutlines.push_back(AreaOutline(*area));
        return;
    }
    if (kind == 1 && Project().selectedOpening) {
        std::vector<QPoint> outline;
        for (const auto& segment : Project().selectedOpening->Segments())
            outline.push_back(segment->GetStartPoint());
        m_dragOutlines.push_back(std::move(outline));
    }
}

void CQuarnView::ClearDragOutlines()
{
    m_dragOutlines.clear();
    HideOverlay(OverlaySlot::RubberBand);
}

void CQuarnView::OffsetDragOutlines(QPoint from, QPoint to)
{
    const QPoint delta = to - from;
    for (std::vector<QPoint>& outline : m_dragOutlines)
        for (QPoint& point : outline)
            point += delta;
}

void CQuarnView::DrawDragOutlines()
{
    std::vector<OverlayFigure> figures;
    for (const std::vector<QPoint>& outline : m_dragOutlines)
        figures.push_back(OverlayFigure::Outline(outline, outline.size() > 2, OverlayFigure::Stroke::Solid));
    ShowOverlay(OverlaySlot::RubberBand, std::move(figures));
}
