// The tile panel's actions on the project: the current catalogue tile into
// the selected areas, the selected areas laid with the active pattern, the
// current tile in place of the single selected tile of the active pattern.
#include "doc/parts/DocumentTilePanel.h"
#include "doc/parts/DocumentServices.h"
#include "doc/ProjectContent.h"
#include "doc/DocumentDatabases.h"
#include "doc/parts/DocumentCatalogue.h"

#include "area/CTileArea.h"
#include "decor/DecorRemoval.h"
#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"
#include "tile/CAreaTile.h"
#include "undo/CUndoRecord.h"

#include <utility>

namespace {

using Record = CUndoRecord;

// The flags of a pattern laying, one per tile of that pattern.
std::vector<uint8_t> PatternFlags(const ProjectContent& project, const CTileArea& area)
{
    // Works on a copy, so the area keeps its own flags. The copy is fitted to the pattern: 3 flags
    // for a pattern of 5 tiles gain two zeros, and 7 are cut to 5. If the pattern is not found,
    // the length stays as it is.
    std::vector<uint8_t> flags = area.patternTileRndRot;
    const CPattern* pattern = project.patterns.FindById(area.patternID);
    flags.resize(pattern ? size_t(pattern->areas.GetCount()) : flags.size(), 0);
    return flags;
}

} // namespace

std::optional<DocumentTilePanel::TileGiving>
DocumentTilePanel::GiveSelectedAreasTile(float rotation, const AreaTileRefusal& refusal,
                                         const std::function<void(CTileArea&, const CAreaTile&)>& give)
{
    // No current tile gives nullopt, which callers can tell from a giving in which every area was
    // refused: that one has a value, with changed false and the reasons listed.
    const CAreaTile* current = CatalogueTiles().Current();
    if (!current)
        return std::nullopt;
    TileGiving giving;
    for (CTileArea* area : Project().tileAreas.selection) {
        // A reason other than 0 skips this area alone. With three areas selected and the second
        // refused for reason 4, the first and third get the tile and refusals holds just 4.
        if (const unsigned reason = refusal(*area, *current)) {
            giving.refusals.push_back(reason);
            continue;
        }
        Doc().Catalogue().TurnCurrentCatalogueTile(rotation);
        // The undo buffer is cleared once, before the first change, so the records of all areas in
        // this call stay together. If every area refuses, the earlier undo steps remain.
        if (!giving.changed)
            Doc().ClearUndoBuffer();
        giving.changed = true;
        Doc().SetModifiedFlag();
        give(*area, *current);
    }
    Doc().UpdateSelectionStatus();
    return giving;
}

std::optional<DocumentTilePanel::TileGiving>
DocumentTilePanel::GiveSelectedAreasPrimaryTile(float rotation, const AreaTileRefusal& refusal)
{
    // The old state goes into the record before the area changes, and SetPrimaryTile comes last.
    // An area already laid with one or two tiles keeps its laying kind; the others become one-tile
    // areas.
    return GiveSelectedAreasTile(rotation, refusal, [this](CTileArea& area, const CAreaTile& current) {
        const int32_t type = area.paveType;
        auto record = CTileAreaList::NewAreaRecord(&area, Record::UNDO_PRIMARY_TILE);
        record->primaryTile = CopyOfTile(area.primaryTile.get());
        // Only these two kinds change here, so only for them does the record carry the laying
        // kind. A pattern also gives up its use by this area and has its offset and random turning
        // noted.
        if (type == CTileArea::kNotLaid || type == CTileArea::kPattern) {
            record->areaFlags |= Record::UNDO_PAVE_TYPE;
            record->paveType = type;
            if (type == CTileArea::kPattern) {
                Doc().ReleaseAreaPattern(area);
                record->areaFlags |= Record::UNDO_RND_ROT | Record::UNDO_OFFSET_TYPE;
                record->patternID = area.patternID;
                record->offsetType = area.offsetType;
                record->rndRot = area.rndRot;
                if (area.rndRot) {
                    record->areaFlags |= Record::UNDO_PATTERN_RND_ROT;
                    record->patternRndRot = PatternFlags(Project(), area);
                }
            }
            area.paveType = CTileArea::kOneTile;
            area.isTiled = true;
            // These flags belong to the tiles of the former pattern and mean nothing for a single
            // tile.
            area.patternTileRndRot.clear();
        }
        Doc().AddUndoRecord(std::move(record));
        area.SetPrimaryTile(current, Doc().Roles());
    });
}

