#include "laying/CLatticeWalk.h"

#include "laying/LayingLattice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Keeps what it is given; stops the walk once it holds stopAfter points.
class Recorder : public ILatticeSink
{
public:
    bool LayAt(QPointF position, bool parity) override
    {
        laid.emplace_back(position, parity);
        return laid.size() < stopAfter;
    }
    std::vector<std::pair<QPointF, bool>> laid;
    size_t stopAfter = SIZE_MAX;
};

// A lattice point to a thousandth of a unit: the walk adds the real steps
// up, the lattice below multiplies them.
using Place = std::pair<int64_t, int64_t>;
Place PlaceOf(QPointF p) { return {std::llround(p.x() * 1000.0), std::llround(p.y() * 1000.0)}; }

std::vector<Place> Positions(const Recorder& recorder)
{
    std::vector<Place> positions;
    for (const auto& [p, parity] : recorder.laid)
        positions.push_back(PlaceOf(p));
    return positions;
}

bool Contains(const QRect& rect, QPointF p)
{
    return p.x() >= rect.x() && p.y() >= rect.y() && p.x() < rect.x() + rect.width()
           && p.y() < rect.y() + rect.height();
}

// Every lattice point first + i R + j S inside the rectangle, with its parity.
std::set<std::pair<Place, bool>> LatticeInside(const QRect& rect, QPointF first, bool parity, QPointF row,
                                               QPointF tile)
{
    std::set<std::pair<Place, bool>> points;
    for (int i = -200; i <= 200; ++i) {
        for (int j = -200; j <= 200; ++j) {
            const QPointF p = first + double(i) * row + double(j) * tile;
            if (Contains(rect, p))
                points.insert({PlaceOf(p), ((i + j) % 2 == 0) == parity});
        }
    }
    return points;
}

