#pragma once
// An in-process client's sinks of the host's view events, three per
// connection, each holding one reference. The host calls DispatchViewEvent
// for a view event of a connection; the record names the sink.
#include "ViewEventSink.h"

#include <cstdint>

namespace dmconn {

// Index outside 0 to 2: nothing. A non-null sink where one is kept is
// refused (false). A kept sink is registered with the host
// (HostViewCallbacks slot 33).
bool SetConnectionViewEventSink(int32_t connection, int32_t index, IViewEventSink* sink);
// The end of a connection releases its sinks.
void ReleaseConnectionViewEventSinks(int32_t connection);
// The host's callback; the int32 at byte 64 of the record is the sink index.
void DispatchViewEvent(int32_t connection, int32_t viewHandle, const void* record);

} // namespace dmconn
