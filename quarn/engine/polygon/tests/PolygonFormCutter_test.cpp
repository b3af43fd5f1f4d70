/*
 * Checks a cutter that takes outlines away from one form, or keeps the form within walls. For
 * cuts, the reference is a chain of plain differences in which each result feeds the next, and the
 * two must agree point for point. For walls, the area that remains is compared with a figure
 * worked out by hand. One further test pins down when a cut may be reported as changing nothing.
 */
#include "polygon/PolygonClipping.h"
#include "polygon/PolygonFormCutter.h"
#include "polygon/PolygonSetOperation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

namespace {

using Outline = std::vector<HostPoint>;

Outline Points(std::initializer_list<QPoint> points)
{
    Outline out;
    for (const QPoint p : points)
        out.push_back(HostPoint{float(p.x()), float(p.y()), 0.0f, 0.0f, 0.0f});
    return out;
}

Outline Square(int left, int top, int size)
{
    return Points({{left, top}, {left + size, top}, {left + size, top + size}, {left, top + size}});
}

// Clockwise on the screen, with a vertex on its top edge that the cleaning
// drops: a form that every difference changes.
const Outline kForm = Points({{0, 0}, {50, 0}, {100, 0}, {100, 100}, {0, 100}});

// Stricter than comparing shapes: polygons, holes and points must agree in order, including the
// point each ring starts at, and coordinates must be equal without tolerance. The other values of
// the records are not compared.
bool Same(const HostPolygonList& a, const HostPolygonList& b)
{
    const auto samePoints = [](const Outline& p, const Outline& q) {
        if (p.size() != q.size())
            return false;
        for (size_t i = 0; i < p.size(); ++i)
            if (p[i].x != q[i].x || p[i].y != q[i].y)
                return false;
        return true;
    };
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!samePoints(a[i].points, b[i].points) || a[i].holes.size() != b[i].holes.size())
            return false;
        for (size_t h = 0; h < a[i].holes.size(); ++h)
            if (!samePoints(a[i].holes[h], b[i].holes[h]))
                return false;
    }
    return true;
}

// What taking every outline away one after another gives.
HostPolygonList EveryCut(const std::vector<Outline>& cuts)
{
    HostPolygonList form{HostPolygonWithHoles{kForm, {}}};
    for (const Outline& cut : cuts) {
        HostPolygonList rest;
        // The difference goes into a fresh list because the operation appends to its output. When
        // a cut is refused, the form stays as it was.
        if (CombinePointPolygon(form, cut.data(), int32_t(cut.size()), rest, kDifference) == 0)
            form = std::move(rest);
    }
    return form;
}

struct CutCase
{
    const char* name;
    std::vector<Outline> cuts;
};

void PrintTo(const CutCase& c, std::ostream* os)
{
    *os << c.name;
}

// NoCut expects the form with all five points, since the reference then runs no difference that
// could clean it. The form spans 0 to 100: the square at (100,100) shares just a corner with it,
// and the one at x = 102 leaves a gap of two. In CoveringAll the first cut removes everything, so
// the second meets an empty form.
const CutCase kCutCases[] = {
    {"NoCut", {}},
    {"OneOutlineApart", {Square(500, 500, 10)}},
    {"OutlinesApartOnEverySide",
     {Square(-50, 20, 10), Square(200, 20, 10), Square(20, -50, 10), Square(20, 200, 10)}},
    {"ApartThenAcross", {Square(500, 500, 10), Square(80, 80, 50)}},
    {"AcrossThenApart", {Square(80, 80, 50), Square(500, 500, 10)}},
    {"TouchingAtACorner", {Square(100, 100, 10)}},
    {"TwoUnitsBeside", {Square(102, 0, 10)}},
    {"AHoleThenApart", {Square(40, 40, 20), Square(-500, 0, 10)}},
    {"CoveringAll", {Square(-10, -10, 200), Square(500, 500, 10)}},
};

class PolygonFormCutterCases : public testing::TestWithParam<CutCase>
{
};

TEST_P(PolygonFormCutterCases, GivesWhatCuttingByEveryOutlineGives)
{
    PolygonFormCutter cutter(kForm);
    for (const Outline& cut : GetParam().cuts)
        cutter.Cut(cut);
    EXPECT_TRUE(Same(cutter.Result(), EveryCut(GetParam().cuts)));
}

