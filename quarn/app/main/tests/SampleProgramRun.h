#pragma once

// The program started on a virtual display as scripts/run starts it: its
// first start reads the build's quarn.ini, which names the sample catalogue.

#include "VirtualDisplay.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// Starts the program with the answer file, waits for its window, focuses it
// and types the keys. The program ends by itself once it has settled (its
// screenshot is taken after screenshotDelayMs).
inline void RunProgramWithKeys(QProcess& program, const VirtualDisplay& display, const QString& answers,
                               const QString& screenshot, const QStringList& keys, int screenshotDelayMs = 20000)
{
    QProcessEnvironment environment = display.ProgramEnvironment(answers, screenshot, screenshotDelayMs);
    environment.insert(QStringLiteral("XDG_DATA_DIRS"),
                       QStringLiteral(QUARN_COMMON_DATA_DIR ":")
                           + environment.value(QStringLiteral("XDG_DATA_DIRS"),
                                               QStringLiteral("/usr/local/share:/usr/share")));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(QUARN_PROGRAM), QStringList());
    ASSERT_TRUE(program.waitForStarted());
    const QString window = display.WaitForWindow(QStringLiteral("QUARN"));
    ASSERT_FALSE(window.isEmpty());
    display.Focus(window);
    display.Keys(keys);
}
