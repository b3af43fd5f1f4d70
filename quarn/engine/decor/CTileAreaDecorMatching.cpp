// Decors during a laying: each laid tile is matched against the placements
// (the first placement whose point lies in the tile decides), a tile that
// refuses a placement undoes the pending decor action, the view's decor
// stroke paints decors onto the tiles it crosses, and placements that no
// tile took are counted and removed. A counting pass changes no decor.
#include "area/CTileArea.h"

#include "area/CDecorating.h"
#include "decor/DecorPlacements.h"
#include "host/IEngineDialogs.h"
#include "kernel/PlanGeometry.h"
#include "region/CRegion.h"
#include "tile/CAreaTile.h"
#include "undo/CUndoRecord.h"

#include "ui/UiServices.h"
#include "EngineStringIds.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int32_t kDecorMoved = 503;
constexpr int32_t kDecorCopied = 504;
constexpr int32_t kDecorPlaced = 505;
constexpr int32_t kShapeAndSize = CAreaTile::kSameShape | CAreaTile::kSameSize;
constexpr int32_t kSameTile = kShapeAndSize | CAreaTile::kSameCatalogueTile;
constexpr int32_t kSameTileAndAngle = kSameTile | CAreaTile::kSameRotation;

bool Has(int32_t mask, int32_t bits) { return (mask & bits) == bits; }

// The placed outline as the placements keep it: relative to the laying
// picture's origin.
std::vector<QPoint> ToBitmapFrame(const CTileArea& area, const QPoint* outline, int32_t count)
{
    const QPoint shift = area.layingOrigin - LayingFrame(area);
    std::vector<QPoint> placed(outline, outline + count);
    for (QPoint& p : placed)
        p -= shift;
    return placed;
}

