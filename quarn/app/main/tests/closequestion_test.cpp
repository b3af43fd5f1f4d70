// Ending the program as the user does it on a display of its own: the real
// windows and the real save question, nothing answered by a script; the
// window is closed as a window manager closes it.
#include "RealDialogsRun.h"

#include <QThread>

namespace {

using CloseQuestionTest = RealDialogsTest;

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
    display.Keys({QStringLiteral("alt+a"), QStringLiteral("v")});
    const QPoint corner = view.center() - QPoint(300, 150);
    for (const QPoint offset : {QPoint(0, 0), QPoint(200, 0), QPoint(200, 200), QPoint(0, 200)})
        display.Click(window, corner.x() + offset.x(), corner.y() + offset.y());
    display.XDoTool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("--window"), window,
                     QString::number(corner.x() + 100), QString::number(corner.y() + 300), QStringLiteral("click"),
                     QStringLiteral("3")});

    ASSERT_TRUE(display.CloseWindow(window));
    ASSERT_FALSE(MessageBox().isEmpty()) << "the changed project is not let go unasked";
    display.Keys({QStringLiteral("Escape")});
    // Storno: the program goes on with its window.
    QThread::msleep(1500);
    ASSERT_EQ(program.state(), QProcess::Running);
    EXPECT_EQ(display.WaitForWindow(QStringLiteral("^Bez názvu - ")), window);

    ASSERT_TRUE(display.CloseWindow(window));
    ASSERT_FALSE(MessageBox().isEmpty());
    // Ne: the program ends at once, without a save dialog to wait on.
    display.Keys({QStringLiteral("n")});
    EXPECT_TRUE(EndsCleanly());
}

// The sample holds a rectangle area, a polygon area laid at 45° with two
// tiles, a pattern area, openings and a decor: opened and not touched, it is
// closed without a question.
TEST_F(CloseQuestionTest, AProjectJustOpenedEndsWithoutAQuestion)
{
    const QString project = CopySampleProject();
    ASSERT_FALSE(project.isEmpty());
    Start();
    ASSERT_FALSE(HasFatalFailure());
    ChooseAtStart(1);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(ChooseFile(QStringLiteral("^Otevřít QUARN projekt"), project));
    const QString window = FocusedWindow(QStringLiteral("^QuarnSample - "));
    ASSERT_FALSE(window.isEmpty());
    // The view has shown the project before the window is closed.
    EXPECT_EQ(TakeShot(QStringLiteral("opened")).title.section(QStringLiteral(" - "), 0, 0), QStringLiteral("QuarnSample"));

    ASSERT_TRUE(display.CloseWindow(window));
    EXPECT_TRUE(EndsCleanly()) << "the unchanged project was not let go";
}

} // namespace
