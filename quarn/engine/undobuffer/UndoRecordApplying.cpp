// Applying an undo record to the area and pattern lists, and freeing what
// it still holds: the undo buffer's side of CUndoRecord, above the lists
// it changes. The edits that fill records only need the record itself.
#include "undo/CUndoRecord.h"

#include "area/CDecorating.h"
#include "area/CPolygonTileArea.h"
#include "area/CRectTileArea.h"
#include "area/CTileArea.h"
#include "arealist/CTileAreaList.h"
#include "pattern/CPatternList.h"
#include "undobuffer/AreaChain.h"

#include <algorithm>
#include <list>

namespace {

using Record = CUndoRecord;

bool Has(uint32_t flags, uint32_t flag) { return (flags & flag) != 0; }

std::unique_ptr<CAreaTile> NewTileFrom(const CTileArea& area, const CAreaTile* copy)
{
    if (!copy)
        return nullptr;
    auto tile = std::make_unique<CAreaTile>(area.Host());
    tile->CopyFrom(*copy);
    return tile;
}

// An area that lays a pattern holds one use of it.
void ReleasePatternUse(const CTileArea& area, CPatternList& patterns)
{
    if (area.paveType == CTileArea::kPattern)
        patterns.ReleaseUse(area.patternID);
}

// Every tile and the laying picture go; the decors stay. Whatever decors
// the area holds now were put back by the newer records of the same undo
// (a change of laying takes every decor out first), and releasing them here
// would lose them, or free one that an older record still puts a placement
// into.
void ReleaseTilesKeepingDecors(CTileArea& area)
{
    std::list<PartPointer<CDecorating*>> decors;
    decors.swap(area.decors);
    area.ReleaseTiles();
    area.decors.swap(decors);
    area.bDecoratings = !area.decors.empty();
}

void RestoreLayingKind(const Record& record, CTileArea& area, CPatternList& patterns)
{
    switch (record.paveType) {
    case CTileArea::kNotLaid:
        ReleasePatternUse(area, patterns);
        ReleaseTilesKeepingDecors(area);
        area.isTiled = false;
        break;
    case CTileArea::kOneTile:
        ReleasePatternUse(area, patterns);
        area.ReleaseSecondaryTile();
        area.ReleasePrimaryTile();
        area.primaryTile = NewTileFrom(area, record.primaryTile.get());
        area.isTiled = true;
        break;
    case CTileArea::kTwoTiles:
        ReleasePatternUse(area, patterns);
        area.ReleasePrimaryTile();
        area.ReleaseSecondaryTile();
        area.primaryTile = NewTileFrom(area, record.primaryTile.get());
        area.secondaryTile = NewTileFrom(area, record.secondaryTile.get());
        area.isTiled = true;
        break;
    case CTileArea::kPattern:
        // The use moves from the pattern laid now (whatever its id: the
        // same pattern must not end up counted twice) to the recorded one.
        area.offsetType = 0;
        ReleasePatternUse(area, patterns);
        ReleaseTilesKeepingDecors(area);
        area.isTiled = true;
        patterns.AddUse(record.patternID);
        area.patternID = record.patternID;
        break;
    default:
        break;
    }
    area.paveType = record.paveType;
}

void RestoreTiles(const Record& record, CTileArea& area, CPatternList& patterns)
{
    const uint32_t flags = record.areaFlags;
    if (Has(flags, Record::UNDO_PAVE_TYPE)) {
        RestoreLayingKind(record, area, patterns);
    } else if (Has(flags, Record::UNDO_PRIMARY_TILE)) {
        if (record.primaryTile) {
            area.ReleasePrimaryTile();
            area.primaryTile = NewTileFrom(area, record.primaryTile.get());
        } else {
            ReleaseTilesKeepingDecors(area);
        }
    } else if (Has(flags, Record::UNDO_SECONDARY_TILE)) {
        area.ReleaseSecondaryTile();
        area.secondaryTile = NewTileFrom(area, record.secondaryTile.get());
    }
    if (Has(flags, Record::UNDO_PATTERN_ID)) {
        // Only a pattern laying holds a use; after the laying kind above
        // went back to tiles, the id is a plain value again.
        if (area.paveType == CTileArea::kPattern) {
            patterns.ReleaseUse(area.patternID);
            patterns.AddUse(record.patternID);
        }
        area.patternID = record.patternID;
    }
}

void RestoreValues(const Record& record, CTileArea& area)
{
    const uint32_t flags = record.areaFlags;
    if (Has(flags, Record::UNDO_GAP))
        area.gap = record.gap;
    if (Has(flags, Record::UNDO_GAP_COLOR))
        area.gapColor = record.gapColor;
    if (Has(flags, Record::UNDO_OFFSET_TYPE))
        area.offsetType = record.offsetType;
    if (Has(flags, Record::UNDO_DX))
        area.dx = record.dx;
    if (Has(flags, Record::UNDO_DY))
        area.dy = record.dy;
    if (Has(flags, Record::UNDO_PAVE_ANGLE))
        area.paveAngle = record.paveAngle;
    if (Has(flags, Record::UNDO_PAVE_REF)) {
        area.paveRefX = record.paveRefX;
        area.paveRefY = record.paveRefY;
    }
    if (Has(flags, Record::UNDO_TILE_TURN))
        area.turnTile = record.tileTurn != 0;
    if (Has(flags, Record::UNDO_RND_ROT))
        area.rndRot = record.rndRot != 0;
    if (Has(flags, Record::UNDO_PRIM_RND_ROT))
        area.primTileRndRot = record.primTileRndRot != 0;
    if (Has(flags, Record::UNDO_SEC_RND_ROT))
        area.secTileRndRot = record.secTileRndRot != 0;
    if (Has(flags, Record::UNDO_PATTERN_RND_ROT))
        area.patternTileRndRot = record.patternRndRot;
    if (Has(flags, Record::UNDO_NO_WALL_CROP))
        area.noWallCrop = record.noWallCrop != 0;
    if (Has(flags, Record::UNDO_NO_HOLE_CROP))
        area.noHoleCrop = record.noHoleCrop != 0;
}

void RestoreOutline(const Record& record, CTileArea& area)
{
    const std::vector<QPoint>& points = record.vertices;
    if (record.shapeKind == Record::kRectangleCorners && points.size() >= 2) {
        if (auto* rectangle = dynamic_cast<CRectTileArea*>(&area)) {
            rectangle->x1 = points[0].x();
            rectangle->y1 = points[0].y();
            rectangle->x2 = points[1].x();
            rectangle->y2 = points[1].y();
        }
    } else if (record.shapeKind == Record::kPolygonVertices) {
        if (auto* polygon = dynamic_cast<CPolygonTileArea*>(&area))
            polygon->vertices = points;
    }
    area.paveRefX = record.paveRefX;
    area.paveRefY = record.paveRefY;
    area.RefreshShape();
}

void SelectOnly(CTileAreaList& areas, CTileArea* area)
{
    for (CTileArea* selected : areas.selection)
        selected->picked = false;
    areas.selection.assign(1, area);
    area->picked = true;
    areas.activeArea = area;
    areas.hasSelection = true;
    areas.multiSelection = false;
    areas.selectionChanged = true;
}

void PutBackReplacedArea(Record& record, CTileAreaList& areas)
{
    CTileArea* saved = record.savedArea;
    CTileArea* replacing = record.replacingArea;
    if (!saved)
        return;
    CTileArea* node = areas.firstArea;
    for (int32_t step = 0; node && step < areas.areaCount && node != replacing; ++step)
        node = node->nextArea;
    if (replacing && node == replacing)
        areas.TakePlaceOf(replacing, saved);
    saved->replacedByPolygon = false;
    SelectOnly(areas, saved);
    if (areas.hoverArea == replacing)
        areas.hoverArea = nullptr;
    if (replacing != saved && !IsInAreaList(areas, replacing))
        delete replacing;
    record.replacingArea = nullptr;
}

void ClearPickOf(CTileArea& area, const CDecorating* decor, const CDecorPlacement* placement)
{
    if ((decor && area.pickedDecor == decor) || (placement && area.pickedPlacement == placement)) {
        area.pickedDecor = nullptr;
        area.pickedPlacement = nullptr;
    }
}

// Takes back an appended placement or decor: the recorded one itself, which
// is the last one unless an older placement has since been put back in
// front of it.
void DropAdded(const Record& record, CTileArea& area)
{
    CDecorating* decor = record.decor;
    if (record.placement) {
        auto& placements = decor->placements;
        const auto found = std::find(placements.begin(), placements.end(), record.placement);
        if (found == placements.end())
            return;
        ClearPickOf(area, nullptr, record.placement);
        placements.erase(found);
        delete record.placement;
        return;
    }
    const auto found = std::find(area.decors.begin(), area.decors.end(), decor);
    if (found == area.decors.end())
        return;
    ClearPickOf(area, decor, nullptr);
    area.decors.erase(found);
    delete decor;
}

void RestoreDecors(const Record& record, CTileArea& area)
{
    const uint32_t flags = record.areaFlags;
    if (Has(flags, Record::UNDO_DECOR_REMOVED) && record.decor)
        area.AddDecor(record.decor);
    if (Has(flags, Record::UNDO_DECOR_ADDED) && record.decor)
        DropAdded(record, area);
    if (Has(flags, Record::UNDO_DECOR_TAKEN) && record.decor) {
        if (record.placement)
            record.decor->placements.push_front(record.placement);
        else
            area.decors.push_back(record.decor);
    }
    if (Has(flags, Record::UNDO_DECOR_REMOVED | Record::UNDO_DECOR_ADDED | Record::UNDO_DECOR_TAKEN))
        area.bDecoratings = !area.decors.empty();
    if (Has(flags, Record::UNDO_DECOR_ANGLE) && record.placement)
        record.placement->angle = record.decorAngle;
    if (Has(flags, Record::UNDO_DECOR_POSITION) && record.placement) {
        record.placement->pX = record.decorX;
        record.placement->pY = record.decorY;
    }
}

void ApplyAreaChanges(Record& record, CTileAreaList& areas, CPatternList& patterns)
{
    const uint32_t flags = record.areaFlags;
    if (Has(flags, Record::UNDO_AREA_DELETED) && record.area && !IsInAreaList(areas, record.area))
        areas.InsertByLevel(record.area);
    if (Has(flags, Record::UNDO_AREA_INSERTED)) {
        areas.RemoveLast();
        record.area = nullptr;
    }
    if (Has(flags, Record::UNDO_LEVEL) && record.area)
        areas.MoveToIndex(record.area, record.level);
    if (record.area) {
        RestoreTiles(record, *record.area, patterns);
        RestoreValues(record, *record.area);
    }
    if (Has(flags, Record::UNDO_SHAPE)) {
        if (record.shapeKind == Record::kAreaReplaced)
            PutBackReplacedArea(record, areas);
        else if (record.area)
            RestoreOutline(record, *record.area);
    }
    if (record.area)
        RestoreDecors(record, *record.area);
}

void DeleteUnlisted(const CTileAreaList& areas, CTileArea* area)
{
    if (area && !IsInAreaList(areas, area))
        delete area;
}

void FreeHoldings(Record& record, CTileAreaList& areas)
{
    const uint32_t flags = record.areaFlags;
    const bool held = !record.applied;
    if (Has(flags, Record::UNDO_AREA_DELETED) && held)
        DeleteUnlisted(areas, record.area);
    else
        areas.Renumber();
    // A decor or placement that an edit took out lives nowhere else; one
    // that was only moved or turned stays with its decor and is not named
    // by these flags.
    CDecorating* decor = nullptr;
    CDecorPlacement* placement = nullptr;
    if (held && Has(flags, Record::UNDO_DECOR_REMOVED))
        decor = record.decor;
    if (held && Has(flags, Record::UNDO_DECOR_TAKEN)) {
        if (record.placement)
            placement = record.placement;
        else
            decor = record.decor;
    }
    delete placement;
    delete decor;
    if (Has(flags, Record::UNDO_SHAPE))
        DeleteUnlisted(areas, held ? record.savedArea : record.replacingArea);
}

} // namespace

void CUndoRecord::Apply(CTileAreaList& areas, CPatternList& patterns)
{
    if (categories == 0 || applied)
        return;
    if (Has(categories, UNDO_AREA))
        ApplyAreaChanges(*this, areas, patterns);
    applied = true;
}

void CUndoRecord::Release(CTileAreaList& areas)
{
    if (categories == 0)
        return;
    primaryTile.reset();
    secondaryTile.reset();
    if (Has(categories, UNDO_AREA))
        FreeHoldings(*this, areas);
    patternRndRot.clear();
    vertices.clear();
    area = nullptr;
    decor = nullptr;
    placement = nullptr;
    savedArea = nullptr;
    replacingArea = nullptr;
}