INSTANTIATE_TEST_SUITE_P(PolygonFormCutter, PolygonFormCutterCases, testing::ValuesIn(kCutCases),
                         [](const testing::TestParamInfo<CutCase>& info) { return info.param.name; });

// The first outline apart still owes the cleaning; later ones change nothing.
TEST(PolygonFormCutter, AnOutlineApartChangesNothingOnceTheFormIsCleaned)
{
    PolygonFormCutter cutter(kForm);
    const Outline apart = Square(500, 500, 10);
    // Although the outline lies far away, the cut would still remove the point (50,0) from the
    // form's top edge, so it does change something.
    EXPECT_FALSE(cutter.CutChangesNothing(apart));
    EXPECT_FALSE(cutter.CutChangesNothing(Square(80, 80, 50)));
    cutter.Cut(apart);
    // The cut has now cleaned the form, so the same outline makes no difference. The square at
    // (80,80) overlaps the form's corner and must still be reported as a change.
    EXPECT_TRUE(cutter.CutChangesNothing(apart));
    EXPECT_FALSE(cutter.CutChangesNothing(Square(80, 80, 50)));
    // Five points have become four, without (50,0).
    EXPECT_EQ(cutter.Result().front().points.size(), 4u);
}

double AreaOf(const HostPolygonList& list)
{
    double area = 0.0;
    // Shoelace sum with the last point joined to the first; the absolute value makes it
    // independent of direction. The 100 x 100 form gives 20000 / 2 = 10000. The products are
    // formed in double because float would round large ones.
    const auto ring = [](const Outline& points) {
        double twice = 0.0;
        for (size_t i = 0; i < points.size(); ++i) {
            const HostPoint a = points[i], b = points[(i + 1) % points.size()];
            twice += double(a.x) * b.y - double(b.x) * a.y;
        }
        return std::abs(twice) / 2.0;
    };
    for (const HostPolygonWithHoles& polygon : list) {
        area += ring(polygon.points);
        for (const Outline& hole : polygon.holes)
            area -= ring(hole);
    }
    return area;
}

struct KeepCase
{
    const char* name;
    Outline form;
    std::vector<Outline> walls;
    double keptArea;
};

// The form's corners the other way round.
const Outline kFormTurnedBack = Points({{0, 0}, {0, 100}, {100, 100}, {100, 0}});

void PrintTo(const KeepCase& c, std::ostream* os) { *os << c.name; }

class KeepWithinCases : public testing::TestWithParam<KeepCase> {};

// The 100 x 100 form kept within walls: a gable whose slopes cut its top
// corners, two walls overlapping each other (their common part once), a
// wall apart from it, and none.
TEST_P(KeepWithinCases, KeepsWhatLiesWithinTheWallsOnce)
{
    const KeepCase& c = GetParam();
    PolygonFormCutter cutter(c.form);
    cutter.KeepWithin(c.walls);
    EXPECT_NEAR(AreaOf(cutter.Result()), c.keptArea, 1e-6);
}

// The gable cuts two triangles of 50 x 50 / 2 off the top corners: 10000 - 2 x 1250 = 7500. The
// overlapping walls cover 50 x 50 and 70 x 70 of the form and share 20 x 20, so 7000 remains;
// counting the shared part twice would give 7400. An empty list of walls keeps nothing, rather
// than leaving the form whole.
const KeepCase kKeepCases[] = {
    {"Gable", kForm, {Points({{0, 50}, {50, 0}, {100, 50}, {100, 100}, {0, 100}})}, 7500.0},
    {"GableTurnedTheOtherWay", kForm, {Points({{0, 100}, {100, 100}, {100, 50}, {50, 0}, {0, 50}})}, 7500.0},
    {"GableOnAFormTurnedBack", kFormTurnedBack, {Points({{0, 50}, {50, 0}, {100, 50}, {100, 100}, {0, 100}})},
     7500.0},
    {"OverlappingWalls", kForm, {Square(-10, -10, 60), Square(30, 30, 100)}, 2500.0 + 4900.0 - 400.0},
    {"WallApart", kForm, {Square(500, 500, 10)}, 0.0},
    {"NoWall", kForm, {}, 0.0},
};

INSTANTIATE_TEST_SUITE_P(PolygonFormCutter, KeepWithinCases, testing::ValuesIn(kKeepCases),
                         [](const testing::TestParamInfo<KeepCase>& info) { return info.param.name; });

} // namespace
