// Re-laying and counting, the stacking commands, deletion and the commands
// on the selected areas, each with its undo records.

#include "arealist/CTileAreaList.h"

#include "area/CTileArea.h"
#include "arealist/AreaOverlapIndex.h"
#include "arealist/ITileAreaListHost.h"
#include "host/IEditRecorder.h"
#include "host/IEngineSettings.h"
#include "tile/CAreaTile.h"
#include "undo/CUndoRecord.h"

#include <QPainter>
#include <QStringLiteral>

#include <optional>

// Lays and counts the areas again, changes their stacking order, and runs the commands on the
// selected areas. A command that can be undone stores the old values in a record made by
// NewAreaRecord, whose flags tell which values it holds, and hands it to the edit recorder before
// the area changes or, for stacking, before the levels are renumbered. Changes of order end in
// RefreshAfterReorder, which renumbers first and then rebuilds the visible regions and snap
// points. Counting is held back by a revision number: CountsChanged raises it, and CountAll skips
// the areas already counted at the current one.
std::shared_ptr<CUndoRecord> CTileAreaList::NewAreaRecord(CTileArea* area, uint32_t flags)
{
    auto record = std::make_shared<CUndoRecord>();
    record->categories = CUndoRecord::UNDO_AREA;
    record->areaFlags = flags;
    record->area = area;
    return record;
}

// ---- Re-laying and counting ----

void CTileAreaList::RelayAll()
{
    CountsChanged();
    // A region depends on the areas above it, so all of them are built before the first area is
    // laid.
    BuildAllRegions();
    m_document->RebuildSnapPoints();
    m_document->RebuildMidpoints();
    for (CTileArea* area = firstArea; area; area = area->nextArea)
        area->LayTiles(Laying(), nullptr);
}

// With the Color setting off, no area keeps a laying plan, picked or not; with it on, just the
// picked ones are laid.
void CTileAreaList::RelayPicked()
{
    const bool color =
        m_host.settings.SettingValue(QStringLiteral("Settings"), QStringLiteral("Color")) == QStringLiteral("1");
    for (CTileArea* area = firstArea; area; area = area->nextArea) {
        if (area->picked && color)
            area->LayTiles(Laying(), nullptr);
        else
            area->ReleaseLayingPlan();
    }
}

void CTileAreaList::RelaySelected()
{
    for (CTileArea* area : selection)
        area->LayTiles(Laying(), nullptr);
}

// An area can carry the patternID while laid in another way, so paveType is tested as well. The
// outlines do not change, so no region is rebuilt.
int32_t CTileAreaList::RelayPatternUsers(int32_t patternId)
{
    CountsChanged();
    for (CTileArea* area = firstArea; area; area = area->nextArea) {
        if (area->paveType != CTileArea::kPattern || area->patternID != patternId)
            continue;
        if (area->rndRot) {
            area->rndRot = false;
            // The stored rotations belong to the random laying and go together with its flag.
            area->patternTileRndRot.clear();
        }
        if (area->bDecoratings)
            area->RemoveAllDecors();
        area->LayTiles(Laying(), nullptr);
    }
    return 0;
}

void CTileAreaList::CountAll()
{
    // CountTiles clears the decors' counts and lays in count mode. Counting
    // only what changed keeps a save that changed nothing from counting at
    // all; the index keeps a count of every area from building each region
    // against every other area. A count changes no outline, so one index
    // serves the whole pass, unless something changed meanwhile.
    std::optional<AreaOverlapIndex> index;
    uint64_t indexRevision = 0;
    for (CTileArea* area = firstArea; area; area = area->nextArea) {
        // At revision 5, areas stamped 5, 5 and 4 lead to one count, that of the third. One
        // CountsChanged makes the revision 6, and all three are counted next time.
        if (area->countedRevision == m_countsRevision)
            continue;
        // Made at the first area that needs a count, so a pass without any prepares no outlines. A
        // raised revision means the index may no longer match the areas, and it is built anew.
        if (!index || indexRevision != m_countsRevision) {
            index.emplace(firstArea);
            indexRevision = m_countsRevision;
        }
        // The region comes first, so that the count works on the visible region as it is now.
        BuildAreaRegion(*area, *index);
        area->CountTiles(Laying());
        // Stamped after the count, with the revision valid by then.
        area->countedRevision = m_countsRevision;
    }
}

