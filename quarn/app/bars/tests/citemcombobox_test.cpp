/*
 * Tests how the combo box draws its items by painting them into an image and reading single
 * pixels. The fixture adds two coloured items, and Draw calls DrawItem directly with a state of
 * the test's choice, so no window has to be shown.
 */
#include "CItemComboBox.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>

namespace {

class ItemComboBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        combo.AddColourItem(QStringLiteral("1"), 0x0000FF); // red as 0x00BBGGRR
        combo.AddColourItem(QStringLiteral("2"), 0x00FF00);
    }

    // Draws an item 100 x 20 and returns the picture.
    QImage Draw(int index, QStyle::State state = QStyle::State_Enabled)
    {
        QImage image(100, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        // initFrom also fills the rectangle and the state from the widget, so both are set after
        // it.
        option.initFrom(&combo);
        option.rect = QRect(0, 0, 100, 20);
        option.state = state;
        combo.DrawItem(painter, option, combo.model()->index(index, 0));
        return image;
    }

    CItemComboBox combo;
};

TEST_F(ItemComboBoxTest, TheSwatchShowsTheItemsColourOnTheLeftHalf)
{
    const QImage image = Draw(0);
    // x = 20 lies well inside the left half of the 100 pixel wide item.
    EXPECT_EQ(image.pixelColor(20, 10), QColor(255, 0, 0));
    // The swatch is framed in black and ends before the middle.
    EXPECT_EQ(image.pixelColor(2, 10), QColor(Qt::black));
    EXPECT_NE(image.pixelColor(60, 3), QColor(255, 0, 0));
}

TEST_F(ItemComboBoxTest, ADisabledItemIsDrawnInTheInactiveCaptionTextColour)
{
    combo.SetItemEnabled(1, false);
    const QColor inactive = combo.palette().color(QPalette::Disabled, QPalette::WindowText);
    // The pixel that would show the item's green carries the disabled colour.
    EXPECT_EQ(Draw(1).pixelColor(20, 10), inactive);
}

TEST_F(ItemComboBoxTest, ASelectedItemIsFilledWithTheHighlight)
{
    const QColor highlight = combo.palette().color(QPalette::Active, QPalette::Highlight);
    // (1, 1) lies outside the swatch frame, so the fill is visible there.
    EXPECT_EQ(Draw(0, QStyle::State_Enabled | QStyle::State_Selected).pixelColor(1, 1), highlight);
}

} // namespace
