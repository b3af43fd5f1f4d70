#pragma once
// The in-process macro libraries whose clients have ended: each is unloaded
// 2.5 seconds later, at the host's first idle call after that time, so that
// no code of the library is running when it goes. Host thread only.
#include <cstdint>
#include <functional>

namespace dmconn {

constexpr uint32_t kMacroUnloadDelayMs = 2500;

// Takes over one load of the module (a dlopen handle).
void ScheduleMacroLibraryUnload(void* module);
// Unloads the entries that are due, or all of them.
void UnloadDueMacroLibraries(bool all);
// Unloads every entry and frees the queue (clean-up).
void UnloadAllMacroLibraries();
int MacroLibrariesWaiting();

// The millisecond tick count the due times are read against; null restores
// the monotonic clock.
void SetMacroUnloadTicks(std::function<uint32_t()> ticks);

} // namespace dmconn
