/*
 * Tests a single helper line: extending it to a rectangle, hit testing, pen choice and scaled
 * drawing. Extension runs over a table of cases, each a separate named test. The drawing tests
 * paint into a small image and read single pixels back, comparing them with the fake pens'
 * colours.
 */
#include "environment/CHLine.h"

#include "host/tests/FakeEngineRoles.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <ostream>

struct ExtendCase
{
    const char* name;
    QPoint a, b;
    QRect rect; // (left, top, right, bottom) as x, y, width, height from 0
    QPoint expectedA, expectedB;
};

// GoogleTest finds this overload by argument type and shows the name instead of raw bytes.
void PrintTo(const ExtendCase& c, std::ostream* os)
{
    *os << c.name;
}

class HLineExtend : public testing::TestWithParam<ExtendCase> {};

TEST_P(HLineExtend, MovesBothEndsOntoTheBorder)
{
    const ExtendCase& c = GetParam();
    CHLine line(c.a, c.b, CHLine::kThroughTwoPoints);
    // QRect::right() is left + width - 1, so the border is computed: width 4040 gives 4040, not
    // 4039.
    line.ExtendTo(c.rect.left(), c.rect.top(), c.rect.left() + c.rect.width(), c.rect.top() + c.rect.height());
    EXPECT_EQ(line.a, c.expectedA);
    EXPECT_EQ(line.b, c.expectedB);
}

const ExtendCase kExtendCases[] = {
    // The view's horizontal line: a point and the point moved by 100 along x.
    {"HorizontalThroughAPoint", {300, 400}, {400, 400}, {0, 0, 4040, 2640}, {0, 400}, {4040, 400}},
    {"VerticalMeetsBottomThenTop", {50, 10}, {50, 20}, {0, 0, 100, 100}, {50, 100}, {50, 0}},
    // The first crossing is the bottom-left corner: the bottom edge holds it
    // too, so the second comes from the right edge.
    {"ThroughACornerCountsItOnce", {0, 100}, {10, 90}, {0, 0, 100, 100}, {0, 100}, {100, 0}},
    {"MissingTheRectangleKeepsItsPoints", {0, 500}, {10, 500}, {0, 0, 100, 100}, {0, 500}, {10, 500}},
};

// The case names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, HLineExtend, testing::ValuesIn(kExtendCases),
                         [](const testing::TestParamInfo<ExtendCase>& info) { return info.param.name; });

TEST(CHLine, HitTestNeedsTheFootOnTheSegmentAndADistanceBelowTheTolerance)
{
    const CHLine line({0, 0}, {100, 0}, CHLine::kHorizontal);
    double distance = 0.0;
    QPoint foot;
    ASSERT_TRUE(line.HitTest({40, 6}, 10, distance, foot));
    EXPECT_DOUBLE_EQ(distance, 6.0);
    EXPECT_EQ(foot, QPoint(40, 0));
    // The limit is strict: a distance of exactly 10 misses.
    EXPECT_FALSE(line.HitTest({40, 10}, 10, distance, foot));
    // Only 1 away from the line's extension, but the foot at x 120 is past the end at 100.
    EXPECT_FALSE(line.HitTest({120, 1}, 10, distance, foot));
    // A line of one point is never hit.
    EXPECT_FALSE(CHLine({5, 5}, {5, 5}, 0).HitTest({5, 5}, 10, distance, foot));
}

TEST(CHLine, DrawsSelectedInThePickPenUnlessAPictureIsRendered)
{
    FakeEngineRoles roles;
    FakeViewPens& pens = roles.pens;
    FakeViewState& view = roles.view;
    CHLine line({0, 5}, {20, 5}, CHLine::kHorizontal);
    const auto colourAfterDrawing = [&] {
        // A fresh white image per call keeps an earlier colour from passing the check.
        QImage image(21, 10, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        line.Draw(painter, roles);
        painter.end();
        return image.pixelColor(10, 5);
    };
    EXPECT_EQ(colourAfterDrawing(), pens.Pen(IViewPens::ViewPen::HLine).color());
    line.isDomal = true;
    EXPECT_EQ(colourAfterDrawing(), pens.Pen(IViewPens::ViewPen::HLineAuto).color());
    // Selection outranks isDomal on the screen, while the picture case after it ignores the
    // selection.
    line.selected = true;
    EXPECT_EQ(colourAfterDrawing(), pens.Pen(IViewPens::ViewPen::Pick).color());
    view.renderingPicture = true;
    EXPECT_EQ(colourAfterDrawing(), pens.Pen(IViewPens::ViewPen::HLineAuto).color());
}

TEST(CHLine, DrawScaledDividesEveryCoordinate)
{
    FakeEngineRoles roles;
    FakeViewPens& pens = roles.pens;
    const CHLine line({0, 41}, {80, 41}, CHLine::kHorizontal);
    QImage image(50, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    line.DrawScaled(painter, 4, roles);
    painter.end();
    // y 41 / 4 is 10 and the line ends at x 80 / 4 = 20, so 15 is on it and 30 is beyond.
    EXPECT_EQ(image.pixelColor(15, 10), pens.Pen(IViewPens::ViewPen::HLine).color());
    EXPECT_EQ(image.pixelColor(30, 10), QColor(Qt::white));
}
