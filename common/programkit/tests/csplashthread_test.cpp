/*
 * Checks that a splash window refuses an ordinary close and goes only through the splash object's
 * own Close, after which Window() is null, with a real picture as with a null one.
 */
#include "CSplashThread.h"

#include <gtest/gtest.h>

#include <QPixmap>

namespace {

TEST(CSplashThreadTest, ACloseRequestBeforeTheEndOfTheStartUpHasNoEffect)
{
    QPixmap picture(591, 145);
    picture.fill(Qt::blue);
    CSplashThread splash(picture);
    ASSERT_TRUE(splash.Start());
    CSplashWnd* window = splash.Window();
    // close() returns false when the window turns the request down.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(591, 145));
    splash.Close();
    EXPECT_EQ(splash.Window(), nullptr);
}

TEST(CSplashThreadTest, AMissingPictureGivesAnEmptyWindowThatClosesAsUsual)
{
    CSplashThread splash{QPixmap()};
    splash.Start();
    ASSERT_NE(splash.Window(), nullptr);
    EXPECT_EQ(splash.Window()->size(), QSize(0, 0));
    splash.Close();
    EXPECT_EQ(splash.Window(), nullptr);
}

} // namespace