// ---- Stacking order ----

void CTileAreaList::Renumber()
{
    // Closes the gaps that removals leave: levels 0, 1, 3 and 4 become 0 to 3, and nextLevel
    // becomes 4. From here on a level equals the place in the chain, which lets a recorded level
    // serve as the index for MoveToIndex.
    CountsChanged();
    int32_t level = 0;
    for (CTileArea* area = firstArea; area; area = area->nextArea)
        area->level = level++;
    nextLevel = level;
}

void CTileAreaList::RefreshAfterReorder(bool midpoints)
{
    Renumber();
    BuildAllRegions();
    m_document->RebuildSnapPoints();
    if (midpoints)
        m_document->RebuildMidpoints();
}

void CTileAreaList::RecordStackingUndo(CTileArea* area, int32_t oldLevel)
{
    m_document->SetModified();
    auto record = NewAreaRecord(area, CUndoRecord::UNDO_LEVEL);
    record->level = oldLevel;
    m_host.edits->AddUndoRecord(std::move(record));
}

bool CTileAreaList::BringToFront()
{
    m_host.edits->ClearUndoBuffer();
    CTileArea* area = activeArea;
    if (!area || area == lastArea)
        return false;
    Unlink(area);
    LinkLast(area);
    // Unlinking and linking leave the level alone, so it still tells the old place;
    // RefreshAfterReorder overwrites it and has to come after. The second of four areas is
    // recorded with level 1 and then gets level 3.
    RecordStackingUndo(area, area->level);
    RefreshAfterReorder(false);
    return true;
}

bool CTileAreaList::SendToBack()
{
    m_host.edits->ClearUndoBuffer();
    CTileArea* area = activeArea;
    if (!area || area == firstArea)
        return false;
    Unlink(area);
    LinkFirst(area);
    RecordStackingUndo(area, area->level);
    RefreshAfterReorder(false);
    return true;
}

// The target is found while the area is still in the chain. With A, B, C, D and B brought to the
// front, the chain is A, C, D, B; index 1 gives C, and linking B before it restores the order.
// With C sent to the back it is C, A, B, D; index 2 gives B, and C goes after it. An index past
// the end gives no target, and the order stays.
int32_t CTileAreaList::MoveToIndex(CTileArea* area, int32_t index)
{
    m_document->SetModified();
    if (areaCount > 1) {
        CTileArea* target = firstArea;
        for (int32_t i = 0; target && i < index; ++i)
            target = target->nextArea;
        // Only an area at either end moves: the stacking commands put it
        // there, and the recorded index is where it came from.
        if (target && target != area && area == firstArea) {
            Unlink(area);
            LinkAfter(area, target);
        } else if (target && target != area && area == lastArea) {
            Unlink(area);
            LinkBefore(area, target);
        }
    }
    RefreshAfterReorder(false);
    return 0;
}

// ---- Deletion ----

void CTileAreaList::DeleteSelected()
{
    m_host.edits->ClearUndoBuffer();
    m_document->SetModified();
    // A copy, because Remove takes each area out of selection and would invalidate an iterator
    // over it.
    const std::list<CTileArea*> doomed(selection.begin(), selection.end());
    for (CTileArea* area : doomed) {
        // The record holds the area from here until it is applied.
        auto record = NewAreaRecord(area, CUndoRecord::UNDO_AREA_DELETED);
        record->deletedArea = area;
        m_host.edits->AddUndoRecord(std::move(record));
        // Unlinks without deleting and leaves iID and level in the area, where InsertByLevel reads
        // them if the area is put back.
        Remove(area);
    }
    selection.clear();
    multiSelection = hasSelection = false;
    activeArea = nullptr;
    BuildAllRegions();
    m_document->RebuildSnapPoints();
    m_document->RebuildMidpoints();
}

// ---- Commands on the selection ----