struct WalkCase
{
    std::string name;
    QPoint widthStep;
    QPoint heightStep;
    float angle;
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class LatticeWalk : public testing::TestWithParam<WalkCase> {};

// The walk as a laying sets it up: the laying rectangle around a 600 x 400
// bounding rectangle, the first point near its top-left corner, the row
// rectangle with that point at its top-left. Every lattice point in the
// laying rectangle is laid once, with the parity of its lattice position,
// and none outside the row rectangle.
TEST_P(LatticeWalk, LaysEveryPointOfTheLayingRectangleOnce)
{
    const WalkCase& c = GetParam();
    const OrderedSteps steps = TurnedLatticeSteps(c.widthStep, c.heightStep, c.angle, true);
    const int32_t m = 2 * std::max(std::abs(c.widthStep.x()), std::abs(c.heightStep.y()));
    const QRect laying(-m, -m, 600 + 2 * m, 400 + 2 * m);
    bool parity = true;
    const QPoint target(-m, -m);
    const QPointF first = FindFirstLatticePoint({37, 59}, steps.rowStep, steps.tileStep, target, parity);
    const auto dx = static_cast<int32_t>(std::ceil(target.x() - first.x()));
    const auto dy = static_cast<int32_t>(std::ceil(target.y() - first.y()));
    const QRect rowRect = laying.adjusted(-dx, -dy, dx, dy);
    const CLatticeWalk walk(laying, rowRect, first, parity, steps.rowStep, steps.tileStep);
    Recorder recorder;
    if (steps.backward)
        walk.LayRowsBackward(recorder);
    walk.LayRowsForward(recorder, steps.backward);

    std::vector<Place> positions = Positions(recorder);
    std::sort(positions.begin(), positions.end());
    EXPECT_EQ(std::adjacent_find(positions.begin(), positions.end()), positions.end()) << "a point laid twice";
    std::set<std::pair<Place, bool>> laid;
    for (const auto& [p, parityAt] : recorder.laid)
        laid.insert({PlaceOf(p), parityAt});
    const auto inRows = LatticeInside(rowRect, first, parity, steps.rowStep, steps.tileStep);
    const auto inLaying = LatticeInside(laying, first, parity, steps.rowStep, steps.tileStep);
    EXPECT_TRUE(std::includes(inRows.begin(), inRows.end(), laid.begin(), laid.end()));
    EXPECT_TRUE(std::includes(laid.begin(), laid.end(), inLaying.begin(), inLaying.end()));
}

const WalkCase kWalkCases[] = {
    {"Angle0", {105, 0}, {0, 105}, 0.0f},
    {"Angle45", {105, 0}, {0, 105}, 45.0f},
    {"Angle30Oblong", {305, 0}, {0, 205}, 30.0f},
    {"Mosaic12AtAThirdOfADegree", {12, 0}, {0, 12}, 0.3f},
    {"Mosaic12At89Degrees", {12, 0}, {0, 12}, 89.0f},
    {"Angle135", {305, 0}, {0, 205}, 135.0f},
    {"RowOffset", {105, 0}, {50, 105}, 0.0f},
    {"ColumnOffsetBackwardPass", {105, 40}, {0, 105}, 0.0f},
};

INSTANTIATE_TEST_SUITE_P(Laying, LatticeWalk, testing::ValuesIn(kWalkCases),
                         [](const testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

TEST(LatticeWalk, ChessboardParityAlongRowsAndSteps)
{
    const QRect rect(0, 0, 300, 200);
    const CLatticeWalk walk(rect, rect, {0, 0}, true, {0, 100}, {100, 0});
    Recorder recorder;
    walk.LayRowsForward(recorder, false);
    const std::vector<std::pair<QPointF, bool>> expected = {
        {{0, 0}, true},    {{100, 0}, false},  {{200, 0}, true},
        {{0, 100}, false}, {{100, 100}, true}, {{200, 100}, false}};
    EXPECT_EQ(recorder.laid, expected);
}

// Regression: with the tile step pointing left (90 degrees, a negative row
// offset) the search for a row's first point ran on without end once it
// started left of the row rectangle.
TEST(LatticeWalk, SearchWithATileStepToTheLeftEnds)
{
    const QRect laying(-610, -610, 1820, 1620);
    const QPoint row(0, 305), tile(-205, -150);
    const QRect rowRect = laying.adjusted(-40, -40, 40, 40);
    const QPoint first = rowRect.topLeft();
    const CLatticeWalk walk(laying, rowRect, first, true, row, tile);
    Recorder recorder;
    walk.LayRowsForward(recorder, false);
    for (const auto& [p, parity] : recorder.laid)
        EXPECT_TRUE(Contains(rowRect, p));
    std::vector<Place> positions = Positions(recorder);
    std::sort(positions.begin(), positions.end());
    EXPECT_EQ(std::adjacent_find(positions.begin(), positions.end()), positions.end());
}

// A cancelled laying: the sink's refusal ends both passes at that point,
// inside a row as at a row's end.
TEST(LatticeWalk, StopsWhereTheSinkStopsIt)
{
    const QRect rect(0, 0, 300, 200);
    const CLatticeWalk walk(rect, rect, {0, 100}, true, {0, 100}, {100, 0});
    for (const size_t stopAfter : {size_t(2), size_t(3)}) {
        Recorder forward;
        forward.stopAfter = stopAfter;
        EXPECT_FALSE(walk.LayRowsForward(forward, false));
        EXPECT_EQ(forward.laid.size(), stopAfter);
    }
    Recorder backward;
    backward.stopAfter = 1;
    EXPECT_FALSE(walk.LayRowsBackward(backward));
    EXPECT_EQ(backward.laid.size(), 1u);
    Recorder whole;
    EXPECT_TRUE(walk.LayRowsForward(whole, false));
    EXPECT_EQ(whole.laid.size(), 3u);
}

TEST(LatticeWalk, StepsAlongOneLineLayNothing)
{
    const QRect rect(0, 0, 300, 200);
    const CLatticeWalk walk(rect, rect, {0, 0}, true, {100, 0}, {200, 0});
    EXPECT_TRUE(walk.IsDegenerate());
    Recorder recorder;
    walk.LayRowsForward(recorder, false);
    walk.LayRowsBackward(recorder);
    EXPECT_TRUE(recorder.laid.empty());
}

} // namespace
