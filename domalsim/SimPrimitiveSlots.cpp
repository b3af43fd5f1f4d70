// The stand-in host's plan primitives and undo stack of the library's 2D
// elements: the primitive store (HostPrimitiveCallbacks 0 to 4 and 6 to 9;
// slot 5 is the 3D world's snap) and the undo store (HostUndoCallbacks 1 and
// 3 to 6) that runs each entry's functions. Every call is journaled; kind
// names in hex, as the library's code page has them.
#include "SimHostSlots.h"
#include "HostTextCodec.h"

#include "GraphicElementRecords.h"
#include "SimHost.h"
#include "SlotJournal.h"

#include <QJsonArray>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace domalsim {

namespace {

using namespace dmconn;

struct Primitive {
    HostPrimitiveDescriptor descriptor;
    uint32_t cut = 0;
};

// The function table is kept by pointer, so it has to stay valid as long as the entry. The flag
// alive turns false once FreeUndoEntries has freed the entry, which then stays in the list so that
// later handles do not shift.
struct UndoEntry {
    HostUndoDescriptor descriptor;
    const Undo2DCallbackTable* functions;
    bool alive;
};

// The map and zOrder hold the same handles: Insert and RemovePrimitive change both, and
// PlanPrimitives relies on it. The end of zOrder is the front of the plan. Handles only count up,
// so one is not given out again after a removal.
struct PlanStore {
    std::map<uint32_t, Primitive> primitives;
    std::vector<uint32_t> zOrder;
    uint32_t nextHandle = 50000;
    bool refuseLayers = false;
    void (*destroy)(uint32_t) = nullptr;
    std::vector<UndoEntry> undo;  // entry handle = position + 1
    // With three entries and done at 2, undo runs entry 2 and redo runs entry 3.
    std::size_t done = 0;  // entries below are undoable, those above redoable
};

PlanStore& Store()
{
    static PlanStore store;
    return store;
}

void Journal(HostTable table, int slot, const QJsonArray& arguments, qint64 result)
{
    SimHost::Current().Journal().Slot(SimHost::TableName(table), slot, arguments, result);
}

template<class Function>
HostFunction Slot(Function function)
{
    return reinterpret_cast<HostFunction>(function);
}

QString Hex(const char* text) { return text ? QString::fromLatin1(QByteArray(text).toHex()) : QString(); }

// The host takes the primitive out of its plan and tells the library.
void RemovePrimitive(uint32_t handle)
{
    PlanStore& store = Store();
    // The library asks for the element's index while it destroys it.
    if (store.destroy)
        store.destroy(handle);
    // Both lines look the handle up afresh instead of holding an iterator across the callback,
    // during which the library may call slots that change the store.
    store.primitives.erase(handle);
    std::erase(store.zOrder, handle);
}

uint32_t Insert(const HostPrimitiveDescriptor* descriptor, uint32_t cut)
{
    PlanStore& store = Store();
    const uint32_t handle = store.nextHandle++;
    store.primitives[handle] = Primitive{*descriptor, cut};
    store.zOrder.push_back(handle);
    Journal(HostPrimitiveCallbacks, 0,
            {qint64(descriptor->layer), descriptor->story, qint64(descriptor->index), qint64(descriptor->undoFlags),
             Hex(descriptor->kindName), qint64(cut)},
            handle);
    return handle;
}

// Journaled before the removal, so the calls the library makes while destroying the element follow
// it in the journal. A null pointer is journaled as 0, and an unknown handle is journaled and
// otherwise ignored.
void Remove(const uint32_t* handle)
{
    Journal(HostPrimitiveCallbacks, 1, {handle ? qint64(*handle) : 0}, 0);
    if (handle && Store().primitives.count(*handle))
        RemovePrimitive(*handle);
}

// The index goes into the second element of out, so the caller needs room for two; the first is
// left alone. This query writes no journal entry.
int32_t IndexOf(uint32_t handle, uint32_t* out)
{
    const auto found = Store().primitives.find(handle);
    const bool known = found != Store().primitives.end() && out;
    if (known)
        out[1] = found->second.descriptor.index;
    return known ? 1 : 0;
}

void Redraw(uint32_t handle) { Journal(HostPrimitiveCallbacks, 3, {qint64(handle)}, 0); }

void LinkOutline(uint32_t handle, uint32_t object, int32_t flags, int32_t cursor, const char* hint)
{
    Journal(HostPrimitiveCallbacks, 4,
            {qint64(handle), qint64(object), flags, cursor, DecodeHostText(hint)}, 0);
}

// Only journaled: the store keeps no selection.
void Select(uint32_t handle, int32_t selected, int32_t add)
{
    Journal(HostPrimitiveCallbacks, 6, {qint64(handle), selected, add}, 0);
}

// The handle is put back only if it was found, so an unknown one cannot enter the order. Bringing
// 50000 to the front of 50000, 50001, 50002 gives 50001, 50002, 50000.
void ZOrder(uint32_t handle, int32_t toFront)
{
    PlanStore& store = Store();
    if (std::erase(store.zOrder, handle) != 0) {
        if (toFront)
            store.zOrder.push_back(handle);
        else
            store.zOrder.insert(store.zOrder.begin(), handle);
    }
    Journal(HostPrimitiveCallbacks, 7, {qint64(handle), toFront}, 0);
}

// From back to front when increasing.
uint32_t Next(uint32_t handle, int32_t increasing)
{
    // A copy, so that reversing it leaves the plan's own order alone.
    std::vector<uint32_t> order = Store().zOrder;
    if (!increasing)
        std::reverse(order.begin(), order.end());
    // Handle 0 starts the walk at the first element. An unknown handle is placed past the end, so
    // it gives 0 just as the last element does.
    std::size_t position = 0;  // of the one after handle
    if (handle) {
        const auto at = std::find(order.begin(), order.end(), handle);
        position = at == order.end() ? order.size() : std::size_t(at - order.begin()) + 1;
    }
    const uint32_t next = position < order.size() ? order[position] : 0;
    Journal(HostPrimitiveCallbacks, 8, {qint64(handle), increasing}, next);
    return next;
}

// The layer changes only for a known handle and while refuseLayers is off; a refusal is journaled
// with the result 0.
int32_t Layer(uint32_t handle, uint32_t layer)
{
    PlanStore& store = Store();
    const auto found = store.primitives.find(handle);
    const int32_t moved = found != store.primitives.end() && !store.refuseLayers ? 1 : 0;
    if (moved)
        found->second.descriptor.layer = layer;
    Journal(HostPrimitiveCallbacks, 9, {qint64(handle), qint64(layer)}, moved);
    return moved;
}

// The dropped entries are freed while their function tables are still in the list, and only then
// cut off. With three entries and done at 1, entries 2 and 3 are freed and the new one becomes
// entry 2, so entry handles are reused.
int32_t CreateUndo(const HostUndoDescriptor* descriptor, const Undo2DCallbackTable* functions)
{
    PlanStore& store = Store();
    // A new entry drops what could be redone.
    for (std::size_t i = store.done; i < store.undo.size(); ++i)
        store.undo[i].functions->free(int32_t(i + 1));
    store.undo.resize(store.done);
    store.undo.push_back({*descriptor, functions, true});
    store.done = store.undo.size();
    const int32_t entry = int32_t(store.undo.size());
    Journal(HostUndoCallbacks, 1, {Hex(descriptor->description), qint64(descriptor->dataSize)}, entry);
    return entry;
}

int32_t UndoEntryOf(int32_t entry, HostUndoDescriptor* out)
{
    const PlanStore& store = Store();
    // The range is tested before the list is indexed, so 0, negative and too large entries give 0
    // and leave out untouched.
    const bool known = entry >= 1 && std::size_t(entry) <= store.undo.size() && store.undo[entry - 1].alive && out;
    if (known)
        *out = store.undo[std::size_t(entry) - 1].descriptor;
    return known ? 1 : 0;
}

int32_t BeginStep(const int32_t* entry)
{
    Journal(HostUndoCallbacks, 4, {entry ? *entry : 0}, 0);
    return 0;
}

void CloseStep(const int32_t* entry, int32_t success) { Journal(HostUndoCallbacks, 5, {entry ? *entry : 0, success}, 0); }

// Steps are not tracked, so the answer is 0 even between BeginStep and CloseStep.
int32_t StepOpen()
{
    Journal(HostUndoCallbacks, 6, {}, 0);
    return 0;
}

// Undo runs the entry below the position, redo the one at it.
qint64 Exchange(bool undo)
{
    PlanStore& store = Store();
    if (undo ? store.done == 0 : store.done >= store.undo.size())
        return 0;
    // Both directions call the same restore function. From done at 2, undo runs entry 2 and leaves
    // done at 1; redo then runs entry 2 again and returns done to 2. The position moves whatever
    // restore returns.
    const std::size_t position = undo ? store.done - 1 : store.done;
    const qint64 result = store.undo[position].functions->restore(int32_t(position + 1));
    store.done = undo ? position : position + 1;
    return result;
}

} // namespace

