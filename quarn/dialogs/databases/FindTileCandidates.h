#pragma once

#include <vector>

class CAreaTile;
class CPatternList;
class CTileArea;

// The distinct catalogue tiles an area uses, in the order found: by its
// laying kind the primary tile (one and two tiles), the secondary tile (two
// tiles) or every tile of its pattern, then, unless the area is not laid,
// the tiles of its decors. A tile without a catalogue database is left out;
// a tile of the same database, name, brand, family and series as one
// already listed too. The tiles stay the area's and the patterns'.
std::vector<const CAreaTile*> FindTileCandidates(const CTileArea* area, const CPatternList& patterns);
