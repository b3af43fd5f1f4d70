// Painting the project: the scene is drawn into a picture of the window's
// size when it changed (sceneDirty); other repaints copy that picture and
// paint the input feedback (ViewOverlays) over it.
#include "CQuarnView.h"

#include "area/CPolygonTileArea.h"
#include "area/CRectTileArea.h"
#include "area/CTileArea.h"
#include "contour/CAreaContour.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentCatalogue.h"
#include "pattern/CPattern.h"
#include "region/CRegion.h"

#include "strings/ResStrings.h"

#include "DeviceCopy.h"
#include "FrameStringIds.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// "Vykresluji..." in the status line while the scene is drawn.
// How far inside a wall's outline its fill surely reaches, in device
// pixels: the painter's scan of the outline and a region's differ by a
// pixel, and rounding the vertices by half of one.
constexpr int32_t kSurelyFilled = 3;

// The pixels of the region at least kSurelyFilled pixels inside its edges
// across and along. One shift at a time: where the areas are a few pixels
// each, as when a large project is seen whole, the first shifts leave
// nothing and the others are not made.
QRegion SurelyInside(const QRegion& region)
{
    const int32_t d = kSurelyFilled;
    QRegion inside = region;
    for (const QPoint shift : {QPoint(d, 0), QPoint(-d, 0), QPoint(0, d), QPoint(0, -d)}) {
        if (inside.isEmpty())
            break;
        inside &= region.translated(shift);
    }
    return inside;
}

// The device pixels that the walls' opaque fill covers, less a margin.
QRegion FilledByWalls(const QPainter& painter, const OutlineList& walls)
{
    const QTransform mapping = painter.combinedTransform();
    QRegion filled;
    for (const CAreaContour* wall : walls) {
        if (ViewDrawingObjects::FromColorRef(wall->color).alpha() != 255)
            continue;
        const QPainterPath path = mapping.map(wall->BuildPath());
        filled += QRegion(path.toFillPolygon().toPolygon(), path.fillRule());
    }
    return SurelyInside(filled);
}

// The device pixels that the areas' layings cover opaque, less a margin.
QRegion CoveredByLayings(const QPainter& painter, const CTileAreaList& areas)
{
    QRegion covered;
    for (const CTileArea* area = areas.firstArea; area; area = area->nextArea)
        covered += area->OpaqueLayingPixels(painter);
    return SurelyInside(covered);
}

// Clips to the region of device pixels, set without the painter's mapping
// so that no rounding moves its edges.
void ClipToDevicePixels(QPainter& painter, const QRegion& region)
{
    painter.setWorldMatrixEnabled(false);
    painter.setViewTransformEnabled(false);
    painter.setClipRegion(region);
    painter.setWorldMatrixEnabled(true);
    painter.setViewTransformEnabled(true);
}

} // namespace

void CQuarnView::MapPainter(QPainter& painter, QPoint deviceOffset) const
{
    const QPoint origin = m_transform.ViewportOrigin() + m_transform.MarginShift() - deviceOffset;
    painter.setWindow(QRect(QPoint(0, 0), m_transform.totalLogical));
    painter.setViewport(QRect(origin, m_transform.totalDevice));
}

// What a painter's window and viewport (MapPainter) make of a point.
QTransform CQuarnView::SceneMapping() const
{
    const QPoint origin = m_transform.ViewportOrigin() + m_transform.MarginShift();
    const QSize logical = m_transform.totalLogical, device = m_transform.totalDevice;
    if (logical.isEmpty())
        return QTransform();
    const double scaleX = double(device.width()) / logical.width();
    const double scaleY = double(device.height()) / logical.height();
    return QTransform(scaleX, 0, 0, scaleY, origin.x(), origin.y());
}

ShownSelection CQuarnView::SelectionShownNow() const
{
    // The pattern design and the wall's input show no areas to pick.
    if (!m_doc || m_patternDesign || m_wallOutlineInput != 0)
        return ShownSelection();
    const bool shapeMarks = Project().tileAreas.hasSelection && m_modes.Check(ViewModeState::kShapeFlag);
    const CRegion* openings = m_doc->OpeningDrawRegion();
    return ShownSelection::Of(Project(), SceneMapping(), shapeMarks, openings ? openings->ToQRegion() : QRegion());
}

