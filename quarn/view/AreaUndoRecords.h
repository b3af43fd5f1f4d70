#pragma once

#include <cstdint>
#include <memory>

class CTileArea;
class CUndoRecord;

// Undo records of the view's area edits: a record of kind UNDO_AREA with
// the given flags, and one that keeps the area's outline (rectangle corners
// or polygon vertices) and laying origin.
std::shared_ptr<CUndoRecord> NewAreaRecord(CTileArea* area, uint32_t flags);
std::shared_ptr<CUndoRecord> NewShapeRecord(CTileArea* area);
