/*
 * Keeps the tile areas in a doubly linked chain, from firstArea at the bottom to lastArea at the
 * top, with the selection, the active area and the pool of area numbers beside it. The link
 * helpers mend the pointers and mark the counts as stale; areaCount, the numbers and the uses of
 * patterns are left to the methods that bring areas in or take them out. Questions about a point
 * walk the chain from the top down and stop at the first area that answers, and SelectAt and
 * PickAt build the selection from that hit. A selected area is marked by its picked flag and
 * listed in selection, newest in front, while multiSelection follows from the length of that list.
 */
#include "arealist/CTileAreaList.h"

#include "area/CTileArea.h"
#include "arealist/ITileAreaListHost.h"
#include "arealist/TileAreaListRoles.h"
#include "host/IEngineSettings.h"
#include "host/IProjectLists.h"

#include <QStringLiteral>

#include <algorithm>
#include <vector>

CTileAreaList::CTileAreaList(TileAreaListRoles host, ITileAreaListHost& document) : m_host(host), m_document(&document)
{
    idPool.Reset(kIdCapacity);
}

CTileAreaList::~CTileAreaList()
{
    RemoveAll();
}

// ---- The chain ----

void CTileAreaList::LinkLast(CTileArea* area)
{
    // A change of the chain changes what cuts each area's region.
    CountsChanged();
    area->prevArea = lastArea;
    area->nextArea = nullptr;
    if (lastArea)
        lastArea->nextArea = area;
    else
        firstArea = area;
    lastArea = area;
}

void CTileAreaList::LinkFirst(CTileArea* area)
{
    CountsChanged();
    area->prevArea = nullptr;
    area->nextArea = firstArea;
    if (firstArea)
        firstArea->prevArea = area;
    else
        lastArea = area;
    firstArea = area;
}

// The area named by before must be in the chain. The head is handed to LinkFirst because it has no
// prevArea to mend; past that test before->prevArea is not null.
void CTileAreaList::LinkBefore(CTileArea* area, CTileArea* before)
{
    if (before == firstArea) {
        LinkFirst(area);
        return;
    }
    CountsChanged();
    area->prevArea = before->prevArea;
    area->nextArea = before;
    // The old neighbour is reached through before->prevArea, so this comes ahead of the next line;
    // swapped, the area would become its own nextArea.
    before->prevArea->nextArea = area;
    before->prevArea = area;
}

// Mirrors LinkBefore: the tail goes to LinkLast, so after->nextArea is not null below.
void CTileAreaList::LinkAfter(CTileArea* area, CTileArea* after)
{
    if (after == lastArea) {
        LinkLast(area);
        return;
    }
    CountsChanged();
    area->nextArea = after->nextArea;
    area->prevArea = after;
    after->nextArea->prevArea = area;
    after->nextArea = area;
}

// The area must be in the chain: one with both links null passes for the only area, and firstArea
// and lastArea both become null. The area itself is not deleted, and areaCount and its number stay
// as they are.
void CTileAreaList::Unlink(CTileArea* area)
{
    CountsChanged();
    if (area->prevArea)
        area->prevArea->nextArea = area->nextArea;
    else
        firstArea = area->nextArea;
    if (area->nextArea)
        area->nextArea->prevArea = area->prevArea;
    else
        lastArea = area->prevArea;
    area->prevArea = area->nextArea = nullptr;
}

// ---- Areas in and out ----

int32_t CTileAreaList::Add(CTileArea* area, bool select, bool add)
{
    LinkLast(area);
    if (select) {
        if (!add && hasSelection) {
            // Unlike a click, adding an area leaves the active area its laying
            // picture.
            if (multiSelection)
                UnpickAll();
            else if (activeArea)
                activeArea->picked = false;
            selection.clear();
        }
        selection.push_front(area);
        // After the clear above, the list holds just the new area and multiSelection turns false;
        // with add it turns true from the second area on.
        UpdateMultiSelection();
        selectionChanged = true;
        hasSelection = true;
        activeArea = area;
        area->picked = true;
    }
    area->iID = idPool.Allocate();
    // Renumber leaves nextLevel equal to the number of areas, so a new top area continues the
    // sequence: above levels 0 to 3 it gets 4.
    area->level = nextLevel++;
    ++areaCount;
    return 0;
}

