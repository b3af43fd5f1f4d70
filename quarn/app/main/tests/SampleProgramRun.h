#pragma once

// The program started on a virtual display as the tests start it.

#include "VirtualDisplay.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// The environment as scripts/run gives it: the program's first start reads
// the build's quarn.ini, which names the sample catalogue.
inline QProcessEnvironment WithBuildDataDirs(QProcessEnvironment environment)
{
    environment.insert(QStringLiteral("XDG_DATA_DIRS"),
                       QStringLiteral(QUARN_COMMON_DATA_DIR ":")
                           + environment.value(QStringLiteral("XDG_DATA_DIRS"),
                                               QStringLiteral("/usr/local/share:/usr/share")));
    return environment;
}

// Starts the program in the environment and gives its window the focus; the
// window's id, empty when the program or its window did not come.
inline QString StartProgram(QProcess& program, const VirtualDisplay& display, const QProcessEnvironment& environment)
{
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(QUARN_PROGRAM), QStringList());
    if (!program.waitForStarted())
        return QString();
    const QString window = display.WaitForWindow(QStringLiteral("QUARN"));
    if (!window.isEmpty())
        display.Focus(window);
    return window;
}

// Starts the program with the answer file in the build's environment and
// types the keys. The program ends by itself once it has settled (its
// screenshot is taken after screenshotDelayMs).
inline void RunProgramWithKeys(QProcess& program, const VirtualDisplay& display, const QString& answers,
                               const QString& screenshot, const QStringList& keys, int screenshotDelayMs = 20000)
{
    const QString window = StartProgram(
        program, display, WithBuildDataDirs(display.ProgramEnvironment(answers, screenshot, screenshotDelayMs)));
    ASSERT_FALSE(window.isEmpty());
    display.Keys(keys);
}
