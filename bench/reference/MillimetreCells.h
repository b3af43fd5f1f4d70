#pragma once

// Whole millimetre cells, as the laying's regions hold them.

#include <clipper.hpp>

#include <functional>

// Whether the cell with its top-left corner at (x, y) belongs to the closed
// outline filled odd-even: the scan line y meets every edge from its upper
// end down to, not including, its lower end (horizontal edges not at all),
// and the cell belongs when an odd number of those crossings lie at or left
// of x. A rectangle so holds its left and top edges, not its right and
// bottom ones. Exact in integers.
bool CellInside(const ClipperLib::Path& outline, ClipperLib::cInt x, ClipperLib::cInt y);

// Whether a cell near the parts (within a millimetre of their bounding box,
// which covers the rounding of their corners) passes the test.
bool HoldsCell(const ClipperLib::Paths& parts, const std::function<bool(ClipperLib::cInt x, ClipperLib::cInt y)>& test);
