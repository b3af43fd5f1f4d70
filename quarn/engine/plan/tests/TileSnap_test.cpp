#include "plan/TileSnap.h"

#include <QTransform>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

struct SnapCase
{
    const char* name;
    double scale;   // device pixels per plan unit
    double offset;  // where plan 0 falls, device pixels
    int32_t tile;   // plan units
    int32_t joint;  // plan units
    bool jointShown;
    int32_t expectedJoint; // device pixels
};

// Joints of a part of a pixel, of one and a half and of several pixels, at
// offsets that put the tiles anywhere between pixels.
const SnapCase kSnapCases[] = {
    {"JointOfAPixelAndThreeQuarters", 0.581, 0.3, 60, 3, true, 2},
    {"JointOfOneAndAHalfPixelsRoundedDown", 0.5, 17.77, 60, 3, true, 1},
    {"JointOfAFifthOfAPixelShown", 0.0667, 3.1, 60, 3, true, 1},
    {"JointOfAFifthOfAPixelLeftOutOfSmallTiles", 0.0667, 3.1, 60, 3, false, 0},
    {"JointOfSeveralPixels", 3.4638, -1234.6, 60, 3, true, 10},
    {"NoJoint", 0.7321, 0.5, 100, 0, true, 0},
};

class TileSnapTest : public testing::TestWithParam<SnapCase>
{
};

} // namespace

// A row and a column of 200 tiles laid with their joint: every joint the
// same whole number of pixels, every tile within a pixel of its size, and
// the last tile where the mapping puts it, to the pixel.
TEST_P(TileSnapTest, EveryJointOfALayingHasOneWidth)
{
    const SnapCase& c = GetParam();
    const TileSnap snap(QTransform(c.scale, 0, 0, c.scale, c.offset, c.offset), c.joint, c.jointShown);
    EXPECT_EQ(snap.JointPixels(), QSize(c.expectedJoint, c.expectedJoint));
    std::vector<QRect> row;
    for (int32_t i = 0; i < 200; ++i) {
        const int32_t at = -5000 + i * (c.tile + c.joint);
        row.push_back(snap.DeviceBox(QRect(at, at, c.tile, c.tile)));
    }
    for (size_t i = 0; i + 1 < row.size(); ++i) {
        ASSERT_EQ(row[i + 1].left() - row[i].right() - 1, c.expectedJoint) << "joint " << i;
        ASSERT_EQ(row[i + 1].top() - row[i].bottom() - 1, c.expectedJoint) << "joint " << i;
    }
    const auto [narrowest, widest] = std::minmax_element(
        row.begin(), row.end(), [](const QRect& a, const QRect& b) { return a.width() < b.width(); });
    EXPECT_LE(widest->width() - narrowest->width(), 1);
    const double lastLeft = c.scale * (-5000 + 199 * (c.tile + c.joint)) + c.offset;
    EXPECT_LE(std::abs(row.back().left() - lastLeft), 0.5 + 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Joints, TileSnapTest, testing::ValuesIn(kSnapCases),
                         [](const testing::TestParamInfo<SnapCase>& info) { return std::string(info.param.name); });
