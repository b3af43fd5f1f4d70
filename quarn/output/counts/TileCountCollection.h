#pragma once

#include <cstdint>

class CTileArea;
class CTileAreaList;
class CTileCountList;
class IProjectLists;

// Fills the list with one record per distinct tile of the laid project: the
// areas in list order, each first recounted (count-only laying), then its
// primary tile, its secondary tile (two alternating tiles only) or the tiles
// of its pattern, then its decors. The records are numbered in that order of
// first appearance, which the DXF legend and the HTML calculation keep.
// The list is emptied first. -1 without a list (nothing is touched), else 0.
// patterns finds the pattern of a pattern-laid area by its id.
int32_t CollectTileCounts(CTileCountList* list, CTileAreaList& areas, IProjectLists& patterns);

// Adds to the list the tiles as the area's last laying counted them, each
// to its record or to a new one at the end, as the collection above does
// for each area after its laying.
void AddTileCounts(CTileCountList& list, const CTileArea& area, IProjectLists& patterns);
