/*
 * Keeps view event sinks in the client's connection record and routes the host's view events to
 * them. Setting a sink also registers DispatchViewEvent with the host. When the host calls that
 * back, the connection finds the record and the event's own bytes pick the slot.
 */
#include "ConnectionViewSinks.h"

#include "ClientConnectionTable.h"
#include "HostCallbackTables.h"
#include "CViewObject.h"

#include <cstring>

namespace dmconn {

using namespace platform;

namespace {

constexpr int kRegisterViewCallbackSlot = 33;  // HostViewCallbacks
constexpr size_t kSinkIndexOffset = 64;

} // namespace

bool SetConnectionViewEventSink(int32_t connection, int32_t index, IViewEventSink* sink)
{
    ClientConnection* record = ConnectionRecord(connection);
    if (!record || index < 0 || index >= kViewSinkCount)
        return false;
    // Replacing a sink takes two calls: null first, which empties the slot, then the new sink.
    if (sink && record->viewSinks[index])
        return false;
    record->viewSinks[index] = Ref<IViewEventSink>(sink);
    // Clearing a slot tells the host nothing, so an event can still arrive for an empty one;
    // DispatchViewEvent drops it.
    if (sink && CurrentHostTables().tables[HostViewCallbacks])
        CallHostSlot<void>(HostViewCallbacks, kRegisterViewCallbackSlot, connection, int32_t(0), index,
                           &DispatchViewEvent);
    return true;
}

void ReleaseConnectionViewEventSinks(int32_t connection)
{
    ClientConnection* record = ConnectionRecord(connection);
    if (!record)
        return;
    for (Ref<IViewEventSink>& sink : record->viewSinks) {
        // Out of the record before the release, which may call back.
        const Ref<IViewEventSink> released = std::exchange(sink, {});
    }
}

void DispatchViewEvent(int32_t connection, int32_t viewHandle, const void* record)
{
    const ClientConnection* client = ConnectionRecord(connection);
    if (!client || !record)
        return;
    int32_t index = -1;
    std::memcpy(&index, static_cast<const char*>(record) + kSinkIndexOffset, sizeof index);
    if (index < 0 || index >= kViewSinkCount || !client->viewSinks[index])
        return;
    // A second reference keeps the sink alive if its handler clears the slot or ends the
    // connection.
    const Ref<IViewEventSink> sink = client->viewSinks[index];
    CViewObject::FromHandle(sink.Get(), viewHandle, record);
}

} // namespace dmconn