// The slot numbers here and those the functions journal are written separately and have to be
// changed together.
void InstallPrimitiveSlots(HostTables& tables)
{
    tables[HostPrimitiveCallbacks][0] = Slot(&Insert);
    tables[HostPrimitiveCallbacks][1] = Slot(&Remove);
    tables[HostPrimitiveCallbacks][2] = Slot(&IndexOf);
    tables[HostPrimitiveCallbacks][3] = Slot(&Redraw);
    tables[HostPrimitiveCallbacks][4] = Slot(&LinkOutline);
    tables[HostPrimitiveCallbacks][6] = Slot(&Select);
    tables[HostPrimitiveCallbacks][7] = Slot(&ZOrder);
    tables[HostPrimitiveCallbacks][8] = Slot(&Next);
    tables[HostPrimitiveCallbacks][9] = Slot(&Layer);
    tables[HostUndoCallbacks][1] = Slot(&CreateUndo);
    tables[HostUndoCallbacks][3] = Slot(&UndoEntryOf);
    tables[HostUndoCallbacks][4] = Slot(&BeginStep);
    tables[HostUndoCallbacks][5] = Slot(&CloseStep);
    tables[HostUndoCallbacks][6] = Slot(&StepOpen);
}

// Until this is set, a primitive is removed without telling the library.
void SetPrimitiveDestroyExport(void (*destroy)(uint32_t)) { Store().destroy = destroy; }

