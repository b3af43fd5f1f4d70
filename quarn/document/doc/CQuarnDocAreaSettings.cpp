// One area's settings as its dialog changes them: the laying taken from the
// dialog's working copy, the note and coefficient, the decors removed.
#include "doc/CQuarnDoc.h"

#include "doc/AreaUndoRecords.h"

#include "area/CDecorating.h"
#include "area/CTileArea.h"
#include "decor/DecorRemoval.h"
#include "pattern/CPattern.h"
#include "tile/CAreaTile.h"
#include "undo/CUndoRecord.h"
#include "undobuffer/CUndoBuffer.h"

#include <iterator>
#include <memory>
#include <utility>

namespace {

using Record = CUndoRecord;

// The old values of what the mask names, taken before anything changes.
std::shared_ptr<CUndoRecord> RecordOldValues(CTileArea& area, uint32_t mask)
{
    // The plain fields below are copied whatever the mask names; the tile copies, the pattern id
    // and the rotation list are taken by mask.
    auto record = CTileAreaList::NewAreaRecord(&area, mask);
    record->gap = area.gap;
    record->gapColor = area.gapColor;
    record->offsetType = area.offsetType;
    record->dx = area.dx;
    record->dy = area.dy;
    record->paveAngle = area.paveAngle;
    record->paveRefX = area.paveRefX;
    record->paveRefY = area.paveRefY;
    record->tileTurn = area.turnTile;
    record->rndRot = area.rndRot;
    record->primTileRndRot = area.primTileRndRot;
    record->secTileRndRot = area.secTileRndRot;
    record->noWallCrop = area.noWallCrop;
    record->noHoleCrop = area.noHoleCrop;
    if (mask & Record::UNDO_PAVE_TYPE) {
        record->paveType = area.paveType;
        // The area's own tiles may be released by ApplyLayingKind once this record is filled, so
        // the record gets copies, and just of the tiles this kind of laying uses.
        if (area.paveType == CTileArea::kOneTile || area.paveType == CTileArea::kTwoTiles)
            record->primaryTile = CopyOfTile(area.primaryTile.get());
        if (area.paveType == CTileArea::kTwoTiles)
            record->secondaryTile = CopyOfTile(area.secondaryTile.get());
    }
    // A change of laying kind needs the pattern id as well, since ApplyLayingKind releases the
    // area's pattern or lays another one.
    if (mask & (Record::UNDO_PAVE_TYPE | Record::UNDO_PATTERN_ID | Record::UNDO_PATTERN_RND_ROT))
        record->patternID = area.patternID;
    if (mask & Record::UNDO_PATTERN_RND_ROT)
        record->patternRndRot = area.patternTileRndRot;
    return record;
}

// Brings the tiles, pattern and rotation flags of the area to the kind the copy asks for.
// ChangeAreaSettings has already copied rndRot and the plain values. area.paveType keeps the old
// kind until the last line, so the release calls run before the new kind is stored.
void ApplyLayingKind(CQuarnDoc& document, CTileArea& area, const CTileArea& copy)
{
    switch (copy.paveType) {
    case CTileArea::kNotLaid: {
        document.ReleaseAreaPattern(area);
        // rndRot already holds the dialog's value; it is kept aside so that ReleaseTiles cannot
        // alter it.
        const bool randomRotation = area.rndRot;
        area.ReleaseTiles();
        area.rndRot = randomRotation;
        area.isTiled = false;
        break;
    }
    case CTileArea::kOneTile:
        document.ReleaseAreaPattern(area);
        area.ReleaseSecondaryTile();
        area.isTiled = true;
        if (copy.rndRot)
            area.primTileRndRot = copy.primTileRndRot;
        area.patternTileRndRot.clear();
        break;
    case CTileArea::kTwoTiles:
        document.ReleaseAreaPattern(area);
        area.isTiled = true;
        if (copy.rndRot) {
            area.primTileRndRot = copy.primTileRndRot;
            // The second tile's flag is taken over while there is a second tile, and is false
            // without one.
            area.secTileRndRot = area.secondaryTile ? copy.secTileRndRot : false;
        }
        area.patternTileRndRot.clear();
        break;
    case CTileArea::kPattern: {
        area.offsetType = 0;
        const bool randomRotation = area.rndRot;
        area.ReleaseTiles();
        // The decors come from the dialog's copy and must follow ReleaseTiles, which clears the
        // way for the pattern; bDecoratings is then set from the resulting list.
        CTileArea::CopyDecorsFrom(copy, area, nullptr);
        area.bDecoratings = !area.decors.empty();
        // Undo takes the copies out again before it puts the old
        // placements back, so that no decor comes back twice.
        for (CDecorating* decor : area.decors) {
            auto added = CTileAreaList::NewAreaRecord(&area, Record::UNDO_DECOR_ADDED);
            added->decor = decor;
            document.AddUndoRecord(std::move(added));
        }
        area.isTiled = true;
        document.LayAreaWithPattern(area, copy.patternID);
        area.rndRot = randomRotation;
        if (copy.rndRot) {
            area.rndRot = true;
            // The pattern is looked up by the id the area holds after LayAreaWithPattern, not by
            // the id in the copy.
            const CPattern* pattern = std::as_const(document).Project().patterns.FindById(area.patternID);
            area.patternTileRndRot = copy.patternTileRndRot;
            // The list gets one entry per pattern area: 3 copied flags and 5 areas give two added
            // zeros, 7 flags lose the last two, and without a pattern the list is empty.
            area.patternTileRndRot.resize(pattern ? size_t(pattern->areas.GetCount()) : 0, 0);
        } else {
            area.patternTileRndRot.clear();
        }
        break;
    }
    default:
        break;
    }
    area.paveType = copy.paveType;
}

// Tells whether placed decors survive a change of laying: one tile to two tiles keeps them, one
// tile to a pattern does not, and an unchanged kind does.
bool DecorsStayWith(int32_t from, int32_t to)
{
    const auto tiles = [](int32_t type) { return type == CTileArea::kOneTile || type == CTileArea::kTwoTiles; };
    return from == to || (tiles(from) && tiles(to));
}

} // namespace

