#pragma once

class CAreaTile;
struct CTileFilter;

// Whether the tile passes every switched-on criterion of the filter record:
// width, height, material, gloss, structure, type, shape, and with the shape
// criterion on also the corners and the cut parameter. A criterion that
// points outside its name list, or a first comparison index outside 0 to 4
// (only a damaged project file holds one), fails.
bool PassesTileFilter(const CAreaTile& tile, const CTileFilter& filter);
