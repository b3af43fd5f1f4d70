// Pictures of the wall for files: the wall, its areas and openings at a
// reduced scale, without anything that only the screen shows.
#include "CQuarnView.h"

#include "area/CTileArea.h"
#include "contour/CAreaContour.h"
#include "doc/CQuarnDoc.h"
#include "resample/PictureFile.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

void CQuarnView::RenderJpg(int32_t scale, QPainter& painter)
{
    if (!m_doc)
        return;
    const int32_t divisor = std::max(scale, 1);
    const CQuarnSettings& settings = m_doc->m_settings;
    const bool noOutWall = settings.jpgExport.noOutWall;
    const std::vector<CAreaContour*> walls = m_doc->WallOutlines();
    QPainterPath wallArea;
    painter.save();
    painter.setPen(noOutWall ? QPen(Qt::NoPen) : m_drawing.outlinePen);
    for (const CAreaContour* wall : walls) {
        const QPainterPath path = wall->BuildPathScaled(divisor);
        painter.setBrush(ViewDrawingObjects::FromColorRef(wall->color));
        painter.drawPath(path);
        wallArea = wallArea.united(path);
    }

    m_doc->BuildOpeningDrawRegionScaled(divisor, painter);
    painter.setClipPath(wallArea);
    for (CTileArea* area : m_doc->TileAreas()) {
        area->BuildDeviceRegionScaled(divisor, painter);
        area->DrawExport(divisor, painter);
    }

    painter.setPen(m_drawing.outlinePen);
    painter.setBrush(palette().color(QPalette::Dark));
    for (const CAreaContour* opening : m_doc->OpeningOutlines())
        painter.drawPath(opening->BuildPathScaled(divisor));

    const CQuarnSettings::Display& display = settings.display;
    m_doc->m_paveEnv.RenderRaster(painter, divisor, display.grid && !settings.jpgExport.noGrid,
                                  display.helpLines && !settings.jpgExport.noHlines);
    painter.restore();
}

QImage CQuarnView::RenderImage(int32_t scale)
{
    if (!m_doc)
        return QImage();
    const int32_t divisor = std::max(scale, 1);
    // Integer division, as every coordinate is divided.
    const QSize size(m_doc->m_workspaceWidth / divisor, m_doc->m_workspaceHeight / divisor);
    QImage picture(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    if (picture.isNull())
        return picture;
    picture.fill(ViewDrawingObjects::FromColorRef(m_doc->m_settings.colors.ws));
    const bool previous = m_doc->m_exportDrawing;
    m_doc->m_exportDrawing = true;
    {
        QPainter painter(&picture);
        if (divisor > 1 && m_doc->m_settings.display.color) {
            RenderJpg(divisor, painter);
        } else {
            // Areas laid without textures draw their tiles, not a picture:
            // the screen's layers, scaled down as a whole.
            painter.scale(1.0 / divisor, 1.0 / divisor);
            PaintWallsAndAreas(painter, SceneTarget::Picture);
        }
    }
    m_doc->m_exportDrawing = previous;
    return picture;
}

bool CQuarnView::SavePicture(const QString& path, int32_t scale)
{
    return ::SavePicture(RenderImage(scale), path);
}
