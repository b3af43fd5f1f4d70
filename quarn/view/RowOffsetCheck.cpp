/*
 * Tests an offset by successive refusals: the kind of laying and the primary tile first, then the
 * corner shift, the sign and the turn, and last the size limit.
 */
#include "RowOffsetCheck.h"

#include "area/CTileArea.h"
#include "laying/LayingLattice.h"
#include "tile/CAreaTile.h"

bool RowOffsetApplies(const CTileArea& area, int32_t offset, bool columnOffset)
{
    const CAreaTile* primary = area.primaryTile.get();
    if ((area.paveType != CTileArea::kOneTile && area.paveType != CTileArea::kTwoTiles) || !primary)
        return false;
    // The corner shift shortens the step that the offset would run along.
    const int32_t refusedShift = columnOffset ? 1 : -1;
    if (area.paveType == CTileArea::kOneTile
        && CornerShiftSingle(primary->lRev, primary->rRev, primary->tileRotation, primary->cornerCode) == refusedShift)
        return false;
    const CAreaTile* secondary = area.secondaryTile.get();
    if (area.paveType == CTileArea::kTwoTiles && secondary
        && CornerShiftPair(*primary, primary->tileRotation, *secondary, secondary->tileRotation) == refusedShift)
        return false;
    if (offset < 0)
        return false;
    // The turn is compared exactly and not normalised, so 360 or -90 degrees is refused too.
    const float turn = primary->tileRotation;
    const bool upright = turn == 0.0f || turn == 180.0f;
    const bool across = turn == 90.0f || turn == 270.0f;
    if (!upright && !across)
        return false;
    // An upright tile has its width along x, a tile lying across its height. A 30 x 60 tile turned
    // by 90 degrees with a gap of 2 thus takes a row offset up to 62 and a column offset up to 32.
    const float side = upright != columnOffset ? primary->width : primary->height;
    return float(offset) <= side + float(area.gap);
}
