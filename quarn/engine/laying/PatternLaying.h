#pragma once

// Pattern layings: copy (i, j) of the area's pattern lies at the lattice
// point origin + i nextV + j nextH, turned to the laying angle; each copy
// lays every pattern tile at its offset from the primary pattern tile.

#include "laying/LayingRun.h"

#include <memory>
#include <optional>

class CTileArea;
class ILatticeSink;

// The lattice of the area's pattern; none when the pattern list has no
// pattern of the area's id, or its origin is undefined, or it has no tiles
// or no primary tile. Prepares the turned tiles, their offsets and, in cache
// mode with random rotation, the rotation pictures; in count mode the
// per-tile counts (all 0).
std::optional<LatticeSetup> PreparePatternLattice(CTileArea& area, LayingRun& run);
// What lays one pattern copy at a lattice point. The pattern must be the one
// PreparePatternLattice found.
std::unique_ptr<ILatticeSink> MakePatternLayer(CTileArea& area, LayingRun& run);
// Frees the random-rotation pictures of every tile of the area's pattern.
void ReleasePatternRotations(CTileArea& area);