QRect BoundsOf(const QPoint* outline, int32_t count)
{
    int32_t left = outline[0].x(), right = left, top = outline[0].y(), bottom = top;
    for (int32_t i = 1; i < count; ++i) {
        left = std::min(left, outline[i].x());
        right = std::max(right, outline[i].x());
        top = std::min(top, outline[i].y());
        bottom = std::max(bottom, outline[i].y());
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The first placement whose point (in the laying's coordinates) the test
// accepts.
template <typename Contains>
std::optional<DecorPlacementHit> PlacementInTile(CTileArea& area, Contains contains)
{
    const QPoint frame = LayingFrame(area);
    for (auto decorNode = area.decors.begin(); decorNode != area.decors.end(); ++decorNode) {
        auto& placements = (*decorNode)->placements;
        for (auto node = placements.begin(); node != placements.end(); ++node)
            if (contains(QPoint((*node)->pX, (*node)->pY) - frame))
                return DecorPlacementHit{*decorNode, decorNode, *node, node};
    }
    return std::nullopt;
}

bool Accepts(const CAreaTile& laid, const DecorPlacementHit& hit)
{
    return hit.decor->tile && Has(laid.MatchesTile(*hit.decor->tile, hit.placement->angle), kShapeAndSize);
}

// A laid tile refused the placement. A pending move, copy or placing is
// undone through the undo buffer once the laying has finished (undoing it
// now would lay the area again inside this laying); a placement that lost
// its tile otherwise leaves with an undo record, so that nothing an earlier
// record holds is ever deleted.
void Refuse(CTileArea& area, const DecorPlacementHit& hit, bool painting)
{
    const int32_t pending = area.decorMode;
    if (pending != 0)
        area.Host().dialogs->Ui().messageBox(kStrTargetShapeMismatch, platform::MessageIcon::Exclamation);
    if (pending == kDecorMoved && !painting && hit.placement == area.pickedPlacement) {
        hit.placement->pX = area.pickedPosition.x();
        hit.placement->pY = area.pickedPosition.y();
        hit.placement->valid = 1;
        return;
    }
    if (pending == kDecorMoved || pending == kDecorCopied || pending == kDecorPlaced) {
        area.decorUndoPending = true;
        if (pending != kDecorMoved)
            area.decorMode = 0;
        return;
    }
    TakePlacement(area, hit, false);
    area.decorMode = 0;
}

} // namespace

void CTileArea::ClearDecorMarks()
{
    for (CDecorating* decor : decors)
        for (CDecorPlacement* placement : decor->placements)
            placement->valid = 0;
}

bool CTileArea::MatchDecorOutline(const CAreaTile& tile, const QPoint* outline, int32_t count, CDecorating*& decor)
{
    decor = nullptr;
    if (count < 3)
        return false;
    const QRect bounds = BoundsOf(outline, count);
    std::optional<CRegion> region;
    const auto hit = PlacementInTile(*this, [&](QPoint p) {
        if (!bounds.contains(p))
            return false;
        if (!region)
            region = CRegion::FromPolygon(outline, count);
        return region->Contains(p);
    });
    if (!hit)
        return false;
    if (Accepts(tile, *hit)) {
        // Counting only reads the decors.
        if (!countOnly) {
            hit->placement->outline = ToBitmapFrame(*this, outline, count);
            hit->placement->valid = 1;
        }
        decor = hit->decor;
        return true;
    }
    // A drawing without textures takes back only a pending action: a
    // placement that no longer fits stays, invalid, for the invalid-decor
    // handling of the next textured laying to ask about, rather than going
    // unasked whenever the view paints.
    if (!countOnly && decorMode != 0)
        Refuse(*this, *hit, false);
    return false;
}

bool CTileArea::MatchDecorRegion(const CAreaTile& tile, const QPoint* outline, int32_t count, const CRegion& region,
                                 CDecorating*& decor)
{
    decor = nullptr;
    const auto hit = PlacementInTile(*this, [&](QPoint p) { return region.Contains(p); });
    if (!hit)
        return false;
    if (!Accepts(tile, *hit)) {
        Refuse(*this, *hit, true);
        return false;
    }
    hit->placement->outline = ToBitmapFrame(*this, outline, count);
    bool visible = false;
    if (visibleRegion) {
        CRegion shifted = *visibleRegion;
        const QPoint frame = LayingFrame(*this);
        shifted.Offset(-frame.x(), -frame.y());
        visible = !region.And(shifted).IsEmpty();
    }
    hit->placement->valid = visible ? 1 : 0;
    hit->decor->tile->PrepareTurnedPicture(NormalizeAngle(paveAngle + hit->placement->angle), false);
    decor = hit->decor;
    return true;
}

int32_t CTileArea::CountDecors() const
{
    int32_t invalid = 0;
    for (const CDecorating* decor : decors)
        invalid += static_cast<int32_t>(std::count_if(decor->placements.begin(), decor->placements.end(),
                                                      [](const CDecorPlacement* p) { return !p->valid; }));
    return invalid;
}

void CTileArea::ApplyDecors()
{
    for (auto decorNode = decors.begin(); decorNode != decors.end();) {
        CDecorating* decor = *decorNode;
        const auto next = std::next(decorNode);
        for (auto node = decor->placements.begin(); node != decor->placements.end();) {
            const auto following = std::next(node);
            if (!(*node)->valid) {
                const bool last = decor->placements.size() == 1;
                TakePlacement(*this, DecorPlacementHit{decor, decorNode, *node, node}, false);
                if (last)
                    break;
            }
            node = following;
        }
        decorNode = next;
    }
    bDecoratings = !decors.empty();
}

int32_t CTileArea::PaintDecorOnTile(const CAreaTile& tile, const CRegion& region, const QPoint* outline,
                                    int32_t count)
{
    if (!decorTile)
        return 1;
    QPoint centre;
    PolygonCentroid(count, outline, centre);
    centre += LayingFrame(*this);
    if (const auto found = FindDecorPlacementAt(region, !planMode)) {
        const int32_t mask =
            found->decor->tile ? decorTile->MatchesAt(*found->decor->tile, decorAngle, found->placement->angle) : 0;
        if (mask == kSameTileAndAngle)
            return 0;
        if (Has(mask, kSameTile)) {
            RecordDecorChange(*this, CUndoRecord::UNDO_DECOR_ANGLE, found->decor, found->placement, false);
            found->placement->angle = decorAngle;
            return 0;
        }
        if (!Has(mask, kShapeAndSize))
            return 1;
        TakePlacement(*this, *found, false);
    }
    if (!Has(tile.MatchesTile(*decorTile, decorAngle), kShapeAndSize))
        return 1;
    const std::vector<QPoint> placed = ToBitmapFrame(*this, outline, count);
    bool taken = false;
    for (CDecorating* decor : decors) {
        if (!decor->tile || !Has(decor->tile->Compare(*decorTile), kSameTile))
            continue;
        auto* placement = new CDecorPlacement{centre.x(), centre.y(), decorAngle, placed, 1};
        decor->placements.push_back(placement);
        RecordDecorChange(*this, CUndoRecord::UNDO_DECOR_ADDED, decor, placement, false);
        taken = true;
    }
    if (!taken) {
        auto* decor = new CDecorating();
        decor->SetTileAndPlacements(*decorTile, decorAngle, placed.data(), static_cast<int32_t>(placed.size()), centre);
        decor->placements.front()->valid = 1;
        decors.push_back(decor);
        RecordDecorChange(*this, CUndoRecord::UNDO_DECOR_ADDED, decor, nullptr, false);
        bDecoratings = !decors.empty();
    }
    return 0;
}
