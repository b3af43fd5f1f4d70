#pragma once
// What another process's main thread is doing, read from /proc: the nearest
// this system has to asking whether a started program has settled and waits
// for its input.
#include <cstdint>

namespace dmconn {

enum class ProcessActivity {
    Gone,     // no such process, or it has ended and waits to be reaped
    Busy,     // its main thread runs, or waits for something other than an event
    Waiting,  // its main thread sleeps until something arrives (its event loop)
};

ProcessActivity ReadProcessActivity(uint32_t processId);

} // namespace dmconn
