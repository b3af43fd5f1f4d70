// The decor tools' edits of the active area: a decor placed, deleted,
// turned, moved or copied, and decors placed along a segment.
#include "doc/CQuarnDoc.h"

#include "area/CTileArea.h"
#include "tile/CAreaTile.h"

#include <QImage>
#include <QPainter>

namespace {

// The laying pass that puts decors on every tile along the segment.
constexpr int32_t kDecorsAlongSegment = 506;

} // namespace

bool CQuarnDoc::PlaceActiveAreaDecor(QPoint point, float angle)
{
    CTileArea* area = m_project.tileAreas.activeArea;
    const CAreaTile* tile = m_tileDatabases.catalogueTiles.Current();
    // Both an active area and a current catalogue tile are needed; without either, the project is
    // neither changed nor marked as changed.
    if (!area || !tile)
        return false;
    SetModifiedFlag();
    RebuildAreaRegion(*area);
    area->PlaceDecor(*tile, angle, point.x(), point.y());
    return true;
}

bool CQuarnDoc::DeleteActiveAreaDecorAt(QPoint point)
{
    CTileArea* area = m_project.tileAreas.activeArea;
    if (!area)
        return false;
    SetModifiedFlag();
    return area->DeleteDecorAt(point.x(), point.y());
}

bool CQuarnDoc::TurnActiveAreaDecorAt(QPoint point)
{
    CTileArea* area = m_project.tileAreas.activeArea;
    if (!area)
        return false;
    SetModifiedFlag();
    return area->RotateDecorAt(point.x(), point.y());
}

bool CQuarnDoc::PickActiveAreaDecorAt(QPoint point)
{
    CTileArea* area = m_project.tileAreas.activeArea;
    return area && area->HitDecor(point.x(), point.y());
}

bool CQuarnDoc::MoveActiveAreaDecor(QPoint point, bool copy)
{
    CTileArea* area = m_project.tileAreas.activeArea;
    if (!area)
        return false;
    SetModifiedFlag();
    // Only the point and the copy switch are passed on; which decor is moved is for the area to
    // know.
    return area->MoveDecor(point.x(), point.y(), copy);
}

bool CQuarnDoc::ActiveAreaHasDecorAt(QPoint point)
{
    CTileArea* area = m_project.tileAreas.activeArea;
    // The flag is tested first, so an area without decors is not searched.
    return area && area->bDecoratings && area->DecorAt(point.x(), point.y());
}

bool CQuarnDoc::PlaceActiveAreaDecorsAlong(QPoint from, QPoint to, float angle)
{
    CTileArea* area = m_project.tileAreas.activeArea;
    CAreaTile* tile = m_tileDatabases.catalogueTiles.Current();
    if (!area || !tile)
        return false;
    SetModifiedFlag();
    RebuildAreaRegion(*area);
    // The segment is stored relative to the area's top left corner, read after the region is
    // rebuilt. With the corner at (200, 100), a start at (250, 130) becomes (50, 30).
    const QPoint corner(area->boundRect.left, area->boundRect.top);
    area->decorStroke[0] = from - corner;
    area->decorStroke[1] = to - corner;
    area->decorAngle = angle;
    area->decorTile = tile;
    // The mode holds for this one laying, which finds segment, angle and tile in the area's
    // fields. It goes back to 0 afterwards, or the next laying would place the decors again.
    area->decorMode = kDecorsAlongSegment;
    ClearUndoBuffer();
    area->LayTiles(nullptr);
    area->decorMode = 0;
    return true;
}

void CQuarnDoc::ConfirmActiveAreaDecors()
{
    CTileArea* area = m_project.tileAreas.activeArea;
    if (!area)
        return;
    // Without textures only a laying that draws matches the decors: it
    // draws into a scratch picture.
    if (m_settings.display.color) {
        area->LayTiles(nullptr);
    } else {
        // One pixel is enough: the picture is thrown away and only the laying's effect on the area
        // is wanted. The painter is declared after the image, so it is destroyed first, as
        // QPainter requires of its device.
        QImage scratch(1, 1, QImage::Format_RGB32);
        QPainter painter(&scratch);
        area->LayTiles(&painter);
    }
}