// The number from Add goes back before the stored one is asked for, as both can be the same. With
// stored number 1 and an empty list, Add hands out 1; were it not released, Take would find 1 in
// use and give another.
int32_t CTileAreaList::AddLoaded(int32_t id, CTileArea* area, bool select, bool add)
{
    Add(area, select, add);
    // Add took the lowest free number; a valid stored one replaces it.
    idPool.Release(area->iID);
    area->iID = idPool.Take(id);
    return 0;
}

// Deletes the areas themselves, unlike Remove. The destructor comes through here too and reports a
// change to the document if areas are left, which is why the document has to outlive the list.
void CTileAreaList::RemoveAll()
{
    if (firstArea)
        m_document->SetModified();
    for (CTileArea* area = firstArea; area;) {
        // The link is read before the delete, since the area's memory is gone afterwards.
        CTileArea* next = area->nextArea;
        delete area;
        area = next;
    }
    firstArea = lastArea = activeArea = hoverArea = nullptr;
    idPool.Reset(kIdCapacity);
    areaCount = nextLevel = 0;
    selection.clear();
    hasSelection = multiSelection = false;
    selectionChanged = true;
}

void CTileAreaList::Remove(CTileArea* area)
{
    m_document->SetModified();
    // The use given back here is taken again by InsertByLevel, so deleting and restoring an area
    // leaves the pattern's count as it was.
    if (area->paveType == CTileArea::kPattern)
        m_host.lists->ChangePatternUsage(area->patternID, -1);
    Unlink(area);
    // Numbers outside the pool are ignored by Release.
    idPool.Release(area->iID);
    --areaCount;
    // A removed area must not stay reachable through the selection.
    selection.remove(area);
    // The newest area still selected takes over as the active one.
    if (activeArea == area)
        activeArea = selection.empty() ? nullptr : selection.front();
    if (hoverArea == area)
        hoverArea = nullptr;
    hasSelection = !selection.empty();
    UpdateMultiSelection();
    // Whatever the removed area covered has to show again in the areas below it.
    BuildAllRegions();
    m_document->RebuildSnapPoints();
    m_document->RebuildMidpoints();
}

int32_t CTileAreaList::RemoveLast()
{
    if (!lastArea)
        return -1;
    m_document->SetModified();
    CTileArea* area = lastArea;
    // A copy of a pattern-laid area took a use of the pattern; it goes back.
    if (area->paveType == CTileArea::kPattern)
        m_host.lists->ChangePatternUsage(area->patternID, -1);
    // The area leaves the chain before it is deleted, because UnpickAll and BuildAllRegions below
    // work on the listed areas. Its number is read for the pool while it still exists.
    Unlink(area);
    --areaCount;
    idPool.Release(area->iID);
    if (hoverArea == area)
        hoverArea = nullptr;
    delete area;
    UnpickAll();
    selection.clear();
    activeArea = nullptr;
    hasSelection = multiSelection = false;
    BuildAllRegions();
    m_document->RebuildSnapPoints();
    m_document->RebuildMidpoints();
    return 0;
}

int32_t CTileAreaList::InsertByLevel(CTileArea* area)
{
    CTileArea* above = firstArea;
    // Stops at the first level that is not lower. With levels 0, 1 and 3 in the chain, an area of
    // level 2 goes in before 3; one of level 1 goes below the area that has 1 now. If every level
    // is lower, above ends as null and the area becomes the tail.
    while (above && above->level < area->level)
        above = above->nextArea;
    if (above)
        LinkBefore(area, above);
    else
        LinkLast(area);
    // Taken meanwhile, the old number gives way to a free one.
    area->iID = idPool.Take(area->iID);
    selection.push_front(area);
    activeArea = area;
    hasSelection = true;
    UpdateMultiSelection();
    if (area->paveType == CTileArea::kPattern)
        m_host.lists->ChangePatternUsage(area->patternID, 1);
    ++areaCount;
    return 0;
}

