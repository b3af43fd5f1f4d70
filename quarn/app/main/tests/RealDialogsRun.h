#pragma once

// The program on a display of its own with every dialog its real one: no
// answer file, the keys and clicks go to the real Qt windows through xdotool.

#include "BuildPaths.h"
#include "ProgramRoad.h"
#include "SampleProgramRun.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>

// The titles (as patterns) of the program's windows that the roads wait for.
namespace window_title {
inline const QString kUntitledProject = QStringLiteral("^Bez názvu - ");
inline const QString kWallDefinition = QStringLiteral("^Definice stěny$");
inline const QString kOpenProjectDialog = QStringLiteral("^Otevřít QUARN projekt");
} // namespace window_title

class RealDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(display.IsRunning());
    }

    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(VirtualDisplay::kTimeoutMs);
        }
    }

    // Starts the program as for the first time (AtFirstStart); its test
    // hook tells its state and reports where the design view lies and what
    // the title says.
    void Start()
    {
        QProcessEnvironment environment =
            AtFirstStart(display.ProgramEnvironmentOnRequest(QString(), requests), folder.path());
        environment.remove(QStringLiteral("QUARN_TEST_UI_SCRIPT"));
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QString::fromUtf8(QUARN_PROGRAM), QStringList());
        ASSERT_TRUE(program.waitForStarted());
    }

    // A copy of the sample project with its pattern files; its path.
    QString CopySampleProject() const { return ::CopySampleProject(folder.path()); }

    // The start choice's button in the order it shows them (0: a new
    // project, 1: open a project), pressed with the keyboard. The choice
    // stands alone, before the main window: it is given the focus.
    void ChooseAtStart(int button)
    {
        ASSERT_FALSE(FocusedWindow(QStringLiteral("^Vyberte jednu z možností$")).isEmpty());
        QStringList keys;
        for (int step = 0; step < button; ++step)
            keys << QStringLiteral("Tab");
        ASSERT_TRUE(road.Go({{awaited::Window(QStringLiteral("^Vyberte jednu z možností$")),
                              input::Keys(keys << QStringLiteral("space"))}}));
    }

    // The program started with a copy of the sample project opened from its
    // start choice; the copy's path, empty (with the failure recorded) when
    // it was not opened.
    QString OpenSampleAtStart()
    {
        const QString project = CopySampleProject();
        if (project.isEmpty()) {
            ADD_FAILURE() << "the sample project was not copied";
            return {};
        }
        Start();
        if (HasFatalFailure())
            return {};
        ChooseAtStart(1);
        if (HasFatalFailure())
            return {};
        const testing::AssertionResult chosen = road.ChooseFile(window_title::kOpenProjectDialog, project);
        EXPECT_TRUE(chosen);
        return chosen ? project : QString();
    }

    // A new project with the wall as offered; the main window's id.
    QString NewProject()
    {
        ChooseAtStart(0);
        if (HasFatalFailure())
            return {};
        EXPECT_TRUE(road.Go({{awaited::Window(window_title::kWallDefinition), input::Keys({"Return"})}}));
        return MainWindow(window_title::kUntitledProject);
    }

    // The main window once its title matches and it takes input (given the
    // focus that a closed dialog took with it); its id, empty when it did
    // not come.
    QString MainWindow(const QString& titlePattern)
    {
        const testing::AssertionResult idle = road.Go(TakingInput(titlePattern));
        EXPECT_TRUE(idle);
        return idle ? display.WaitForWindow(titlePattern) : QString();
    }

    // The first window whose title matches, given the keyboard focus: a
    // window that does not take it by itself.
    QString FocusedWindow(const QString& titlePattern) const
    {
        const QString window = display.WaitForWindow(titlePattern);
        if (!window.isEmpty())
            display.Focus(window);
        return window;
    }

    // The program's message box (a question or a notice), with its caption
    // (the program's title alone), active and ready for the keys.
    testing::AssertionResult MessageBox(const QStringList& keys)
    {
        return road.Go({{awaited::Window(QStringLiteral("^QUARN$")), input::Keys(keys)}});
    }

    // The main window's title and where the design view lies in it, from a
    // screenshot the program takes.
    struct Shot {
        QString title;
        QRect view;
    };
    Shot TakeShot(const QString& name)
    {
        const QString png = folder.filePath(name + QStringLiteral(".png"));
        if (!VirtualDisplay::RequestScreenshot(requests, png, program))
            return {};
        Shot shot;
        QFile title(png + QStringLiteral(".title"));
        if (title.open(QIODevice::ReadOnly))
            shot.title = QString::fromUtf8(title.readAll());
        QFile central(png + QStringLiteral(".central"));
        const QList<QByteArray> values =
            central.open(QIODevice::ReadOnly) ? central.readAll().simplified().split(' ') : QList<QByteArray>();
        if (values.size() == 4)
            shot.view = QRect(values[0].toInt(), values[1].toInt(), values[2].toInt(), values[3].toInt());
        return shot;
    }

    // Waits until the program ends by itself; success for a clean end.
    testing::AssertionResult EndsCleanly()
    {
        testing::AssertionResult ended = road.Ended();
        if (ended && (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0))
            return testing::AssertionFailure() << "the program ended "
                                               << (program.exitStatus() == QProcess::NormalExit ? "with code " : "by signal ")
                                               << program.exitCode();
        return ended;
    }

    QTemporaryDir folder;
    VirtualDisplay display;
    QProcess program;
    const QString requests = folder.filePath(QStringLiteral("shot"));
    ProgramRoad road{display, program, requests, folder.path()};
};
