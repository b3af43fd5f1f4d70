/*
 * Checks the plane geometry of 2D elements: the corners found for each kind, the integer extents
 * that express a scale, ellipse points, the turning of a quad and the size of an auto-sized label.
 * The y axis points up, so a top is the larger y, and corners run top-left, bottom-left,
 * bottom-right, top-right. The corner function fills an array and can also write a measured size
 * back into the element it is given.
 */
#include "ElementGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace dmconn {
namespace {

// x2 and y2 are a size for a box but the end point for a line, so the -1 in LineDownwards is a y
// coordinate and not a negative height.
GraphicElementData Box(uint16_t kind, float left, float top, float width, float height)
{
    GraphicElementData data{};
    data.kind = kind;
    data.x1 = left;
    data.y1 = top;
    data.x2 = width;
    data.y2 = height;
    return data;
}

void ExpectCorners(const ElementCorners& corners, const std::array<float, 8>& expected)
{
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(corners[i].x, expected[2 * i]) << "corner " << i;
        EXPECT_FLOAT_EQ(corners[i].y, expected[2 * i + 1]) << "corner " << i;
    }
}

struct CornerCase {
    const char* name;
    GraphicElementData data;
    std::array<float, 8> corners;
};

class ElementCorners_test : public ::testing::TestWithParam<CornerCase> {};

TEST_P(ElementCorners_test, TopLeftBottomLeftBottomRightTopRight)
{
    GraphicElementData data = GetParam().data;
    ElementCorners corners{};
    Get2DPrimitiveCorners(&data, &corners, nullptr, 50);
    ExpectCorners(corners, GetParam().corners);
}

// Three points as x, y pairs. Elements hold just the pointer, so the array needs static storage to
// outlive them.
float g_triangle[] = {0, 0, 5, 0, 0, 2};

GraphicElementData Triangle()
{
    GraphicElementData data{};
    data.kind = kKindPolygon;
    data.buffer = g_triangle;
    data.bufferSize = 3;
    return data;
}

// buffer stays set and the count alone is zero, so the element has an address but no point to take
// bounds from.
GraphicElementData PolygonWithoutPoints()
{
    GraphicElementData data = Triangle();
    data.bufferSize = 0;
    return data;
}

