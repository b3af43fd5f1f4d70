#pragma once

#include <cstdint>

// What a project file may hold. Model units are millimetres. Every limit
// lies far above any real drawing; each keeps a damaged or hostile file from
// making the program hang, run out of memory or overflow its arithmetic.
namespace projectfile {

// A point (outline, helper line, raster reference, coordinate stack) or an
// arc's radius: 100 m either side of the origin.
constexpr int32_t kCoordinateLimit = 100'000;

// The laying workspace (the root's `width` and `height`): a wall within the
// coordinate limit and the two 20-unit margins.
constexpr int32_t kWorkspaceLimit = kCoordinateLimit + 40;

// The segments of all walls and openings of one file together.
constexpr int32_t kSegmentLimit = 100'000;

// The length of all walls' and openings' edges together: 20 km, and as much
// again for the tile areas' outlines. A region is built scan line by scan
// line, one rectangle per span, so its size grows with the edges' extent
// along the height; this bounds every outline region of a file to about ten
// million rectangles.
constexpr int64_t kEdgeLengthLimit = 20'000'000;

// The helper lines of one drawing environment. Each is crossed with every
// other and with every edge of the walls and openings.
constexpr int32_t kHelperLineLimit = 250;
// The helper lines a project file may hold in all: its two environments'
// (laying and pattern design), each at its limit. Counted while the file
// is read, so that a file of millions is refused at the first line past
// them, not after all are held.
constexpr int32_t kProjectHelperLineLimit = 2 * kHelperLineLimit;

// A tile's rotation in degrees, either way; a stored angle is below a
// whole turn.
constexpr double kAngleLimit = 360.0;

// A tile's trimming factor, which multiplies its piece counts: above 0 (0 or
// less reads as 1) and at most this.
constexpr double kTrimFactorLimit = 100.0;

// The tiles of one pattern file (its `PatternArea` elements, and the `Tile`
// elements of its `TileList`, one per area as the program writes them). A
// real pattern repeats a few dozen tiles; a 1 m square of 20 mm mosaic is
// 2,500. Every tile is placed, outlined and pictured on reading, so this
// keeps opening a pattern file to about a second.
constexpr int32_t kPatternTileLimit = 10'000;

// The tiles of one pattern file together cover at most 100 m² (in mm²): a
// pattern repeats on a design area of a few metres, and each tile is held
// as a picture of one pixel per mm² (100 m² are 300 MB of pictures).
constexpr double kPatternSurfaceLimit = 100'000'000.0;

// The elements of one file, its root included: those a file read holds and
// those a save writes (which adds elements some files lack), so that every
// project that opens can be saved and every file saved opens. 140,000 small
// areas are some 1.1 million written.
constexpr int32_t kElementLimit = 2'000'000;

} // namespace projectfile
