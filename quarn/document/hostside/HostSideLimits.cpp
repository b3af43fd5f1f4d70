#include "hostside/HostSideLimits.h"

#include "projectfile/ProjectFileLimits.h"
#include "strings/ResStrings.h"
#include "DocumentStringIds.h"

#include <algorithm>
#include <cmath>

namespace {

// The coordinate limit in metres, the unit of the host's values.
constexpr double kLimitMetres = projectfile::kCoordinateLimit / 1000.0;
// Room left between two sides that do not meet, millimetres (as the unfolding
// leaves it).
constexpr double kFaceGapMm = 50.0;

// The extent of the points along x and y, 0 included (a side is laid from
// its offset and its height 0).
struct Extent
{
    double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;

    void Add(const HostPoint& p)
    {
        minX = std::min(minX, double(p.x));
        maxX = std::max(maxX, double(p.x));
        minY = std::min(minY, double(p.y));
        maxY = std::max(maxY, double(p.y));
    }
};

bool PointFits(const HostPoint& p)
{
    // Not-a-number fails both comparisons.
    return std::fabs(double(p.x)) <= kLimitMetres && std::fabs(double(p.y)) <= kLimitMetres;
}

template <typename Visit>
void ForEachPoint(const CDomalSideRecord& record, Visit visit)
{
    for (const HostPoint& p : record.outline)
        visit(p);
    for (const CSideOutline& hole : record.holes)
        for (const HostPoint& p : hole.points)
            visit(p);
}

} // namespace

bool DomalSideFits(const CDomalSideRecord& record)
{
    bool fits = true;
    ForEachPoint(record, [&fits](const HostPoint& p) { fits = fits && PointFits(p); });
    return fits;
}

bool DomalSidesFitWorkspace(const CDomalSideRecordList& records)
{
    double width = 0.0;
    Extent heights;
    for (const auto& record : records) {
        if (!DomalSideFits(*record))
            return false;
        Extent extent;
        ForEachPoint(*record, [&](const HostPoint& p) {
            extent.Add(p);
            heights.Add(p);
        });
        width += (extent.maxX - extent.minX) * 1000.0 + kFaceGapMm;
    }
    const double height = (heights.maxY - heights.minY) * 1000.0;
    return width <= projectfile::kCoordinateLimit && height <= projectfile::kCoordinateLimit;
}

QString DomalSidesRefusal()
{
    return platform::FormatResStr(kStrHostSidesTooLarge, static_cast<int32_t>(kLimitMetres));
}
