#include "laying/LayingLattice.h"

#include "kernel/PlanGeometry.h"
#include "tile/CAreaTile.h"

#include "numbers/Rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>

namespace {

constexpr double kPi = 3.1415926535;

// Screen quadrants (y downward): 1 x >= 0, y < 0; 2 x < 0, y < 0;
// 3 x < 0, y >= 0; 4 x >= 0, y >= 0.
int32_t Quadrant(QPoint v)
{
    if (v.y() < 0)
        return v.x() >= 0 ? 1 : 2;
    return v.x() < 0 ? 3 : 4;
}

double Length(QPoint v) { return std::sqrt(double(v.x()) * v.x() + double(v.y()) * v.y()); }

// The angle between two vectors in radians, in double precision.
double AngleBetween(QPoint a, QPoint b)
{
    const double dot = double(a.x()) * b.x() + double(a.y()) * b.y();
    // Rounding can take the cosine of parallel vectors just past 1.
    return std::acos(std::clamp(dot / (Length(a) * Length(b)), -1.0, 1.0));
}

// Whole degrees between the two steps, as the orientation rules take them.
int32_t StepAngle(QPoint u, QPoint v)
{
    const auto radians = static_cast<float>(AngleBetween(u, v));
    return static_cast<int32_t>(std::trunc(radians / kPi * 180.0));
}

bool OnNegativeX(QPoint v) { return v.y() == 0 && v.x() < 0; }
bool OnPositiveX(QPoint v) { return v.y() == 0 && v.x() > 0; }

struct Signs
{
    bool negateU = false;
    bool negateV = false;
};

Signs RightAngle(QPoint u, QPoint v)
{
    const auto backward = [](QPoint w) { return w.x() < 0 || (w.x() == 0 && w.y() < 0); };
    return {backward(u), backward(v)};
}

// Both x <= 0 (step 3) or both x >= 0 (step 4) of the obtuse rules.
Signs ObtuseSameSideX(QPoint u, QPoint v, bool left)
{
    if (left) {
        if (u.x() == 0 && u.y() >= 0)
            return {false, true};
        if (v.x() == 0 && v.y() >= 0)
            return {true, false};
        return {true, true};
    }
    if (u.x() == 0 && u.y() <= 0)
        return {true, true};
    if (v.x() == 0 && v.y() <= 0)
        return {false, true};
    return {false, false};
}

// The rules for an angle above 90 degrees.
Signs Obtuse(QPoint u, QPoint v)
{
    if (u.y() <= 0 && v.y() <= 0) {
        if (OnNegativeX(u) || OnNegativeX(v))
            return {true, true};
        return Quadrant(u) == 2 ? Signs{true, false} : Signs{false, true};
    }
    // Kept when no later rule decides.
    Signs kept;
    if (u.y() >= 0 && v.y() >= 0) {
        if (OnNegativeX(u))
            return {true, false};
        if (OnNegativeX(v))
            return {false, true};
        if (OnPositiveX(u) || OnPositiveX(v))
            return {false, false};
        kept = Quadrant(u) == 2 ? Signs{true, false} : Signs{false, true};
    }
    if (u.x() <= 0 && v.x() <= 0)
        return ObtuseSameSideX(u, v, true);
    if (u.x() >= 0 && v.x() >= 0)
        return ObtuseSameSideX(u, v, false);
    const int32_t qu = Quadrant(u), qv = Quadrant(v);
    if (qu == 2 && qv == 4)
        return {true, false};
    if (qu == 4 && qv == 2)
        return {false, true};
    if (qu == 1 && qv == 3)
        return {false, false};
    if (qu == 3 && qv == 1)
        return {true, true};
    return kept;
}

Signs BothInThirdQuadrant(QPoint u, QPoint v)
{
    if (u.x() == 0 && u.y() >= 0)
        return {false, true};
    if (v.x() == 0 && v.y() >= 0)
        return {true, false};
    if (u.y() == 0 && u.x() < 0)
        return {true, false};
    if (v.y() == 0 && v.x() < 0)
        return {false, true};
    const QPoint left(-10, 0);
    return AngleBetween(u, left) < AngleBetween(v, left) ? Signs{true, false} : Signs{false, true};
}

Signs Acute(QPoint u, QPoint v)
{
    const int32_t pair = Quadrant(u) * 10 + Quadrant(v);
    switch (pair) {
    case 11: {
        const QPoint right(10, 0);
        return AngleBetween(u, right) < AngleBetween(v, right) ? Signs{false, true} : Signs{true, false};
    }
    case 12: return {false, true};
    case 14: return {false, false};
    case 22: return {true, true};
    case 21: return {true, false};
    case 44: return {false, false};
    case 33: return BothInThirdQuadrant(u, v);
    case 41: return {false, false};
    case 23: return {true, true};
    case 32: return {true, true};
    case 34: return {true, false};
    case 43: return {false, true};
    default: return {false, false};
    }
}

} // namespace

