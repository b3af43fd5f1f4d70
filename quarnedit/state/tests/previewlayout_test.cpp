/*
 * Checks the pure geometry of two previews, with no drawing: a texture fitted into a canvas and a
 * pattern of laid tiles covering one. Tile sizes go in as millimetres and pixel rectangles, steps
 * and counts come out.
 */
#include "PreviewLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TextureCase {
    std::string name;
    QSize client;
    int width;
    int height;
    QRect picture;
};

TEST(PreviewLayoutTest, TheTexturePreviewKeepsTheTilesProportionsCentred)
{
    // A margin of 10 px is kept on each side: 220 x 200 leaves 200 x 180. A 600 x 300 tile then
    // becomes 200 x 100, centred at y = (200 - 100) / 2 = 50.
    const TextureCase cases[] = {
        {"wide", {220, 200}, 600, 300, {10, 50, 200, 100}},
        {"tall", {220, 200}, 300, 600, {65, 10, 90, 180}},
        {"square stays square on a wide canvas", {220, 200}, 300, 300, {20, 10, 180, 180}},
        {"square stays square on a tall canvas", {200, 320}, 300, 300, {10, 70, 180, 180}},
        {"nearly square on a wider canvas fits by its height", {420, 200}, 300, 250, {102, 10, 216, 180}},
        {"a long strip on a wide canvas fits by its width", {420, 200}, 600, 100, {10, 67, 400, 67}},
        {"a narrow strip is rounded to its nearest pixel", {207, 100}, 600, 100, {10, 35, 187, 31}},
        {"wider than the canvas on a tall canvas fits by its width", {200, 420}, 300, 250, {10, 135, 180, 150}},
        {"no width draws nothing", {220, 200}, 0, 300, {}},
    };
    for (const TextureCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LayTexturePreview(c.client, c.width, c.height, {}).picture, c.picture);
    }
}

TEST(PreviewLayoutTest, TheOutlineIsScaledIntoThePictureRoundingUp)
{
    const TexturePreviewLayout layout =
        LayTexturePreview({220, 200}, 300, 600, {{0, 0}, {300, 0}, {300, 600}, {0, 600}, {1, 1}});
    // The scale is 90 / 300 = 0.3, so point (1, 1) lies 0.3 px inside and is rounded up to a full
    // pixel: (66, 11).
    const std::vector<QPoint> expected{{65, 10}, {155, 10}, {155, 190}, {65, 190}, {66, 11}};
    EXPECT_EQ(layout.outline, expected);
}

TEST(PreviewLayoutTest, TheLayingPreviewCoversTheCanvasFromHalfATileOutside)
{
    // 200 px: u = 134 px for 300 mm; a 300 mm tile is 134 px, the joint 3 px.
    const LayingPreviewLayout plain = LayLayingPreview({220, 200}, 300, 300, {{0, 0}, {300, 300}}, false, 0);
    EXPECT_EQ(plain.tile, QRect(-67, -67, 134, 134));
    EXPECT_EQ(plain.gap, 3);
    EXPECT_EQ(plain.horizontalStep, 134);
    // From -67, two steps of 134 reach 201: enough for the height of 200 but not for the width of
    // 220, which needs a third.
    EXPECT_EQ(plain.columns, 3);
    EXPECT_EQ(plain.rows, 2);
    EXPECT_EQ(plain.outline, (std::vector<QPoint>{{0, 0}, {134, 134}}));

    const LayingPreviewLayout interlocked = LayLayingPreview({220, 200}, 300, 300, {}, true, 60);
    // An interlock of 60 mm takes 60 * 134 / 300 = 26.8, rounded to 27 px, off each horizontal
    // step.
    EXPECT_EQ(interlocked.horizontalStep, 134 - 27);
    EXPECT_EQ(interlocked.columns, 3);

    EXPECT_EQ(LayLayingPreview({220, 200}, 300, 0, {}, false, 0).columns, 0);
}

} // namespace
