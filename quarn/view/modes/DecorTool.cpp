#include "modes/DecorTool.h"

#include "EditSteps.h"
#include "modes/IEditToolView.h"
#include "ViewModeState.h"

#include "area/CTileArea.h"
#include "doc/CQuarnDoc.h"
#include "tile/CAreaTile.h"

#include <QImage>
#include <QPainter>

namespace {

// The laying pass that puts decors on every tile along the segment.
constexpr int32_t kDecorsAlongSegment = 506;

} // namespace

void DecorTool::Deactivate()
{
    if (Modes().editMode == EDIT_DECOR_SEGMENT)
        Modes().inputActive = false;
    EditTool::Deactivate();
}

CTileArea* DecorTool::ActiveAreaAt(QPoint point) const
{
    const CTileAreaList& areas = Project().tileAreas;
    if (!Doc().FindAreaAt(point) || areas.hoverArea != areas.activeArea)
        return nullptr;
    return areas.activeArea;
}

void DecorTool::AfterChange(CTileArea& area)
{
    // The laying confirms the pending decor action or takes it back, with
    // its message, before the view paints. Without textures only a laying
    // that draws matches the decors: it draws into a scratch picture.
    if (Settings().display.color) {
        area.LayTiles(nullptr);
    } else {
        QImage scratch(1, 1, QImage::Format_RGB32);
        QPainter painter(&scratch);
        area.LayTiles(&painter);
    }
    View().Redraw();
}

void DecorTool::OnLButtonDown(const MouseInput& input)
{
    const EditMode mode = Modes().editMode;
    // Only decors along a segment take the snapped point.
    const QPoint point = mode == EDIT_DECOR_SEGMENT ? input.point : input.logical;
    CTileArea* area = ActiveAreaAt(point);
    if (!area)
        return;
    CQuarnDoc& doc = Doc();
    CAreaTile* tile = std::as_const(Doc()).Databases().catalogueTiles.Current();
    switch (mode) {
    case EDIT_DECOR_PLACE:
        if (!tile)
            return;
        doc.SetModifiedFlag();
        doc.RebuildAreaRegion(*area);
        area->PlaceDecor(*tile, View().TilePanelAngle(), point.x(), point.y());
        AfterChange(*area);
        break;
    case EDIT_DECOR_DELETE:
        doc.SetModifiedFlag();
        if (area->DeleteDecorAt(point.x(), point.y()))
            AfterChange(*area);
        break;
    case EDIT_DECOR_ROTATE:
        doc.SetModifiedFlag();
        if (area->RotateDecorAt(point.x(), point.y()))
            AfterChange(*area);
        break;
    case EDIT_DECOR_MOVE:
    case EDIT_DECOR_COPY:
        if (!Steps().picked) {
            Steps().basePoint = point;
            Steps().picked = area->HitDecor(point.x(), point.y());
        } else {
            doc.SetModifiedFlag();
            if (area->MoveDecor(point.x(), point.y(), mode == EDIT_DECOR_COPY))
                AfterChange(*area);
            Steps().picked = false;
        }
        View().ShowModeCursor();
        break;
    case EDIT_DECOR_SEGMENT:
        if (!Modes().inputActive) {
            Modes().inputActive = true;
            Steps().inputPoint = Steps().basePoint = point;
        } else {
            Modes().inputActive = false;
            View().HideOverlay(OverlaySlot::RubberBand);
            PlaceAlongSegment(*area, point);
        }
        break;
    default:
        break;
    }
}

void DecorTool::PlaceAlongSegment(CTileArea& area, QPoint end)
{
    CQuarnDoc& doc = Doc();
    CAreaTile* tile = std::as_const(Doc()).Databases().catalogueTiles.Current();
    if (!tile)
        return;
    Steps().targetPoint = end;
    doc.SetModifiedFlag();
    doc.RebuildAreaRegion(area);
    const QPoint corner(area.boundRect.left, area.boundRect.top);
    area.decorStroke[0] = Steps().basePoint - corner;
    area.decorStroke[1] = end - corner;
    area.decorAngle = View().TilePanelAngle();
    area.decorTile = tile;
    area.decorMode = kDecorsAlongSegment;
    doc.ClearUndoBuffer();
    area.LayTiles(nullptr);
    area.decorMode = 0;
    View().Redraw();
}

void DecorTool::OnMouseMove(const MouseInput& input)
{
    const CTileAreaList& areas = Project().tileAreas;
    const QPoint point = input.snapHit ? input.point : input.logical;
    const bool over = areas.hasSelection && areas.activeArea && areas.activeArea->bDecoratings
                      && areas.activeArea->DecorAt(point.x(), point.y());
    if (over != m_overDecor) {
        m_overDecor = over;
        View().ShowModeCursor();
    }
    if (Modes().editMode == EDIT_DECOR_SEGMENT && Modes().inputActive) {
        View().ShowOverlay(OverlaySlot::RubberBand,
                           {OverlayFigure::Line(Steps().basePoint, input.logical, OverlayFigure::Stroke::Dotted)});
        Steps().inputPoint = input.logical;
    }
}

void DecorTool::OnRButtonDown(const MouseInput& input)
{
    // A picked decor waits for its target.
    if ((Modes().editMode == EDIT_DECOR_MOVE || Modes().editMode == EDIT_DECOR_COPY) && Steps().picked)
        return;
    if (Modes().editMode == EDIT_DECOR_SEGMENT) {
        Modes().inputActive = false;
        Deactivate();
    }
    EditTool::OnRButtonDown(input);
}