void CQuarnView::PaintKeptScene(const QRegion& within)
{
    // A system clip keeps every other pixel of the picture as it is, while
    // the scene's own clips (and what the caches key on them) stay those of
    // a whole scene.
    QPaintEngine* engine = m_scene.paintEngine();
    engine->setSystemClip(within);
    {
        QPainter scene(&m_scene);
        PaintScene(scene);
    }
    engine->setSystemClip(QRegion());
    m_shownSelection = SelectionShownNow();
}

QRegion CQuarnView::SceneRedrawPending() const
{
    return m_sceneDirty ? QRegion(viewport()->rect()) : m_sceneDamage;
}

void CQuarnView::RedrawSelection()
{
    const std::optional<QRegion> changed =
        m_sceneDirty ? std::nullopt : m_shownSelection.ChangedPixels(SelectionShownNow());
    if (!changed) {
        Redraw();
        return;
    }
    m_sceneDamage += *changed;
    viewport()->update(*changed);
}

void CQuarnView::paintEvent(QPaintEvent* event)
{
    const QSize size = viewport()->size();
    if (m_sceneDirty || m_scene.size() != size) {
        const bool reported = m_doc && !m_doc->IsRenderingPicture();
        if (reported)
            m_doc->ShowStatusText(platform::LoadStr(kStrDrawingText));
        if (m_scene.size() != size)
            m_scene = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        PaintKeptScene();
        m_sceneDirty = false;
        m_sceneDamage = QRegion();
        if (reported)
            m_doc->SetStatusReady();
        m_overlays.Clear();
        ShowInputFeedback();
    } else if (!m_sceneDamage.isEmpty()) {
        PaintKeptScene(m_sceneDamage);
        m_sceneDamage = QRegion();
    }
    QPainter window(viewport());
    if (!CopyOpaqueToDevice(window, QPoint(), m_scene, event->rect()))
        window.drawImage(event->rect(), m_scene, event->rect());
    if (m_doc) {
        MapPainter(window);
        m_overlays.Paint(window);
    }
}

void CQuarnView::ShowOverlay(OverlaySlot slot, std::vector<OverlayFigure> figures)
{
    m_overlays.Show(slot, std::move(figures));
    viewport()->update();
}

void CQuarnView::HideOverlay(OverlaySlot slot)
{
    if (!m_overlays.IsShown(slot))
        return;
    m_overlays.Hide(slot);
    viewport()->update();
}

void CQuarnView::OnInputPointTaken(QPoint point)
{
    m_modes.inputActive = true;
    MoveInputPoint(point);
}

void CQuarnView::MoveInputPoint(QPoint point)
{
    m_steps.inputPoint = point;
    ShowInputFeedback();
    viewport()->update();
}

void CQuarnView::ShowInputFeedback()
{
    const EditMode mode = m_modes.editMode;
    if (!m_modes.inputActive || (mode != EDIT_AREA_INPUT && mode != EDIT_OPENING_INPUT))
        return;
    using Stroke = OverlayFigure::Stroke;
    if (m_modes.inputMode == INPUT_POLYGON) {
        if (!m_steps.inputPolygon || m_steps.inputPolygon->vertices.empty())
            return;
        const std::vector<QPoint>& vertices = m_steps.inputPolygon->vertices;
        // The fixed edges with a circle round every vertex, and the rubber
        // edge from the last vertex to the current point.
        std::vector<OverlayFigure> marks = ViewOverlays::PointMarkers(vertices);
        if (vertices.size() > 1)
            marks.push_back(OverlayFigure::Outline(vertices, false, Stroke::Dashed));
        m_overlays.Show(OverlaySlot::InputMarks, std::move(marks));
        m_overlays.Show(OverlaySlot::RubberBand,
                        {OverlayFigure::Line(vertices.back(), m_steps.inputPoint, Stroke::Dashed)});
    } else if (m_steps.inputRect && m_steps.inputRect->cornerCount == 1) {
        const QPoint first(m_steps.inputRect->x1, m_steps.inputRect->y1);
        m_overlays.Show(OverlaySlot::RubberBand, {OverlayFigure::Band(first, m_steps.inputPoint, Stroke::Dashed)});
    }
}

