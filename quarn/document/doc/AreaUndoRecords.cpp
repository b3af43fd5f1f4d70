#include "doc/AreaUndoRecords.h"

#include "area/CPolygonTileArea.h"
#include "area/CRectTileArea.h"
#include "arealist/CTileAreaList.h"
#include "undo/CUndoRecord.h"

std::shared_ptr<CUndoRecord> NewShapeRecord(CTileArea* area)
{
    auto record = CTileAreaList::NewAreaRecord(area, CUndoRecord::UNDO_SHAPE);
    if (const auto* rectangle = dynamic_cast<const CRectTileArea*>(area)) {
        record->shapeKind = CUndoRecord::kRectangleCorners;
        record->vertices = {QPoint(rectangle->x1, rectangle->y1), QPoint(rectangle->x2, rectangle->y2)};
    } else if (const auto* polygon = dynamic_cast<const CPolygonTileArea*>(area)) {
        record->shapeKind = CUndoRecord::kPolygonVertices;
        record->vertices = polygon->vertices;
    }
    record->paveRefX = area->paveRefX;
    record->paveRefY = area->paveRefY;
    return record;
}
