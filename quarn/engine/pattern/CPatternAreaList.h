#pragma once

#include "environment/IPatternSnapTargets.h"
#include "kernel/PartPointer.h"

#include <QPoint>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class CPatternArea;
class IFrameStatus;
class QPainter;

// Bounds of pattern points: right and bottom are the largest coordinates
// themselves (not one past them). Empty bounds hold the extreme values.
struct PatternBounds
{
    int32_t left = 2147483647;
    int32_t top = 2147483647;
    int32_t right = -2147483647 - 1;
    int32_t bottom = -2147483647 - 1;
};

// The tiles of one pattern in drawing order (the first is drawn first, at
// the bottom; the last on top), with the selection and the current, hot and
// primary tile. The list owns its tiles; current, hot, primary and the
// selection borrow them and never outlive them: every removal clears the
// references to the removed tile. Pattern-design snapping reaches the
// tiles through IPatternSnapTargets.
class CPatternAreaList : public IPatternSnapTargets
{
public:
    // The status pane shows a tile's status after a selection; it must outlive
    // the list.
    explicit CPatternAreaList(IFrameStatus& status);
    ~CPatternAreaList() override;
    CPatternAreaList(const CPatternAreaList&) = delete;
    CPatternAreaList& operator=(const CPatternAreaList&) = delete;

    // ---- Tiles ----
    // 1 for a null area. Otherwise the area goes on top, at its own position
    // in an empty list, else next to the reference tile (the current tile, or
    // the topmost) at the placement position 0 to 15 (any other value places
    // like 5: to the right, top edges aligned); 0.
    int32_t PlaceArea(std::unique_ptr<CPatternArea> area, int32_t gap, int32_t placement);
    // Appends an area that is already placed (a file's tile at its stored position).
    void Append(std::unique_ptr<CPatternArea> area);
    // Deletes the area; clears every reference to it. False when it is not
    // in the list.
    bool Remove(const CPatternArea* area);
    // Deletes every selected tile and empties the selection; current and
    // hasSelection are cleared, a deleted hot tile is forgotten. When the
    // primary tile was deleted, the primary is chosen again (FindPrimary)
    // and the offsets follow it. True when that happened.
    bool DeleteSelected();
    // The shape of every tile with the gap.
    void BuildShapes(int32_t gap);
    // Every selected tile back to its scaled picture's rotation; the caller
    // then rebuilds the shapes.
    void ResetRotation();
    // Moves the current tile to the top (last) or the bottom (first); false
    // without a current tile or when it already stands there.
    bool BringToFront();
    bool SendToBack();

    // ---- Selection ----
    void ClearSelection();
    // Click selection (addMode toggles the hit tile); false when no tile is hit.
    bool SelectAt(bool addMode, int32_t x, int32_t y);
    // Pressing the button to drag: a hit tile already selected keeps the
    // selection as it is.
    bool SelectTopAt(int32_t x, int32_t y);
    void SelectAll();
    // Clears every tile's selected flag and nothing else.
    void ClearFlags();

    // ---- Hit tests and snapping: the topmost tile that answers ----
    // The hit tile becomes hot; without one hot is cleared.
    bool HitTest(int32_t x, int32_t y);
    // The direction of the outline edge under the point; (0, 0) and hot
    // cleared when there is none.
    bool FindEdgeDirection(int32_t x, int32_t y, QPoint& direction, QPoint& foot);
    bool FindEdge(QPoint point, int32_t tolerance, QPoint& start, QPoint& end, double& distance,
                  QPoint& foot) const override;
    bool FindVertex(QPoint point, int32_t tolerance, QPoint& vertex) const override;
    bool FindGapEdge(QPoint point, int32_t tolerance, QPoint& start, QPoint& end, double& distance,
                     QPoint& foot) const override;
    bool FindGapVertex(QPoint point, int32_t tolerance, QPoint& vertex) const override;
    bool FindGapMark(QPoint point, int32_t tolerance, QPoint& mark) const override;