// ---- Hit tests and selection ----

CTileArea* CTileAreaList::TopmostAt(int32_t x, int32_t y)
{
    for (CTileArea* area = lastArea; area; area = area->prevArea)
        if (area->HitTest(x, y))
            return area;
    return nullptr;
}

bool CTileAreaList::IsActivePaveOnly() const
{
    return m_host.settings.SettingValue(QStringLiteral("Settings"), QStringLiteral("ActivePaveOnly")) ==
           QStringLiteral("1");
}

// Has to run after each change of the list's length, as UnpickCurrent relies on the flag to choose
// between one area and all.
void CTileAreaList::UpdateMultiSelection()
{
    multiSelection = selection.size() >= 2;
}

// Reads multiSelection and activeArea as they were before the change, so callers run it before
// they reset either. With a single selection only the active area is touched, which spares a walk
// over the whole chain.
void CTileAreaList::UnpickCurrent()
{
    if (multiSelection) {
        UnpickAll();
    } else if (activeArea) {
        activeArea->picked = false;
        if (IsActivePaveOnly())
            activeArea->ReleaseLayingPlan();
    }
}

bool CTileAreaList::DeselectAll()
{
    hasSelection = false;
    UnpickCurrent();
    selection.clear();
    multiSelection = false;
    // Compared before activeArea is cleared: a click on empty ground with nothing active reports
    // no change.
    selectionChanged = activeArea != nullptr;
    activeArea = nullptr;
    m_document->ShowAreaStatus(nullptr);
    return false;
}

void CTileAreaList::SelectHead(CTileArea* area)
{
    area->picked = true;
    selection.push_front(area);
}

void CTileAreaList::ShowSelectionStatus()
{
    // New areas are pushed to the front, so back() is the area selected longest ago, not the
    // active one.
    m_document->ShowAreaStatus(selection.empty() ? nullptr : selection.back());
}

bool CTileAreaList::SelectAt(bool add, int32_t x, int32_t y)
{
    CTileArea* hit = TopmostAt(x, y);
    if (!hit)
        return DeselectAll();
    hasSelection = true;
    // Must be compared before activeArea moves to the hit area.
    selectionChanged = hit != activeArea;
    if (!add) {
        // A click on the active area of a multiple selection still drops the others, so it counts
        // as a change although the active area stays the same.
        if (multiSelection)
            selectionChanged = true;
        UnpickCurrent();
        selection.clear();
        SelectHead(hit);
        activeArea = hit;
    } else if (!hit->picked) {
        if (IsActivePaveOnly())
            hit->LayTiles(Laying(), nullptr);
        selectionChanged = true;
        SelectHead(hit);
        activeArea = hit;
    } else {
        if (IsActivePaveOnly())
            hit->ReleaseLayingPlan();
        hit->picked = false;
        selection.remove(hit);
        selectionChanged = true;
        if (selection.empty()) {
            // The toggled area was the only one: nothing is active any more.
            activeArea = hit;
            multiSelection = false;
            return DeselectAll();
        }
        activeArea = selection.front();
    }
    UpdateMultiSelection();
    ShowSelectionStatus();
    return true;
}

// Differs from SelectAt on an area already picked: the selection and the active area stay as they
// are, so pressing on one of three selected areas keeps all three.
bool CTileAreaList::PickAt(int32_t x, int32_t y)
{
    CTileArea* hit = TopmostAt(x, y);
    if (!hit)
        return DeselectAll();
    hasSelection = true;
    selectionChanged = hit != activeArea;
    if (hit->picked)
        return true;
    if (multiSelection)
        selectionChanged = true;
    UnpickCurrent();
    selection.clear();
    // Laying has to follow UnpickCurrent, which after a multiple selection releases the plans of
    // all areas, the hit one included.
    if (IsActivePaveOnly())
        hit->LayTiles(Laying(), nullptr);
    SelectHead(hit);
    UpdateMultiSelection();
    activeArea = hit;
    ShowSelectionStatus();
    return true;
}

