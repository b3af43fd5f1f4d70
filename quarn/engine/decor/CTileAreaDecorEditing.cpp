// The decor tools of the design view on a tile area: placing, deleting,
// turning, picking, moving and copying decor placements. Each edit records
// itself in the document's undo buffer; placing, moving and copying leave a
// pending action (decorMode) that the next laying confirms or undoes.
#include "area/CTileArea.h"

#include "area/CDecorating.h"
#include "decor/DecorPlacements.h"
#include "host/IEngineDialogs.h"
#include "tile/CAreaTile.h"
#include "undo/CUndoRecord.h"

#include "ui/UiServices.h"
#include "EngineStringIds.h"

#include <cmath>

namespace {

constexpr int32_t kDecorMoved = 503;
constexpr int32_t kDecorCopied = 504;
constexpr int32_t kDecorPlaced = 505;
// Bits 1 and 2 of the comparison masks: the same shape and size.
constexpr int32_t kShapeAndSize = CAreaTile::kSameShape | CAreaTile::kSameSize;
constexpr int32_t kSameTile = kShapeAndSize | CAreaTile::kSameCatalogueTile;
constexpr int32_t kSameTileAndAngle = kSameTile | CAreaTile::kSameRotation;

bool Has(int32_t mask, int32_t bits) { return (mask & bits) == bits; }

// String 56: the decor must have the laid tile's shape and size.
// String 57: the target tile must have the decor's shape and size.
// String 55: replace the decor at the target?

} // namespace

std::optional<DecorPlacementHit> CTileArea::FindPlacementUnder(QPoint point, const CAreaTile& tile, float angle,
                                                               int32_t& mask)
{
    auto hit = PlacementUnder(*this, point);
    mask = hit && hit->decor->tile ? hit->decor->tile->MatchesAt(tile, angle, hit->placement->angle) : 0;
    return hit;
}

void CTileArea::PlaceDecor(const CAreaTile& tile, float angle, int32_t x, int32_t y)
{
    if (!isTiled)
        return;
    bool emptied = false;
    int32_t mask = 0;
    if (const auto hit = FindPlacementUnder(QPoint(x, y), tile, angle, mask)) {
        if (mask == kSameTileAndAngle)
            return;
        if (mask == kSameTile) {
            RecordDecorChange(*this, CUndoRecord::UNDO_DECOR_ANGLE, hit->decor, hit->placement, true);
            hit->placement->angle = angle;
            return;
        }
        if (!Has(mask, kShapeAndSize)) {
            m_host.dialogs->Ui().messageBox(kStrDecorShapeMismatch, platform::MessageIcon::Exclamation);
            return;
        }
        if (!m_host.dialogs->Ui().question(kStrReplaceDecor))
            return;
        TakePlacement(*this, *hit, true);
        emptied = true;
    }
    // One gesture, one undo: the buffer is emptied before the first record.
    bool taken = false;
    for (CDecorating* decor : decors) {
        if (!decor->tile || !Has(decor->tile->Compare(tile), kSameTile))
            continue;
        auto* placement = new CDecorPlacement{x, y, angle, {}, 0};
        decor->placements.push_back(placement);
        RecordDecorChange(*this, CUndoRecord::UNDO_DECOR_ADDED, decor, placement, !emptied);
        emptied = taken = true;
    }
    if (!taken) {
        auto* decor = new CDecorating();
        decor->SetTile(tile, angle, x, y);
        AddDecor(decor);
        RecordDecorChange(*this, CUndoRecord::UNDO_DECOR_ADDED, decor, nullptr, !emptied);
    }
    decorMode = kDecorPlaced;
    bDecoratings = !decors.empty();
}

bool CTileArea::DeleteDecorAt(int32_t x, int32_t y)
{
    const auto hit = PlacementUnder(*this, QPoint(x, y));
    if (!hit)
        return false;
    TakePlacement(*this, *hit, true);
    return true;
}

bool CTileArea::RotateDecorAt(int32_t x, int32_t y)
{
    const auto hit = PlacementUnder(*this, QPoint(x, y));
    if (!hit)
        return false;
    RecordDecorChange(*this, CUndoRecord::UNDO_DECOR_ANGLE, hit->decor, hit->placement, true);
    const float turn = hit->decor->tile && hit->decor->tile->square ? 90.0f : 180.0f;
    float angle = std::fmod(hit->placement->angle + turn, 360.0f);
    if (angle < 0.0f)
        angle += 360.0f;
    hit->placement->angle = angle;
    return true;
}

bool CTileArea::HitDecor(int32_t x, int32_t y)
{
    const auto hit = PlacementUnder(*this, QPoint(x, y));
    if (!hit)
        return false;
    pickedDecor = hit->decor;
    pickedPlacement = hit->placement;
    pickedPosition = QPoint(hit->placement->pX, hit->placement->pY);
    return true;
}

bool CTileArea::MoveDecor(int32_t x, int32_t y, bool copy)
{
    CDecorPlacement* moved = pickedPlacement;
    CDecorating* decor = pickedDecor;
    if (!moved || !decor || !decor->tile)
        return false;
    bool emptied = false;
    if (const auto target = PlacementUnder(*this, QPoint(x, y))) {
        if (target->placement == moved)
            return true;
        const int32_t mask = target->decor->tile ? target->decor->tile->MatchesTile(*decor->tile, moved->angle) : 0;
        if (!Has(mask, kShapeAndSize)) {
            m_host.dialogs->Ui().messageBox(kStrTargetShapeMismatch, platform::MessageIcon::Exclamation);
            return false;
        }
        if (!m_host.dialogs->Ui().question(kStrReplaceDecor))
            return false;
        TakePlacement(*this, *target, true);
        emptied = true;
    }
    if (copy) {
        auto* placement = new CDecorPlacement{x, y, moved->angle, {}, 0};
        decor->placements.push_back(placement);
        RecordDecorChange(*this, CUndoRecord::UNDO_DECOR_ADDED, decor, placement, !emptied);
        decorMode = kDecorCopied;
    } else {
        RecordDecorChange(*this, CUndoRecord::UNDO_DECOR_POSITION, decor, moved, !emptied);
        moved->pX = x;
        moved->pY = y;
        decorMode = kDecorMoved;
    }
    return true;
}

bool CTileArea::DecorAt(int32_t x, int32_t y)
{
    return PlacementUnder(*this, QPoint(x, y)).has_value();
}

bool CTileArea::RemoveDecor(int32_t index)
{
    if (decors.empty() || index < 0 || index >= static_cast<int32_t>(decors.size()))
        return false;
    const auto node = std::next(decors.begin(), index);
    // The undo record that takes the decor over may free it: no pick may
    // point into it.
    if (pickedDecor == *node) {
        pickedDecor = nullptr;
        pickedPlacement = nullptr;
    }
    decors.erase(node);
    bDecoratings = !decors.empty();
    return true;
}