    // ---- Primary tile and offsets ----
    // Chooses the leftmost tile, among those the topmost, the first in list
    // order on a tie; writes its position. Without tiles: no primary and
    // (2147483647, 2147483647).
    void FindPrimary(QPoint& position);
    // Every tile's offset = its position - the primary tile's position;
    // nothing without a primary tile.
    void UpdateOffsets();
    // The primary tile as a file names it (primaryAreaId, a list index). An
    // index naming no tile is not trusted: the primary is chosen again.
    // True when the index named a tile.
    bool SetPrimaryIndex(int32_t index);
    // The primary tile's list index (primaryAreaId), -1 without one.
    int32_t PrimaryIndex() const;

    // ---- Access ----
    CPatternArea* GetAreaAt(int32_t index);
    const CPatternArea* GetAreaAt(int32_t index) const;
    int32_t IndexOf(const CPatternArea* area) const;
    int32_t GetCount() const { return static_cast<int32_t>(m_areas.size()); }
    bool IsEmpty() const { return m_areas.empty(); }
    // In drawing order: first at the bottom, last on top. The list keeps
    // its own count and order; a holder that may change the tiles gets them
    // changeable, a const one const.
    std::span<PartPointer<std::unique_ptr<CPatternArea>>> Areas() { return m_areas; }
    const std::vector<PartPointer<std::unique_ptr<CPatternArea>>>& Areas() const { return m_areas; }
    // The current, hot and primary tiles, const to a const holder.
    CPatternArea* Current() { return m_current; }
    const CPatternArea* Current() const { return m_current; }
    void SetCurrent(CPatternArea* area) { m_current = area; }
    CPatternArea* Hot() { return m_hot; }
    const CPatternArea* Hot() const { return m_hot; }
    CPatternArea* Primary() { return m_primary; }
    const CPatternArea* Primary() const { return m_primary; }
    // Selection order; each selected tile once, with its flag set. The
    // tiles are changeable to a holder that may change them, const to a
    // const one.
    const std::vector<CPatternArea*>& Selection() { return m_selection; }
    std::span<const CPatternArea* const> Selection() const { return m_selection; }
    // Makes the area the current and only selected tile (after adding it).
    void SelectOnly(CPatternArea* area);
    // Exactly these tiles selected, in this order; the last is current.
    void SelectTiles(const std::vector<CPatternArea*>& areas);
    bool IsMultiSelection() const { return m_multiSelection; }
    // The last click hit a tile.
    bool HasSelection() const { return m_hasSelection; }
    // The last selection operation changed the current tile or the selected set.
    bool SelectionChanged() const { return m_selectionChanged; }

    // ---- Drawing ----
    // Smallest and largest coordinates over all gap contours.
    PatternBounds GetGapBounds() const;
    // Every tile, then every tile's gap marks, then the selection outlines,
    // so that marks and outlines lie above all pictures.
    void DrawAll(QPainter& painter) const;
    void DrawScaled(QPainter& painter, int32_t dx, int32_t dy, float scaleX, float scaleY, int32_t offsetY) const;

private:
    CPatternArea* TopmostHitAt(int32_t x, int32_t y);
    void EndSelectionWithoutHit();
    void ClearSelectedFlags();
    void Forget(const CPatternArea* area);
    void ShowStatus(const CPatternArea* area) const;
    void UpdateMultiSelection() { m_multiSelection = m_selection.size() >= 2; }
    template <typename Query>
    bool FindTopmost(Query query) const;

    IFrameStatus& m_status;
    CPatternArea* m_current = nullptr;
    CPatternArea* m_hot = nullptr;
    std::vector<CPatternArea*> m_selection;
    bool m_multiSelection = false;
    std::vector<PartPointer<std::unique_ptr<CPatternArea>>> m_areas;
    CPatternArea* m_primary = nullptr;
    bool m_hasSelection = false;
    bool m_selectionChanged = true;
};
