#pragma once

#include "hostside/CDomalSideRecord.h"

#include <vector>

// A height point of a wall side: the share of the side's length up to it
// (0 to 1) and the wall's height there (metres).
struct HeightPoint
{
    float lambda = 0.0f;
    float height = 0.0f;
};

// The outline of a wall side without a shape of its own, counter-clockwise in
// the side's plane: (0, 0), (length, 0), then the height points from the last
// to the first, or without them (length, height), (0, height).
void AddWallSideOutline(CDomalSideRecord& record, float length, float height,
                        const std::vector<HeightPoint>* heightPoints);
// An opening's polygon in the side's frame. position: the opening's distance
// along the side; the left polygon's x runs against the side, the right's
// with it; floorOffset raises it (outer sides over a floor slab).
void AppendOpeningOutline(CDomalSideRecord& record, float position, const std::vector<HostPoint>& polygon,
                          bool leftPolygon, float floorOffset);
