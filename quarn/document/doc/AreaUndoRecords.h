#pragma once

#include <memory>

class CTileArea;
class CUndoRecord;

// The undo record of a view's edit of the area's shape: kind UNDO_AREA
// with UNDO_SHAPE, keeping the outline (rectangle corners or polygon
// vertices) and the laying origin.
std::shared_ptr<CUndoRecord> NewShapeRecord(CTileArea* area);
