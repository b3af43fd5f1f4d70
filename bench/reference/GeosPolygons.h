#pragma once

// The engine's polygons as GEOS geometries, through GEOS's reentrant C
// interface.

#include "polygon/PolygonWithHoles.h"

#define GEOS_USE_ONLY_R_API
#include <geos_c.h>

#include <QPoint>

#include <memory>
#include <vector>

// A GEOS context with the geometries made in it; every geometry is freed
// with the context's handle, before the context.
class GeosPolygons
{
public:
    struct Deleter
    {
        GEOSContextHandle_t context;
        void operator()(GEOSGeometry* geometry) const { GEOSGeom_destroy_r(context, geometry); }
    };
    using Geometry = std::unique_ptr<GEOSGeometry, Deleter>;

    GeosPolygons();
    ~GeosPolygons();
    GeosPolygons(const GeosPolygons&) = delete;
    GeosPolygons& operator=(const GeosPolygons&) = delete;

    GEOSContextHandle_t Context() const { return m_context; }
    Geometry Own(GEOSGeometry* geometry) const { return Geometry(geometry, Deleter{m_context}); }

    // A polygon without holes from an open point list.
    Geometry Polygon(const std::vector<QPoint>& points) const;
    // The outer boundaries with their holes as one multipolygon.
    Geometry MultiPolygon(const IntPolygonList& polygons) const;
    double Area(const GEOSGeometry& geometry) const;

private:
    GEOSGeometry* Ring(const std::vector<QPoint>& points) const;
    GEOSGeometry* PolygonWithHoles(const IntPolygonWithHoles& polygon) const;

    GEOSContextHandle_t m_context;
};
