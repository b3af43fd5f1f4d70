// Ending the program with a changed project as the user does it on a display
// of its own: the real windows and the real save question, nothing answered
// by a script; the window is closed as a window manager closes it.
#include "SampleProgramRun.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <QThread>

namespace {

class CloseQuestionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(display.IsRunning());
        requests = folder.filePath(QStringLiteral("shot"));
    }

    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(VirtualDisplay::kTimeoutMs);
        }
    }

    // Starts the program with every dialog its real one; the screenshot hook
    // only reports where the design view lies.
    void Start()
    {
        QProcessEnvironment environment =
            WithBuildDataDirs(display.ProgramEnvironmentOnRequest(QString(), requests));
        environment.remove(QStringLiteral("QUARN_TEST_UI_SCRIPT"));
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QStringLiteral(QUARN_PROGRAM), QStringList());
        ASSERT_TRUE(program.waitForStarted());
    }

    // The central widget (the design view) in the main window's coordinates.
    QRect DesignView()
    {
        const QString png = folder.filePath(QStringLiteral("window.png"));
        if (!VirtualDisplay::RequestScreenshot(requests, png, program))
            return {};
        QFile file(png + QStringLiteral(".central"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QList<QByteArray> values = file.readAll().simplified().split(' ');
        return values.size() == 4 ? QRect(values[0].toInt(), values[1].toInt(), values[2].toInt(), values[3].toInt())
                                  : QRect();
    }

    // The save question's box, found by its caption (the program's title
    // alone), with the keyboard focus.
    QString SaveQuestion() const
    {
        const QString box = display.WaitForWindow(QStringLiteral("^QUARN$"));
        if (!box.isEmpty())
            display.Focus(box);
        return box;
    }

    QTemporaryDir folder;
    VirtualDisplay display;
    QProcess program;
    QString requests;
};

// Fails on the merged tree: the behaviour it checks is still to be mended.
TEST_F(CloseQuestionTest, DISABLED_ClosingAChangedProjectAsksStornoKeepsTheWindowNeEndsWithoutSaving)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    // A new project: the start choice's first button, the wall as offered.
    const QString choice = display.WaitForWindow(QStringLiteral("^Vyberte jednu z možností$"));
    ASSERT_FALSE(choice.isEmpty());
    display.Focus(choice);
    display.Keys({QStringLiteral("space")});
    const QString wall = display.WaitForWindow(QStringLiteral("^Definice stěny$"));
    ASSERT_FALSE(wall.isEmpty());
    display.Focus(wall);
    display.Keys({QStringLiteral("Return")});
    const QString window = display.WaitForWindow(QStringLiteral("^Bez názvu - "));
    ASSERT_FALSE(window.isEmpty());
    display.Focus(window);

    // An area drawn through the Edit menu's polygon command: four corners
    // left of the view's middle (the tile panel stands at its right), the
    // right button closes the outline.
    const QRect view = DesignView();
    ASSERT_FALSE(view.isEmpty());
    display.Keys({QStringLiteral("alt+a"), QStringLiteral("v")});
    const QPoint corner = view.center() - QPoint(300, 150);
    for (const QPoint offset : {QPoint(0, 0), QPoint(200, 0), QPoint(200, 200), QPoint(0, 200)})
        display.Click(window, corner.x() + offset.x(), corner.y() + offset.y());
    display.XDoTool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("--window"), window,
                     QString::number(corner.x() + 100), QString::number(corner.y() + 300), QStringLiteral("click"),
                     QStringLiteral("3")});

    ASSERT_TRUE(display.CloseWindow(window));
    ASSERT_FALSE(SaveQuestion().isEmpty()) << "the changed project is not let go unasked";
    display.Keys({QStringLiteral("Escape")});
    // Storno: the program goes on with its window.
    QThread::msleep(1500);
    ASSERT_EQ(program.state(), QProcess::Running);
    EXPECT_EQ(display.WaitForWindow(QStringLiteral("^Bez názvu - ")), window);

    ASSERT_TRUE(display.CloseWindow(window));
    ASSERT_FALSE(SaveQuestion().isEmpty());
    // Ne: the program ends at once, without a save dialog to wait on.
    display.Keys({QStringLiteral("n")});
    ASSERT_TRUE(program.waitForFinished(VirtualDisplay::kTimeoutMs));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

} // namespace
