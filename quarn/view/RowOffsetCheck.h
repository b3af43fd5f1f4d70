#pragma once

#include <cstdint>

class CTileArea;

// Whether the properties dialog's row offset (dx, along x) or column offset
// (dy, along y) may be given to the area: only areas laid with one or two
// tiles, not against the primary tile's corner shift (the pair's with a
// secondary tile), not negative, and, with the primary tile turned by
// exactly a quarter turn multiple, at most the tile's side along the offset
// plus the gap. Any other turn refuses the offset.
bool RowOffsetApplies(const CTileArea& area, int32_t offset, bool columnOffset);