std::vector<uint32_t> PlanPrimitives(int32_t story)
{
    std::vector<uint32_t> handles;
    for (uint32_t handle : Store().zOrder) {
        // The lookup with at() throws if zOrder names a handle that the map lacks.
        if (Store().primitives.at(handle).descriptor.story == story)
            handles.push_back(handle);
    }
    return handles;
}

// A handle that is not in the plan gives 0, while an action that is not known here gives an empty
// result.
std::optional<qint64> RunPrimitiveAction(const QString& action, const QJsonArray& args)
{
    PlanStore& store = Store();
    if (action == QLatin1String("delete") && args.size() == 1 && args.at(0).isDouble()) {
        const uint32_t handle = uint32_t(args.at(0).toInteger());
        if (!store.primitives.count(handle))
            return 0;
        RemovePrimitive(handle);
        return 1;
    }
    if (action == QLatin1String("undo") || action == QLatin1String("redo"))
        return Exchange(action == QLatin1String("undo"));
    if (action == QLatin1String("refuseLayers") && args.size() == 1 && args.at(0).isBool()) {
        store.refuseLayers = args.at(0).toBool();
        return 1;
    }
    return std::nullopt;
}

void FreeUndoEntries()
{
    PlanStore& store = Store();
    for (std::size_t i = 0; i < store.undo.size(); ++i) {
        if (store.undo[i].alive) {
            store.undo[i].functions->free(int32_t(i + 1));
            // Cleared after the call, so the library can still read the descriptor through
            // UndoEntryOf while it frees the entry; a second run then skips it.
            store.undo[i].alive = false;
        }
    }
}

} // namespace domalsim
