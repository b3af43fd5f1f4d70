/*
 * Ends a snap by asking the two lowest-ranked candidates and handing the outcome to the snap
 * state; an earlier answer passes through Try untouched.
 */
#include "environment/SnapSearch.h"

#include "environment/CDrawEnvironment.h"
#include "environment/RasterGrid.h"
#include "environment/SnapState.h"
#include "environment/SnapTargets.h"

bool SnapSearch::Finish(const SnapTargets& targets, CDrawEnvironment& lines, const RasterGrid& raster,
                        SnapState& snap)
{
    Try(targets.hlines, Kind::OnLine, [&](QPoint& foot) {
        double distance = 0.0;
        return lines.FindNearestHLine(m_cursor, m_tolerance, distance, foot);
    });
    Try(targets.grid, Kind::Point, [&](QPoint& rasterPoint) {
        const std::optional<QPoint> point = raster.SnapPoint(m_cursor, m_tolerance);
        if (point)
            rasterPoint = *point;
        return point.has_value();
    });
    const bool found = m_kind.has_value();
    // An empty m_kind equals neither kind, so both flags are false when nothing answered.
    snap.Finish(found, m_answer, m_kind == Kind::Point, m_kind == Kind::OnLine);
    return found;
}
