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
int32_t Quadrant(QPointF v)
{
    if (v.y() < 0)
        return v.x() >= 0 ? 1 : 2;
    return v.x() < 0 ? 3 : 4;
}

double Length(QPointF v) { return std::sqrt(v.x() * v.x() + v.y() * v.y()); }

// The angle between two vectors in radians, in double precision.
double AngleBetween(QPointF a, QPointF b)
{
    const double dot = a.x() * b.x() + a.y() * b.y();
    // Rounding can take the cosine of parallel vectors just past 1.
    return std::acos(std::clamp(dot / (Length(a) * Length(b)), -1.0, 1.0));
}

// Whole degrees between the two steps, as the orientation rules take them.
int32_t StepAngle(QPointF u, QPointF v)
{
    const auto radians = static_cast<float>(AngleBetween(u, v));
    return static_cast<int32_t>(std::trunc(radians / kPi * 180.0));
}

bool OnNegativeX(QPointF v) { return v.y() == 0 && v.x() < 0; }
bool OnPositiveX(QPointF v) { return v.y() == 0 && v.x() > 0; }

struct Signs
{
    bool negateU = false;
    bool negateV = false;
};

Signs RightAngle(QPointF u, QPointF v)
{
    const auto backward = [](QPointF w) { return w.x() < 0 || (w.x() == 0 && w.y() < 0); };
    return {backward(u), backward(v)};
}

// Both x <= 0 (step 3) or both x >= 0 (step 4) of the obtuse rules.
Signs ObtuseSameSideX(QPointF u, QPointF v, bool left)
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
Signs Obtuse(QPointF u, QPointF v)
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

Signs BothInThirdQuadrant(QPointF u, QPointF v)
{
    if (u.x() == 0 && u.y() >= 0)
        return {false, true};
    if (v.x() == 0 && v.y() >= 0)
        return {true, false};
    if (u.y() == 0 && u.x() < 0)
        return {true, false};
    if (v.y() == 0 && v.x() < 0)
        return {false, true};
    const QPointF left(-10, 0);
    return AngleBetween(u, left) < AngleBetween(v, left) ? Signs{true, false} : Signs{false, true};
}

