/*
 * Builds the undo records for two edits of a tile area: a change of its outline and a change of a
 * tile's trim. Both start from CTileAreaList::NewAreaRecord and then store the values as they
 * stand, so a record has to be made before the edit changes them. For a trim, a search through the
 * area and then the patterns finds who holds the tile and writes that place into the record.
 */
#include "doc/AreaUndoRecords.h"

#include "area/CPolygonTileArea.h"
#include "area/CRectTileArea.h"
#include "area/CDecorating.h"
#include "arealist/CTileAreaList.h"
#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"
#include "pattern/CPatternList.h"
#include "undo/CUndoRecord.h"

namespace {

using Trimmed = CUndoRecord::TrimmedTile;

// The tile as the area or a pattern holds it, named in the record's terms;
// null, the record unchanged, when none holds it.
CAreaTile* NameTrimmedTile(CUndoRecord& record, CTileArea& area, CPatternList& patterns, const CAreaTile& tile)
{
    // Tiles are matched by address, not by content, so the caller must pass the held object
    // itself; a copy of it is never found.
    if (area.primaryTile.get() == &tile) {
        record.trimmedTile = Trimmed::kPrimary;
        return area.primaryTile.get();
    }
    if (area.secondaryTile.get() == &tile) {
        record.trimmedTile = Trimmed::kSecondary;
        return area.secondaryTile.get();
    }
    for (CDecorating* decor : area.decors)
        if (decor->tile.get() == &tile) {
            record.trimmedTile = Trimmed::kDecor;
            record.decor = decor;
            return decor->tile.get();
        }
    for (int32_t i = 0; i < patterns.GetCount(); ++i) {
        CPattern* pattern = patterns.GetAt(i);
        // The record finds the pattern by its id: a later pattern that
        // shares it (before the ids are renumbered) could not be found.
        if (patterns.FindById(pattern->id) != pattern)
            continue;
        // The area is kept as its position in this list: a tile in the third area of pattern 7
        // gives trimmedPatternID 7 and trimmedPatternArea 2.
        const auto patternAreas = pattern->areas.Areas();
        for (size_t index = 0; index < patternAreas.size(); ++index)
            if (CAreaTile* held = patternAreas[index]->tile.get(); held == &tile) {
                record.trimmedTile = Trimmed::kPattern;
                record.trimmedPatternID = pattern->id;
                record.trimmedPatternArea = int32_t(index);
                return held;
            }
    }
    return nullptr;
}

} // namespace

// The area must not be null, for its laying origin is read here without a test. An area that is
// neither rectangle nor polygon gets no outline in the record, only the origin.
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

TrimmedTileRecord NewTrimRecord(CTileArea* area, CPatternList& patterns, const CAreaTile& tile)
{
    if (!area)
        return {};
    auto record = CTileAreaList::NewAreaRecord(area, CUndoRecord::UNDO_TILE_TRIM);
    // The search fills in the record as it goes, so the record has to exist first; it is dropped
    // when nobody holds the tile.
    CAreaTile* held = NameTrimmedTile(*record, *area, patterns, tile);
    if (!held)
        return {};
    record->trimCoefficient = held->coefTrimm;
    // The tile pointer is only borrowed: the area, decor or pattern goes on owning the tile.
    return {held, std::move(record)};
}
