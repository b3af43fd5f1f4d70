#pragma once

#include <QPoint>

#include <cstdint>
#include <memory>
#include <vector>

class CQuarnDoc;
class CRegionPolygon;

// A tile area that fills the smallest closed outline round the point that
// the walls, openings, areas and shown helper lines form: 1 when nothing
// lies under the point or no outline closes (a beep), else 0 (an area made
// as the only selected one with its undo record, the project modified, or
// refused after the document's questions, or with a beep when it would
// overlap an area).
int32_t CreateAreaInRegion(CQuarnDoc& doc, int32_t x, int32_t y);
// The shown helper lines, the walls, the openings and the areas as region
// polygons, in this order.
void BuildRegionPolygons(const CQuarnDoc& doc, std::vector<std::unique_ptr<CRegionPolygon>>& polygons);
// Walks the outline round the point from the edge nearest to it in the
// direction (0 up, 1 left, 2 down, 3 right on the screen), along the
// polygons with their crossings inserted: 0 when the walk came back to its
// start, else 1. The outline is in walking order.
int32_t TraceEnclosingPolygon(const CQuarnDoc& doc, const std::vector<CRegionPolygon*>& polygons, int32_t direction,
                              QPoint point, std::vector<QPoint>& outline);
