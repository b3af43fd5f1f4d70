#pragma once
// Undo of 2D element changes through the host's own undo: before its first
// change within an undo step an element of a client with 2D undo is
// snapshot and the snapshot registered with the host; the host later hands
// the entry back to exchange the element's state with it (undo and redo
// alike) and to free it.
#include "GraphicElementRecords.h"

#include <cstdint>

namespace dmconn {

// Copies element data into another's: the destination keeps its custom
// marks and marks mode, a text's text and an image's picture; a polygon's
// points go into the destination's own buffer; round shapes get angle 0.
void Copy2DPrimitiveData(GraphicElementData* destination, const GraphicElementData& source);

// The snapshot before a change (at most one per undo sequence value).
void SaveElementUndo(int32_t index);
// The host's undo entry functions: exchange and free.
int32_t RestoreElementUndo(int32_t entry);
void FreeElementUndo(int32_t entry);
// The client's outermost undo step closed: unless the host still has one
// open, the next change takes a new snapshot.
void Advance2DUndoSequence();
uint32_t UndoSequence();

// The host's own element state: a new block with a copy of the data (null
// for an unknown handle), written back and freed.
GraphicElementData* GetElementUndoState(uint32_t hostHandle);
bool SetElementUndoState(uint32_t hostHandle, const GraphicElementData* state);
void FreeElementUndoState(GraphicElementData** state);

// The host's undo slots this module calls.
namespace undo_slot {
constexpr int kCreate = 1;
constexpr int kEntry = 3;
constexpr int kBeginStep = 4;
constexpr int kCloseStep = 5;
constexpr int kStepOpen = 6;
} // namespace undo_slot

} // namespace dmconn
