/*
 * Keeps the records of 2D graphic elements in one growable array, handing out the lowest free
 * index and taking it back when the element goes. Callers alter an element between BeginChange,
 * which can save undo and has the old picture redrawn, and EndChange, which shows the new one and
 * passes a selection change to the host. Removal of a placed record runs through the host, whose
 * answer arrives in Destroy and ends in Free; a record with no host handle is freed directly. The
 * rest walks the array for bulk work: closing, an ending connection, rescaling, reselection and
 * drag feedback.
 */
#include "GraphicElementTable.h"

#include "CGraphics2DElement.h"
#include "ElementHostServices.h"
#include "FeedbackDrawing.h"
#include "ElementUndo.h"
#include "HostCallbackTables.h"
#include "LibraryMessages.h"
#include "PenBrushCache.h"

#include "LibraryEnvironment.h"

#include <cstdlib>
#include <cstring>

namespace dmconn {

using namespace platform;

namespace {

constexpr int kHostModeSlot = 3;  // HostModelCallbacks: the value IDomal::Mode reads
constexpr int32_t kDesignMode = 2;

bool IsHeld(const GraphicElementRecord& record) { return record.elementData.flags & kFlagUpdateHeld; }
bool InPlan(const GraphicElementRecord& record) { return record.descriptor.story != -1; }

// A 3D object's plan outline is shown while the host designs, whatever its
// own flags say.
bool OutlineInDesignMode(const GraphicElementRecord& record)
{
    return record.linkedObject3D && CallHostSlot<int32_t>(HostModelCallbacks, kHostModeSlot) == kDesignMode;
}

} // namespace

// Never destroyed: element objects may still go during the process's exit.
GraphicElementTable& ElementTable()
{
    static GraphicElementTable* const table = new GraphicElementTable;
    return *table;
}

GraphicElementRecord* ElementRecordOf(uint32_t hostHandle)
{
    GraphicElementTable& table = ElementTable();
    return table.Record(table.IndexOfHostHandle(hostHandle));
}

void RedrawPrimitive(uint32_t hostHandle)
{
    if (hostHandle)
        CallHostSlot<void>(HostPrimitiveCallbacks, primitive_slot::kRedraw, hostHandle);
}

// Clearing the data drops the pointers, so a second call finds kind 0 and null buffers and frees
// nothing. Without freeAll, buffers other than polygon points are forgotten, not freed.
void FreeElementData(GraphicElementData* data, bool freeAll)
{
    if (data->kind == kKindPolygon || freeAll)
        std::free(data->buffer);
    if (freeAll)
        std::free(data->customMarks);
    std::memset(data, 0, sizeof *data);
}

// Tests against m_count, not the capacity: slots past the count exist but hold no element. The
// pointer goes stale when Grow resizes the array, so keep the index, not the pointer, across an
// allocation.
GraphicElementRecord* GraphicElementTable::Record(int32_t index)
{
    if (index < 0 || index >= m_count)
        return nullptr;
    GraphicElementRecord& record = m_records[std::size_t(index)];
    return record.state & kStateInUse ? &record : nullptr;
}

// Indexes are reused after Free; the generation tells the present element from an earlier one in
// the same slot.
GraphicElementRecord* GraphicElementTable::Record(int32_t index, uint32_t generation)
{
    GraphicElementRecord* record = Record(index);
    return record && record->generation == generation ? record : nullptr;
}

GraphicElementData* GraphicElementTable::Data(int32_t index)
{
    GraphicElementRecord* record = Record(index);
    if (!record) {
        TraceLine(QStringLiteral("Get2DPrimitive: invalid index %1\n").arg(index));
        return nullptr;
    }
    return &record->elementData;
}

void GraphicElementTable::Grow(int32_t atLeast)
{
    // Doubles from 256 until atLeast fits: a request for 257 gives 512.
    std::size_t capacity = m_records.empty() ? kFirstCapacity : m_records.size() * 2;
    while (capacity < std::size_t(atLeast))
        capacity *= 2;
    m_records.resize(capacity, GraphicElementRecord{});
    // A zeroed owner would read as connection 0, so the unused slots get -1.
    for (std::size_t i = std::size_t(m_count); i < capacity; ++i)
        m_records[i].ownerConnection = -1;
}

// Overwrites the whole record without freeing anything, so the slot must already be free. Story -1
// marks the element as outside the plan.
void GraphicElementTable::Init(int32_t index, int32_t ownerConnection)
{
    GraphicElementRecord& record = m_records[std::size_t(index)];
    record = GraphicElementRecord{};
    record.descriptor.story = -1;
    record.ownerConnection = ownerConnection;
    record.state = kStateInUse;
    record.generation = m_nextGeneration++;
    record.elementData.drawMode = kDrawModeCopy;
}

int32_t GraphicElementTable::Alloc(int32_t ownerConnection, CGraphics2DElement* element)
{
    // No slot below m_firstFree is free, so the search starts there. Reaching m_count means that
    // there is no gap and the record is appended.
    int32_t candidate = m_firstFree;
    while (candidate < m_count && (m_records[std::size_t(candidate)].state & kStateInUse))
        ++candidate;
    if (candidate >= kMaxRecords)
        return kNoElement;
    if (candidate > m_firstFree)
        m_firstFree = candidate;
    if (candidate >= Capacity())
        Grow(candidate + 1);
    if (candidate >= m_count)
        m_count = candidate + 1;
    Init(candidate, ownerConnection);
    m_records[std::size_t(candidate)].elementObject = element;
    return candidate;
}

bool GraphicElementTable::AllocMany(int32_t ownerConnection, int32_t n, std::vector<int32_t>* indexes)
{
    indexes->clear();
    if (n < 1)
        return false;
    // Counting the gaps first lets the call refuse before it touches a record. With 5 slots
    // counted, 2 of them free, and n 4, needed is 2 and the count becomes 7: the two gaps are
    // taken first, then 5 and 6.
    int32_t freeBelowCount = 0;
    for (int32_t i = 0; i < m_count; ++i)
        freeBelowCount += (m_records[std::size_t(i)].state & kStateInUse) ? 0 : 1;
    const int64_t needed = int64_t(n) - freeBelowCount;
    if (int64_t(m_count) + std::max<int64_t>(needed, 0) > kMaxRecords)
        return false;
    for (int32_t i = 0; i < m_count && int32_t(indexes->size()) < n; ++i) {
        if (!(m_records[std::size_t(i)].state & kStateInUse))
            indexes->push_back(i);
    }
    const int32_t missing = n - int32_t(indexes->size());
    if (missing > 0 && m_count + missing > Capacity())
        Grow(m_count + missing);
    for (int32_t i = 0; i < missing; ++i)
        indexes->push_back(m_count++);
    // m_firstFree stays where it was: it is a lower bound, and Alloc steps over the slots taken
    // here.
    for (int32_t index : *indexes)
        Init(index, ownerConnection);
    return true;
}

void GraphicElementTable::Free(int32_t index)
{
    GraphicElementRecord* record = Record(index);
    if (!record)
        return;
    if (index < m_firstFree)
        m_firstFree = index;
    // The bit goes first, so that a look-up of this index during the clean-up below finds no
    // record.
    record->state &= ~kStateInUse;
    // Trailing free slots leave the count: with 0 and 1 in use and 2 free, freeing 3 gives a count
    // of 2. It stays at least 1 even when slot 0 is free, and Alloc then reuses that slot.
    if (index == m_count - 1) {
        int32_t last = index - 1;
        while (last >= 0 && !(m_records[std::size_t(last)].state & kStateInUse))
            --last;
        m_count = std::max(last + 1, 1);
    }
    if (const uint32_t object = std::exchange(record->linkedObject3D, 0U))
        EndOutlineLink(object);
    record->hostHandle = 0;
    record->ownerConnection = -1;
    record->elementObject = nullptr;
    const bool hasFeedbackCopy = record->state & kStateFeedbackCopy;
    FreeElementData(&record->elementData, true);
    // Only polygon points are freed through the feedback copy; its other buffer pointers are just
    // dropped.
    if (hasFeedbackCopy)
        FreeElementData(&record->feedbackCopy, false);
    ReleaseCachedPen(std::exchange(record->penSlot, 0U));
    ReleaseCachedBrush(std::exchange(record->brushSlot, 0U));
    record->state = 0;
}

GraphicElementData* GraphicElementTable::BeginChange(int32_t index, bool withUndo)
{
    GraphicElementRecord* record = Record(index);
    if (!record)
        return nullptr;
    // The snapshot must precede the caller's writes. It is skipped once a drag has started, so the
    // steps of a drag add no undo entries of their own.
    if (withUndo && !(record->state & (kStateDragStarted | kStateDragMoving)) && InPlan(*record))
        SaveElementUndo(index);
    // One flag serves the whole table, so a change whose selection matters must reach EndChange
    // before BeginChange runs for another element.
    m_wasSelected = record->elementData.flags & kFlagSelected;
    // An outline shown in design mode is left to EndChange, which redraws it whatever its flags
    // say.
    if (IsVisible(*record) && !IsHeld(*record) && InPlan(*record) && !OutlineInDesignMode(*record))
        RedrawPrimitive(record->hostHandle);
    return &record->elementData;
}

void GraphicElementTable::EndChange(int32_t index, bool selectionChanged)
{
    GraphicElementRecord* record = Record(index);
    if (!record)
        return;
    // The change of an element outside the plan is noted here and picked up later through
    // TakeFeedbackChanged.
    if (!InPlan(*record))
        m_feedbackChanged = true;
    GraphicElementData& data = record->elementData;
    if ((IsVisible(*record) && !IsHeld(*record)) || OutlineInDesignMode(*record))
        RedrawPrimitive(record->hostHandle);
    const bool selected = data.flags & kFlagSelected;
    // For a disabled element the selection is compared even when the caller reports no selection
    // change; if it differs, the marks go as well.
    if ((selectionChanged || (data.flags & kFlagDisabled)) && selected != m_wasSelected) {
        WithSelectionInhibited([&] {
            if (data.flags & kFlagDisabled)
                data.marksMode = 0;
            if (record->hostHandle)
                CallHostSlot<void>(HostPrimitiveCallbacks, primitive_slot::kSelect, record->hostHandle,
                                   int32_t(selected ? 1 : 0), int32_t(0));
        });
    }
}

CGraphics2DElement* GraphicElementTable::Element(int32_t index)
{
    GraphicElementRecord* record = Record(index);
    return record ? record->elementObject : nullptr;
}

void GraphicElementTable::SetElement(int32_t index, CGraphics2DElement* element)
{
    if (GraphicElementRecord* record = Record(index))
        record->elementObject = element;
}

void GraphicElementTable::SetImage(int32_t index, void* picture, uint32_t headerSize)
{
    GraphicElementRecord* record = Record(index);
    if (!record) {
        std::free(picture);
        return;
    }
    GraphicElementData& data = record->elementData;
    // A fresh record has kind 0 and becomes an image with its first picture. Any other kind uses
    // the same buffer field for its own data, so the picture is refused there.
    if (data.kind == 0)
        data.kind = kKindImage;
    if (data.kind != kKindImage) {
        std::free(picture);
        return;
    }
    if (data.buffer) {
        if (IsVisible(*record))
            RedrawPrimitive(record->hostHandle);
        std::free(data.buffer);
    }
    data.buffer = picture;
    data.bufferSize = headerSize;
    if (IsVisible(*record))
        RedrawPrimitive(record->hostHandle);
}

void GraphicElementTable::KeepOnRelease(int32_t index)
{
    if (GraphicElementRecord* record = Record(index))
        record->state |= kStateKeepOnRelease;
}

void GraphicElementTable::RemoveRecord(int32_t index)
{
    GraphicElementRecord& record = m_records[std::size_t(index)];
    if (!record.hostHandle) {
        Free(index);
        return;
    }
    if (IsVisible(record))
        RedrawPrimitive(record.hostHandle);
    // The host gets the address of a local copy, since its destroy may free the record and clear
    // the handle during the call.
    uint32_t handle = record.hostHandle;
    CallHostSlot<void>(HostPrimitiveCallbacks, primitive_slot::kRemove, &handle);
}

void GraphicElementTable::Release(int32_t index)
{
    if (LibraryEnvironment::CleanupDone())
        return;
    GraphicElementRecord* record = Record(index);
    if (!record)
        return;
    // Cleared before the removal, so that a Destroy coming back from the host finds no object to
    // call.
    record->elementObject = nullptr;
    if (!(record->state & kStateKeepOnRelease))
        RemoveRecord(index);
}

bool GraphicElementTable::IsOwnedBy(int32_t index, int32_t connection)
{
    const GraphicElementRecord* record = Record(index);
    return record && record->ownerConnection == connection;
}

int32_t GraphicElementTable::IndexOfHostHandle(uint32_t hostHandle)
{
    uint32_t out[2] = {0, 0};
    if (!CallHostSlot<int32_t>(HostPrimitiveCallbacks, primitive_slot::kIndexOf, hostHandle, out))
        return kNoElement;
    // The index counts only if the record there carries the same handle; a stale answer from the
    // host gives no element.
    const int32_t index = int32_t(out[1]);
    const GraphicElementRecord* record = Record(index);
    return record && record->hostHandle == hostHandle ? index : kNoElement;
}

void GraphicElementTable::Destroy(uint32_t hostHandle)
{
    const int32_t index = IndexOfHostHandle(hostHandle);
    if (index == kNoElement)
        return;
    // Held until the record is free: the collection's release may be the
    // element's last, which must then find no record to give back.
    const Ref<CGraphics2DElement> element(m_records[std::size_t(index)].elementObject);
    if (element)
        element->RemoveFromCollection();
    Free(index);
}

void GraphicElementTable::UpdateElementsForScale(int32_t planScale)
{
    // The stored scale starts at 0, so a first call with 0 redraws nothing either.
    if (uint32_t(planScale) == m_planScale)
        return;
    for (int32_t i = 0; i < m_count; ++i) {
        const GraphicElementRecord& record = m_records[std::size_t(i)];
        if ((record.state & kStateInUse) && record.elementData.kind == kKindText)
            RedrawPrimitive(record.hostHandle);
    }
    m_planScale = uint32_t(planScale);
}

template<class Pick>
void GraphicElementTable::RemoveWhere(Pick pick)
{
    // The host's removal may free records (and trim the count) as it goes.
    for (int32_t i = 0; i < m_count; ++i) {
        // Freeing a record moves no other, so walking forward by index skips none.
        if ((m_records[std::size_t(i)].state & kStateInUse) && pick(m_records[std::size_t(i)]))
            RemoveRecord(i);
    }
}

// Takes every record whoever owns it, and goes through the host for placed ones, unlike FreeAll.
void GraphicElementTable::RemoveOnCloseProject()
{
    RemoveWhere([](const GraphicElementRecord&) { return true; });
}

void GraphicElementTable::RemoveOfOwner(int32_t connection)
{
    RemoveWhere([connection](const GraphicElementRecord& record) { return record.ownerConnection == connection; });
}

void GraphicElementTable::ReselectAfterUndo()
{
    WithSelectionInhibited([&] {
        int32_t add = 0;
        for (int32_t i = 0; i < m_count; ++i) {
            const GraphicElementRecord& record = m_records[std::size_t(i)];
            constexpr uint16_t kShownSelected = kFlagSelected | kFlagVisible;
            if ((record.state & kStateInUse) && (record.elementData.flags & kShownSelected) == kShownSelected) {
                // Three shown and selected elements pass add as 0, 1, 1: the first starts the
                // selection and the others join it.
                CallHostSlot<void>(HostPrimitiveCallbacks, primitive_slot::kSelect, record.hostHandle, int32_t(1),
                                   add);
                add = 1;
            }
        }
    });
}

// The value is a Canvas pointer carried as an integer, because the interface does not name that
// type; 0 draws nothing.
void GraphicElementTable::DrawPrimitivesXor(int32_t connection, const float* point, intptr_t value, int32_t view)
{
    Draw2DPrimitivesXor(connection, point, reinterpret_cast<Canvas*>(value), view);
}

void GraphicElementTable::EndPrimitivesXorMove(int32_t connection)
{
    for (int32_t i = 0; i < m_count; ++i) {
        GraphicElementRecord& record = m_records[std::size_t(i)];
        if (!(record.state & kStateInUse) || record.ownerConnection != connection)
            continue;
        const bool dragged = record.state & (kStateDragStarted | kStateDragMoving);
        // The low byte is the marks type, so a marksMode of 0x102 gives 2 whether or not lines
        // join the marks.
        const uint8_t marks = uint8_t(record.elementData.marksMode);
        if (dragged && marks >= 1 && marks <= 3) {
            record.state &= ~kStateDragFeedback;
        } else if (!InPlan(record)) {
            record.state &= ~kStateToolNotDrawn;
            if (record.state & kStateFeedbackCopy) {
                record.state &= ~kStateFeedbackCopy;
                FreeElementData(&record.feedbackCopy, false);
                // A record kept past its object's release is given back here, once its feedback
                // copy is gone. Free may lower m_count, which the loop reads again, and the record
                // must not be used after it.
                if (record.state & kStateKeepOnRelease)
                    Free(i);
            }
        }
    }
}

bool GraphicElementTable::TakeFeedbackChanged() { return std::exchange(m_feedbackChanged, false); }

// Frees memory without calling the host. With the count at 0 every index then reads as no element,
// and m_nextGeneration runs on, so generations kept from before do not match records allocated
// later.
void GraphicElementTable::FreeAll()
{
    for (int32_t i = 0; i < m_count; ++i) {
        GraphicElementRecord& record = m_records[std::size_t(i)];
        if (record.state & kStateInUse) {
            FreeElementData(&record.elementData, true);
            if (record.state & kStateFeedbackCopy)
                FreeElementData(&record.feedbackCopy, false);
        }
    }
    m_records.clear();
    m_records.shrink_to_fit();
    m_count = 0;
    m_firstFree = 0;
}

} // namespace dmconn