QPoint TurnPointBy(QPoint point, float cosine, float sine)
{
    const double x = static_cast<float>(point.x()), y = static_cast<float>(point.y());
    const double c = cosine, s = sine;
    return QPoint(RoundHalfDown(x * c - y * s), RoundHalfDown(x * s + y * c));
}

void TurnVectorPair(QPoint& first, QPoint& second, float angle)
{
    const auto radians = static_cast<float>(-double(angle) / 180.0 * kPi);
    const float cosine = std::cos(radians), sine = std::sin(radians);
    first = TurnPointBy(first, cosine, sine);
    second = TurnPointBy(second, cosine, sine);
}

void OffsetPoints(QPoint* points, int32_t count, int32_t dx, int32_t dy)
{
    for (int32_t i = 0; i < count; ++i)
        points[i] += QPoint(dx, dy);
}

namespace {

// The lattice point nearest T among those above and left of it, found from
// T's place in the lattice: the walk toward T can stop beside it, where no
// single step comes nearer (a turned lattice, T in a corner between steps),
// and rows begun there leave the laying rectangle's first rows unwalked.
// The parity toggles once per step taken from p. A lattice of parallel
// steps has no such point; p stays.
QPoint NearestPointAboveLeft(QPoint p, QPoint rowStep, QPoint tileStep, QPoint target, bool& parity)
{
    const auto cross = [](QPoint a, QPoint b) { return int64_t(a.x()) * b.y() - int64_t(a.y()) * b.x(); };
    const int64_t det = cross(rowStep, tileStep);
    if (det == 0)
        return p;
    const QPoint d = target - p;
    const auto rows = static_cast<int64_t>(std::floor(double(cross(d, tileStep)) / double(det)));
    const auto tiles = static_cast<int64_t>(std::floor(double(cross(rowStep, d)) / double(det)));
    std::optional<std::pair<int64_t, int64_t>> best;
    int64_t bestDistance = 0;
    for (int64_t i = rows - 3; i <= rows + 1; ++i)
        for (int64_t j = tiles - 3; j <= tiles + 1; ++j) {
            const int64_t x = p.x() + i * rowStep.x() + j * tileStep.x();
            const int64_t y = p.y() + i * rowStep.y() + j * tileStep.y();
            const int64_t distance = (target.x() - x) * (target.x() - x) + (target.y() - y) * (target.y() - y);
            if (x <= target.x() && y <= target.y() && (!best || distance < bestDistance)) {
                best = {i, j};
                bestDistance = distance;
            }
        }
    if (!best || (best->first == 0 && best->second == 0))
        return p;
    if ((best->first + best->second) % 2 != 0)
        parity = !parity;
    return p + int32_t(best->first) * rowStep + int32_t(best->second) * tileStep;
}

} // namespace

