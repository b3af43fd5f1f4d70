/*
 * Gives tests a host whose calls can be read back as text and whose answers can be set beforehand.
 * PlanHostTest puts the functions of plan_slots into the host's callback tables; having no context
 * argument, they reach the running test's PlanHostState through g_plan. SetUp therefore sets
 * g_plan before the slots and allocates the connection last, and TearDown frees the undo records
 * before the base class is torn down. Tests compare the journal lines word for word, so their
 * formats are part of what this header offers.
 */
#pragma once
// The host's plan and undo store as the element tests see them: every
// primitive slot journals its call, placed primitives map their handles to
// element indexes, and the undo store keeps its entries until the test ends.
#include "ClientConnectionTable.h"
#include "ElementExports.h"
#include "ElementUndo.h"
#include "GraphicElementTable.h"
#include "ModelHostTest.h"

#include <QMap>
#include <QStringList>

#include <vector>

namespace dmconn::testing {

struct PlanHostState {
    QStringList calls;
    QMap<uint32_t, uint32_t> indexOfHandle;
    QList<QByteArray> kindNames;  // as each insertion named its kind
    // Handles rise by one with each insertion and are not reused, so the first primitive placed in
    // a test is 100.
    uint32_t nextHandle = 100;
    // Returned by the Layer slot; a test sets it to 0 to have the host refuse a layer.
    int32_t layerAnswer = 1;
    bool destroyOnRemove = true;  // the host destroys what it removes at once
    // An entry's number is its position here plus one, so entries must not be erased while numbers
    // are in use.
    std::vector<HostUndoDescriptor> undoEntries;
    // Only the pointer is kept, so the table has to stay valid until TearDown calls its free
    // function.
    const Undo2DCallbackTable* undoFunctions = nullptr;
    int32_t stepOpen = 0;
};
inline PlanHostState* g_plan = nullptr;

namespace plan_slots {
inline uint32_t Insert(HostPrimitiveDescriptor* descriptor, uint32_t cut)
{
    const uint32_t handle = g_plan->nextHandle++;
    g_plan->indexOfHandle[handle] = descriptor->index;
    // The name is copied into the list; a null name is kept as a null array so that kindNames
    // stays in step with the insertions.
    g_plan->kindNames.append(descriptor->kindName ? QByteArray(descriptor->kindName) : QByteArray());
    g_plan->calls.append(QStringLiteral("insert %1 story %2 layer %3 cut %4 undo %5")
                             .arg(handle)
                             .arg(descriptor->story)
                             .arg(descriptor->layer)
                             .arg(cut)
                             .arg(descriptor->undoFlags));
    return handle;
}
inline void Remove(uint32_t* handle)
{
    g_plan->calls.append(QStringLiteral("remove %1").arg(*handle));
    // The destroy call runs while the caller is still inside its own removal, so the library has
    // to cope with losing the record at that point.
    if (g_plan->destroyOnRemove)
        dqLinkKonstObjDestroy(*handle);
}
// Writes only out[1] and leaves out[0] alone; for an unknown handle nothing is written. Remove
// does not erase the mapping, so a removed handle is still found.
inline int32_t IndexOf(uint32_t handle, uint32_t* out)
{
    if (!g_plan->indexOfHandle.contains(handle))
        return 0;
    out[1] = g_plan->indexOfHandle.value(handle);
    return 1;
}
inline void Redraw(uint32_t handle) { g_plan->calls.append(QStringLiteral("redraw %1").arg(handle)); }
// Flags are written in hexadecimal and a missing hint as the word null, which keeps it apart from
// an empty hint.
inline void Link(uint32_t handle, uint32_t object, int32_t flags, int32_t cursor, const char* hint)
{
    g_plan->calls.append(QStringLiteral("link %1 %2 0x%3 %4 %5")
                             .arg(handle)
                             .arg(object)
                             .arg(flags, 0, 16)
                             .arg(cursor)
                             .arg(hint ? QString::fromLatin1(hint) : QStringLiteral("null")));
}
inline void Select(uint32_t handle, int32_t selected, int32_t add)
{
    g_plan->calls.append(QStringLiteral("select %1 %2 %3").arg(handle).arg(selected).arg(add));
}
inline void ZOrder(uint32_t handle, int32_t front) { g_plan->calls.append(QStringLiteral("zorder %1 %2").arg(handle).arg(front)); }
inline uint32_t Next(uint32_t, int32_t) { return 0; }
inline int32_t Layer(uint32_t handle, uint32_t layer)
{
    g_plan->calls.append(QStringLiteral("layer %1 %2").arg(handle).arg(layer));
    return g_plan->layerAnswer;
}
// Stores a copy of the descriptor and returns the size after the addition, so the first entry is
// number 1 and 0 never names one.
inline int32_t CreateUndo(const HostUndoDescriptor* descriptor, const Undo2DCallbackTable* functions)
{
    g_plan->undoEntries.push_back(*descriptor);
    g_plan->undoFunctions = functions;
    g_plan->calls.append(QStringLiteral("undo entry %1").arg(g_plan->undoEntries.size()));
    return int32_t(g_plan->undoEntries.size());
}
// Refuses numbers below 1 or past the end, and entries whose record is null, leaving the output
// untouched.
inline int32_t UndoEntry(int32_t entry, HostUndoDescriptor* out)
{
    if (entry < 1 || std::size_t(entry) > g_plan->undoEntries.size() || !g_plan->undoEntries[std::size_t(entry) - 1].record)
        return 0;
    *out = g_plan->undoEntries[std::size_t(entry) - 1];
    return 1;
}
inline int32_t BeginStep(int32_t*) { return 0; }
inline int32_t StepOpen() { return g_plan->stepOpen; }
} // namespace plan_slots

class PlanHostTest : public ModelHostTest {
protected:
    void SetUp() override
    {
        ModelHostTest::SetUp();
        g_plan = &m_plan;
        using namespace plan_slots;
        m_host.SetSlot(HostPrimitiveCallbacks, 0, Slot(&Insert));
        m_host.SetSlot(HostPrimitiveCallbacks, 1, Slot(&Remove));
        m_host.SetSlot(HostPrimitiveCallbacks, 2, Slot(&IndexOf));
        m_host.SetSlot(HostPrimitiveCallbacks, 3, Slot(&Redraw));
        m_host.SetSlot(HostPrimitiveCallbacks, 4, Slot(&Link));
        m_host.SetSlot(HostPrimitiveCallbacks, 6, Slot(&Select));
        m_host.SetSlot(HostPrimitiveCallbacks, 7, Slot(&ZOrder));
        m_host.SetSlot(HostPrimitiveCallbacks, 8, Slot(&Next));
        m_host.SetSlot(HostPrimitiveCallbacks, 9, Slot(&Layer));
        m_host.SetSlot(HostUndoCallbacks, undo_slot::kCreate, Slot(&CreateUndo));
        m_host.SetSlot(HostUndoCallbacks, undo_slot::kEntry, Slot(&UndoEntry));
        m_host.SetSlot(HostUndoCallbacks, undo_slot::kBeginStep, Slot(&BeginStep));
        m_host.SetSlot(HostUndoCallbacks, undo_slot::kStepOpen, Slot(&StepOpen));
        m_connection = AllocateConnection();
    }
    void TearDown() override
    {
        // The numbers passed on count from 1, as CreateUndo gave them. Without entries the loop
        // does not run, so a function table that was never set is not used.
        for (std::size_t entry = 1; entry <= m_plan.undoEntries.size(); ++entry)
            m_plan.undoFunctions->free(int32_t(entry));
        ModelHostTest::TearDown();
    }

    PlanHostState m_plan;
    int32_t m_connection = -1;
};

} // namespace dmconn::testing