// Turns the caller's read-only reference into the document's own writable area by comparing
// addresses, not contents. An area outside the project's list, such as a working copy, gives null.
CTileArea* CQuarnDoc::HeldArea(const CTileArea& area)
{
    for (CTileArea* held = m_project.tileAreas.firstArea; held; held = held->nextArea)
        if (held == &area)
            return held;
    return nullptr;
}

// Takes the settings over in a fixed order: old values into the record, new values into the area,
// then the decors and the laying. changedFields decides what is recorded, not what is copied.
void CQuarnDoc::ChangeAreaSettings(const CTileArea& edited, const CTileArea& copy, const AreaSettingsChange& change)
{
    CTileArea* held = HeldArea(edited);
    if (!held)
        return;
    CTileArea& area = *held;
    area.paveRefTileVertex = copy.paveRefTileVertex;
    if (change.startsUndoStep)
        ClearUndoBuffer();
    SetModifiedFlag();
    std::shared_ptr<CUndoRecord> record = RecordOldValues(area, change.changedFields);
    // The two crop flags come from the change itself, the other values from the working copy.
    area.noWallCrop = change.noWallCrop;
    area.noHoleCrop = change.noHoleCrop;
    area.offsetType = copy.offsetType;
    area.paveRefX = copy.paveRefX;
    area.paveRefY = copy.paveRefY;
    area.gapColor = copy.gapColor;
    area.gap = copy.gap;
    area.dx = copy.dx;
    area.dy = copy.dy;
    area.paveAngle = copy.paveAngle;
    area.turnTile = copy.turnTile;
    area.rndRot = copy.rndRot;
    // The settings record goes into the buffer ahead of the added-decor records that
    // ApplyLayingKind makes.
    AddUndoRecord(std::move(record));
    // This test needs the old kind in area.paveType, so it has to run before ApplyLayingKind
    // overwrites it.
    if (area.bDecoratings && !DecorsStayWith(area.paveType, copy.paveType))
        TakeAllDecorPlacements(area);
    ApplyLayingKind(*this, area, copy);
}

void CQuarnDoc::DescribeArea(const CTileArea& edited, const QString& note, float coefficient)
{
    if (CTileArea* area = HeldArea(edited)) {
        area->sID = note;
        area->coefWork = coefficient;
    }
}

bool CQuarnDoc::SetAreaTileTrim(const CTileArea& edited, const CAreaTile& tile, float coefficient,
                                bool startsUndoStep)
{
    TrimmedTileRecord trimmed = NewTrimRecord(HeldArea(edited), m_project.patterns, tile);
    if (!trimmed.tile || trimmed.tile->coefTrimm == coefficient)
        return false;
    // The buffer is cleared after the checks above, so an unknown tile or an unchanged coefficient
    // leaves the earlier undo step in place.
    if (startsUndoStep)
        ClearUndoBuffer();
    AddUndoRecord(std::move(trimmed.record));
    trimmed.tile->coefTrimm = coefficient;
    SetModifiedFlag();
    return true;
}

bool CQuarnDoc::RemoveAreaDecor(const CTileArea& edited, int index, bool startsUndoStep)
{
    if (startsUndoStep)
        ClearUndoBuffer();
    CTileArea* area = HeldArea(edited);
    if (!area)
        return false;
    SetModifiedFlag();
    auto record = CTileAreaList::NewAreaRecord(area, Record::UNDO_DECOR_REMOVED);
    // The decor is noted before RemoveDecor takes it out of the list. With three decors, indexes 0
    // to 2 are noted.
    if (index >= 0 && size_t(index) < area->decors.size())
        record->takenDecor = *std::next(area->decors.begin(), index);
    AddUndoRecord(std::move(record));
    return area->RemoveDecor(index);
}

void CQuarnDoc::RemoveInvalidAreaDecors(const CTileArea& edited, bool startsUndoStep)
{
    if (startsUndoStep)
        ClearUndoBuffer();
    if (CTileArea* area = HeldArea(edited))
        area->ApplyDecors();
}

void CQuarnDoc::TakeBackAreaDialogEdits()
{
    // Only the kinds of record the dialog makes before its OK: the step of
    // another edit stays for the Undo command.
    const CUndoBuffer& undo = m_project.undo;
    // One record of one of these kinds is enough to have the buffer restored.
    if (undo.HasRecord(Record::UNDO_AREA, Record::UNDO_DECOR_REMOVED) ||
        undo.HasRecord(Record::UNDO_AREA, Record::UNDO_DECOR_TAKEN) ||
        undo.HasRecord(Record::UNDO_AREA, Record::UNDO_TILE_TRIM))
        RestoreUndoBuffer();
}

void CQuarnDoc::AreaSettingsChanged(const CTileArea& edited)
{
    SetModifiedFlag();
    CTileArea* area = HeldArea(edited);
    // Tiles are laid again just while the colour display is on.
    if (area && m_settings.display.color)
        area->LayTiles(*this, nullptr);
}
