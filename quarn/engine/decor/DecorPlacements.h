#pragma once

// Helpers of the decor operations of CTileArea: finding the placement under
// a point, undo records of decor changes, and taking a placement out.

#include "area/CTileArea.h"

#include <QPoint>

#include <cstdint>
#include <optional>

class CDecorating;
struct CDecorPlacement;

// The first placement (decors in list order, placements in order) whose
// placed outline, as many points as its decor tile's outline has, holds the
// point (plan coordinates, taken relative to the laying picture's origin).
std::optional<DecorPlacementHit> PlacementUnder(CTileArea& area, QPoint point);

// Adds an area record with the one change flag at the front of the undo
// buffer (emptied first when asked): the decor, the placement and, for a
// move or a turn, the placement's old position and angle.
void RecordDecorChange(CTileArea& area, uint32_t flag, CDecorating* decor, CDecorPlacement* placement,
                       bool emptyFirst);

// Takes the placement out with a record (0x80000) that holds it from then
// on; a decor's only placement takes the decor out of the area's list
// instead, and the record holds the decor. Clears the area's pick of what
// left, refreshes bDecoratings and marks the document modified.
void TakePlacement(CTileArea& area, const DecorPlacementHit& hit, bool emptyFirst);

// The coordinates of the running or last laying: plan units in the modes
// that lay in plan coordinates, else relative to the laying picture.
QPoint LayingFrame(const CTileArea& area);
