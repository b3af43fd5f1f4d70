/*
 * Checks how a chain of helper lines is searched, selected, deleted, crossed and measured. The
 * fixture stacks two lines on the same place, so results depend on scan order. SelectHLineAt and
 * HitTestHLine prefer the tail, while FindNearestHLine keeps the earlier line on a tie.
 */
#include "environment/CDrawEnvironment.h"

#include "environment/CHLine.h"

#include <QRect>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

// Three lines from head to tail: two crossing ones of type 6 and a line of
// type 0 over the second.
class HelperLines : public testing::Test
{
protected:
    void SetUp() override
    {
        environment.AddHLine(std::make_unique<CHLine>(QPoint(0, 100), QPoint(400, 100), 6));
        environment.AddHLine(std::make_unique<CHLine>(QPoint(200, 0), QPoint(200, 400), 6));
        environment.AddHLine(std::make_unique<CHLine>(QPoint(200, 0), QPoint(200, 400), 0));
    }
    CHLine* Line(int index) { return environment.Lines()[index].get(); }

    CDrawEnvironment environment;
};

} // namespace

TEST_F(HelperLines, AClickSelectsTheTopmostSelectableLineAndDeselectsTheLinesBelow)
{
    // Selected beforehand so that the click has something to deselect.
    Line(0)->selected = true;
    // (200, 101) is within 4 of both crossing lines; the type 0 line is
    // skipped, so the second line (nearer the tail) wins.
    ASSERT_TRUE(environment.SelectHLineAt(201, 101));
    EXPECT_EQ(environment.current, Line(1));
    EXPECT_TRUE(Line(1)->selected);
    EXPECT_FALSE(Line(0)->selected);
    EXPECT_FALSE(Line(2)->selected);
    EXPECT_TRUE(environment.hasSelection);
    EXPECT_TRUE(environment.selectionChanged);

    ASSERT_TRUE(environment.SelectHLineAt(200, 300));
    EXPECT_FALSE(environment.selectionChanged);

    // A click on empty space drops the selection, which does count as a change.
    EXPECT_FALSE(environment.SelectHLineAt(300, 300));
    EXPECT_EQ(environment.current, nullptr);
    EXPECT_TRUE(environment.selectionChanged);
    EXPECT_FALSE(environment.hasSelection);
}

TEST_F(HelperLines, ALineOfTypeZeroIsHotAndSnappedButNeverSelected)
{
    QPoint foot;
    ASSERT_TRUE(environment.HitTestHLine(202, 300, foot));
    EXPECT_EQ(environment.hot, Line(2));
    EXPECT_EQ(foot, QPoint(200, 300));
    double distance = 0.0;
    environment.Lines()[1]->b = QPoint(200, 200); // only the type 0 line reaches y 300
    ASSERT_TRUE(environment.FindNearestHLine({203, 300}, 10, distance, foot));
    EXPECT_EQ(environment.nearest, Line(2));
    Line(1)->type = 0;
    EXPECT_FALSE(environment.SelectHLineAt(200, 150));
}

TEST_F(HelperLines, TheNearestLineWinsAndTheEarlierOneOnATie)
{
    environment.AddHLine(std::make_unique<CHLine>(QPoint(0, 106), QPoint(400, 106), 6));
    double distance = 0.0;
    QPoint foot;
    ASSERT_TRUE(environment.FindNearestHLine({50, 104}, 10, distance, foot));
    EXPECT_EQ(environment.nearest, Line(3));
    EXPECT_EQ(foot, QPoint(50, 106));
    // y 103 is 3 from both.
    ASSERT_TRUE(environment.FindNearestHLine({50, 103}, 10, distance, foot));
    EXPECT_EQ(environment.nearest, Line(0));
    EXPECT_FALSE(environment.FindNearestHLine({50, 300}, 10, distance, foot));
}

TEST_F(HelperLines, DeletingTheSelectionTakesOnlyTheCurrentLine)
{
    // Without a current line nothing is deleted.
    environment.DeleteSelectedHLines();
    EXPECT_EQ(environment.Count(), 3);
    ASSERT_TRUE(environment.SelectHLineAt(10, 100));
    environment.DeleteSelectedHLines();
    EXPECT_EQ(environment.Count(), 2);
    EXPECT_EQ(environment.current, nullptr);
    EXPECT_FALSE(environment.hasSelection);
}

TEST_F(HelperLines, CrossingsAreCollectedOncePerPairEndsIncluded)
{
    environment.AddHLine(std::make_unique<CHLine>(QPoint(0, 300), QPoint(400, 300), 6)); // parallel to the first
    // A point shared by two pairs is listed twice, and the comparison fixes the pair order too.
    const std::vector<QPoint> crossings = environment.Crossings();
    // first x second, first x third, second x fourth, third x fourth; the
    // second and third lie on each other and do not cross.
    EXPECT_EQ(crossings, (std::vector<QPoint>{{200, 100}, {200, 100}, {200, 300}, {200, 300}}));
}

TEST_F(HelperLines, BoundsAndExtension)
{
    const HLineBounds bounds = environment.GetHLineBounds();
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.top, 0);
    EXPECT_EQ(bounds.right, 400);
    EXPECT_EQ(bounds.bottom, 400);
    // The right end lands on left + width, 1000, whereas QRect::right() would give 999.
    environment.ExtendHLines(QRect(0, 0, 1000, 800));
    EXPECT_EQ(Line(0)->a, QPoint(0, 100));
    EXPECT_EQ(Line(0)->b, QPoint(1000, 100));
    environment.DeleteHLines();
    // With no lines the bounds are inverted, so a minimum or maximum taken with them yields the
    // other operand.
    const HLineBounds empty = environment.GetHLineBounds();
    EXPECT_EQ(empty.left, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(empty.bottom, std::numeric_limits<int32_t>::min());
}
