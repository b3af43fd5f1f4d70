#pragma once
// What the rooms below the automation server free when a client's connection
// ends. Each part registers its function once at the host's registration; the
// connection table calls them in the order they were first registered, after
// the application object has let go of its connection. Host thread only.
#include <cstdint>

namespace dmconn {

using ConnectionEndObserver = void (*)(int32_t connection);

// A function already registered keeps its place.
void ObserveConnectionEnds(ConnectionEndObserver observer);
void NotifyConnectionEnded(int32_t connection);

} // namespace dmconn
