/*
 * Keeps the tiles of a pattern in one owning vector that is drawn from front to back of the list
 * and hit-tested from its end, so the tile seen on top answers first. A selection lives in three
 * places that the selection methods change together: the flag in each tile, m_selection in
 * selection order, and m_current. Removal first drops the borrowed pointers to a tile and then
 * destroys it. Offsets are relative to the primary tile and do not follow moves by themselves:
 * UpdateOffsets has to run after the primary is chosen or positions change.
 */
#include "pattern/CPatternAreaList.h"

#include "pattern/CPatternArea.h"

#include "host/IFrameStatus.h"

#include <algorithm>

namespace {

// Position of a new tile of extent (nw, nh) next to the reference tile at r
// with extent (rw, rh); halves truncate toward zero.
QPoint PlacementPosition(int32_t placement, QPoint r, QSize reference, QSize added, int32_t g)
{
    // With the reference at (100, 50), 40 x 20, a new tile of 10 x 10 and g = 2, left is 88, right
    // 142, above 38, below 72, centreX 115 and centreY 55. The new tile's own size goes into left
    // and above because positions name its top left corner.
    const int32_t rx = r.x(), ry = r.y(), rw = reference.width(), rh = reference.height();
    const int32_t nw = added.width(), nh = added.height();
    const int32_t left = rx - nw - g, right = rx + rw + g, above = ry - nh - g, below = ry + rh + g;
    const int32_t centreX = rx + (rw - nw) / 2, centreY = ry + (rh - nh) / 2;
    // The values run clockwise around the reference from the upper left corner: 0, 4, 8 and 12 are
    // the diagonal corners, and the three between two corners align with one end, the centre and
    // the other end of that side.
    switch (placement) {
    case 0: return {left, above};
    case 1: return {rx, above};
    case 2: return {centreX, above};
    case 3: return {rx + rw - nw, above};
    case 4: return {right, above};
    case 6: return {right, centreY};
    case 7: return {right, ry + rh - nh};
    case 8: return {right, below};
    case 9: return {rx + rw - nw, below};
    case 10: return {centreX, below};
    case 11: return {rx, below};
    case 12: return {left, below};
    case 13: return {left, ry + rh - nh};
    case 14: return {left, centreY};
    case 15: return {left, ry};
    default: return {right, ry};
    }
}

} // namespace

CPatternAreaList::CPatternAreaList(IFrameStatus& status) : m_status(status) {}

CPatternAreaList::~CPatternAreaList() = default;

// ---- Tiles ----

int32_t CPatternAreaList::PlaceArea(std::unique_ptr<CPatternArea> area, int32_t gap, int32_t placement)
{
    if (!area)
        return 1;
    if (m_areas.empty()) {
        area->SetPosition(area->position.x(), area->position.y());
    } else {
        // The placed tile does not become current here. While a tile is current, further calls are
        // measured from that same tile, so equal sizes with the same gap and placement land on one
        // another unless the caller selects the new tile in between. Without a current tile each
        // call continues from the one placed last.
        const CPatternArea& reference = m_current ? *m_current : *m_areas.back();
        const QPoint p = PlacementPosition(placement, reference.position, reference.Extent(), area->Extent(), gap);
        area->SetPosition(p.x(), p.y());
    }
    m_areas.push_back(std::move(area));
    return 0;
}

void CPatternAreaList::Append(std::unique_ptr<CPatternArea> area)
{
    if (area)
        m_areas.push_back(std::move(area));
}

// Works on addresses only and must run while the tile still exists in the list. A lost primary
// stays null, and the offsets keep their old values, until the caller chooses a new one as
// DeleteSelected does.
void CPatternAreaList::Forget(const CPatternArea* area)
{
    if (m_current == area)
        m_current = nullptr;
    if (m_hot == area)
        m_hot = nullptr;
    if (m_primary == area)
        m_primary = nullptr;
    std::erase(m_selection, area);
    // The count may have dropped below two: removing one tile of a selected pair ends the
    // multi-selection.
    UpdateMultiSelection();
}

bool CPatternAreaList::Remove(const CPatternArea* area)
{
    const auto found = std::find_if(m_areas.begin(), m_areas.end(), [area](const auto& a) { return a.get() == area; });
    if (found == m_areas.end())
        return false;
    // Must come before the erase, which destroys the tile and would leave current, hot, primary
    // and the selection pointing at freed memory.
    Forget(area);
    m_areas.erase(found);
    return true;
}

