/*
 * Checks how a dialog smaller than its content turns the overhang into scroll steps, 8 pixels each
 * across and 4 down, and moves the content by them. A new content size or window size recomputes
 * the ranges and scrolls home.
 */
#include "CScrollDialog.h"

#include <QScrollBar>
#include <QSizeGrip>

#include <gtest/gtest.h>

namespace {

class CScrollDialogTest : public ::testing::Test
{
protected:
    CScrollDialogTest()
    {
        // The content overhangs by 500 - 420 = 80 pixels across and 300 - 260 = 40 down, which
        // gives 80 / 8 = 10 and 40 / 4 = 10 steps.
        dialog.resize(420, 260);
        dialog.InitDialog();
        dialog.SetContentRect(QRect(0, 0, 500, 300));
    }

    CScrollDialog dialog;
};

TEST_F(CScrollDialogTest, RangesCountStepsOfEightAndFourPixels)
{
    EXPECT_EQ(dialog.HorizontalRange(), 10);
    EXPECT_EQ(dialog.VerticalRange(), 10);
    EXPECT_EQ(dialog.horizontalScrollBar()->maximum(), 10);
    EXPECT_EQ(dialog.verticalScrollBar()->maximum(), 10);
}

TEST_F(CScrollDialogTest, PageDownJumpsToTheBottom)
{
    dialog.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(dialog.VerticalPosition(), 10);
    // Ten steps of 4 pixels move the content up by 40, its whole overhang.
    EXPECT_EQ(dialog.Content()->pos(), QPoint(0, -40));
    dialog.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(dialog.VerticalPosition(), 0);
}

TEST_F(CScrollDialogTest, LineAndPageAcrossMoveOneAndEightSteps)
{
    dialog.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(dialog.Content()->pos(), QPoint(-8, 0));
    // From step 1 a page of 8 leads to 9; the next would reach 17 and stops at 10.
    dialog.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(dialog.HorizontalPosition(), 9);
    dialog.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(dialog.HorizontalPosition(), 10) << "clamped to the range";
}

TEST_F(CScrollDialogTest, SmallerContentScrollsHomeAndHasNoRange)
{
    dialog.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    ASSERT_EQ(dialog.VerticalPosition(), 10);
    dialog.SetContentRect(QRect(0, 0, 300, 200));
    EXPECT_EQ(dialog.VerticalPosition(), 0);
    EXPECT_EQ(dialog.Content()->pos(), QPoint(0, 0));
    // The range itself goes negative, as 300 - 420 is below zero, while the bar's maximum is held
    // at 0.
    EXPECT_LT(dialog.HorizontalRange(), 0);
    EXPECT_EQ(dialog.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(dialog.verticalScrollBar()->maximum(), 0);
}

TEST_F(CScrollDialogTest, ResizeScrollsHomeAndKeepsTheGripInTheCorner)
{
    dialog.show(); // a hidden window hears of its new size only when shown
    dialog.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    dialog.resize(440, 280);
    EXPECT_EQ(dialog.VerticalPosition(), 0);
    // The taller window leaves 300 - 280 = 20 pixels, which are 5 steps of 4.
    EXPECT_EQ(dialog.VerticalRange(), 5);
    EXPECT_EQ(dialog.SizeGrip()->geometry().bottomRight(), dialog.rect().bottomRight());
}

} // namespace