std::optional<DocumentTilePanel::TileGiving>
DocumentTilePanel::GiveSelectedAreasSecondaryTile(float rotation, const AreaTileRefusal& refusal)
{
    return GiveSelectedAreasTile(rotation, refusal, [this](CTileArea& area, const CAreaTile& current) {
        auto record = CTileAreaList::NewAreaRecord(&area, Record::UNDO_SECONDARY_TILE);
        record->secondaryTile = CopyOfTile(area.secondaryTile.get());
        // An area with one tile so far also records its laying kind and primary tile, so that Undo
        // has the whole one-tile laying to go back to.
        if (area.paveType == CTileArea::kOneTile) {
            record->areaFlags |= Record::UNDO_PAVE_TYPE;
            record->paveType = CTileArea::kOneTile;
            record->primaryTile = CopyOfTile(area.primaryTile.get());
        }
        Doc().AddUndoRecord(std::move(record));
        area.SetSecondaryTile(current, Doc().Roles());
    });
}

DocumentTilePanel::PatternLaying DocumentTilePanel::LaySelectedAreasWithActivePattern()
{
    // All three refusals come before the undo buffer is cleared, so a call that lays nothing costs
    // the user no undo steps.
    if (Project().tileAreas.selection.empty())
        return PatternLaying::NothingSelected;
    const CPattern* pattern = Project().patterns.Active();
    if (!pattern)
        return PatternLaying::NoPattern;
    if (!pattern->originUpdated)
        return PatternLaying::PatternUnfinished;
    Doc().ClearUndoBuffer();
    for (CTileArea* area : Project().tileAreas.selection) {
        Doc().SetModifiedFlag();
        // Kept in a local, because the kind decides what the record must hold: one tile, two tiles
        // or the pattern's flags. The turning flags are stored only for an area that has random
        // turning.
        const int32_t type = area->paveType;
        // The old id comes back with Undo also where it is no laying's:
        // restoring a plain value moves no pattern use.
        auto record = CTileAreaList::NewAreaRecord(
            area, Record::UNDO_RND_ROT | Record::UNDO_PAVE_TYPE | Record::UNDO_OFFSET_TYPE | Record::UNDO_PATTERN_ID);
        record->rndRot = area->rndRot;
        record->paveType = type;
        record->offsetType = area->offsetType;
        record->patternID = area->patternID;
        if (type == CTileArea::kOneTile || type == CTileArea::kTwoTiles) {
            record->primaryTile = CopyOfTile(area->primaryTile.get());
            if (area->rndRot) {
                record->areaFlags |= Record::UNDO_PRIM_RND_ROT;
                record->primTileRndRot = area->primTileRndRot;
            }
        }
        if (type == CTileArea::kTwoTiles) {
            record->secondaryTile = CopyOfTile(area->secondaryTile.get());
            if (area->rndRot) {
                record->areaFlags |= Record::UNDO_SEC_RND_ROT;
                record->secTileRndRot = area->secTileRndRot;
            }
        }
        if (type == CTileArea::kPattern && area->rndRot) {
            record->areaFlags |= Record::UNDO_PATTERN_RND_ROT;
            record->patternRndRot = PatternFlags(Project(), *area);
        }
        Doc().AddUndoRecord(std::move(record));
        if (area->bDecoratings || !area->decors.empty())
            TakeAllDecorPlacements(*area);

        // An area holds a use of a pattern only while it is laid with it:
        // a stale id of another laying kind holds none.
        Doc().LayAreaWithPattern(*area, pattern->id);
        // Set only after LayAreaWithPattern, which needs the old kind to tell whether the area's
        // old pattern id was a real use.
        area->paveType = CTileArea::kPattern;
        area->offsetType = 0;
        area->ReleaseTiles();
        area->isTiled = true;
        area->rndRot = false;
        // Runs last, when kind, offset and turning are those of the new laying and the old tiles
        // are gone.
        area->LayTiles(Doc().Roles(), nullptr);
    }
    Doc().UpdateSelectionStatus();
    return PatternLaying::Laid;
}

bool DocumentTilePanel::ReplaceSelectedPatternTile(float rotation)
{
    const CAreaTile* current = CatalogueTiles().Current();
    if (!current)
        return false;
    CPattern* pattern = Project().patterns.Active();
    // Without an active pattern an empty list takes the selection's place. The target is therefore
    // null for no pattern, no selected tile and several selected tiles alike.
    const auto& selection = pattern ? pattern->areas.Selection() : std::vector<CPatternArea*>();
    CPatternArea* target = selection.size() == 1 ? selection.front() : nullptr;
    constexpr int32_t kSameShapeAndSize = CAreaTile::kSameShape | CAreaTile::kSameSize;
    // Both bits must be set, hence the comparison with the whole mask: a tile of the same shape
    // but another size would pass a plain test for nonzero. The match is made for the given
    // rotation, before the catalogue tile is turned.
    const bool replaced =
        target && (target->Tile().MatchesTile(*current, rotation) & kSameShapeAndSize) == kSameShapeAndSize;
    if (replaced) {
        Doc().Catalogue().TurnCurrentCatalogueTile(rotation);
        // Copied before SetTile, then set again, so the new tile lies exactly where the old one
        // did.
        const QPoint position = target->position;
        target->SetTile(*current, pattern->gap);
        target->SetPosition(position.x(), position.y());
    }
    Doc().UpdateSelectionStatus();
    return replaced;
}
