/*
 * Takes snapshots of elements before they change and exchanges them with the live element when the
 * host undoes or redoes. SaveElementUndo must run before the change; it registers a heap block
 * with the host, which later names it by entry number to RestoreElementUndo or FreeElementUndo. A
 * global sequence number, moved on by Advance2DUndoSequence, limits an element to one snapshot per
 * step. Copy2DPrimitiveData carries all the state across and decides which buffers are duplicated
 * and which stay with the destination.
 */
#include "ElementUndo.h"

#include "CGraphics2DElement.h"
#include "ClientConnections.h"
#include "ElementHostServices.h"
#include "GraphicElementTable.h"
#include "HostCallbackTables.h"
#include "LibraryMessages.h"

#include "DomalStringTable.h"
#include "files/CodePageText.h"

#include <cstdlib>
#include <cstring>

namespace dmconn {

using namespace platform;

namespace {

constexpr uint32_t kDescriptionString = 35;

uint32_t g_undoSequence = 1;

// Kept in a static so that the pointer placed in the host's descriptor stays valid after
// SaveElementUndo returns. It is cut to 255 bytes, and is empty when the text can't be encoded.
const QByteArray& Description()
{
    static const QByteArray text =
        EncodeCodePage(LoadDomalString(kDescriptionString), kAnsiCodePage).value_or(QByteArray()).left(255);
    return text;
}

void TraceSnapshot(const char* what, const UndoRecord2D& snapshot, const QByteArray& kindName)
{
    const GraphicElementData& d = snapshot.data;
    TraceLine(QStringLiteral("%1 undo data #%2 (%3): %4/%5 - %6/%7 (%8, %9) bordercolor = 0x%10, selected = %11, "
                             "selection = %12\n")
                  .arg(QLatin1String(what))
                  .arg(snapshot.index)
                  .arg(DecodeCodePage(kindName, kAnsiCodePage).value_or(QString()))
                  .arg(double(d.x1), 0, 'f', 4)
                  .arg(double(d.y1), 0, 'f', 4)
                  .arg(double(d.x2), 0, 'f', 4)
                  .arg(double(d.y2), 0, 'f', 4)
                  .arg(d.flags & kFlagVisible ? QLatin1String("visible") : QLatin1String("invisible"))
                  .arg(d.flags & kFlagSelectable ? QLatin1String("selectable") : QLatin1String("non-selectable"))
                  .arg(d.borderColor, 0, 16)
                  .arg(d.flags & kFlagSelected ? QLatin1String("TRUE") : QLatin1String("FALSE"))
                  .arg(d.marksMode));
}

// Fills the two middle callbacks of the table, which have nothing to do here but must answer 1.
int32_t Answer1(int32_t) { return 1; }
int32_t FreeEntry(int32_t entry)
{
    FreeElementUndo(entry);
    return 1;
}

const Undo2DCallbackTable kUndoCallbacks{&RestoreElementUndo, &Answer1, &Answer1, &FreeEntry};

// The snapshot of an entry the host still keeps; null for an unknown entry.
UndoRecord2D* SnapshotOf(int32_t entry)
{
    // The host fills this in; the record it returns is the block SaveElementUndo registered under
    // the entry.
    HostUndoDescriptor descriptor{};
    if (!CallHostSlot<int32_t>(HostUndoCallbacks, undo_slot::kEntry, entry, &descriptor))
        return nullptr;
    return descriptor.record;
}

void Redraw(const GraphicElementRecord& record)
{
    if ((record.elementData.flags & kFlagVisible) && record.hostHandle)
        CallHostSlot<void>(HostPrimitiveCallbacks, primitive_slot::kRedraw, record.hostHandle);
}

} // namespace

// The destination is read before it is written, so a new block must be zeroed first; otherwise
// stray pointers would be kept or freed. The result is built in a local copy and assigned last,
// while the destination's old buffer is still reachable.
void Copy2DPrimitiveData(GraphicElementData* destination, const GraphicElementData& source)
{
    GraphicElementData copy = source;
    copy.customMarks = destination->customMarks;
    copy.customMarkCount = destination->customMarkCount;
    copy.marksMode = destination->marksMode;
    switch (source.kind) {
    case kKindText:
        copy.buffer = destination->buffer;
        break;
    case kKindImage:
        copy.buffer = destination->buffer;
        copy.bufferSize = destination->bufferSize;
        break;
    case kKindPolygon: {
        // The points buffer is reused when the destination is a polygon with the same number of
        // points, and replaced otherwise. Sharing the source's pointer instead would let two
        // owners free it. Three points take 3 * 2 floats, and a source without points gives a null
        // buffer.
        const bool ownPoints = destination->kind == kKindPolygon;
        void* points = ownPoints ? destination->buffer : nullptr;
        if (!ownPoints || destination->bufferSize != source.bufferSize) {
            if (ownPoints)
                std::free(points);
            points = source.bufferSize ? std::malloc(std::size_t(source.bufferSize) * 2 * sizeof(float)) : nullptr;
        }
        if (points && source.buffer)
            std::memcpy(points, source.buffer, std::size_t(source.bufferSize) * 2 * sizeof(float));
        copy.buffer = points;
        break;
    }
    case kKindOval:
    case kKindCircle:
    case kKindRoundedRectangle:
    case kKindRoundedSquare:
        copy.angle = 0.0f;
        break;
    default:
        break;
    }
    // A polygon's own points go when the destination becomes another kind.
    if (destination->kind == kKindPolygon && source.kind != kKindPolygon) {
        std::free(destination->buffer);
        // The text and image cases above have taken over the destination's buffer, which for a
        // former polygon is the block just freed, so the pointer must not survive.
        if (copy.buffer == destination->buffer)
            copy.buffer = nullptr;
    }
    *destination = copy;
}

void SaveElementUndo(int32_t index)
{
    GraphicElementRecord* record = ElementTable().Record(index);
    // Nothing is saved for an element outside any story (-1), for an owner with 2D undo off, or
    // when this sequence value already has its snapshot. A second change in the same step must not
    // replace the state from before the first.
    if (!record || record->descriptor.story == -1 || ClientConnections().UndoMode2D(record->ownerConnection) == 0
        || record->lastUndoSequence == g_undoSequence)
        return;
    record->lastUndoSequence = g_undoSequence;
    // Zeroed because Copy2DPrimitiveData reads its destination.
    auto* snapshot = static_cast<UndoRecord2D*>(std::calloc(1, sizeof(UndoRecord2D)));
    snapshot->index = uint32_t(index);
    snapshot->layer = record->descriptor.layer;
    snapshot->generation = record->generation;
    Copy2DPrimitiveData(&snapshot->data, record->elementData);
    // The copy keeps the destination's marks mode, here still 0, so the element's own has to be
    // set by hand.
    snapshot->data.marksMode = record->elementData.marksMode;
    TraceSnapshot("Saving", *snapshot, Get2DPrimitiveKindName(record->elementData.kind));
    HostUndoDescriptor descriptor{Description().constData(), uint32_t(sizeof(GraphicElementData)), snapshot};
    int32_t entry = CallHostSlot<int32_t>(HostUndoCallbacks, undo_slot::kCreate, &descriptor, &kUndoCallbacks);
    // The step is closed only if the host agreed to begin it.
    if (CallHostSlot<int32_t>(HostUndoCallbacks, undo_slot::kBeginStep, &entry))
        CallHostSlot<void>(HostUndoCallbacks, undo_slot::kCloseStep, &entry, int32_t(1));
}

int32_t RestoreElementUndo(int32_t entry)
{
    UndoRecord2D* snapshot = SnapshotOf(entry);
    if (!snapshot)
        return 0;
    // The generation guards against an index that has since been given to another element: the old
    // snapshot then finds no record and 0 is returned.
    GraphicElementRecord* record = ElementTable().Record(int32_t(snapshot->index), snapshot->generation);
    if (!record)
        return 0;
    // Drawn again before and after the exchange, since the element may leave one place and appear
    // in another.
    Redraw(*record);
    TraceSnapshot("Restoring", *snapshot, Get2DPrimitiveKindName(snapshot->data.kind));
    // The present state is held in a third block, because the element is overwritten before the
    // snapshot can take it over. That swap is what lets the same entry serve undo and then redo.
    GraphicElementData replaced{};
    Copy2DPrimitiveData(&replaced, record->elementData);
    const uint16_t replacedMarks = record->elementData.marksMode;
    // This flag describes the element as it is now, not as it was at the snapshot, so it is
    // carried across the exchange.
    const uint16_t heldFlag = record->elementData.flags & kFlagUpdateHeld;
    Copy2DPrimitiveData(&record->elementData, snapshot->data);
    // A detached element goes back into its story; the bit is cleared before its object is
    // attached.
    if (record->state & kStateDetached) {
        record->state &= ~kStateDetached;
        if (record->elementObject) {
            const Ref<CGraphics2DElement> element(record->elementObject);
            element->AttachTo(record->descriptor.story, int32_t(record->cutHandle));
        }
    }
    record->elementData.marksMode = snapshot->data.marksMode;
    record->elementData.flags = uint16_t((record->elementData.flags & ~kFlagUpdateHeld) | heldFlag);
    Copy2DPrimitiveData(&snapshot->data, replaced);
    snapshot->data.marksMode = replacedMarks;
    FreeElementData(&replaced, false);
    Redraw(*record);
    // The layers are swapped only when the host accepts the move. With 2 in the snapshot and 5 on
    // the element, the element goes to 2 and the snapshot keeps 5 for the way back.
    if (snapshot->layer != record->descriptor.layer
        && CallHostSlot<int32_t>(HostPrimitiveCallbacks, primitive_slot::kLayer, record->hostHandle,
                                 snapshot->layer))
        std::swap(snapshot->layer, record->descriptor.layer);
    return 1;
}

void FreeElementUndo(int32_t entry)
{
    UndoRecord2D* snapshot = SnapshotOf(entry);
    if (!snapshot)
        return;
    // The points go first, as their pointer lies inside the block freed next.
    FreeElementData(&snapshot->data, false);
    std::free(snapshot);
}

void Advance2DUndoSequence()
{
    // While the host has a step open the number stays, so further changes to an element already
    // saved remain part of that one step.
    if (!CallHostSlot<int32_t>(HostUndoCallbacks, undo_slot::kStepOpen))
        ++g_undoSequence;
}

uint32_t UndoSequence() { return g_undoSequence; }

GraphicElementData* GetElementUndoState(uint32_t hostHandle)
{
    GraphicElementTable& table = ElementTable();
    const int32_t index = table.IndexOfHostHandle(hostHandle);
    if (index == kNoElement)
        return nullptr;
    // The caller owns the block and returns it through FreeElementUndoState. Being zeroed, it ends
    // up with a null buffer for a text or image and marks mode 0.
    auto* state = static_cast<GraphicElementData*>(std::calloc(1, sizeof(GraphicElementData)));
    Copy2DPrimitiveData(state, table.Record(index)->elementData);
    return state;
}

// Deep: the block keeps its points, the element gets its own copy.
bool SetElementUndoState(uint32_t hostHandle, const GraphicElementData* state)
{
    GraphicElementTable& table = ElementTable();
    const int32_t index = table.IndexOfHostHandle(hostHandle);
    if (index == kNoElement || !state)
        return false;
    Copy2DPrimitiveData(&table.Record(index)->elementData, *state);
    return true;
}

// Only the block's own buffer (its points) goes with it.
void FreeElementUndoState(GraphicElementData** state)
{
    if (!state || !*state)
        return;
    FreeElementData(*state, false);
    std::free(*state);
    *state = nullptr;
}

} // namespace dmconn