// A line's box does not depend on its direction: LineLeftwards runs from (5, 1) to (2, 4), so left
// is 2, top is 4, right is 5 and bottom is 1. The rectangle's bottom is its top less its height, 3
// - 1 = 2.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ElementCorners_test,
    ::testing::Values(CornerCase{"LineDownwards", Box(kKindLine, 0, 3, 4, -1), {0, 3, 0, -1, 4, -1, 4, 3}},
                      CornerCase{"LineLeftwards", Box(kKindLine, 5, 1, 2, 4), {2, 4, 2, 1, 5, 1, 5, 4}},
                      CornerCase{"Rectangle", Box(kKindRectangle, 1, 3, 2, 1), {1, 3, 1, 2, 3, 2, 3, 3}},
                      CornerCase{"Triangle", Triangle(), {0, 2, 0, 0, 5, 0, 5, 2}},
                      CornerCase{"PolygonWithoutPoints", PolygonWithoutPoints(), {0, 0, 0, 0, 0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ElementGeometry, UnknownKindLeavesTheCornersAlone)
{
    GraphicElementData data = Box(11, 1, 2, 3, 4);
    ElementCorners corners{PlanPoint{9, 9}, PlanPoint{9, 9}, PlanPoint{9, 9}, PlanPoint{9, 9}};
    Get2DPrimitiveCorners(&data, &corners, nullptr, 50);
    ExpectCorners(corners, {9, 9, 9, 9, 9, 9, 9, 9});
}

struct ExtentCase {
    const char* name;
    double scale;
    int32_t window;
    int32_t viewport;
};

class MapExtents_test : public ::testing::TestWithParam<ExtentCase> {};

// viewport / window gives the scale and the larger of the two is 20000 in size. Scale 8 gives
// 20000 / 8 = 2500, and 0.25 shrinks the viewport instead. A negative scale puts its sign on the
// window, and 20000 / 3 is cut to 6666, not rounded.
TEST_P(MapExtents_test, RatioIsTheScaleWithinTwentyThousand)
{
    const MapExtents extents = ComputeMapExtents(GetParam().scale);
    EXPECT_EQ(extents.window, GetParam().window);
    EXPECT_EQ(extents.viewport, GetParam().viewport);
}

INSTANTIATE_TEST_SUITE_P(Scales, MapExtents_test,
                         ::testing::Values(ExtentCase{"Eight", 8, 2500, 20000}, ExtentCase{"MinusFour", -4, -5000, 20000},
                                           ExtentCase{"Four", 4, 5000, 20000}, ExtentCase{"Quarter", 0.25, 20000, 5000},
                                           ExtentCase{"MinusTwo", -2, -10000, 20000},
                                           ExtentCase{"One", 1, 20000, 20000},
                                           ExtentCase{"Three", 3, 6666, 20000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ElementGeometry, EllipsePointsLieOnTheEllipseAndTheRingCloses)
{
    const PlanPoint top = EllipsePoint(2, 1, 90);
    EXPECT_NEAR(top.x, 0, 1e-6);
    EXPECT_NEAR(top.y, 1, 1e-6);
    // A first radius of 0 gives a point on the unit circle, whatever the second one is.
    const PlanPoint unit = EllipsePoint(0, 3, 60);
    EXPECT_NEAR(unit.x, 0.5, 1e-6);
    EXPECT_NEAR(unit.y, std::sqrt(3.0) / 2, 1e-6);

    const EllipseRing ring = EllipseToPolygon(10, 20, 4, 2);
    EXPECT_FLOAT_EQ(ring.front().x, 14);
    EXPECT_FLOAT_EQ(ring.front().y, 20);
    EXPECT_NEAR(ring.back().x, ring.front().x, 1e-5);
    EXPECT_NEAR(ring.back().y, ring.front().y, 1e-5);
    for (const PlanPoint& p : ring)
        EXPECT_NEAR((p.x - 10) * (p.x - 10) / 16 + (p.y - 20) * (p.y - 20) / 4, 1.0, 1e-5);
}

TEST(ElementGeometry, RotationTurnsAboutTheCentreAndIgnoresTinyAngles)
{
    ElementCorners quad{PlanPoint{0, 2}, PlanPoint{0, 0}, PlanPoint{2, 0}, PlanPoint{2, 2}};
    const PlanPoint centre = QuadCenter(quad);
    EXPECT_FLOAT_EQ(centre.x, 1);
    EXPECT_FLOAT_EQ(centre.y, 1);
    // The tiny angle must leave the corners as they were, since the next rotation starts from
    // them.
    RotateQuad(&quad, centre, 1e-16f);
    ExpectCorners(quad, {0, 2, 0, 0, 2, 0, 2, 2});
    RotateQuad(&quad, centre, kElementPi / 2);
    // A quarter turn to the left: top-left goes to bottom-left.
    EXPECT_NEAR(quad[0].x, 0, 1e-6);
    EXPECT_NEAR(quad[0].y, 0, 1e-6);
    EXPECT_NEAR(quad[3].x, 0, 1e-6);
    EXPECT_NEAR(quad[3].y, 2, 1e-6);
}

// An auto-sized label takes the size of its text when a view is given, and
// keeps its size while the plan scale is unknown.
TEST(ElementGeometry, AutoSizedLabelIsMeasuredOnlyWithAViewAndAScale)
{
    char text[] = "Koupelna";
    GraphicElementData label = Box(kKindText, 1, 5, 0.5f, 0.25f);
    label.flags = kFlagAutoSize1;
    label.buffer = text;
    const int32_t height = -16;
    // The font bytes follow the LOGFONTA layout: height first, face name at offset 28. The 16
    // bytes copied there include the terminating zero.
    std::memcpy(label.font, &height, sizeof height);
    std::memcpy(label.font + 28, "Liberation Sans", 16);
    const ViewTransform view{100, -100, 0, 0};
    ElementCorners corners{};

    Get2DPrimitiveCorners(&label, &corners, &view, 0);
    EXPECT_FLOAT_EQ(label.x2, 0.5f);
    Get2DPrimitiveCorners(&label, &corners, nullptr, 50);
    EXPECT_FLOAT_EQ(label.x2, 0.5f);

    float cx = 0, cy = 0;
    ASSERT_TRUE(MeasureLabelText(label, &cx, &cy));
    Get2DPrimitiveCorners(&label, &corners, &view, 50);
    // The new size is written back into the label, about 0.01865 per measured unit at scale 50,
    // and the corners below are built from it with the top left fixed at (1, 5).
    EXPECT_FLOAT_EQ(label.x2, cx * 0.51f * 0.0254f * 72.0f / 50.0f);
    EXPECT_FLOAT_EQ(label.y2, cy * 0.51f * 0.0254f * 72.0f / 50.0f);
    EXPECT_GT(cx, cy);
    ExpectCorners(corners, {1, 5, 1, 5 - label.y2, 1 + label.x2, 5 - label.y2, 1 + label.x2, 5});
}

} // namespace
} // namespace dmconn
