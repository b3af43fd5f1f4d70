// Applying an undo record to the area and pattern lists, and freeing what
// it still holds: the undo buffer's side of CUndoRecord, above the lists
// it changes. The edits that fill records only need the record itself.
#include "undo/CUndoRecord.h"

#include "area/CDecorating.h"
#include "area/CPolygonTileArea.h"
#include "area/CRectTileArea.h"
#include "area/CTileArea.h"
#include "arealist/CTileAreaList.h"
#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"
#include "pattern/CPatternList.h"
#include "undobuffer/AreaChain.h"

#include <algorithm>
#include <list>
#include <type_traits>
#include <utility>
#include <vector>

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

// What a record held goes back to a list: the record holds it no longer.
template <typename Object> Object* HandOver(PartPointer<Object*>& held)
{
    Object* object = held;
    held = nullptr;
    return object;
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
    areas.selection.clear();
    areas.selection.emplace_back(area);
    area->picked = true;
    areas.activeArea = area;
    areas.hasSelection = true;
    areas.multiSelection = false;
    areas.selectionChanged = true;
}

void PutBackReplacedArea(Record& record, CTileAreaList& areas)
{
    CTileArea* saved = record.savedArea;
    if (!saved)
        return;
    CTileArea* replacing = nullptr;
    CTileArea* node = areas.firstArea;
    for (int32_t step = 0; node && step < areas.areaCount; ++step, node = node->nextArea)
        if (record.replacingArea.Names(node)) {
            replacing = node;
            break;
        }
    if (replacing)
        areas.TakePlaceOf(replacing, saved);
    record.savedArea = nullptr;
    saved->replacedByPolygon = false;
    SelectOnly(areas, saved);
    if (replacing && areas.hoverArea == replacing)
        areas.hoverArea = nullptr;
    if (replacing && !IsInAreaList(areas, replacing))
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

// Takes back an appended placement or decor: the named one itself, which is
// the last one unless an older placement has since been put back in front
// of it.
void DropAdded(const Record& record, CTileArea& area)
{
    CDecorating* decor = record.NamedDecor(area);
    if (!decor)
        return;
    if (record.placement) {
        auto& placements = decor->placements;
        const auto found = std::find_if(placements.begin(), placements.end(),
                                        [&](const CDecorPlacement* p) { return record.placement.Names(p); });
        if (found == placements.end())
            return;
        CDecorPlacement* placement = *found;
        ClearPickOf(area, nullptr, placement);
        placements.erase(found);
        delete placement;
        return;
    }
    ClearPickOf(area, decor, nullptr);
    area.decors.erase(std::find(area.decors.begin(), area.decors.end(), decor));
    delete decor;
}

void RestoreDecors(Record& record, CTileArea& area)
{
    const uint32_t flags = record.areaFlags;
    if (Has(flags, Record::UNDO_DECOR_REMOVED) && record.takenDecor)
        area.AddDecor(HandOver(record.takenDecor));
    if (Has(flags, Record::UNDO_DECOR_ADDED))
        DropAdded(record, area);
    if (Has(flags, Record::UNDO_DECOR_TAKEN)) {
        if (record.takenPlacement) {
            if (CDecorating* decor = record.NamedDecor(area))
                decor->placements.push_front(HandOver(record.takenPlacement));
        } else if (record.takenDecor) {
            area.decors.push_back(HandOver(record.takenDecor));
        }
    }
    if (Has(flags, Record::UNDO_DECOR_REMOVED | Record::UNDO_DECOR_ADDED | Record::UNDO_DECOR_TAKEN))
        area.bDecoratings = !area.decors.empty();
    CDecorPlacement* placement = Has(flags, Record::UNDO_DECOR_ANGLE | Record::UNDO_DECOR_POSITION)
                                     ? record.NamedPlacement(area)
                                     : nullptr;
    if (Has(flags, Record::UNDO_DECOR_ANGLE) && placement)
        placement->angle = record.decorAngle;
    if (Has(flags, Record::UNDO_DECOR_POSITION) && placement) {
        placement->pX = record.decorX;
        placement->pY = record.decorY;
    }
}

// The tile that a trim record names where it is held now; null when it is
// gone (the decor or the pattern area was deleted since).
CAreaTile* TrimmedTileOf(const Record& record, CTileArea& area, CPatternList& patterns)
{
    switch (record.trimmedTile) {
    case Record::TrimmedTile::kPrimary:
        return area.primaryTile.get();
    case Record::TrimmedTile::kSecondary:
        return area.secondaryTile.get();
    case Record::TrimmedTile::kDecor: {
        CDecorating* decor = record.NamedDecor(area);
        return decor ? decor->tile.get() : nullptr;
    }
    case Record::TrimmedTile::kPattern: {
        CPattern* pattern = patterns.FindById(record.trimmedPatternID);
        CPatternArea* patternArea = pattern ? pattern->areas.GetAreaAt(record.trimmedPatternArea) : nullptr;
        return patternArea ? patternArea->tile.get() : nullptr;
    }
    }
    return nullptr;
}

void RestoreTrim(const Record& record, CTileArea& area, CPatternList& patterns)
{
    if (CAreaTile* tile = TrimmedTileOf(record, area, patterns))
        tile->coefTrimm = record.trimCoefficient;
}

using Undo = std::list<std::shared_ptr<Record>>;

// The named area in the list, or held out of it by an unapplied record of
// the same undo (whose own name is the area's).
CTileArea* FindAreaOf(const Record& record, CTileAreaList& areas, const Undo& undo)
{
    if (!record.area)
        return nullptr;
    if (CTileArea* listed = record.NamedArea(areas))
        return listed;
    for (const auto& other : undo) {
        if (other->applied || !(other->area == record.area))
            continue;
        if (CTileArea* held = other->deletedArea ? other->deletedArea.get() : other->savedArea.get())
            return held;
    }
    return nullptr;
}

void ApplyAreaChanges(Record& record, CTileAreaList& areas, CPatternList& patterns, const Undo& undo)
{
    const uint32_t flags = record.areaFlags;
    if (Has(flags, Record::UNDO_AREA_DELETED) && record.deletedArea && !IsInAreaList(areas, record.deletedArea))
        areas.InsertByLevel(record.deletedArea);
    if (Has(flags, Record::UNDO_AREA_INSERTED)) {
        areas.RemoveLast();
        record.area = nullptr;
    }
    CTileArea* area = FindAreaOf(record, areas, undo);
    if (Has(flags, Record::UNDO_LEVEL) && area)
        areas.MoveToIndex(area, record.level);
    if (area) {
        RestoreTiles(record, *area, patterns);
        RestoreValues(record, *area);
    }
    if (Has(flags, Record::UNDO_SHAPE)) {
        if (record.shapeKind == Record::kAreaReplaced)
            PutBackReplacedArea(record, areas);
        else if (area)
            RestoreOutline(record, *area);
    }
    // The rectangle that a polygon replaced is back in the list now.
    area = FindAreaOf(record, areas, undo);
    if (area)
        RestoreDecors(record, *area);
    // After the decors: a decor tile's trim goes back to the decor that the
    // same undo has just put back.
    if (area && Has(flags, Record::UNDO_TILE_TRIM))
        RestoreTrim(record, *area, patterns);
}

void DeleteUnlisted(const CTileAreaList& areas, CTileArea* area)
{
    if (area && !IsInAreaList(areas, area))
        delete area;
}

void FreeHoldings(Record& record, CTileAreaList& areas)
{
    const uint32_t flags = record.areaFlags;
    if (Has(flags, Record::UNDO_AREA_DELETED) && !record.applied)
        DeleteUnlisted(areas, record.deletedArea);
    else
        areas.Renumber();
    // A decor or placement that an edit took out lives nowhere else; one
    // that was only moved or turned stays with its decor and is not held.
    // Applying gave back what it could.
    delete record.takenPlacement.get();
    delete record.takenDecor.get();
    if (Has(flags, Record::UNDO_SHAPE))
        DeleteUnlisted(areas, record.savedArea);
}

// The named area, decor or placement where it is listed; changeable or const
// as the list or area it is found in.
template <typename AreaList> auto FindNamedArea(const NamedObject<CTileArea>& name, AreaList& areas)
{
    for (auto* node = areas.firstArea.get(); node && name; node = node->nextArea.get())
        if (name.Names(node))
            return node;
    return decltype(areas.firstArea.get())(nullptr);
}

template <typename Area> auto FindNamedDecor(const NamedObject<CDecorating>& name, Area& area)
{
    for (auto& node : area.decors)
        if (name.Names(node.get()))
            return node.get();
    return decltype(area.decors.front().get())(nullptr);
}

template <typename Area> auto FindNamedPlacement(const NamedObject<CDecorPlacement>& name, Area& area)
{
    using Placement = std::conditional_t<std::is_const_v<Area>, const CDecorPlacement, CDecorPlacement>;
    for (auto& decor : area.decors)
        for (auto& node : decor->placements)
            if (Placement* placement = &*node; name.Names(placement))
                return placement;
    return static_cast<Placement*>(nullptr);
}

} // namespace

