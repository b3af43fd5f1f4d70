// Ending the program as the user does it on a display of its own: the real
// windows and the real save question, nothing answered by a script; the
// window is closed as a window manager closes it.
#include "RealDialogsRun.h"

namespace {

using CloseQuestionTest = RealDialogsTest;

const QString kNew = QStringLiteral("^Bez názvu - ");

TEST_F(CloseQuestionTest, ClosingAChangedProjectAsksStornoKeepsTheWindowNeEndsWithoutSaving)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    const QString window = NewProject();
    ASSERT_FALSE(window.isEmpty());

    // An area drawn through the Edit menu's polygon command: four corners
    // left of the view's middle (the tile panel stands at its right), the
    // right button closes the outline.
    const QRect view = TakeShot(QStringLiteral("new")).view;
    ASSERT_FALSE(view.isEmpty());
    const Awaited idle = awaited::Idle(kNew);
    const QPoint corner = view.center() - QPoint(300, 150);
    ASSERT_TRUE(road.Go({{idle, input::Keys({"alt+a"})},
                         {awaited::Popup(QStringLiteral("Úpravy")), input::Keys({"v"})},
                         {idle, input::Click(window, corner)},
                         {idle, input::Click(window, corner + QPoint(200, 0))},
                         {idle, input::Click(window, corner + QPoint(200, 200))},
                         {idle, input::Click(window, corner + QPoint(0, 200))},
                         {idle, input::Click(window, corner + QPoint(100, 300), 3)},
                         {idle}}));

    ASSERT_TRUE(display.CloseWindow(window));
    ASSERT_TRUE(MessageBox({QStringLiteral("Escape")})) << "the changed project is not let go unasked";
    // Storno: the program goes on with its window.
    EXPECT_EQ(MainWindow(kNew), window);

    ASSERT_TRUE(display.CloseWindow(window));
    // Ne: the program ends at once, without a save dialog to wait on.
    ASSERT_TRUE(MessageBox({QStringLiteral("n")}));
    EXPECT_TRUE(EndsCleanly());
}

// The sample holds a rectangle area, a polygon area laid at 45° with two
// tiles, a pattern area, openings and a decor: opened and not touched, it is
// closed without a question.
TEST_F(CloseQuestionTest, AProjectJustOpenedEndsWithoutAQuestion)
{
    const QString project = OpenSampleAtStart();
    ASSERT_FALSE(project.isEmpty());
    const QString window = MainWindow(QStringLiteral("^QuarnSample - "));
    ASSERT_FALSE(window.isEmpty());
    // The view has shown the project before the window is closed.
    EXPECT_EQ(TakeShot(QStringLiteral("opened")).title.section(QStringLiteral(" - "), 0, 0), QStringLiteral("QuarnSample"));

    ASSERT_TRUE(display.CloseWindow(window));
    EXPECT_TRUE(EndsCleanly()) << "the unchanged project was not let go";
}

} // namespace
