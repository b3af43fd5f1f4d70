#include "laying/ExactTileOutline.h"

#include "kernel/PlanGeometry.h"
#include "tile/CAreaTile.h"

#include <QLineF>

#include <cmath>
#include <limits>

namespace {

// How far the anchor may lie from the rounded turn of a frame corner: the
// rounding of the turn and of the corner positions, a unit or so.
constexpr double kAnchorReach = 2.0;

bool IsQuarterTurnOrNone(float angle) { return angle == 0.0f || angle == 90.0f || angle == 180.0f || angle == 270.0f; }

// The point turned counter-clockwise as seen on the screen (y down), about
// (0, 0), with the cosine and sine the tile's own turn uses.
QPointF Turned(QPointF p, double cosine, double sine)
{
    return QPointF(p.x() * cosine + p.y() * sine, p.y() * cosine - p.x() * sine);
}

std::vector<QPointF> AsReal(const std::vector<QPoint>& points)
{
    return std::vector<QPointF>(points.begin(), points.end());
}

} // namespace

std::vector<QPointF> ExactTurnedOutline(const CAreaTile& tile, QPoint anchor)
{
    const std::vector<QPoint>& turned = tile.TurnedOutline();
    const std::vector<QPoint>& scaled = tile.ScaledOutline();
    const float angle = tile.CachedAngle();
    if (IsQuarterTurnOrNone(angle) || angle < 0.0f || turned.empty() || scaled.size() != turned.size())
        return AsReal(turned);
    const double radians = angle * kDegreesToRadians;
    const double cosine = std::cos(radians), sine = std::sin(radians);

    QPointF shift; // where the rounded turn put the outline, on average
    for (size_t i = 0; i < scaled.size(); ++i)
        shift += QPointF(turned[i]) - Turned(scaled[i], cosine, sine);
    shift /= static_cast<double>(scaled.size());

    // The frame corner that the anchor is the rounded place of.
    const double w = tile.pixelWidth, h = tile.pixelHeight;
    QPointF pivot;
    double nearest = std::numeric_limits<double>::max();
    for (const QPointF corner : {QPointF(0, 0), QPointF(w, 0), QPointF(w, h), QPointF(0, h)}) {
        const double distance = QLineF(Turned(corner, cosine, sine) + shift, anchor).length();
        if (distance < nearest) {
            nearest = distance;
            pivot = corner;
        }
    }
    if (nearest > kAnchorReach)
        return AsReal(turned);
    // Turned about the pivot, so that a vertex on it lands on the anchor
    // exactly.
    std::vector<QPointF> exact;
    exact.reserve(scaled.size());
    for (const QPoint p : scaled)
        exact.push_back(QPointF(anchor) + Turned(QPointF(p) - pivot, cosine, sine));
    return exact;
}
