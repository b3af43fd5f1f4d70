/*
 * Computes circular arcs between two plan points from a tangent, a third point or a radius. Each
 * construction works out the centre, returns null if there is no solution or the result does not
 * fit 32 bits, and only then rounds it to plan units. The direction flag is chosen separately,
 * since the same centre and end points allow two arcs. MakeArc turns the result into a segment
 * with equal radii.
 */
#include "contour/ArcConstruction.h"

#include "contour/CArcSegment.h"
#include "kernel/PlanGeometry.h"

#include "numbers/Rounding.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace {

std::unique_ptr<CArcSegment> MakeArc(QPoint centre, int32_t radius, QPoint p1, QPoint p2, bool ccw)
{
    return std::make_unique<CArcSegment>(centre.x(), centre.y(), radius, radius, p1.x(), p1.y(), p2.x(), p2.y(), ccw);
}

// An arc whose centre or radius lies beyond 32 bits joins points so nearly
// in line that no plan tells it from a straight edge: it is not made.
bool FitsPlan(double centreX, double centreY, double radius)
{
    return FitsInt32(centreX) && FitsInt32(centreY) && FitsInt32(radius);
}

// Parameter s of the centre M + s N on the perpendicular bisector, from
// (C - P1) . t = 0; the equation is first divided by the larger component of
// the tangent t. Not a number when there is no solution.
float BisectorParameter(float ux, float uy, float nx, float ny, float tx, float ty)
{
    // Dividing by the larger component keeps q between -1 and 1, so a vertical tangent with tx 0
    // works as well as a horizontal one.
    if (std::fabs(ty) <= std::fabs(tx)) {
        const float q = ty / tx;
        return (ux + uy * q) / (nx + ny * q);
    }
    const float q = tx / ty;
    return (ux * q + uy) / (nx * q + ny);
}

// Direction of travel at the point on a circle: a quarter turn of the radius
// vector, counter-clockwise or clockwise as seen on the screen.
QPointF TangentAt(QPointF radiusVector, bool ccw)
{
    return ccw ? QPointF(radiusVector.y(), -radiusVector.x()) : QPointF(-radiusVector.y(), radiusVector.x());
}

} // namespace

std::unique_ptr<CArcSegment> ArcSmoothJoin(QPoint p1, QPoint p2, QPoint tangent)
{
    const float mx = (static_cast<float>(p1.x()) + static_cast<float>(p2.x())) / 2.0f;
    const float my = (static_cast<float>(p1.y()) + static_cast<float>(p2.y())) / 2.0f;
    const float u = static_cast<float>(p2.x()) - mx, v = static_cast<float>(p2.y()) - my;
    // The normal is the half chord turned by a quarter, so s counts in half chords. For p1 (0, 0),
    // p2 (10, 0) and tangent (0, 5), s is 0, the centre (5, 0) and the radius 5.
    const float nx = v, ny = -u;
    const float tx = static_cast<float>(tangent.x() - p1.x()), ty = static_cast<float>(tangent.y() - p1.y());
    if (tx == 0.0f && ty == 0.0f)
        return nullptr;
    const float s = BisectorParameter(static_cast<float>(p1.x()) - mx, static_cast<float>(p1.y()) - my, nx, ny, tx, ty);
    // A tangent along the chord is perpendicular to the normal and divides by zero; equal end
    // points give 0/0. Both end here.
    if (!std::isfinite(s))
        return nullptr;
    const float cx = mx + s * nx, cy = my + s * ny;
    const float rx = static_cast<float>(p1.x()) - cx, ry = static_cast<float>(p1.y()) - cy;
    const float length = std::sqrt(rx * rx + ry * ry);
    if (!FitsPlan(cx, cy, length))
        return nullptr;
    const int32_t radius = RoundToInt(length);
    const QPoint centre(RoundToInt(cx), RoundToInt(cy));
    return MakeArc(centre, radius, p1, p2, IsNegativeTurn(p1, tangent, centre));
}

