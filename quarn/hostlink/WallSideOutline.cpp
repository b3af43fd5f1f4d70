/*
 * Adds points and hole polygons, laid out in a side's own plane, to a record the caller passes in.
 */
#include "WallSideOutline.h"

void AddWallSideOutline(CDomalSideRecord& record, float length, float height,
                        const std::vector<HeightPoint>* heightPoints)
{
    record.AddPoint(0.0f, 0.0f);
    record.AddPoint(length, 0.0f);
    if (!heightPoints) {
        record.AddPoint(length, height);
        record.AddPoint(0.0f, height);
        return;
    }
    // Walked backwards so that the outline returns from x = length towards 0; with length 4, a
    // point of lambda 0.25 lands at x = 1.
    for (auto point = heightPoints->rbegin(); point != heightPoints->rend(); ++point)
        record.AddPoint(point->lambda * length, point->height);
}

void AppendOpeningOutline(CDomalSideRecord& record, float position, const std::vector<HostPoint>& polygon,
                          bool leftPolygon, float floorOffset)
{
    CSideOutline outline{record.elementId, record.sideIndex, 0, {}};
    // At position 1.45 a point with x = -0.45 lands at 1.9 in the left polygon and at 1.0 in the
    // right one.
    for (const HostPoint& p : polygon)
        outline.points.push_back(HostPoint{leftPolygon ? position - p.x : position + p.x, p.y + floorOffset});
    record.holes.push_back(std::move(outline));
}