void CQuarnView::PaintScene(QPainter& painter, QPoint deviceOffset)
{
    const QRect device(0, 0, painter.device()->width(), painter.device()->height());
    const QColor background = palette().color(QPalette::Dark);
    if (!m_doc) {
        painter.fillRect(device, background);
        return;
    }
    painter.setBrushOrigin(-deviceOffset);
    MapPainter(painter, deviceOffset);
    const bool pattern = m_patternDesign && !Catalogue().IsReloading();
    const QSize excess = pattern ? QSize(0, 0) : m_transform.margin - QSize(20, 20);
    const QRect work(QPoint(-excess.width(), -excess.height()),
                     m_transform.workspaceSize + QSize(2 * excess.width(), 2 * excess.height()));
    // The background only round the work area, which is filled next (a
    // pixel of overlap, so that no rounding leaves a gap).
    const QRect workPixels = painter.combinedTransform().mapRect(work);
    painter.save();
    painter.setWorldMatrixEnabled(false);
    painter.setViewTransformEnabled(false);
    for (const QRect& rect : QRegion(device) - QRegion(workPixels.adjusted(1, 1, -1, -1)))
        painter.fillRect(rect, background);
    painter.restore();
    if (pattern) {
        PaintPatternDesign(painter, SceneTarget::Screen);
        return;
    }
    if (Catalogue().IsReloading()) {
        painter.fillRect(work, m_drawing.workspaceBrush);
        return;
    }
    // The work area round the walls: the walls are filled next.
    painter.save();
    if (m_wallOutlineInput == 0)
        ClipToDevicePixels(painter, QRegion(device) - FilledByWalls(painter, Project().walls));
    painter.fillRect(work, m_drawing.workspaceBrush);
    painter.restore();
    if (m_wallOutlineInput == 1)
        PaintWallOutlineInput(painter);
    else if (m_wallOutlineInput == 0)
        PaintWallsAndAreas(painter, SceneTarget::Screen);
}

void CQuarnView::ScrollScene(int dx, int dy)
{
    const QRect all = m_scene.rect();
    // Pixels left to draw again would move with the scene.
    if (m_sceneDirty || m_scene.isNull() || !m_sceneDamage.isEmpty() || std::abs(dx) >= all.width() ||
        std::abs(dy) >= all.height()) {
        Redraw();
        return;
    }
    // What stays in view moves with the scroll; the strips that come into
    // view are drawn on their own, with the mapping of the whole window.
    m_scene = m_scene.copy(all.translated(-dx, -dy));
    const QRegion exposed = QRegion(all) - QRegion(all.translated(dx, dy));
    QPainter target(&m_scene);
    for (const QRect& strip : exposed) {
        QImage part(strip.size(), m_scene.format());
        {
            QPainter painter(&part);
            PaintScene(painter, strip.topLeft());
        }
        target.drawImage(strip.topLeft(), part);
    }
    target.end();
    m_shownSelection = SelectionShownNow();
    viewport()->update();
}

void CQuarnView::PaintPatternDesign(QPainter& painter, SceneTarget target)
{
    const QRect workspace(QPoint(0, 0), m_transform.workspaceSize);
    painter.setPen(m_drawing.outlinePen);
    painter.setBrush(Qt::white);
    painter.drawRect(workspace);
    if (const CPattern* pattern = Project().patterns.Active()) {
        if (m_patternRepeatsShown)
            pattern->DrawRepeats(painter);
        pattern->Draw(painter);
    }
    if (target == SceneTarget::Printer)
        return;
    const CQuarnSettings::Display& display = Settings().display;
    Project().patternEnv.DrawRaster(painter, display.grid, display.helpLines);
}

void CQuarnView::PaintWallOutlineInput(QPainter& painter)
{
    const QRect wall(0, 0, Project().workspaceWidth, Project().workspaceHeight);
    painter.setPen(m_drawing.outlinePen);
    painter.setBrush(ViewDrawingObjects::FromColorRef(Settings().paveSettings.wallColor));
    painter.drawRect(wall);
    const OutlineList& walls = Project().walls;
    if (!walls.empty()) {
        walls.front()->DrawInputMarkers(painter);
        // The segment that the next click adds, toward the input point.
        if (m_modes.inputActive && m_outlineSegmentKind == 1)
            walls.front()->DrawCurveFeedback(painter, m_steps.inputPoint);
        else if (m_modes.inputActive)
            walls.front()->DrawArcFeedback(painter, m_steps.inputPoint);
    }
    const CQuarnSettings::Display& display = Settings().display;
    Project().paveEnv.DrawRaster(painter, display.grid, display.helpLines);
}

