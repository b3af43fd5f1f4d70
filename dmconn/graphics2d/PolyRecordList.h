#pragma once
// What the polygon helpers share about the host's polygon records: usable
// points, closedness, the repair of invalid fill and background values, and
// the walk over a record list, optionally through a matrix.
#include "HelperRecords.h"
#include "TransformPoint2D.h"

#include <vector>

namespace dmconn {

inline PolyRecord& PolygonOf(PolyRecord& record) { return record; }
inline PolyRecord& PolygonOf(PolyRecord2& record) { return record.polygon; }

// Points given, and 1 to kMostHelperPoints of them.
inline bool HasUsablePoints(const PolyRecord& record)
{
    return record.points && record.pointCount > 0 && record.pointCount <= kMostHelperPoints;
}

// First and last points equal in both coordinates.
inline bool IsClosed(const PolyRecord& record)
{
    const float* p = record.points;
    const int32_t last = 2 * (record.pointCount - 1);
    return p[0] == p[last] && p[1] == p[last + 1];
}

// A hatch style outside 0..5 becomes 0, a background mode other than
// transparent or opaque transparent; the record keeps the repair.
inline void RepairPolyRecord(PolyRecord* record)
{
    if (record->hatchStyle < hatch_style::kHorizontal || record->hatchStyle > hatch_style::kDiagonalCross)
        record->hatchStyle = hatch_style::kHorizontal;
    if (record->backgroundMode != kTransparent && record->backgroundMode != kOpaque)
        record->backgroundMode = kTransparent;
}

// Each record of the list in order, repaired, when it has usable points.
// With a matrix (16 floats) the step gets a copy of the record whose points
// are transformed copies. A list that is not given or longer than
// kMostHelperRecords is not walked.
template<class Record, class Step>
void ForEachPolyRecord(Record* records, int32_t count, const float* matrix, Step step)
{
    if (!records || count <= 0 || count > kMostHelperRecords)
        return;
    std::vector<PlanPoint> transformed;
    for (int32_t i = 0; i < count; ++i) {
        Record& record = records[i];
        RepairPolyRecord(&PolygonOf(record));
        if (!HasUsablePoints(PolygonOf(record)))
            continue;
        if (!matrix) {
            step(record);
            continue;
        }
        Record copy = record;
        const auto* points = reinterpret_cast<const PlanPoint*>(PolygonOf(record).points);
        transformed.assign(points, points + PolygonOf(record).pointCount);
        for (PlanPoint& point : transformed)
            TransformPoint2D(&point, matrix);
        PolygonOf(copy).points = reinterpret_cast<const float*>(transformed.data());
        step(copy);
    }
}

} // namespace dmconn
