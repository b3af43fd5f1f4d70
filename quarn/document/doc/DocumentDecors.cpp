// The decor tools' edits of the active area: a decor placed, deleted,
// turned, moved or copied, and decors placed along a segment.
#include "doc/parts/DocumentDecors.h"
#include "doc/parts/DocumentServices.h"
#include "doc/ProjectContent.h"
#include "doc/DocumentDatabases.h"
#include "CQuarnSettings.h"

#include "area/CTileArea.h"
#include "tile/CAreaTile.h"
#include "tilelist/CTileList.h"

#include <QImage>
#include <QPainter>

namespace {

// The laying pass that puts decors on every tile along the segment.
constexpr int32_t kDecorsAlongSegment = 506;

} // namespace

// Needs both an active area and a current catalogue tile; if either is missing, nothing is touched
// and the result is false. The region is rebuilt before the decor goes in.
bool DocumentDecors::PlaceActiveAreaDecor(QPoint point, float angle)
{
    CTileArea* area = Project().tileAreas.activeArea;
    const CAreaTile* tile = CatalogueTiles().Current();
    if (!area || !tile)
        return false;
    Doc().SetModifiedFlag();
    Doc().RebuildAreaRegion(*area);
    area->PlaceDecor(*tile, angle, point.x(), point.y());
    return true;
}

bool DocumentDecors::DeleteActiveAreaDecorAt(QPoint point)
{
    CTileArea* area = Project().tileAreas.activeArea;
    if (!area)
        return false;
    Doc().SetModifiedFlag();
    return area->DeleteDecorAt(point.x(), point.y());
}

bool DocumentDecors::TurnActiveAreaDecorAt(QPoint point)
{
    CTileArea* area = Project().tileAreas.activeArea;
    if (!area)
        return false;
    Doc().SetModifiedFlag();
    return area->RotateDecorAt(point.x(), point.y());
}

// Unlike the edits here, a pick leaves the modified flag alone; without an active area it gives
// false.
bool DocumentDecors::PickActiveAreaDecorAt(QPoint point)
{
    CTileArea* area = Project().tileAreas.activeArea;
    return area && area->HitDecor(point.x(), point.y());
}

bool DocumentDecors::MoveActiveAreaDecor(QPoint point, bool copy)
{
    CTileArea* area = Project().tileAreas.activeArea;
    if (!area)
        return false;
    Doc().SetModifiedFlag();
    return area->MoveDecor(point.x(), point.y(), copy);
}

bool DocumentDecors::ActiveAreaHasDecorAt(QPoint point)
{
    // The area's bDecoratings flag is tested first, so DecorAt is asked only when it is set.
    CTileArea* area = Project().tileAreas.activeArea;
    return area && area->bDecoratings && area->DecorAt(point.x(), point.y());
}

// Hands the segment, angle and tile to the area through its decor fields, then runs one laying
// that reads them. Everything must be set before LayTiles is called.
bool DocumentDecors::PlaceActiveAreaDecorsAlong(QPoint from, QPoint to, float angle)
{
    CTileArea* area = Project().tileAreas.activeArea;
    CAreaTile* tile = CatalogueTiles().Current();
    if (!area || !tile)
        return false;
    Doc().SetModifiedFlag();
    Doc().RebuildAreaRegion(*area);
    const QPoint corner(area->boundRect.left, area->boundRect.top);
    // Both ends are kept relative to the top left corner of the area's bounds, read after the
    // region rebuild: with the corner at (100, 50), a start of (130, 70) is stored as (30, 20).
    area->decorStroke[0] = from - corner;
    area->decorStroke[1] = to - corner;
    area->decorAngle = angle;
    area->decorTile = tile;
    area->decorMode = kDecorsAlongSegment;
    Doc().ClearUndoBuffer();
    area->LayTiles(Doc().Roles(), nullptr);
    // The mode holds for this one laying; left set, a later one, such as that in
    // ConfirmActiveAreaDecors, would start with the segment pass still selected.
    area->decorMode = 0;
    return true;
}

void DocumentDecors::ConfirmActiveAreaDecors()
{
    CTileArea* area = Project().tileAreas.activeArea;
    if (!area)
        return;
    // Without textures only a laying that draws matches the decors: it
    // draws into a scratch picture.
    if (Doc().Settings().display.color) {
        area->LayTiles(Doc().Roles(), nullptr);
    } else {
        // A painter needs a device to draw on, and one pixel is enough because the picture is
        // thrown away. The image is declared before the painter so that it outlives it.
        QImage scratch(1, 1, QImage::Format_RGB32);
        QPainter painter(&scratch);
        area->LayTiles(Doc().Roles(), &painter);
    }
}