bool CPatternAreaList::DeleteSelected()
{
    const CPatternArea* oldPrimary = m_primary;
    // A copy is needed because Remove erases each tile from m_selection through Forget, which
    // would invalidate an iteration over m_selection itself.
    const std::vector<CPatternArea*> doomed = m_selection;
    for (CPatternArea* area : doomed)
        Remove(area);
    m_selection.clear();
    m_multiSelection = false;
    // Current is dropped even when it was not among the deleted tiles.
    m_current = nullptr;
    m_hasSelection = false;
    // Forget sets m_primary to null only when that tile was removed, so a primary that was set
    // before and is null now was deleted. If no tile is left, FindPrimary finds none and
    // UpdateOffsets does nothing, yet the result is still true.
    if (!oldPrimary || m_primary)
        return false;
    QPoint position;
    FindPrimary(position);
    UpdateOffsets();
    return true;
}

void CPatternAreaList::BuildShapes(int32_t gap)
{
    for (auto& area : m_areas)
        area->BuildShape(gap);
}

void CPatternAreaList::ResetRotation()
{
    for (CPatternArea* area : m_selection)
        area->ResetRotation();
}

bool CPatternAreaList::BringToFront()
{
    // The null test comes first because back() must not be called on an empty list. A current tile
    // has to belong to this list, since IndexOf gives the position to rotate from.
    if (!m_current || m_areas.back().get() == m_current)
        return false;
    const auto found = m_areas.begin() + IndexOf(m_current);
    // Moves one element and keeps the order of the others: with B current, A B C D becomes A C D
    // B. The tiles stay at their addresses, so borrowed pointers remain valid, but list indices
    // such as PrimaryIndex change.
    std::rotate(found, found + 1, m_areas.end());
    return true;
}

bool CPatternAreaList::SendToBack()
{
    if (!m_current || m_areas.front().get() == m_current)
        return false;
    const auto found = m_areas.begin() + IndexOf(m_current);
    // The mirror case: with C current, A B C D becomes C A B D.
    std::rotate(m_areas.begin(), found, found + 1);
    return true;
}

// ---- Selection ----

void CPatternAreaList::ClearSelection()
{
    // Visits every tile, not only m_selection, so a flag set on a tile outside the selection is
    // cleared too. The hot and primary tiles are left alone.
    for (auto& area : m_areas)
        area->selected = false;
    m_current = nullptr;
    m_selection.clear();
    m_multiSelection = false;
    m_hasSelection = false;
}

// Reads m_selection and m_current to find the flags, so callers have to run it before they empty
// or replace either.
void CPatternAreaList::ClearSelectedFlags()
{
    for (CPatternArea* area : m_selection)
        area->selected = false;
    if (m_current)
        m_current->selected = false;
}

void CPatternAreaList::ShowStatus(const CPatternArea* area) const
{
    m_status.ShowTileStatus(area ? &area->Tile() : nullptr);
}

void CPatternAreaList::EndSelectionWithoutHit()
{
    m_hasSelection = false;
    ClearSelectedFlags();
    m_selection.clear();
    m_multiSelection = false;
    // Has to be evaluated before m_current is cleared on the next line; a click on empty ground
    // with no current tile reports no change.
    m_selectionChanged = m_current != nullptr;
    m_current = nullptr;
    ShowStatus(nullptr);
}

CPatternArea* CPatternAreaList::TopmostHitAt(int32_t x, int32_t y)
{
    for (auto it = m_areas.rbegin(); it != m_areas.rend(); ++it)
        if ((*it)->IsHitAt(x, y))
            return it->get();
    return nullptr;
}

bool CPatternAreaList::SelectAt(bool addMode, int32_t x, int32_t y)
{
    CPatternArea* hit = TopmostHitAt(x, y);
    if (!hit) {
        EndSelectionWithoutHit();
        return false;
    }
    // Compared with the old current tile, which is replaced only at the end of the method.
    m_selectionChanged = m_current != hit;
    m_hasSelection = true;
    CPatternArea* current = hit;
    if (!addMode) {
        // Clicking the current tile of a multi-selection leaves current as it is but shrinks the
        // set: with A and B selected and B current, a plain click on B leaves only B.
        if (m_multiSelection)
            m_selectionChanged = true;
        ClearSelectedFlags();
        m_selection.clear();
        hit->selected = true;
        m_selection.insert(m_selection.begin(), hit);
    } else if (!hit->selected) {
        hit->selected = true;
        m_selection.push_back(hit);
        m_selectionChanged = true;
    } else {
        hit->selected = false;
        std::erase(m_selection, hit);
        m_selectionChanged = true;
        // Toggling off the last selected tile ends like a click that hit nothing, including the
        // false result.
        if (m_selection.empty()) {
            EndSelectionWithoutHit();
            return false;
        }
        // The tile just deselected cannot stay current, so the first one in selection order takes
        // over: toggling B off in A B C leaves A C with A current.
        current = m_selection.front();
    }
    UpdateMultiSelection();
    m_current = current;
    // back() is valid here because every path that empties the selection has either added the hit
    // tile again or returned.
    ShowStatus(m_selection.back());
    return true;
}

