#pragma once
// Busy mode of the host: while the host says it is busy, nested incoming
// automation calls are asked to come back later (CDomalMessageFilter).
#include <cstdint>

// Exports called by the host. Begins and ends need not pair up: more ends than
// begins take the count below 0, which counts as not busy.
extern "C" {
// Counts one busy phase more; answers 1.
int32_t dqLinkBeginBusyMode();
// Counts one busy phase less; answers 1 while the host is still busy, else 0.
int32_t dqLinkEndBusyMode();
}

namespace dmconn {

// The library-wide busy count (0 at load); above 0 means busy.
int32_t BusyCount();

} // namespace dmconn
