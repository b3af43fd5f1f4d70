/*
 * Turns a tile's size, cut and corner flags into outline points, and a foreign outline back into
 * those values. DeriveGeometryFromOutline scales the points to the tile's size, has them
 * classified into slots, and lets the rule tables turn pairs of filled slots into corner flags and
 * xy. It ends in BuildTileOutline, so the stored points follow from the derived values and are not
 * the scaled input. All of this happens on a copy that replaces the caller's geometry only on
 * success.
 */
#include "TileGeometry.h"

#include "OutlineClassification.h"
#include "numbers/Rounding.h"

#include <algorithm>
#include <cmath>

namespace {

// The two points of one corner, or its one point when it is not cut.
struct Corner {
    // Each pair stands in the order in which the outline runs through the corner; swapping its
    // points would make the outline cross itself.
    CPoint2D plain;
    CPoint2D cut[2];
    CPoint2D inverted[2];
};

// Adds one point or two, so four corners fill at most the eight places of the outline. The
// inversion flag counts only at a cut corner.
void AppendCorner(TileGeometry& geometry, const Corner& corner, int32_t isCut, int32_t inverted)
{
    auto& points = geometry.outline;
    if (!isCut) {
        points[geometry.pointCount++] = corner.plain;
        return;
    }
    const CPoint2D* pair = inverted ? corner.inverted : corner.cut;
    points[geometry.pointCount++] = pair[0];
    points[geometry.pointCount++] = pair[1];
}

float XyOfChamfer(float chamfer)
{
    // The square is a float product, the quotient a double.
    const float square = chamfer * chamfer;
    // A chamfer of 10 gives 100, then 50, then about 7.0711.
    return static_cast<float>(std::sqrt(square / 2.0));
}

float ChamferOfXy(float xy)
{
    // The doubled square is rounded to float before the root.
    const float doubled = 2.0f * xy * xy;
    return static_cast<float>(std::sqrt(static_cast<double>(doubled)));
}

} // namespace

// Points past pointCount keep their earlier values, so readers must go by the count.
void BuildTileOutline(TileGeometry& g)
{
    const float w = g.width;
    const float h = g.height;
    const float d = g.xy;
    g.pointCount = 0;
    // A plain rectangle ignores the corner flags and xy, whatever they hold.
    if (g.shape == 0) {
        g.outline[0] = {0, 0};
        g.outline[1] = {w, 0};
        g.outline[2] = {w, h};
        g.outline[3] = {0, h};
        g.pointCount = 4;
        return;
    }
    const float wd = w - d;
    const float hd = h - d;
    // The corners run clockwise from the upper left, as y points down. With w 200, h 100, d 10 and
    // only the upper left cut, the points are (0,10), (10,0), (200,0), (200,100), (0,100). With
    // both left corners cut and inverted, the left side runs (0,100), (10,90), (10,10), (0,0).
    AppendCorner(g, {{0, 0}, {{0, d}, {d, 0}}, {{d, d}, {0, 0}}}, g.cornerUL, g.inverseL);
    AppendCorner(g, {{w, 0}, {{wd, 0}, {w, d}}, {{w, 0}, {wd, d}}}, g.cornerUR, g.inverseR);
    AppendCorner(g, {{w, h}, {{w, hd}, {wd, h}}, {{wd, hd}, {w, h}}}, g.cornerBR, g.inverseR);
    AppendCorner(g, {{0, h}, {{d, h}, {0, hd}}, {{0, h}, {d, hd}}}, g.cornerBL, g.inverseL);
}

void ChamferToXy(TileGeometry& geometry)
{
    geometry.xy = XyOfChamfer(geometry.chamfer);
    geometry.chamferOrigin = 1;
}

void XyToChamfer(TileGeometry& geometry)
{
    geometry.chamfer = ChamferOfXy(geometry.xy);
    geometry.chamferOrigin = 0;
}

