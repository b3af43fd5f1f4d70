/*
 * Turns the pages asked for into a loop's start, step, exclusive end and length, and words the
 * estimate of the time still to go.
 */
#include "PrintProgress.h"

#include "strings/ResStrings.h"

#include <algorithm>
#include <cstdlib>

namespace {

enum : uint32_t {
    kStrMinutesSeconds = 703,
    kStrSeconds = 704,
};

constexpr int32_t kOpenEnd = 65535;

} // namespace

PageRun PageRunOf(int32_t fromPage, int32_t toPage, int32_t minPage, int32_t maxPage)
{
    PageRun run;
    // The inner max keeps the bounds in order, since std::clamp is undefined when the upper one is
    // smaller.
    run.first = std::clamp(fromPage, minPage, std::max(minPage, maxPage));
    const int32_t last = std::clamp(toPage, minPage, std::max(minPage, maxPage));
    run.step = last >= run.first ? 1 : -1;
    run.end = last == kOpenEnd ? kOpenEnd : last + run.step;
    run.count = std::abs(run.end - run.first);
    return run;
}

QString RemainingTimeText(int32_t k, int32_t count, int64_t averageMsPerPage)
{
    const int64_t seconds = int64_t(count - k + 1) * averageMsPerPage / 1000;
    // Exactly 60 seconds still takes the seconds form; 135 becomes 2 minutes and 15 seconds.
    if (seconds > 60)
        return platform::FormatResStr(kStrMinutesSeconds, seconds / 60, seconds % 60);
    if (count > 1 && seconds != 0)
        return platform::FormatResStr(kStrSeconds, seconds);
    return {};
}
