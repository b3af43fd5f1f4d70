#include "BusyMode.h"

#include <atomic>

namespace dmconn {

namespace {

// The host may change the count from any thread.
std::atomic<int32_t> g_busyCount{0};

} // namespace

int32_t BusyCount()
{
    return g_busyCount.load();
}

} // namespace dmconn

extern "C" int32_t dqLinkBeginBusyMode()
{
    ++dmconn::g_busyCount;
    return 1;
}

extern "C" int32_t dqLinkEndBusyMode()
{
    return --dmconn::g_busyCount > 0 ? 1 : 0;
}