std::unique_ptr<CArcSegment> ArcThroughPoint(QPoint p1, QPoint p2, QPoint p3)
{
    const int64_t x1 = p1.x(), y1 = p1.y(), x2 = p2.x(), y2 = p2.y(), x3 = p3.x(), y3 = p3.y();
    // e1 and e2 are differences of squared distances from the origin. For (0, 0), (10, 0) and (0,
    // 10) both are 100 and den is 200, which gives the centre (5, 5).
    const int64_t e1 = (y2 + y1) * (y2 - y1) + (x1 + x2) * (x2 - x1);
    const int64_t e2 = (y3 + y1) * (y3 - y1) + (x1 + x3) * (x3 - x1);
    const int64_t den = 2 * ((y3 - y2) * (x2 - x1) - (x3 - x2) * (y2 - y1));
    if (den == 0)
        return nullptr;
    const double d = static_cast<double>(den);
    const double cx = static_cast<double>((y3 - y1) * e1 - e2 * (y2 - y1)) / d;
    const double cy = static_cast<double>(e2 * (x2 - x1) - e1 * (x3 - x1)) / d;
    // The radius is not known yet, so 0.0 fills its place; it is measured from the rounded centre
    // and checked below.
    if (!FitsPlan(cx, cy, 0.0))
        return nullptr;
    const QPoint centre(RoundToInt(cx), RoundToInt(cy));
    const float length = PointDistanceInt(p1, centre);
    if (!FitsInt32(length))
        return nullptr;
    return MakeArc(centre, RoundToInt(length), p1, p2, IsAngleBetween(centre, p1, p2, p3));
}

std::unique_ptr<CArcSegment> ArcByRadius(float radius, QPoint p1, QPoint p2, QPoint reference)
{
    const float chord = PointDistance(p1, p2);
    // A zero chord has to be refused too, because the normal below is divided by it.
    if (chord > 2.0f * radius || chord == 0.0f)
        return nullptr;
    const double half = chord / 2.0;
    // With radius 5 and chord 6 the half chord is 3 and the rise 4, so the centres lie 4 to either
    // side of the middle. The lower limit of 0 keeps rounding from giving the root a negative
    // argument.
    const double rise = std::sqrt(std::max(0.0, double(radius) * radius - half * half));
    const QPointF middle((p1.x() + p2.x()) / 2.0, (p1.y() + p2.y()) / 2.0);
    const QPointF normal(-(p2.y() - p1.y()) / double(chord), (p2.x() - p1.x()) / double(chord));
    const std::array<QPointF, 2> centres = {middle + rise * normal, middle - rise * normal};

    const QPointF toward(reference.x() - p1.x(), reference.y() - p1.y());
    const double towardLength = std::hypot(toward.x(), toward.y());
    // A cosine is never below -1, so the first candidate always replaces this start value.
    double best = -2.0;
    QPointF bestCentre = centres[0];
    bool bestCcw = true;
    for (const QPointF& centre : centres) {
        for (const bool ccw : {true, false}) {
            const QPointF direction = TangentAt(QPointF(p1) - centre, ccw);
            const double length = std::hypot(direction.x(), direction.y()) * towardLength;
            // The score is the cosine between the tangent and the reference direction. If the
            // reference equals p1, all four candidates score -1 and the first one stays, because
            // only a strictly better score replaces it.
            const double score = length > 0.0 ? QPointF::dotProduct(direction, toward) / length : -1.0;
            if (score > best) {
                best = score;
                bestCentre = centre;
                bestCcw = ccw;
            }
        }
    }
    if (!FitsPlan(bestCentre.x(), bestCentre.y(), radius))
        return nullptr;
    return MakeArc(QPoint(RoundToInt(bestCentre.x()), RoundToInt(bestCentre.y())), RoundToInt(radius), p1, p2,
                   bestCcw);
}
