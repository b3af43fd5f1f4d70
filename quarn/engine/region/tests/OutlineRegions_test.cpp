/*
 * Checks that an outline's region matches its polygon's, and that equal outlines share one set of
 * rectangles.
 */
#include "region/OutlineRegions.h"

#include <gtest/gtest.h>

namespace {

const std::vector<QPoint> kDiamond = {{0, 50}, {50, 0}, {100, 50}, {50, 100}};

TEST(OutlineRegion, IsThePolygonsRegion)
{
    const CRegion region = OutlineRegion(kDiamond);
    EXPECT_EQ(region, CRegion::FromPolygon(kDiamond.data(), static_cast<int32_t>(kDiamond.size())));
    EXPECT_TRUE(region.Contains(QPoint(50, 50)));
    // Inside the bounding box but outside the diamond: 45 + 45 from the centre exceeds 50.
    EXPECT_FALSE(region.Contains(QPoint(5, 5)));
}

// The layings of one outline share its region's spans; another outline has
// its own region.
TEST(OutlineRegion, OneOutlineSharesOneRegion)
{
    const CRegion first = OutlineRegion(kDiamond);
    const CRegion again = OutlineRegion(std::vector<QPoint>(kDiamond));
    // The iterators are pointers, so this compares storage, not merely equal rectangles.
    EXPECT_EQ(again.ToQRegion().cbegin(), first.ToQRegion().cbegin());
    const std::vector<QPoint> moved = {{0, 51}, {50, 1}, {100, 51}, {50, 101}};
    const CRegion other = OutlineRegion(moved);
    EXPECT_NE(other.ToQRegion().cbegin(), first.ToQRegion().cbegin());
    // Row 100 is inside only the moved diamond; kDiamond's last row is 99.
    EXPECT_TRUE(other.Contains(QPoint(50, 100)));
}

} // namespace
