#pragma once

// How many tiles one laying may place. The largest surface a project holds
// is 100 m x 100 m; the smallest real tile a 10 mm mosaic: 10^8 tiles. A
// 1 mm tile on a 100 m wall, a gap that leaves a step of 1 mm or a pattern
// repeating every millimetre would lay for hours, and Save counts by laying.

#include <cstdint>

class CTileArea;
struct LatticeSetup;

#ifdef QUARN_LATTICE_TILE_LIMIT
// The fuzz build's instrumented laying is some thirty times slower: there a
// legal laying near the real limit would pass the fuzzer's time per input.
constexpr int64_t kLatticeTileLimit = QUARN_LATTICE_TILE_LIMIT;
#else
constexpr int64_t kLatticeTileLimit = 100'000'000;
#endif

// The most tiles the lattice's walk over the area's bounding rectangle (with
// the setup's margin) lays: lattice points times the tiles each lays (a
// pattern's tiles). Steps that span no cell, whose walk would never leave
// its row, lay more than any limit (infinity).
double LatticeTileCount(const CTileArea& area, const LatticeSetup& setup);

// The plan area each laid tile takes on average: the lattice's cell shared
// by the tiles each point lays (0 for steps that span no cell).
double PlanAreaPerTile(const CTileArea& area, const LatticeSetup& setup);

// Whether that walk lays at most kLatticeTileLimit tiles.
bool LatticeWithinLimit(const CTileArea& area, const LatticeSetup& setup);
