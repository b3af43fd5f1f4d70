/*
 * Finds a decor placement by point and takes one out with an undo record. A hit carries list
 * iterators beside the pointers, so TakePlacement erases without searching again; it must be used
 * while those iterators are still valid. RecordDecorChange runs after the erasing and hands the
 * removed object to the record.
 */
#include "decor/DecorPlacements.h"

#include "area/CDecorating.h"
#include "area/TileAreaRoles.h"
#include "host/IEditRecorder.h"
#include "region/CRegion.h"
#include "tile/CAreaTile.h"
#include "undo/CUndoRecord.h"

#include <algorithm>
#include <memory>

std::optional<DecorPlacementHit> PlacementUnder(CTileArea& area, QPoint point)
{
    // Outlines are stored relative to the laying picture, so the point is shifted once instead of
    // every outline.
    const QPoint inBitmap = point - area.layingOrigin;
    for (auto decorNode = area.decors.begin(); decorNode != area.decors.end(); ++decorNode) {
        CDecorating* decor = *decorNode;
        // A decor without a tile gets 0 here and is never hit, as fewer than three points make no
        // polygon.
        const int32_t outlineCount = decor->tile ? decor->tile->count : 0;
        for (auto node = decor->placements.begin(); node != decor->placements.end(); ++node) {
            const std::vector<QPoint>& outline = (*node)->outline;
            const auto n = std::min<int32_t>(outlineCount, static_cast<int32_t>(outline.size()));
            if (n >= 3 && CRegion::FromPolygon(outline.data(), n).Contains(inBitmap))
                return DecorPlacementHit{decor, decorNode, *node, node};
        }
    }
    return std::nullopt;
}

void RecordDecorChange(CTileArea& area, uint32_t flag, CDecorating* decor, CDecorPlacement* placement,
                       bool emptyFirst)
{
    TileAreaRoles host = area.Host();
    if (emptyFirst)
        host.edits->ClearUndoBuffer();
    auto record = std::make_shared<CUndoRecord>();
    record->categories = CUndoRecord::UNDO_AREA;
    record->areaFlags = flag;
    record->area = &area;
    record->decor = decor;
    record->placement = placement;
    // What the edit took out of its list lives nowhere else.
    if (flag == CUndoRecord::UNDO_DECOR_TAKEN) {
        if (placement)
            record->takenPlacement = placement;
        else
            record->takenDecor = decor;
    }
    if (placement) {
        // Copied as they are now, so a move or turn has to be recorded before the placement
        // changes.
        record->decorX = placement->pX;
        record->decorY = placement->pY;
        record->decorAngle = placement->angle;
    }
    host.edits->AddUndoRecord(std::move(record));
    host.edits->SetModified();
}

void TakePlacement(CTileArea& area, const DecorPlacementHit& hit, bool emptyFirst)
{
    CDecorating* decor = hit.decor;
    // Read before the erase changes the size. A last placement stays in its decor's own list, so
    // the record that holds the decor keeps it too.
    const bool last = decor->placements.size() == 1;
    if (last)
        area.decors.erase(hit.decorNode);
    else
        decor->placements.erase(hit.placementNode);
    RecordDecorChange(area, CUndoRecord::UNDO_DECOR_TAKEN, decor, last ? nullptr : hit.placement, emptyFirst);
    if (area.pickedPlacement == hit.placement || (last && area.pickedDecor == decor)) {
        area.pickedPlacement = nullptr;
        area.pickedDecor = nullptr;
    }
    area.bDecoratings = !area.decors.empty();
}

QPoint LayingFrame(const CTileArea& area)
{
    return area.planMode ? QPoint() : area.layingOrigin;
}
