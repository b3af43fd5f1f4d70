/*
 * Looks an outline up by its exact points in one process-wide list, and builds the region only on
 * a miss.
 */
#include "region/OutlineRegions.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <utility>

namespace {

// A laying places one or two outlines, at a few angles.
constexpr size_t kKeptOutlines = 16;

struct KeptRegion
{
    std::vector<QPoint> outline;
    CRegion region;
};

} // namespace

CRegion OutlineRegion(const std::vector<QPoint>& outline)
{
    static std::mutex lock;
    static std::deque<KeptRegion> kept; // the one used last first
    const std::lock_guard<std::mutex> guard(lock);
    const auto found =
        std::find_if(kept.begin(), kept.end(), [&outline](const KeptRegion& k) { return k.outline == outline; });
    if (found != kept.end()) {
        KeptRegion hit = std::move(*found);
        // The entry is moved out first, because erasing destroys it and leaves the iterator
        // invalid.
        kept.erase(found);
        kept.push_front(std::move(hit));
    } else {
        kept.push_front({outline, CRegion::FromPolygon(outline.data(), static_cast<int32_t>(outline.size()))});
        if (kept.size() > kKeptOutlines)
            kept.pop_back();
    }
    // The return value is copied before the guard unlocks, so another thread cannot evict the
    // entry midway.
    return kept.front().region;
}
