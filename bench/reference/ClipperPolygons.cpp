#include "reference/ClipperPolygons.h"

ClipperLib::Path ToClipperPath(const std::vector<QPoint>& points)
{
    ClipperLib::Path path;
    path.reserve(points.size());
    for (const QPoint& p : points)
        path.emplace_back(p.x(), p.y());
    return path;
}

ClipperLib::Paths ToClipperPaths(const IntPolygonList& polygons)
{
    ClipperLib::Paths paths;
    for (const IntPolygonWithHoles& polygon : polygons) {
        paths.push_back(ToClipperPath(polygon.points));
        for (const std::vector<QPoint>& hole : polygon.holes)
            paths.push_back(ToClipperPath(hole));
    }
    return paths;
}

// Outer boundaries and holes run in opposite directions, in a Clipper result
// as in the engine's lists: the signed areas add up to the net area, with
// the sign of the outer boundaries' direction.
double NetArea(const ClipperLib::Paths& paths)
{
    double area = 0.0;
    for (const ClipperLib::Path& path : paths)
        area += ClipperLib::Area(path);
    return area < 0.0 ? -area : area;
}