namespace {

// Clips to the region of device pixels, whatever the painter's mapping.
void ExcludeDeviceRegion(QPainter& painter, const QRegion& region)
{
    const QTransform mapping = painter.combinedTransform();
    const QRegion clip = painter.hasClipping()
                             ? mapping.map(painter.clipRegion())
                             : QRegion(0, 0, painter.device()->width(), painter.device()->height());
    painter.setClipRegion(mapping.inverted().map(clip - region));
}

} // namespace

void CQuarnView::PaintWallsAndAreas(QPainter& painter, SceneTarget target)
{
    const bool screen = target == SceneTarget::Screen;
    const bool picture = target == SceneTarget::Picture;
    const CQuarnSettings& settings = Settings();
    const CQuarnSettings::Display& display = settings.display;
    const bool strokeWalls = !(picture && settings.jpgExport.noOutWall);
    const OutlineList& walls = Project().walls;
    m_doc->BuildOpeningDrawRegion(painter);
    m_doc->BuildAreaDeviceRegions(painter);
    // The walls are filled only where no laying paints over them next.
    painter.save();
    if (const QRegion laid = screen ? CoveredByLayings(painter, Project().tileAreas) : QRegion(); !laid.isEmpty())
        ClipToDevicePixels(painter, QRegion(0, 0, painter.device()->width(), painter.device()->height()) - laid);
    QPainterPath wallArea;
    painter.setPen(strokeWalls ? m_drawing.outlinePen : QPen(Qt::NoPen));
    for (const CAreaContour* wall : walls) {
        const QPainterPath path = wall->BuildPath();
        painter.setBrush(ViewDrawingObjects::FromColorRef(wall->color));
        painter.drawPath(path);
        wallArea = wallArea.united(path);
    }
    painter.restore();

    const CTileAreaList& areas = Project().tileAreas;
    const bool selection = areas.hasSelection;
    painter.save();
    painter.setClipPath(wallArea);
    m_doc->DrawAreas(painter);
    if (selection && screen) {
        painter.save();
        painter.setClipping(false);
        areas.DrawLayingOrigins(painter);
        painter.restore();
    }

    painter.setPen(m_drawing.outlinePen);
    painter.setBrush(Qt::NoBrush);
    if (strokeWalls)
        for (const CAreaContour* wall : walls)
            painter.drawPath(wall->BuildPath());

    // Openings do not paint over picked areas.
    QRegion picked;
    for (const CTileArea* area = areas.firstArea; area; area = area->nextArea)
        if (area->picked && area->deviceRegion)
            picked += area->deviceRegion->ToQRegion();
    if (!picked.isEmpty())
        ExcludeDeviceRegion(painter, picked);
    const QBrush openingBrush(target == SceneTarget::Printer ? QColor(Qt::white) : palette().color(QPalette::Dark));
    for (const CAreaContour* opening : Project().openings) {
        const bool selected = screen && opening == Project().selectedOpening;
        painter.setPen(selected ? m_drawing.pickPen : m_drawing.outlinePen);
        painter.setBrush(openingBrush);
        painter.drawPath(opening->BuildPath());
    }

    if (screen && selection && m_modes.Check(ViewModeState::kShapeFlag) && areas.activeArea)
        areas.activeArea->DrawOutline(painter);

    bool grid = display.grid;
    bool helpLines = display.helpLines;
    if (target == SceneTarget::Printer) {
        grid = grid && !settings.print.noGrid;
        helpLines = helpLines && !settings.print.noHlines;
    } else if (picture) {
        grid = grid && !settings.jpgExport.noGrid;
        helpLines = helpLines && !settings.jpgExport.noHlines;
    }
    if (screen) {
        if (settings.drawing.paveRefAsHline && helpLines)
            for (const CTileArea* area = areas.firstArea; area; area = area->nextArea)
                if (!area->picked)
                    area->DrawLayingOrigin(painter, false);
        painter.save();
        painter.setClipping(false);
        for (const CTileArea* area : areas.selection)
            if (area)
                area->DrawLayingOrigin(painter, true);
        painter.restore();
    }
    Project().paveEnv.DrawRaster(painter, grid, helpLines);
    if (screen && settings.snap.edgesCentre)
        ViewOverlays::PaintFigures(painter, ViewOverlays::PointMarkers(Project().paveEnv.midpoints));
    painter.restore();

    if (display.areaDims)
        for (const CTileArea* area = areas.firstArea; area; area = area->nextArea)
            area->DrawLabel(painter);
}
