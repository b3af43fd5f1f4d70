/*
 * Decides what OK in the area dialog has to record and whether the laying settings can be
 * accepted. CompareAreaWithCopy sets the edited area against the working copy and the pages' own
 * state and collects one undo flag per difference, with RandomRotationMask adding those for random
 * rotation. LayingSettingsMessage checks the offset against the tile's size or the chosen
 * pattern's state and returns a string id, 0 meaning no objection. Nothing here changes the area
 * or the copy.
 */
#include "AreaChangeMask.h"

#include "area/CTileArea.h"
#include "pattern/CPattern.h"
#include "tile/CAreaTile.h"
#include "undo/CUndoRecord.h"

#include <cmath>
#include <cstdlib>

namespace {

using Record = CUndoRecord;

bool PrimaryRandomDiffers(const CTileArea& a, const CTileArea& w) { return a.primTileRndRot != w.primTileRndRot; }

// The tile flags matter only while the copy has random rotation on; switching it off is covered by
// UNDO_RND_ROT in the caller. The second tile's flag is compared only when the tile list has
// exactly two rows.
uint32_t RandomRotationMask(const CTileArea& a, const CTileArea& w, const AreaPageState& pages)
{
    if (!w.rndRot)
        return 0;
    switch (w.paveType) {
    case CTileArea::kOneTile:
        return PrimaryRandomDiffers(a, w) ? Record::UNDO_PRIM_RND_ROT : 0;
    case CTileArea::kTwoTiles: {
        uint32_t mask = PrimaryRandomDiffers(a, w) ? Record::UNDO_PRIM_RND_ROT : 0;
        if (pages.tileRows == 2 && a.secTileRndRot != w.secTileRndRot)
            mask |= Record::UNDO_SEC_RND_ROT;
        return mask;
    }
    case CTileArea::kPattern:
        // Only flags the area already has, all equal, count as unchanged.
        if (!a.patternTileRndRot.empty() && a.patternTileRndRot == w.patternTileRndRot)
            return 0;
        return Record::UNDO_PATTERN_RND_ROT;
    default:
        return 0;
    }
}

// The tile's extent in whole millimetres along x (or y), 0 when the angle
// sets no limit.
int32_t ExtentAlong(const CAreaTile& tile, bool alongY)
{
    // Whole turns drop out, so 450 degrees counts as 90.
    const float angle = std::fmod(tile.tileRotation, 360.0f);
    const bool upright = angle == 0.0f || angle == 180.0f;
    const bool turned = angle == 90.0f || angle == 270.0f;
    if (!upright && !turned)
        return 0;
    // A quarter turn swaps the sides. For a tile 200 wide and 300 high, the extent along x is 200
    // at 0 degrees and 300 at 90 degrees.
    const bool useHeight = upright == alongY;
    return int32_t(std::lround(useHeight ? tile.height : tile.width));
}

} // namespace

AreaChange CompareAreaWithCopy(const CTileArea& a, const CTileArea& w, const AreaPageState& pages)
{
    uint32_t mask = 0;
    if (a.paveType != w.paveType)
        mask |= Record::UNDO_PAVE_TYPE;
    // A new offset type hides a new dx or dy: going from 1 to 2 sets only UNDO_OFFSET_TYPE. With
    // type 1 on both sides and dx going from 50 to 80, UNDO_DX is set.
    if (a.offsetType != w.offsetType)
        mask |= Record::UNDO_OFFSET_TYPE;
    else if (a.offsetType == 1 && a.dx != w.dx)
        mask |= Record::UNDO_DX;
    else if (a.offsetType == 2 && a.dy != w.dy)
        mask |= Record::UNDO_DY;
    // The crop switches come from the page state, not from the working copy.
    if (a.noWallCrop != pages.noWallCrop)
        mask |= Record::UNDO_NO_WALL_CROP;
    if (a.noHoleCrop != pages.noHoleCrop)
        mask |= Record::UNDO_NO_HOLE_CROP;
    if (w.paveType == CTileArea::kPattern && a.patternID != w.patternID)
        mask |= Record::UNDO_PATTERN_ID;
    if (a.gapColor != w.gapColor)
        mask |= Record::UNDO_GAP_COLOR;
    if (a.gap != w.gap)
        mask |= Record::UNDO_GAP;
    if (a.paveAngle != w.paveAngle)
        mask |= Record::UNDO_PAVE_ANGLE;
    if (a.paveRefX != w.paveRefX || a.paveRefY != w.paveRefY)
        mask |= Record::UNDO_PAVE_REF;
    if (a.turnTile != w.turnTile)
        mask |= Record::UNDO_TILE_TURN;
    if (a.rndRot != w.rndRot)
        mask |= Record::UNDO_RND_ROT;
    mask |= RandomRotationMask(a, w, pages);
    const bool changed = mask != 0 || a.paveRefTileVertex != w.paveRefTileVertex || pages.decorsChanged;
    return {changed, mask};
}

uint32_t LayingSettingsMessage(const CTileArea& copy, const LayingChoice& choice)
{
    switch (choice.layingType) {
    case CTileArea::kOneTile:
    case CTileArea::kTwoTiles: {
        if (!copy.primaryTile)
            return 28;
        const bool alongY = choice.offsetKind == 2;
        if (choice.offsetKind != 1 && !alongY)
            return 0;
        const int32_t extent = ExtentAlong(*copy.primaryTile, alongY);
        const int32_t offset = std::abs(alongY ? choice.dy : choice.dx);
        // With an extent of 200 and a gap of 3, an offset of 203 or -203 passes and 204 gives
        // message 29. An extent of 0 means no limit.
        if (extent > 0 && offset > extent + choice.gap)
            return alongY ? 30 : 29;
        return 0;
    }
    case CTileArea::kPattern:
        if (!choice.pattern)
            return 31;
        return choice.pattern->originUpdated ? 0 : 32;
    default:
        return 0;
    }
}
