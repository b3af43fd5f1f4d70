/*
 * Closes the libraries of in-process macros after a delay instead of at once. Scheduling puts a
 * handle in a queue with its due tick, and a later sweep closes what has come due. No timer runs
 * here, so a handle waits until a sweep is called.
 */
#include "MacroLibraryUnloads.h"

#include "LibraryMessages.h"

#include <QFile>

#include <dlfcn.h>
#include <link.h>

#include <chrono>
#include <utility>
#include <vector>

namespace dmconn {

namespace {

struct PendingUnload {
    void* module;
    // The sum may wrap. With due 0x10 and now 0xFFFFFFF0 the signed difference is -32, so the
    // entry still waits.
    uint32_t due;  // tick count
};

std::vector<PendingUnload> g_pending;
std::function<uint32_t()> g_ticks;

uint32_t Now()
{
    if (g_ticks)
        return g_ticks();
    using namespace std::chrono;
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The tick count wraps after 49.7 days; a due time is compared as a difference.
bool IsDue(const PendingUnload& entry, uint32_t now) { return int32_t(now - entry.due) >= 0; }

QString ModuleFileName(void* module)
{
    link_map* map = nullptr;
    if (dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name)
        return {};
    return QFile::decodeName(map->l_name);
}

void Unload(const PendingUnload& entry)
{
    TraceLine(QStringLiteral("Unloading in-proc macro DLL: %1").arg(ModuleFileName(entry.module)));
    dlclose(entry.module);
}

} // namespace

void ScheduleMacroLibraryUnload(void* module)
{
    if (module)
        g_pending.push_back({module, Now() + kMacroUnloadDelayMs});
}

void UnloadDueMacroLibraries(bool all)
{
    const uint32_t now = Now();
    // An unloading library's destructors may reach the library again; the
    // queue is taken out first.
    std::vector<PendingUnload> due;
    std::vector<PendingUnload> keep;
    for (const PendingUnload& entry : std::exchange(g_pending, {}))
        (all || IsDue(entry, now) ? due : keep).push_back(entry);
    // Stored before the first dlclose, so an unload scheduled by a destructor joins the queue and
    // is not overwritten.
    g_pending = std::move(keep);
    for (const PendingUnload& entry : due)
        Unload(entry);
}

void UnloadAllMacroLibraries()
{
    UnloadDueMacroLibraries(true);
    // Drops whatever destructors queued during the sweep, without closing it.
    g_pending = {};
}

int MacroLibrariesWaiting() { return int(g_pending.size()); }

void SetMacroUnloadTicks(std::function<uint32_t()> ticks) { g_ticks = std::move(ticks); }

} // namespace dmconn
