#pragma once

#include <memory>

class CAreaTile;
class CPatternList;
class CTileArea;
class CUndoRecord;

// The undo record of a view's edit of the area's shape: kind UNDO_AREA
// with UNDO_SHAPE, keeping the outline (rectangle corners or polygon
// vertices) and the laying origin.
std::shared_ptr<CUndoRecord> NewShapeRecord(CTileArea* area);

// A tile that the area dialog shows, as the area and the pattern list hold
// it, with the undo record of its trim (kind UNDO_AREA with UNDO_TILE_TRIM,
// keeping its coefficient now). Empty when neither holds the tile.
struct TrimmedTileRecord
{
    CAreaTile* tile = nullptr;
    std::shared_ptr<CUndoRecord> record;
};
TrimmedTileRecord NewTrimRecord(CTileArea* area, CPatternList& patterns, const CAreaTile& tile);