bool CTileAreaList::FindAt(int32_t x, int32_t y)
{
    hoverArea = TopmostAt(x, y);
    return hoverArea != nullptr;
}

// Walks from the bottom up and pushes each area to the front, so the topmost area ends in front
// and becomes the active one.
void CTileAreaList::SelectAll()
{
    UnpickAll();
    selection.clear();
    activeArea = nullptr;
    hasSelection = multiSelection = false;
    const bool layEach = IsActivePaveOnly();
    for (CTileArea* area = firstArea; area; area = area->nextArea) {
        area->picked = true;
        if (layEach)
            area->LayTiles(Laying(), nullptr);
        selection.push_front(area);
    }
    hasSelection = !selection.empty();
    activeArea = hasSelection ? selection.front() : nullptr;
    UpdateMultiSelection();
}

// Goes through the whole chain rather than the selection, so it does not depend on the list still
// being filled. The setting is looked up once, not per area.
void CTileAreaList::UnpickAll()
{
    const bool release = IsActivePaveOnly();
    for (CTileArea* area = firstArea; area; area = area->nextArea) {
        area->picked = false;
        if (release)
            area->ReleaseLayingPlan();
    }
}

// Mends the neighbours, or the head and tail where there are none; a sole area's replacement
// becomes both. The level, the number, the selection and areaCount are not touched here.
void CTileAreaList::TakePlaceOf(CTileArea* listed, CTileArea* replacement)
{
    replacement->prevArea = listed->prevArea;
    replacement->nextArea = listed->nextArea;
    if (replacement->prevArea)
        replacement->prevArea->nextArea = replacement;
    else
        firstArea = replacement;
    if (replacement->nextArea)
        replacement->nextArea->prevArea = replacement;
    else
        lastArea = replacement;
    listed->prevArea = listed->nextArea = nullptr;
}

void CTileAreaList::ClearSelection()
{
    UnpickAll();
    selection.clear();
    activeArea = nullptr;
    hasSelection = multiSelection = false;
}

// ---- Queries ----

bool CTileAreaList::PickEdgeAt(int32_t x, int32_t y, int32_t& dx, int32_t& dy, QPoint& foot)
{
    for (CTileArea* area = lastArea; area; area = area->prevArea)
        if (area->PickEdge(x, y, dx, dy, foot))
            return true;
    dx = dy = 0;
    return false;
}

// The topmost area with an edge in reach wins, even if a lower area has a nearer one. Areas with
// isReshaping set are passed over, here and in SnapToVertices.
bool CTileAreaList::SnapToEdges(QPoint point, int32_t tolerance, double& distance, QPoint& foot, QPoint& start,
                                QPoint& end) const
{
    for (const CTileArea* area = lastArea; area; area = area->prevArea)
        if (!area->isReshaping && area->SnapToEdge(point, tolerance, distance, foot, start, end))
            return true;
    return false;
}

bool CTileAreaList::SnapToVertices(QPoint point, int32_t tolerance, double& distance, QPoint& vertex) const
{
    for (const CTileArea* area = lastArea; area; area = area->prevArea)
        if (!area->isReshaping && area->SnapToVertex(point, tolerance, distance, vertex))
            return true;
    return false;
}

void CTileAreaList::GetBounds(AreaRect& bounds)
{
    // The inverted start loses every comparison, so the first area sets all four sides. Areas
    // spanning 0 to 100 and 50 to 300 across give left 0 and right 300.
    bounds = AreaRect::Inverted();
    for (CTileArea* area = firstArea; area; area = area->nextArea) {
        const AreaRect r = area->GetBoundRect();
        bounds.left = std::min(bounds.left, r.left);
        bounds.top = std::min(bounds.top, r.top);
        bounds.right = std::max(bounds.right, r.right);
        bounds.bottom = std::max(bounds.bottom, r.bottom);
    }
}

int32_t CTileAreaList::CollectMissingTiles(CMissingTileList* list) const
{
    if (!list)
        return -1;
    int32_t added = 0;
    for (const CTileArea* area = firstArea; area; area = area->nextArea)
        added += area->CollectMissingTiles(list);
    return added;
}