void CTileAreaList::SetSelectedLayingOrigin(int32_t x, int32_t y)
{
    m_host.edits->ClearUndoBuffer();
    m_document->SetModified();
    for (CTileArea* area : selection) {
        auto record = NewAreaRecord(area, CUndoRecord::UNDO_PAVE_REF);
        record->paveRefX = area->paveRefX;
        record->paveRefY = area->paveRefY;
        m_host.edits->AddUndoRecord(std::move(record));
        // Worked out before the old origin is overwritten: from (100, 50) to (130, 40) the decors
        // move by 30 and -10 and so keep their place relative to the laying.
        const int32_t dx = x - area->paveRefX, dy = y - area->paveRefY;
        area->paveRefX = x;
        area->paveRefY = y;
        if (area->bDecoratings)
            area->MoveDecors(dx, dy);
    }
}

// All selected areas turn towards the same point, but each works out its own angle, so they can
// end up with different ones.
void CTileAreaList::TurnSelectedLayingToward(int32_t x, int32_t y)
{
    m_host.edits->ClearUndoBuffer();
    m_document->SetModified();
    for (CTileArea* area : selection) {
        auto record = NewAreaRecord(area, CUndoRecord::UNDO_PAVE_ANGLE);
        record->paveAngle = area->paveAngle;
        m_host.edits->AddUndoRecord(std::move(record));
        area->SetLayingAngleTowards(QPoint(x, y));
    }
}

void CTileAreaList::SetSelectedLayingAngle(float angle)
{
    m_host.edits->ClearUndoBuffer();
    m_document->SetModified();
    for (CTileArea* area : selection) {
        auto record = NewAreaRecord(area, CUndoRecord::UNDO_PAVE_ANGLE);
        record->paveAngle = area->paveAngle;
        m_host.edits->AddUndoRecord(std::move(record));
        const float old = area->paveAngle;
        area->paveAngle = angle;
        if (area->bDecoratings)
            area->RotateDecors(old - angle);
    }
}

void CTileAreaList::TakeOverLaying(const CTileArea* source)
{
    m_host.edits->ClearUndoBuffer();
    m_document->SetModified();
    // The flags name the fields filled in below; a property added to the takeover needs its flag
    // here and its old value in the record.
    constexpr uint32_t kLayingFlags = CUndoRecord::UNDO_GAP | CUndoRecord::UNDO_GAP_COLOR |
                                      CUndoRecord::UNDO_OFFSET_TYPE | CUndoRecord::UNDO_DX | CUndoRecord::UNDO_DY |
                                      CUndoRecord::UNDO_PAVE_ANGLE | CUndoRecord::UNDO_PAVE_REF |
                                      CUndoRecord::UNDO_PAVE_TYPE | CUndoRecord::UNDO_PRIMARY_TILE |
                                      CUndoRecord::UNDO_SECONDARY_TILE | CUndoRecord::UNDO_PATTERN_ID |
                                      CUndoRecord::UNDO_RND_ROT;
    for (CTileArea* area : selection) {
        // The source may itself be selected and is left as it is, without a record. Without a
        // source no area changes.
        if (area == source || !source)
            continue;
        auto record = NewAreaRecord(area, kLayingFlags);
        record->gap = area->gap;
        record->gapColor = area->gapColor;
        record->offsetType = area->offsetType;
        record->dx = area->dx;
        record->dy = area->dy;
        record->paveAngle = area->paveAngle;
        record->paveRefX = area->paveRefX;
        record->paveRefY = area->paveRefY;
        record->paveType = area->paveType;
        record->patternID = area->patternID;
        record->rndRot = area->rndRot ? 1 : 0;
        // The record gets its own copies, since the area's tiles are about to be replaced by those
        // of the source.
        record->primaryTile = CopyOfTile(area->primaryTile.get());
        record->secondaryTile = CopyOfTile(area->secondaryTile.get());
        m_host.edits->AddUndoRecord(std::move(record));
        // Comes last, as it overwrites the values that the record has just taken.
        area->TakeOverLayingFrom(*source, Laying());
    }
}

void CTileAreaList::DrawLayingOrigins(QPainter& painter) const
{
    painter.save();
    // Without clipping, an origin outside the painter's clip is drawn too; restore brings the
    // caller's clip back.
    painter.setClipping(false);
    for (const CTileArea* area : selection)
        area->DrawLayingOrigin(painter, false);
    painter.restore();
}

void CTileAreaList::RenderLayingOrigins(QPainter& painter, int32_t divisor) const
{
    painter.save();
    painter.setClipping(false);
    for (const CTileArea* area : selection)
        area->RenderLayingOrigin(divisor, painter, false);
    painter.restore();
}
