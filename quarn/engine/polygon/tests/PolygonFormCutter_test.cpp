#include "polygon/PolygonClipping.h"
#include "polygon/PolygonFormCutter.h"
#include "polygon/PolygonSetOperation.h"

#include <gtest/gtest.h>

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
    EXPECT_FALSE(cutter.CutChangesNothing(apart));
    EXPECT_FALSE(cutter.CutChangesNothing(Square(80, 80, 50)));
    cutter.Cut(apart);
    EXPECT_TRUE(cutter.CutChangesNothing(apart));
    EXPECT_FALSE(cutter.CutChangesNothing(Square(80, 80, 50)));
    EXPECT_EQ(cutter.Result().front().points.size(), 4u);
}

} // namespace
