#pragma once

#include <QPoint>
#include <QSize>

#include <cstdint>
#include <memory>
#include <vector>

class CRegionPolygon;
struct ProjectContent;

// The region polygons of the project, in this order: its helper lines when
// shown, the walls, the openings and the areas.
void BuildRegionPolygons(const ProjectContent& project, bool helperLinesShown,
                         std::vector<std::unique_ptr<CRegionPolygon>>& polygons);
// Walks the outline round the point from the edge nearest to it in the
// direction (0 up, 1 left, 2 down, 3 right on the screen), along the
// polygons with their crossings inserted: 0 when the walk came back to its
// start, else 1. The outline is in walking order; workspace: the
// project's, model units.
int32_t TraceEnclosingPolygon(QSize workspace, const std::vector<CRegionPolygon*>& polygons, int32_t direction,
                              QPoint point, std::vector<QPoint>& outline);
