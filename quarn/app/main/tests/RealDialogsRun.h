#pragma once

// The program on a display of its own with every dialog its real one: no
// answer file, the keys and clicks go to the real Qt windows through xdotool.

#include "BuildPaths.h"
#include "SampleProgramRun.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>

class RealDialogsTest : public ::testing::Test {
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

    // Starts the program as for the first time (AtFirstStart); the
    // screenshot hook only reports where the design view lies and what the
    // title says.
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
    // project, 1: open a project), pressed with the keyboard.
    void ChooseAtStart(int button)
    {
        const QString choice = display.WaitForWindow(QStringLiteral("^Vyberte jednu z možností$"));
        ASSERT_FALSE(choice.isEmpty());
        display.Focus(choice);
        for (int step = 0; step < button; ++step)
            display.Keys({QStringLiteral("Tab")});
        display.Keys({QStringLiteral("space")});
    }

    // A new project with the wall as offered; the main window's id.
    QString NewProject()
    {
        ChooseAtStart(0);
        if (HasFatalFailure())
            return {};
        const QString wall = display.WaitForWindow(QStringLiteral("^Definice stěny$"));
        if (wall.isEmpty())
            return {};
        display.Focus(wall);
        display.Keys({QStringLiteral("Return")});
        return FocusedWindow(QStringLiteral("^Bez názvu - "));
    }

    // The first window whose title matches, with the keyboard focus.
    QString FocusedWindow(const QString& titlePattern) const
    {
        const QString window = display.WaitForWindow(titlePattern);
        if (!window.isEmpty())
            display.Focus(window);
        return window;
    }

    // A file dialog: the path typed into its file name field and taken.
    bool ChooseFile(const QString& titlePattern, const QString& path) const
    {
        if (FocusedWindow(titlePattern).isEmpty())
            return false;
        display.Keys({QStringLiteral("ctrl+a")});
        display.Type(path);
        display.Keys({QStringLiteral("Return")});
        return true;
    }

    // The program's message box (a question or a notice), found by its
    // caption (the program's title alone), with the keyboard focus.
    QString MessageBox() const { return FocusedWindow(QStringLiteral("^QUARN$")); }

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

    // Waits until the program ends by itself; true for a clean end.
    bool EndsCleanly()
    {
        return program.waitForFinished(VirtualDisplay::kTimeoutMs) && program.exitStatus() == QProcess::NormalExit
               && program.exitCode() == 0;
    }

    QTemporaryDir folder;
    VirtualDisplay display;
    QProcess program;
    QString requests;
};
