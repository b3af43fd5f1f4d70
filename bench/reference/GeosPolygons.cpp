/*
 * Turns integer point lists into GEOS geometries and measures their area, all through the one
 * context made in the constructor. The private helpers pass raw pointers upwards, ring into
 * polygon and polygon into collection, and each step takes over what it is given, so that just the
 * outermost geometry needs an owner from Own.
 */
#include "reference/GeosPolygons.h"

#include <stdexcept>

GeosPolygons::GeosPolygons() : m_context(GEOS_init_r())
{
    if (!m_context)
        throw std::runtime_error("GEOS context could not be made");
}

GeosPolygons::~GeosPolygons()
{
    GEOS_finish_r(m_context);
}

// GEOS rings repeat their first point at the end.
GEOSGeometry* GeosPolygons::Ring(const std::vector<QPoint>& points) const
{
    // Four corners give a size of 5, and at i = 4 the index 4 % 4 is the first corner again. The
    // list must hold at least one point.
    const auto size = static_cast<unsigned int>(points.size() + 1);
    GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(m_context, size, 2);
    for (unsigned int i = 0; i < size; ++i) {
        const QPoint& p = points[i % points.size()];
        GEOSCoordSeq_setXY_r(m_context, sequence, i, p.x(), p.y());
    }
    return GEOSGeom_createLinearRing_r(m_context, sequence);
}

GEOSGeometry* GeosPolygons::PolygonWithHoles(const IntPolygonWithHoles& polygon) const
{
    std::vector<GEOSGeometry*> holes;
    for (const std::vector<QPoint>& hole : polygon.holes)
        holes.push_back(Ring(hole));
    // The new polygon owns the rings, while the array of pointers stays with the vector.
    return GEOSGeom_createPolygon_r(m_context, Ring(polygon.points), holes.data(),
                                    static_cast<unsigned int>(holes.size()));
}

GeosPolygons::Geometry GeosPolygons::Polygon(const std::vector<QPoint>& points) const
{
    return Own(GEOSGeom_createPolygon_r(m_context, Ring(points), nullptr, 0));
}

GeosPolygons::Geometry GeosPolygons::MultiPolygon(const IntPolygonList& polygons) const
{
    std::vector<GEOSGeometry*> parts;
    for (const IntPolygonWithHoles& polygon : polygons)
        parts.push_back(PolygonWithHoles(polygon));
    return Own(GEOSGeom_createCollection_r(m_context, GEOS_MULTIPOLYGON, parts.data(),
                                           static_cast<unsigned int>(parts.size())));
}

double GeosPolygons::Area(const GEOSGeometry& geometry) const
{
    double area = 0.0;
    GEOSArea_r(m_context, &geometry, &area);
    return area;
}