CTileArea* CUndoRecord::NamedArea(CTileAreaList& areas) const { return FindNamedArea(area, areas); }

const CTileArea* CUndoRecord::NamedArea(const CTileAreaList& areas) const { return FindNamedArea(area, areas); }

CDecorating* CUndoRecord::NamedDecor(CTileArea& owner) const { return FindNamedDecor(decor, owner); }

const CDecorating* CUndoRecord::NamedDecor(const CTileArea& owner) const { return FindNamedDecor(decor, owner); }

CDecorPlacement* CUndoRecord::NamedPlacement(CTileArea& owner) const { return FindNamedPlacement(placement, owner); }

const CDecorPlacement* CUndoRecord::NamedPlacement(const CTileArea& owner) const
{
    return FindNamedPlacement(placement, owner);
}

void CUndoRecord::Apply(CTileAreaList& areas, CPatternList& patterns,
                        const std::list<std::shared_ptr<CUndoRecord>>& undo)
{
    if (categories == 0 || applied)
        return;
    if (Has(categories, UNDO_AREA))
        ApplyAreaChanges(*this, areas, patterns, undo);
    applied = true;
}

void CUndoRecord::Release(CTileAreaList& areas)
{
    if (categories == 0)
        return;
    primaryTile = nullptr;
    secondaryTile = nullptr;
    if (Has(categories, UNDO_AREA))
        FreeHoldings(*this, areas);
    patternRndRot.clear();
    vertices.clear();
    area = nullptr;
    deletedArea = nullptr;
    decor = nullptr;
    placement = nullptr;
    takenDecor = nullptr;
    takenPlacement = nullptr;
    savedArea = nullptr;
    replacingArea = nullptr;
}