bool CPatternAreaList::SelectTopAt(int32_t x, int32_t y)
{
    CPatternArea* hit = TopmostHitAt(x, y);
    if (!hit) {
        EndSelectionWithoutHit();
        return false;
    }
    m_selectionChanged = m_current != hit;
    m_hasSelection = true;
    // Leaves the selected set, m_current and the status pane untouched, so a press on one of
    // several selected tiles keeps the whole group for the drag.
    if (hit->selected)
        return true;
    if (m_multiSelection)
        m_selectionChanged = true;
    ClearSelectedFlags();
    m_selection.clear();
    hit->selected = true;
    m_selection.push_back(hit);
    UpdateMultiSelection();
    m_current = hit;
    ShowStatus(hit);
    return true;
}

void CPatternAreaList::SelectAll()
{
    ClearSelection();
    for (auto& area : m_areas) {
        area->selected = true;
        // Inserting at the front reverses the drawing order: tiles A B C give the selection C B A,
        // which makes the topmost tile C current below.
        m_selection.insert(m_selection.begin(), area.get());
    }
    m_hasSelection = !m_areas.empty();
    m_current = m_selection.empty() ? nullptr : m_selection.front();
    UpdateMultiSelection();
}

void CPatternAreaList::SelectOnly(CPatternArea* area)
{
    ClearSelection();
    // The old selection is already gone at this point, so a null or foreign area results in an
    // empty selection. The multi-selection flag needs no update, as ClearSelection has reset it.
    if (IndexOf(area) < 0)
        return;
    area->selected = true;
    m_selection.push_back(area);
    m_current = area;
    m_hasSelection = true;
}

// The argument must not be this list's own Selection(): ClearSelection empties that vector before
// the loop reads it. Pass a copy instead.
void CPatternAreaList::SelectTiles(const std::vector<CPatternArea*>& areas)
{
    ClearSelection();
    for (CPatternArea* area : areas) {
        // Membership is tested first so that a null or foreign pointer is not dereferenced. The
        // flag then filters duplicates: A B A selects A B with B current.
        if (IndexOf(area) < 0 || area->selected)
            continue;
        area->selected = true;
        m_selection.push_back(area);
        m_current = area;
    }
    m_hasSelection = !m_selection.empty();
    m_selectionChanged = true;
    UpdateMultiSelection();
}

void CPatternAreaList::ClearFlags()
{
    for (auto& area : m_areas)
        area->selected = false;
}

// ---- Hit tests and snapping ----

template <typename Query>
bool CPatternAreaList::FindTopmost(Query query) const
{
    // The search ends at the first tile from the top that answers, so the output values are that
    // tile's, even when a tile below has a nearer edge or vertex.
    for (auto it = m_areas.rbegin(); it != m_areas.rend(); ++it)
        if (query(**it))
            return true;
    return false;
}

bool CPatternAreaList::HitTest(int32_t x, int32_t y)
{
    m_hot = TopmostHitAt(x, y);
    return m_hot != nullptr;
}

bool CPatternAreaList::FindEdgeDirection(int32_t x, int32_t y, QPoint& direction, QPoint& foot)
{
    m_hot = nullptr;
    direction = QPoint(0, 0);
    // Runs its own loop instead of FindTopmost because it has to record which tile answered.
    for (auto it = m_areas.rbegin(); it != m_areas.rend(); ++it) {
        if ((*it)->FindEdgeDirection(x, y, direction, foot)) {
            m_hot = it->get();
            return true;
        }
    }
    return false;
}

bool CPatternAreaList::FindEdge(QPoint point, int32_t tolerance, QPoint& start, QPoint& end, double& distance,
                                QPoint& foot) const
{
    return FindTopmost([&](const CPatternArea& a) { return a.FindEdge(point, tolerance, start, end, distance, foot); });
}

