#pragma once

#include "area/AreaRect.h"
#include "area/LayingRoles.h"
#include "arealist/TileAreaListRoles.h"
#include "kernel/CIdPool.h"
#include "kernel/PartPointer.h"

#include <QPoint>

#include <cstdint>
#include <list>
#include <memory>

class AreaOverlapIndex;
class CAreaContour;
class CMissingTileList;
class CRegion;
class CTileArea;
class CUndoRecord;
class ITileAreaListHost;
class QPainter;

// The document's tile areas in stacking order: an area's level is its
// position, the last area is the topmost (drawn last, hit first). The list
// owns the areas, keeps the active area and the selection (newest first),
// hands out the area numbers 1 to 99, and builds each area's visible region:
// its outline minus the areas above it on the same wall, minus the openings,
// within the walls. Plan coordinates.
class CTileAreaList
{
public:
    static constexpr int32_t kIdCapacity = 100;

    // Both hosts must outlive the list.
    CTileAreaList(TileAreaListRoles host, ITileAreaListHost& document);
    virtual ~CTileAreaList();
    CTileAreaList(const CTileAreaList&) = delete;
    CTileAreaList& operator=(const CTileAreaList&) = delete;

    // ---- Areas in, areas out (the list takes ownership) ----
    // Appends a new area on top with the lowest free number; with select it
    // becomes the active area (added to the selection with add). Returns 0.
    int32_t Add(CTileArea* area, bool select, bool add);
    // The same for an area read from a project file with its stored number;
    // a number outside 1 to 99 or already taken is replaced by a free one.
    int32_t AddLoaded(int32_t id, CTileArea* area, bool select, bool add);
    void RemoveAll();
    // Unlinks the area and releases its number; the caller keeps or deletes
    // the area.
    void Remove(CTileArea* area);
    // Deletes the selected areas, each handed to an undo record.
    void DeleteSelected();
    // Undo of an insertion: deletes the topmost area (a pattern-laid one
    // gives its use of the pattern back); -1 on an empty list.
    int32_t RemoveLast();
    // The replacement takes the listed area's place between the same
    // neighbours (head or tail where it was), so its level stays; the old
    // area is unlinked and left to the caller.
    void TakePlaceOf(CTileArea* listed, CTileArea* replacement);
    // Undo of a deletion: links the area back below the first area of equal
    // or higher level and selects it. Returns 0.
    int32_t InsertByLevel(CTileArea* area);

    // ---- Hit tests and selection ----
    bool SelectAt(bool add, int32_t x, int32_t y);
    bool PickAt(int32_t x, int32_t y);
    // hoverArea = the topmost area under the point; the selection stays.
    bool FindAt(int32_t x, int32_t y);
    void SelectAll();
    void ClearSelection();
    void UnpickAll();

    // ---- Queries ----
    bool PickEdgeAt(int32_t x, int32_t y, int32_t& dx, int32_t& dy, QPoint& foot);
    bool SnapToEdges(QPoint point, int32_t tolerance, double& distance, QPoint& foot, QPoint& start, QPoint& end) const;
    // The areas compute no distance; it is left as it was.
    bool SnapToVertices(QPoint point, int32_t tolerance, double& distance, QPoint& vertex) const;
    // The union of the bounding rectangles, each area's brought up to date;
    // inverted (INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN) for an empty list.
    void GetBounds(AreaRect& bounds);
    // The union of the device regions of the areas with noHoleCrop; the
    // region is left as it was when there is none. Returns 0.
    int32_t GetNoHoleCropRegion(CRegion& region) const;
    // -1 without a list, else the number of tiles added.
    int32_t CollectMissingTiles(CMissingTileList* list) const;
    // The surface the area's tiles cover after a recount, square
    // millimetres; 0 without an area.
    float GetTiledSurface(CTileArea* area);
    // The first wall outline in the document's order under the point (its
    // region, or its bounding rectangle while the region is not built), or
    // null.
    const CAreaContour* FindWallAt(QPoint point) const;

    // ---- Visible regions, laying and counting ----
    // The roles that the list's areas are laid with, for those that lay one
    // of them (the undo buffer, the outputs that count).
    LayingRoles Laying() { return m_host; }
    void BuildAreaRegion(CTileArea* area);
    int32_t BuildAllRegions();
    void RelayAll();
    void RelayPicked();
    void RelaySelected();
    // The areas laid with the pattern lose their random rotation and decors
    // and are laid again. Returns 0.
    int32_t RelayPatternUsers(int32_t patternId);
    // Counts every area (before a project is written) that was not counted
    // since the last CountsChanged: its visible region and counts are as
    // that count left them.
    void CountAll();
    // Something a count reads changed (an area, the order, a pattern, a wall
    // or an opening): the next CountAll counts every area again.
    void CountsChanged() { ++m_countsRevision; }

    // ---- Stacking order ----
    // False (and no undo record) when the active area is already there.
    bool BringToFront();
    bool SendToBack();
    // Undo of a stacking change: the bottom or top area goes back to the
    // position. Returns 0.
    int32_t MoveToIndex(CTileArea* area, int32_t index);
    void Renumber();

    // An undo record of kind UNDO_AREA of the area with the change flags.
    static std::shared_ptr<CUndoRecord> NewAreaRecord(CTileArea* area, uint32_t flags);

    // ---- Commands on the selection (one undo record per area) ----
    void SetSelectedLayingOrigin(int32_t x, int32_t y);
    void TurnSelectedLayingToward(int32_t x, int32_t y);
    void SetSelectedLayingAngle(float angle);
    void TakeOverLaying(const CTileArea* source);
    void DrawLayingOrigins(QPainter& painter) const;
    void RenderLayingOrigins(QPainter& painter, int32_t divisor) const;

    // ---- Fields ----
    bool hasSelection = false;
    bool selectionChanged = true;
    bool multiSelection = false;
    // Not owned (the chain owns the areas); a const list gives const areas.
    PartPointer<CTileArea*> activeArea;
    PartPointer<CTileArea*> hoverArea;
    // Newest first.
    std::list<PartPointer<CTileArea*>> selection;
    PartPointer<CTileArea*> firstArea;
    PartPointer<CTileArea*> lastArea;
    int32_t areaCount = 0;
    int32_t nextLevel = 0;
    CIdPool idPool;

private:
    void LinkLast(CTileArea* area);
    void LinkFirst(CTileArea* area);
    void LinkBefore(CTileArea* area, CTileArea* before);
    void LinkAfter(CTileArea* area, CTileArea* after);
    void Unlink(CTileArea* area);
    CTileArea* TopmostAt(int32_t x, int32_t y);
    // The area's visible region and polygon form, cut by the areas above it
    // as the index holds them.
    void BuildAreaRegion(CTileArea& area, const AreaOverlapIndex& index);
    bool IsActivePaveOnly() const;
    // Unpicks the whole selection (multiSelection) or only the active area,
    // whose laying picture goes with ActivePaveOnly.
    void UnpickCurrent();
    void SelectHead(CTileArea* area);
    bool DeselectAll();
    void ShowSelectionStatus();
    void UpdateMultiSelection();
    // Renumbers, rebuilds every visible region and the snap points after a
    // change of order; the midpoints only with midpoints.
    void RefreshAfterReorder(bool midpoints);
    void RecordStackingUndo(CTileArea* area, int32_t oldLevel);

    TileAreaListRoles m_host;
    ITileAreaListHost* m_document;
    // Raised by CountsChanged; an area counted at the current revision
    // needs no new count.
    uint64_t m_countsRevision = 1;
};