QPoint FindFirstLatticePoint(QPoint start, QPoint rowStep, QPoint tileStep, QPoint target, bool& parity)
{
    const QPoint origin;
    const float rowLength = PointDistance(origin, rowStep), tileLength = PointDistance(origin, tileStep);
    const auto reach = static_cast<int32_t>(std::trunc(2.0f * (rowLength >= tileLength ? rowLength : tileLength)));
    const QPoint tries[4] = {rowStep, -rowStep, tileStep, -tileStep};
    QPoint p = start;
    float distance = PointDistance(p, target);
    const auto arrived = [&] {
        return p.x() <= target.x() && p.y() <= target.y() && std::abs(p.x() - target.x()) <= reach
               && std::abs(p.y() - target.y()) <= reach;
    };
    for (bool moved = true; moved;) {
        moved = false;
        for (const QPoint step : tries) {
            if (arrived())
                return p;
            const float tried = PointDistance(p + step, target);
            if (tried < distance) {
                p += step;
                parity = !parity;
                distance = tried;
                moved = true;
            }
        }
    }
    return NearestPointAboveLeft(p, rowStep, tileStep, target, parity);
}

void OrientStepVectors(QPoint& u, QPoint& v)
{
    // A step of no length (a gap that swallows the tile) has no direction;
    // its lattice spans nothing and the laying is refused.
    if (u.isNull() || v.isNull())
        return;
    const int32_t angle = StepAngle(u, v);
    const Signs signs = angle == 90 ? RightAngle(u, v) : angle > 90 ? Obtuse(u, v) : Acute(u, v);
    if (signs.negateU)
        u = -u;
    if (signs.negateV)
        v = -v;
}

OrderedSteps OrderStepVectors(QPoint first, QPoint second)
{
    const QPoint down(0, 10);
    OrderedSteps steps;
    if (AngleBetween(first, down) < AngleBetween(second, down)) {
        steps.rowStep = first;
        steps.tileStep = second;
    } else {
        steps.rowStep = second;
        steps.tileStep = first;
    }
    steps.backward = steps.tileStep.x() >= 0 && steps.tileStep.y() > 0;
    return steps;
}

bool SegmentCrossesOutline(const QPoint* outline, int32_t n, QPoint from, QPoint to)
{
    QPoint crossing;
    for (int32_t i = 0; i + 1 < n; ++i)
        if (SegmentIntersection(crossing, false, outline[i], outline[i + 1], from, to))
            return true;
    return false;
}

int32_t CornerShiftSingle(bool lRev, bool rRev, float angle, int32_t cornerCode)
{
    if (lRev == rRev || cornerCode != 15)
        return 0;
    const auto a = static_cast<int32_t>(std::trunc(angle));
    if (a == 0 || a == 180)
        return 1;
    if (a == 90 || a == 270)
        return -1;
    return 0;
}

bool CornerCutsInterlock(const CAreaTile& primary, const CAreaTile& secondary, bool swap)
{
    const auto has = [](int32_t code, int32_t bits) { return (code & bits) == bits; };
    const bool secondaryL = swap ? secondary.rRev : secondary.lRev;
    const bool secondaryR = swap ? secondary.lRev : secondary.rRev;
    // With swap the secondary's two bit pairs change places; the tests ask
    // for both pairs on each tile, so they read the same.
    return primary.rRev != secondaryL && primary.lRev != secondaryR && has(primary.cornerCode, 2 | 4)
           && has(primary.cornerCode, 1 | 8) && has(secondary.cornerCode, 1 | 8) && has(secondary.cornerCode, 2 | 4);
}

int32_t CornerShiftPair(const CAreaTile& primary, float primaryAngle, const CAreaTile& secondary,
                        float secondaryAngle)
{
    const auto a = static_cast<int32_t>(std::trunc(primaryAngle));
    const auto b = static_cast<int32_t>(std::trunc(secondaryAngle));
    const auto is = [&](int32_t x, int32_t y) { return a == x && b == y; };
    if (is(0, 0) || is(180, 180))
        return CornerCutsInterlock(primary, secondary, false) ? 1 : 0;
    if (is(0, 180) || is(180, 0))
        return CornerCutsInterlock(primary, secondary, true) ? 1 : 0;
    if (is(90, 90) || is(270, 270))
        return CornerCutsInterlock(primary, secondary, false) ? -1 : 0;
    if (is(90, 270) || is(270, 90))
        return CornerCutsInterlock(primary, secondary, true) ? -1 : 0;
    return 0;
}