Signs Acute(QPointF u, QPointF v)
{
    const int32_t pair = Quadrant(u) * 10 + Quadrant(v);
    switch (pair) {
    case 11: {
        const QPointF right(10, 0);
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

QPointF TurnExactly(QPoint vector, float angle)
{
    // A quarter turn (or none) turns whole units into whole units; the
    // rounded turn is those exactly, where a double's cosine of 90 degrees
    // is not quite 0.
    if (std::fmod(double(angle), 90.0) == 0.0) {
        QPoint whole = vector, unused;
        TurnVectorPair(whole, unused, angle);
        return whole;
    }
    const double radians = -double(angle) * kDegreesToRadians;
    const double cosine = std::cos(radians), sine = std::sin(radians);
    return QPointF(vector.x() * cosine - vector.y() * sine, vector.x() * sine + vector.y() * cosine);
}

QPointF TurnedStep(QPoint vector, float angle, bool exact)
{
    if (exact)
        return TurnExactly(vector, angle);
    QPoint whole = vector, unused;
    TurnVectorPair(whole, unused, angle);
    return whole;
}

OrderedSteps TurnedLatticeSteps(QPoint widthStep, QPoint heightStep, float angle, bool exact)
{
    QPointF u = TurnedStep(widthStep, angle, exact), v = TurnedStep(heightStep, angle, exact);
    OrientStepVectors(u, v);
    return OrderStepVectors(u, v);
}

void OffsetPoints(QPoint* points, int32_t count, int32_t dx, int32_t dy)
{
    for (int32_t i = 0; i < count; ++i)
        points[i] += QPoint(dx, dy);
}

namespace {

double Cross(QPointF a, QPointF b) { return a.x() * b.y() - a.y() * b.x(); }
double Dot(QPointF a, QPointF b) { return a.x() * b.x() + a.y() * b.y(); }

// Distances as the walk toward T compares them, in single precision.
float Distance(QPointF a, QPointF b)
{
    const auto dx = static_cast<float>(b.x() - a.x()), dy = static_cast<float>(b.y() - a.y());
    return std::sqrt(dx * dx + dy * dy);
}

// A basis of the lattice of R and S, each vector a whole combination of
// them (row, tile), reduced so that the two are short and far from
// parallel (at least 60 degrees apart).
struct ReducedBasis
{
    QPointF vector[2];
    int64_t row[2];
    int64_t tile[2];
};

ReducedBasis Reduce(QPointF rowStep, QPointF tileStep)
{
    ReducedBasis basis{{rowStep, tileStep}, {1, 0}, {0, 1}};
    for (;;) {
        if (Dot(basis.vector[0], basis.vector[0]) > Dot(basis.vector[1], basis.vector[1])) {
            std::swap(basis.vector[0], basis.vector[1]);
            std::swap(basis.row[0], basis.row[1]);
            std::swap(basis.tile[0], basis.tile[1]);
        }
        const auto mu = static_cast<int64_t>(
            std::llround(Dot(basis.vector[0], basis.vector[1]) / Dot(basis.vector[0], basis.vector[0])));
        if (mu == 0)
            return basis;
        basis.vector[1] -= double(mu) * basis.vector[0];
        basis.row[1] -= mu * basis.row[0];
        basis.tile[1] -= mu * basis.tile[0];
    }
}

// The lattice point nearest T among those above and left of it, found from
// T's place in the lattice: the walk toward T can stop beside it, where no
// single step comes nearer (a turned lattice, T in a corner between steps,
// or a long thin cell), and rows begun there leave the laying rectangle's
// first rows unwalked. Every box as wide and as high as the reduced cell's
// bounding box holds a lattice point, so the nearest lies within that box's
// diagonal of T; the reduced basis bounds the whole ranges searched there.
// The parity toggles once per step of R or S from p. A lattice of parallel
// steps has no such point; p stays.
QPointF NearestPointAboveLeft(QPointF p, QPointF rowStep, QPointF tileStep, QPointF target, bool& parity)
{
    const ReducedBasis basis = Reduce(rowStep, tileStep);
    const QPointF b0 = basis.vector[0], b1 = basis.vector[1];
    const double det = Cross(b0, b1);
    if (det == 0.0 || b0.isNull())
        return p;
    const double reach = std::hypot(std::abs(b0.x()) + std::abs(b1.x()), std::abs(b0.y()) + std::abs(b1.y()));
    const QPointF d = target - p;
    const double a0 = Cross(d, b1) / det, c0 = Cross(b0, d) / det;
    const double aRange = reach * std::hypot(b1.x(), b1.y()) / std::abs(det);
    const double cRange = reach * std::hypot(b0.x(), b0.y()) / std::abs(det);
    std::optional<std::pair<int64_t, int64_t>> best;
    double bestDistance = 0.0;
    for (auto a = static_cast<int64_t>(std::floor(a0 - aRange)); a <= static_cast<int64_t>(std::ceil(a0 + aRange)); ++a)
        for (auto c = static_cast<int64_t>(std::floor(c0 - cRange)); c <= static_cast<int64_t>(std::ceil(c0 + cRange));
             ++c) {
            const QPointF q = p + double(a) * b0 + double(c) * b1;
            const double distance = Dot(target - q, target - q);
            if (q.x() <= target.x() && q.y() <= target.y() && (!best || distance < bestDistance)) {
                best = {a, c};
                bestDistance = distance;
            }
        }
    if (!best || (best->first == 0 && best->second == 0))
        return p;
    const int64_t rows = best->first * basis.row[0] + best->second * basis.row[1];
    const int64_t tiles = best->first * basis.tile[0] + best->second * basis.tile[1];
    if ((rows + tiles) % 2 != 0)
        parity = !parity;
    return p + double(rows) * rowStep + double(tiles) * tileStep;
}

} // namespace

QPointF FindFirstLatticePoint(QPointF start, QPointF rowStep, QPointF tileStep, QPoint target, bool& parity)
{
    const QPointF origin;
    const float rowLength = Distance(origin, rowStep), tileLength = Distance(origin, tileStep);
    const auto reach = static_cast<int32_t>(std::trunc(2.0f * (rowLength >= tileLength ? rowLength : tileLength)));
    const QPointF tries[4] = {rowStep, -rowStep, tileStep, -tileStep};
    QPointF p = start;
    float distance = Distance(p, target);
    const auto arrived = [&] {
        return p.x() <= target.x() && p.y() <= target.y() && std::abs(p.x() - target.x()) <= reach
               && std::abs(p.y() - target.y()) <= reach;
    };
    for (bool moved = true; moved;) {
        moved = false;
        for (const QPointF step : tries) {
            if (arrived())
                return p;
            const float tried = Distance(p + step, target);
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

void OrientStepVectors(QPointF& u, QPointF& v)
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

OrderedSteps OrderStepVectors(QPointF first, QPointF second)
{
    const QPointF down(0, 10);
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
