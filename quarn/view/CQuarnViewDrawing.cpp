// Painting the project: the scene is drawn into a picture of the window's
// size when it changed (sceneDirty); other repaints copy that picture.
#include "CQuarnView.h"

#include "area/CTileArea.h"
#include "contour/CAreaContour.h"
#include "doc/CQuarnDoc.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

void CQuarnView::MapPainter(QPainter& painter) const
{
    const QPoint origin = m_transform.ViewportOrigin() + m_transform.MarginShift();
    painter.setWindow(QRect(QPoint(0, 0), m_transform.totalLogical));
    painter.setViewport(QRect(origin, m_transform.totalDevice));
}

void CQuarnView::paintEvent(QPaintEvent* event)
{
    const QSize size = viewport()->size();
    if (m_sceneDirty || m_scene.size() != size) {
        m_scene = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        QPainter scene(&m_scene);
        PaintScene(scene);
        m_sceneDirty = false;
    }
    QPainter window(viewport());
    window.drawImage(event->rect(), m_scene, event->rect());
    // Typed input stands over the scene.
    MapPainter(window);
    m_inputFeedback.Paint(window);
}

void CQuarnView::PaintScene(QPainter& painter)
{
    const QColor background = palette().color(QPalette::Dark);
    painter.fillRect(QRect(QPoint(0, 0), m_scene.size()), background);
    if (!m_doc)
        return;
    MapPainter(painter);
    const QSize work(m_doc->m_workspaceWidth, m_doc->m_workspaceHeight);
    const QSize excess = m_transform.margin - QSize(20, 20);
    painter.fillRect(QRect(QPoint(-excess.width(), -excess.height()),
                           work + QSize(2 * excess.width(), 2 * excess.height())),
                     m_drawing.workspaceBrush);
    if (m_doc->m_catalogueReloading || m_patternDesign)
        return; // pattern design draws its own workspace (not here yet)
    if (m_wallOutlineInput == 1)
        PaintWallOutlineInput(painter);
    else if (m_wallOutlineInput == 0)
        PaintWallsAndAreas(painter, false);
}

void CQuarnView::PrintPage(QPainter& painter, QSize page)
{
    if (!m_doc)
        return;
    // The header band stays free at the top of the page.
    const QSize work = m_transform.workspaceSize;
    QSize picture(page.width(), page.height() - kPrintHeaderBand);
    m_transform.printMargin = true;
    const QPoint offset = m_transform.FitPrintArea(work, picture);
    m_transform.printMargin = false;
    painter.save();
    painter.setWindow(QRect(QPoint(0, 0), work));
    painter.setViewport(QRect(offset + QPoint(0, kPrintHeaderBand), picture));
    PaintWallsAndAreas(painter, true);
    painter.restore();
}

void CQuarnView::PaintWallOutlineInput(QPainter& painter)
{
    const QRect wall(0, 0, m_doc->m_workspaceWidth, m_doc->m_workspaceHeight);
    painter.setPen(m_drawing.outlinePen);
    painter.setBrush(ViewDrawingObjects::FromColorRef(m_doc->m_settings.paveSettings.wallColor));
    painter.drawRect(wall);
    const std::vector<CAreaContour*> walls = m_doc->WallOutlines();
    if (!walls.empty())
        walls.front()->DrawInputMarkers(painter);
    const CQuarnSettings::Display& display = m_doc->m_settings.display;
    m_doc->m_paveEnv.DrawRaster(painter, display.grid, display.helpLines);
}

void CQuarnView::PaintWallsAndAreas(QPainter& painter, bool printing)
{
    const std::vector<CAreaContour*> walls = m_doc->WallOutlines();
    QPainterPath wallArea;
    painter.setPen(m_drawing.outlinePen);
    for (const CAreaContour* wall : walls) {
        const QPainterPath path = wall->BuildPath();
        painter.setBrush(ViewDrawingObjects::FromColorRef(wall->color));
        painter.drawPath(path);
        wallArea = wallArea.united(path);
    }

    m_doc->BuildOpeningDrawRegion(painter);
    painter.save();
    painter.setClipPath(wallArea);
    for (CTileArea* area : m_doc->TileAreas()) {
        area->BuildDeviceRegion(painter);
        area->Draw(painter);
    }
    painter.restore();

    painter.setPen(m_drawing.outlinePen);
    painter.setBrush(Qt::NoBrush);
    for (const CAreaContour* wall : walls)
        painter.drawPath(wall->BuildPath());

    const QBrush openingBrush(printing ? QColor(Qt::white) : palette().color(QPalette::Dark));
    for (const CAreaContour* opening : m_doc->OpeningOutlines()) {
        const bool selected = !printing && opening == m_doc->m_pSelectedOpening;
        painter.setPen(selected ? m_drawing.pickPen : m_drawing.outlinePen);
        painter.setBrush(openingBrush);
        painter.drawPath(opening->BuildPath());
    }

    const CQuarnSettings& settings = m_doc->m_settings;
    const CQuarnSettings::Display& display = settings.display;
    if (printing)
        m_doc->m_paveEnv.DrawRaster(painter, display.grid && !settings.print.noGrid,
                                    display.helpLines && !settings.print.noHlines);
    else
        m_doc->m_paveEnv.DrawRaster(painter, display.grid, display.helpLines);
    if (display.areaDims)
        for (CTileArea* area : m_doc->TileAreas())
            area->DrawLabel(painter);
}
