#pragma once

// Plane geometry the tests measure drawn tiles with, written apart from the
// program's own clipping: the part of a convex polygon inside another, and
// a polygon's area.

#include <QPointF>
#include <QPolygonF>

#include <cmath>
#include <utility>

// The part of a convex polygon inside another convex one (either way
// round), cut edge by edge; polygons touching along an edge share no area.
inline QPolygonF CutToConvex(QPolygonF polygon, const QPolygonF& convex)
{
    double twice = 0.0;
    for (qsizetype i = 0; i < convex.size(); ++i) {
        const QPointF a = convex[i], b = convex[(i + 1) % convex.size()];
        twice += a.x() * b.y() - b.x() * a.y();
    }
    const double turn = twice < 0 ? -1.0 : 1.0;
    for (qsizetype e = 0; e < convex.size() && !polygon.isEmpty(); ++e) {
        const QPointF a = convex[e], b = convex[(e + 1) % convex.size()];
        const auto inside = [&](QPointF p) {
            return turn * ((b.x() - a.x()) * (p.y() - a.y()) - (b.y() - a.y()) * (p.x() - a.x()));
        };
        QPolygonF kept;
        for (qsizetype i = 0; i < polygon.size(); ++i) {
            const QPointF p = polygon[i], q = polygon[(i + 1) % polygon.size()];
            const double dp = inside(p), dq = inside(q);
            if (dp >= 0)
                kept.push_back(p);
            if ((dp >= 0) != (dq >= 0))
                kept.push_back(p + (q - p) * (dp / (dp - dq)));
        }
        polygon = std::move(kept);
    }
    return polygon;
}

// The area a polygon encloses, whichever way round it runs.
inline double PolygonArea(const QPolygonF& polygon)
{
    double twice = 0.0;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        twice += a.x() * b.y() - b.x() * a.y();
    }
    return std::abs(twice) / 2.0;
}
