#pragma once

#include "polygon/PolygonWithHoles.h"

#include <cstdint>
#include <vector>

// An opening or cut-out in a host side: a polygon in the frame of the side
// that holds it (x along that side from its start, y the height, metres),
// with the host element and side it comes from.
struct CSideOutline
{
    int32_t elementId = 0;
    int32_t sideIndex = 0;
    // 0 for a door, window or hole of a wall side; 2 wall, 3 beam,
    // 4 support, 5 chimney for a face of another element.
    int32_t constructionType = 0;
    std::vector<HostPoint> points;
};
