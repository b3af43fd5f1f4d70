#include "laying/ExactTileOutline.h"

#include "kernel/PlanGeometry.h"
#include "tile/CAreaTile.h"

#include <cmath>

namespace {

bool IsQuarterTurnOrNone(float angle) { return angle == 0.0f || angle == 90.0f || angle == 180.0f || angle == 270.0f; }

// The point turned counter-clockwise as seen on the screen (y down), about
// (0, 0), by the angle in degrees, as the tile's own turn turns it.
QPointF Turned(QPointF p, double degrees)
{
    const double radians = degrees * kDegreesToRadians;
    const double cosine = std::cos(radians), sine = std::sin(radians);
    return QPointF(p.x() * cosine + p.y() * sine, p.y() * cosine - p.x() * sine);
}

} // namespace

std::vector<QPointF> ExactTurnedOutline(const CAreaTile& tile, LatticeCorner corner, float layingAngle)
{
    const std::vector<QPoint>& turned = tile.TurnedOutline();
    const std::vector<QPoint>& scaled = tile.ScaledOutline();
    const float angle = tile.CachedAngle();
    if (IsQuarterTurnOrNone(angle) || angle < 0.0f || turned.empty() || scaled.size() != turned.size())
        return std::vector<QPointF>(turned.begin(), turned.end());
    // The frame's centre stays where it is under the further turn: the named
    // corner at the laying angle is taken from it, and every vertex at the
    // tile's own angle put around it.
    const double w = tile.pixelWidth, h = tile.pixelHeight;
    const QPointF centre(w / 2.0, h / 2.0);
    const QPointF named = corner == LatticeCorner::Reference ? QPointF(0.0, h) : QPointF(0.0, 0.0);
    const QPoint anchor = corner == LatticeCorner::Reference ? tile.ReferenceCorner() : tile.TopLeftCorner();
    const QPointF turnedCentre = QPointF(anchor) - Turned(named - centre, layingAngle);
    std::vector<QPointF> exact;
    exact.reserve(scaled.size());
    for (const QPoint p : scaled)
        exact.push_back(turnedCentre + Turned(QPointF(p) - centre, angle));
    return exact;
}

QPointF ExactTopLeftFromReference(const CAreaTile& tile, float layingAngle)
{
    if (IsQuarterTurnOrNone(layingAngle) || layingAngle < 0.0f)
        return QPointF(tile.TopLeftCorner() - tile.ReferenceCorner());
    return -Turned(QPointF(0.0, tile.pixelHeight), layingAngle);
}
