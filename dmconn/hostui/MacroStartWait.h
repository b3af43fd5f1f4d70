#pragma once
// How the host thread hears that a client has started (the start message
// with the client's process id), and the macro starter's wait for the program
// it has just started. Host thread only.
#include <cstdint>

namespace dmconn {

constexpr int kMacroStartTimeoutMs = 45000;

// Queued to the host thread: heard by a wait that runs when it arrives,
// else it goes by unheard, as the host's own loop has no use for it.
void PostClientStarted(uint32_t processId);

// Serves the host thread's events until the process of that id has started
// its application object and then until its main thread waits for input
// (ReadProcessActivity), looking every 25 ms. When the time runs out first
// or the process is gone, the user is told (the program keeps running and
// may still connect later). Returns at once when the application quits
// meanwhile.
void WaitForMacroStart(uint32_t processId, int timeoutMs = kMacroStartTimeoutMs);

} // namespace dmconn
