#pragma once

// Regions of tile outlines, shared by the layings that place one outline.

#include "region/CRegion.h"

#include <QPoint>

#include <vector>

// The region of the closed outline (CRegion::FromPolygon). The last few are
// kept by their points, so the plans of thousands of areas laying one tile
// at one angle share one region instead of holding a copy each (a
// 300 x 200 mm tile turned by 45 degrees spans some 350 scan lines, 8 KB).
CRegion OutlineRegion(const std::vector<QPoint>& outline);
