#pragma once
// The host's status line and progress bar as events to the clients that
// asked for them (EnableStatusLineEvents). The library counts the
// application objects that want each kind and hands the host its functions
// (HostStatusCallbacks slots 5 and 6) while the count is not 0; the host
// calls them and the clients may take over the display by setting handled.
#include <cstdint>

namespace dmconn {

// Counts change by -1, 0 or +1 each; the host gets the functions (or nulls
// for a count of 0) on every call.
void ChangeStatusEventCounts(int statusLineChange, int progressChange);
int32_t StatusLineEventCount();
int32_t ProgressEventCount();

// The functions the host calls; each answers 1 when a client handled it.
int32_t ProgressStartFunction(const char* title, int32_t percent);
void ProgressStopFunction();
int32_t ProgressSubTitleFunction(const char* text);
int32_t ProgressPercentFunction(int32_t percent);
int32_t StatusLineFunction(const char* text);

} // namespace dmconn
