#pragma once

// The program started on a virtual display as the tests start it.

#include "BuildPaths.h"
#include "VirtualDisplay.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The environment as scripts/run gives it: the program's first start reads
// the build's quarn.ini, which names the sample catalogue.
inline QProcessEnvironment WithBuildDataDirs(QProcessEnvironment environment)
{
    environment.insert(QStringLiteral("XDG_DATA_DIRS"),
                       QString::fromUtf8(QUARN_COMMON_DATA_DIR) + QStringLiteral(":")
                           + environment.value(QStringLiteral("XDG_DATA_DIRS"),
                                               QStringLiteral("/usr/local/share:/usr/share")));
    return environment;
}

// The user data folder (for XDG_DATA_HOME) of a run below the folder.
inline QString UserDataFolder(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("data"));
}

// The same environment, started as for the first time: with the user data
// folder below the folder, so that settings other runs left in the user's
// own folder do not reach the program.
inline QProcessEnvironment AtFirstStart(QProcessEnvironment environment, const QString& folder)
{
    environment.insert(QStringLiteral("XDG_DATA_HOME"), UserDataFolder(folder));
    return WithBuildDataDirs(environment);
}

// The sample project with its pattern files copied into the folder; the
// project file's path, empty when a copy failed.
inline QString CopySampleProject(const QString& folder)
{
    const QDir sample(QString::fromUtf8(QUARN_SAMPLE_DIR));
    const QStringList files = sample.entryList({QStringLiteral("QuarnSample*.xml")}, QDir::Files);
    // The project and at least one pattern file.
    if (files.size() < 2)
        return QString();
    for (const QString& file : files) {
        if (!QFile::copy(sample.filePath(file), QDir(folder).filePath(file)))
            return QString();
    }
    return QDir(folder).filePath(QStringLiteral("QuarnSample.xml"));
}

// A copy of the sample project in a folder of the test's own, and a
// virtual display for the program.
class SampleProjectOnDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(display.IsRunning());
        project = CopySampleProject(folder.path());
        ASSERT_FALSE(project.isEmpty());
    }

    QTemporaryDir folder;
    VirtualDisplay display;
    QString project;
};

// The user data folder below the folder (UserDataFolder) whose quarn.ini is
// the build's first-start one with textures shown or not ([Settings]
// Color); its path, empty when it could not be written.
inline QString UserDataWithTextures(const QString& folder, bool shown)
{
    const QString data = UserDataFolder(folder);
    const QString ini = data + QStringLiteral("/vyomira/QUARN/quarn.ini");
    QFile common(QString::fromUtf8(QUARN_COMMON_DATA_DIR) + QStringLiteral("/vyomira/QUARN/quarn.ini"));
    QFile user(ini);
    const QByteArray color = shown ? "\n[Settings]\nColor=1\n" : "\n[Settings]\nColor=0\n";
    if (!QDir().mkpath(QFileInfo(ini).path()) || !common.open(QIODevice::ReadOnly)
        || !user.open(QIODevice::WriteOnly) || user.write(common.readAll() + color) < 0)
        return QString();
    return data;
}

inline QString UserDataWithTexturesShown(const QString& folder) { return UserDataWithTextures(folder, true); }

// Starts the program in the environment and gives its window the focus; the
// window's id, empty when the program or its window did not come.
inline QString StartProgram(QProcess& program, const VirtualDisplay& display, const QProcessEnvironment& environment)
{
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QString::fromUtf8(QUARN_PROGRAM), QStringList());
    if (!program.waitForStarted())
        return QString();
    const QString window = display.WaitForWindow(QStringLiteral("QUARN"));
    if (!window.isEmpty())
        display.Focus(window);
    return window;
}

// Starts the program with the answer file in the build's environment, as for
// the first time with its user data below the folder, and types the keys.
// The program runs until the test ends it (EndOnceWritten): a loaded machine
// may need longer for the commands than any fixed time.
inline void RunProgramWithKeys(QProcess& program, const VirtualDisplay& display, const QString& folder,
                               const QString& answers, const QString& screenshot, const QStringList& keys)
{
    const QString window = StartProgram(
        program, display, AtFirstStart(display.ProgramEnvironment(answers, screenshot, VirtualDisplay::kTimeoutMs),
                                       folder));
    ASSERT_FALSE(window.isEmpty());
    display.Keys(keys);
}

// Waits until the program has written its last output, then ends it. The
// commands run one after another and each file is written whole under its
// name: once the last is there, so are the others. False when it did not
// come.
inline bool EndOnceWritten(QProcess& program, const QString& lastOutput)
{
    const bool written = VirtualDisplay::WaitForFile(lastOutput, program);
    program.kill();
    program.waitForFinished(VirtualDisplay::kTimeoutMs);
    return written;
}