namespace {

using Slot = int32_t OutlineClassification::*;
using Flag = int32_t TileGeometry::*;

// Two slots of the classification, each an index into the outline or negative when empty, and the
// corner flag they set.
struct CornerRule {
    Slot first;
    Slot second;
    Flag corner;
};

using C = OutlineClassification;
using G = TileGeometry;

// Each rule cuts its corner when both slots hold a point; the last rule that
// fires decides xy.
constexpr CornerRule middleRules[] = {
    {&C::topLeft, &C::leftMiddle, &G::cornerUL},     {&C::topMiddle, &C::leftMiddle, &G::cornerUL},
    {&C::bottomLeft, &C::leftMiddle, &G::cornerBL},  {&C::bottomMiddle, &C::leftMiddle, &G::cornerBL},
    {&C::topRight, &C::rightMiddle, &G::cornerUR},   {&C::topMiddle, &C::rightMiddle, &G::cornerUR},
    {&C::bottomRight, &C::rightMiddle, &G::cornerBR}, {&C::bottomMiddle, &C::rightMiddle, &G::cornerBR},
    {&C::leftAbove, &C::topMiddle, &G::cornerUL},    {&C::leftMiddle, &C::topMiddle, &G::cornerUL},
    {&C::rightAbove, &C::topMiddle, &G::cornerUR},   {&C::rightMiddle, &C::topMiddle, &G::cornerUR},
};

// Applied between the other two tables: an xy found here replaces that of middleRules and gives
// way to that of cornerRules.
constexpr CornerRule bottomMiddleRules[] = {
    {&C::leftBelow, &C::bottomMiddle, &G::cornerBL},  {&C::leftMiddle, &C::bottomMiddle, &G::cornerBL},
    {&C::rightBelow, &C::bottomMiddle, &G::cornerBR}, {&C::rightMiddle, &C::bottomMiddle, &G::cornerBR},
};

constexpr CornerRule cornerRules[] = {
    {&C::bottomLeft, &C::leftBelow, &G::cornerBL}, {&C::bottomRight, &C::rightBelow, &G::cornerBR},
    {&C::topLeft, &C::leftAbove, &G::cornerUL},    {&C::topRight, &C::rightAbove, &G::cornerUR},
};

template <size_t N>
void ApplyRules(TileGeometry& geometry, const OutlineClassification& where, const CornerRule (&rules)[N])
{
    for (const CornerRule& rule : rules) {
        const int32_t first = where.*rule.first;
        const int32_t second = where.*rule.second;
        if (first < 0 || second < 0)
            continue;
        geometry.*rule.corner = 1;
        // x coordinates only, also where the cut is measured vertically.
        geometry.xy = std::fabs(geometry.outline[first].x - geometry.outline[second].x);
    }
}

// Millimetres that a whole-number coordinate can hold (and no NaN).
bool WithinReach(float value)
{
    // The comparison is false for NaN, so NaN counts as out of reach.
    return std::fabs(value) <= 1e9f;
}

// The scaled coordinate: single precision for the editor, double for the
// conversion; whole millimetres either way.
template <typename Real>
bool ScaledCoordinate(float value, Real scale, Real half, float& result)
{
    // The foreign outline is centred on its origin, so adding half the size moves it to the
    // upper-left corner. Width 200 and foreign x from -50 to 50 give scale 2 and half 100: -50
    // becomes 0, -40 becomes 20, 50 becomes 200.
    const Real scaled = scale * static_cast<Real>(value) + half;
    if (!WithinReach(static_cast<float>(scaled)))
        return false;
    result = static_cast<float>(RoundToInt(static_cast<double>(scaled)));
    return true;
}

template <typename Real>
bool ScaleForeignOutline(TileGeometry& geometry, const CPoint2D* points, int32_t count)
{
    float minX = 1e20f, minY = 1e20f, maxX = -1e20f, maxY = -1e20f;
    for (int32_t i = 0; i < count; ++i) {
        minX = std::min(minX, points[i].x);
        minY = std::min(minY, points[i].y);
        maxX = std::max(maxX, points[i].x);
        maxY = std::max(maxY, points[i].y);
    }
    // Also keeps the divisions below from dividing by zero. A NaN coordinate never wins in min or
    // max; if all are NaN the start values remain and fail here, while a single one is caught by
    // ScaledCoordinate.
    if (!(maxX > minX) || !(maxY > minY))
        return false;
    const Real scaleX = static_cast<Real>(geometry.width) / (static_cast<Real>(maxX) - static_cast<Real>(minX));
    const Real scaleY = static_cast<Real>(geometry.height) / (static_cast<Real>(maxY) - static_cast<Real>(minY));
    const Real halfWidth = static_cast<Real>(geometry.width) / Real(2);
    const Real halfHeight = static_cast<Real>(geometry.height) / Real(2);
    // Filled apart from the geometry, so a point that fails halfway leaves the old outline whole.
    std::array<CPoint2D, TileGeometry::maxPoints> scaled;
    for (int32_t i = 0; i < count; ++i) {
        if (!ScaledCoordinate(points[i].x, scaleX, halfWidth, scaled[i].x)
            || !ScaledCoordinate(points[i].y, scaleY, halfHeight, scaled[i].y))
            return false;
    }
    geometry.outline = scaled;
    geometry.pointCount = count;
    return true;
}

// Needed before the rules, which set corner flags but never clear them. No rule sets an inversion,
// so a derived tile has none.
void ClearCuts(TileGeometry& geometry)
{
    geometry.cornerUL = geometry.cornerBL = geometry.cornerUR = geometry.cornerBR = 0;
    geometry.inverseL = geometry.inverseR = 0;
    geometry.xy = 0.0f;
    geometry.chamfer = 0.0f;
}

} // namespace

int32_t DeriveGeometryFromOutline(TileGeometry& geometry, const CPoint2D* points, int32_t count,
                                  OutlineDerivation derivation)
{
    if (!points || count <= 0 || count > TileGeometry::maxPoints)
        return -1;
    const bool conversion = derivation == OutlineDerivation::Conversion;
    TileGeometry derived = geometry;
    if (!(conversion ? ScaleForeignOutline<double>(derived, points, count)
                     : ScaleForeignOutline<float>(derived, points, count)))
        return -1;
    OutlineClassification where;
    ClassifyOutlinePoints(derived.outline.data(), count, &where,
                          conversion ? OutlineTests::Independent : OutlineTests::FirstMatch);
    ClearCuts(derived);
    // Four points with none in leftMiddle are taken as a plain rectangle, and the rules are not
    // run.
    if (count == 4 && where.leftMiddle < 0) {
        derived.shape = 0;
    } else {
        derived.shape = 1;
        ApplyRules(derived, where, middleRules);
        // Cuts both bottom corners even if no rule of the next table fires; xy then stays as it
        // was.
        if (where.bottomMiddle >= 0)
            derived.cornerBL = derived.cornerBR = 1;
        ApplyRules(derived, where, bottomMiddleRules);
        ApplyRules(derived, where, cornerRules);
        // A filter by chamfer must find the editor's imported tiles too.
        if (!conversion)
            derived.chamfer = ChamferOfXy(derived.xy);
    }
    // Must follow the rules, which still read the x coordinates of the scaled points that this
    // overwrites.
    BuildTileOutline(derived);
    geometry = derived;
    return 0;
}
