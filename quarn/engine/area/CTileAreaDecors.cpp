// The decor operations of CTileArea that move, turn, find, copy and remove
// decors with their area.
#include "area/CTileArea.h"

#include "area/CDecorating.h"
#include "host/IEditRecorder.h"
#include "kernel/PlanGeometry.h"
#include "tile/CAreaTile.h"
#include "undo/CUndoRecord.h"

#include <cmath>

namespace {

// The placed outline's own points; the closing repeat of the first point
// is left alone.
int32_t OwnOutlinePoints(const CDecorating& decor, const CDecorPlacement& placement)
{
    // A decor without a tile gives 0 and a placement without an outline has size 0, so callers
    // then touch no points; the smaller of the two counts also keeps the index inside the outline.
    const int32_t n = decor.tile ? decor.tile->count : 0;
    return std::min<int32_t>(n, static_cast<int32_t>(placement.outline.size()));
}

} // namespace

// A placement's old position, added without emptying the undo buffer.
void CTileArea::AddPlacementUndo(CDecorPlacement* placement, CDecorating* decor)
{
    // The record takes pX and pY as they stand now, so it has to be made before the caller changes
    // them. It stores the position only, not the outline points.
    auto record = std::make_shared<CUndoRecord>();
    record->categories = CUndoRecord::UNDO_AREA;
    record->areaFlags = CUndoRecord::UNDO_DECOR_POSITION;
    record->area = this;
    record->decor = decor;
    record->placement = placement;
    record->decorX = placement->pX;
    record->decorY = placement->pY;
    m_host.edits->AddUndoRecord(std::move(record));
}

// Moves each placement and its outline by the same amount and adds one undo record per placement:
// a move of (10, -5) takes a placement at (100, 200) to (110, 195).
void CTileArea::MoveDecors(int32_t moveX, int32_t moveY)
{
    for (CDecorating* decor : decors) {
        for (CDecorPlacement* placement : decor->placements) {
            AddPlacementUndo(placement, decor);
            placement->pX += moveX;
            placement->pY += moveY;
            const int32_t n = OwnOutlinePoints(*decor, *placement);
            for (int32_t i = 0; i < n; ++i)
                placement->outline[i] += QPoint(moveX, moveY);
        }
    }
}

// Turns the placements and their outlines about the laying origin (paveRefX, paveRefY), not about
// each decor's own middle. The angle comes in degrees; sine and cosine are worked out once and
// shared by every point.
void CTileArea::RotateDecors(float angleDifference)
{
    if (!bDecoratings)
        return;
    const double radians = angleDifference * kDegreesToRadians;
    const float cosine = std::cos(static_cast<float>(radians)), sine = std::sin(static_cast<float>(radians));
    const QPoint centre(paveRefX, paveRefY);
    for (CDecorating* decor : decors) {
        for (CDecorPlacement* placement : decor->placements) {
            AddPlacementUndo(placement, decor);
            QPoint position(placement->pX, placement->pY);
            // The local point is passed both as the point to turn and as the result, so pX and pY
            // are written back from it afterwards.
            RotatePointAbout(sine, cosine, position, centre, position);
            placement->pX = position.x();
            placement->pY = position.y();
            RotatePointsAbout(placement->outline.data(), OwnOutlinePoints(*decor, *placement), sine, cosine, centre);
        }
    }
}

// Returns the first match in list order, so where several placements lie in the region the
// earliest decor wins. The hit carries the list iterators beside the pointers, which spares the
// caller a second search.
std::optional<DecorPlacementHit> CTileArea::FindDecorPlacementAt(const CRegion& region, bool relative)
{
    // With relative set, the region is measured from the area's top left corner: for a corner at
    // (1000, 500), a placement at (1200, 650) is tested as (200, 150).
    const QPoint origin = relative ? boundRect.TopLeft() : QPoint();
    for (auto decorNode = decors.begin(); decorNode != decors.end(); ++decorNode) {
        auto& placements = (*decorNode)->placements;
        for (auto node = placements.begin(); node != placements.end(); ++node) {
            if (region.Contains(QPoint((*node)->pX, (*node)->pY) - origin))
                return DecorPlacementHit{*decorNode, decorNode, *node, node};
        }
    }
    return std::nullopt;
}

// Applies the difference of the two points to the positions alone; from (10, 10) to (25, 5) adds
// 15 to pX and takes 5 from pY.
void CTileArea::ShiftDecors(QPoint from, QPoint to)
{
    const QPoint shift = to - from;
    for (CDecorating* decor : decors) {
        for (CDecorPlacement* placement : decor->placements) {
            AddPlacementUndo(placement, decor);
            placement->pX += shift.x();
            placement->pY += shift.y();
        }
    }
}

// Makes deep copies, so later changes to one area's decors do not reach the other's. A null offset
// copies them in place, and the target's existing decors stay in its list.
void CTileArea::CopyDecorsFrom(const CTileArea& source, CTileArea& target, const QPoint* offset)
{
    target.bDecoratings = source.bDecoratings;
    if (!source.bDecoratings)
        return;
    const QPoint shift = offset ? *offset : QPoint();
    for (const CDecorating* decor : source.decors) {
        auto* copy = new CDecorating();
        copy->tileCount = decor->tileCount;
        copy->tileCountCut = decor->tileCountCut;
        if (decor->tile) {
            // The tile is built on the target's host before its contents are copied over.
            copy->tile = std::make_unique<CAreaTile>(target.Host());
            copy->tile->CopyFrom(*decor->tile);
        }
        for (const CDecorPlacement* placement : decor->placements) {
            auto* placed = new CDecorPlacement(*placement);
            placed->pX += shift.x();
            placed->pY += shift.y();
            for (QPoint& p : placed->outline)
                p += shift;
            // Adding at the front reverses the order: placements 1, 2, 3 end up as 3, 2, 1, and
            // the decors below likewise.
            copy->placements.push_front(placed);
        }
        target.decors.push_front(copy);
    }
}

// The area takes ownership, since RemoveAllDecors deletes what is in the list, so the decor must
// come from new. The flag is set because RotateDecors and CopyDecorsFrom skip the decors without
// it.
int32_t CTileArea::AddDecor(CDecorating* decor)
{
    decors.push_back(decor);
    bDecoratings = true;
    return 0;
}

// Pointers and iterators to these decors, such as those in a DecorPlacementHit, are invalid
// afterwards. No undo record is added here.
void CTileArea::RemoveAllDecors()
{
    for (CDecorating* decor : decors)
        delete decor;
    decors.clear();
    bDecoratings = false;
}