bool CPatternAreaList::FindVertex(QPoint point, int32_t tolerance, QPoint& vertex) const
{
    return FindTopmost([&](const CPatternArea& a) { return a.FindVertex(point, tolerance, vertex); });
}

bool CPatternAreaList::FindGapEdge(QPoint point, int32_t tolerance, QPoint& start, QPoint& end, double& distance,
                                   QPoint& foot) const
{
    return FindTopmost(
        [&](const CPatternArea& a) { return a.FindGapEdge(point, tolerance, start, end, distance, foot); });
}

bool CPatternAreaList::FindGapVertex(QPoint point, int32_t tolerance, QPoint& vertex) const
{
    return FindTopmost([&](const CPatternArea& a) { return a.FindGapVertex(point, tolerance, vertex); });
}

bool CPatternAreaList::FindGapMark(QPoint point, int32_t tolerance, QPoint& mark) const
{
    return FindTopmost([&](const CPatternArea& a) { return a.FindGapMark(point, tolerance, mark); });
}

// ---- Primary tile and offsets ----

void CPatternAreaList::FindPrimary(QPoint& position)
{
    m_primary = nullptr;
    position = QPoint(2147483647, 2147483647);
    for (auto& area : m_areas) {
        const QPoint p = area->position;
        // The first tile is taken whatever its position. Strict comparisons keep the earlier tile
        // on equal positions: (10, 40), (10, 20), (30, 0) chooses the second.
        if (!m_primary || p.x() < position.x() || (p.x() == position.x() && p.y() < position.y())) {
            m_primary = area.get();
            position = p;
        }
    }
}

void CPatternAreaList::UpdateOffsets()
{
    if (!m_primary)
        return;
    // With the primary at (10, 20), a tile at (30, 5) gets the offset (20, -15); the primary's own
    // offset is (0, 0).
    for (auto& area : m_areas)
        area->offset = area->position - m_primary->position;
}

// The offsets are not recalculated in either case, so UpdateOffsets has to follow.
bool CPatternAreaList::SetPrimaryIndex(int32_t index)
{
    m_primary = GetAreaAt(index);
    if (m_primary)
        return true;
    QPoint position;
    FindPrimary(position);
    return false;
}

int32_t CPatternAreaList::PrimaryIndex() const { return m_primary ? IndexOf(m_primary) : -1; }

// ---- Access ----

CPatternArea* CPatternAreaList::GetAreaAt(int32_t index)
{
    return index < 0 || index >= GetCount() ? nullptr : m_areas[static_cast<size_t>(index)].get();
}

const CPatternArea* CPatternAreaList::GetAreaAt(int32_t index) const
{
    return index < 0 || index >= GetCount() ? nullptr : m_areas[static_cast<size_t>(index)].get();
}

int32_t CPatternAreaList::IndexOf(const CPatternArea* area) const
{
    // Compares addresses without reading through the pointer, which lets SelectOnly and
    // SelectTiles use the -1 result as a membership test.
    for (size_t i = 0; i < m_areas.size(); ++i)
        if (m_areas[i].get() == area)
            return static_cast<int32_t>(i);
    return -1;
}

// ---- Drawing ----

PatternBounds CPatternAreaList::GetGapBounds() const
{
    // The extreme start values let the first point set all four sides. Without contour points they
    // are returned unchanged, with right less than left, so check before subtracting.
    PatternBounds bounds;
    for (const auto& area : m_areas) {
        for (const QPoint p : area->gapContour) {
            bounds.left = std::min(bounds.left, p.x());
            bounds.top = std::min(bounds.top, p.y());
            bounds.right = std::max(bounds.right, p.x());
            bounds.bottom = std::max(bounds.bottom, p.y());
        }
    }
    return bounds;
}

void CPatternAreaList::DrawAll(QPainter& painter) const
{
    for (const auto& area : m_areas)
        area->Draw(painter);
    for (const auto& area : m_areas)
        area->DrawGapMarks(painter);
    for (const CPatternArea* area : m_selection)
        area->DrawSelection(painter);
}

void CPatternAreaList::DrawScaled(QPainter& painter, int32_t dx, int32_t dy, float scaleX, float scaleY,
                                  int32_t offsetY) const
{
    for (const auto& area : m_areas)
        area->DrawScaled(painter, dx, dy, scaleX, scaleY, offsetY);
}
