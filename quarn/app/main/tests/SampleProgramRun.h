#pragma once

// The program started on a virtual display as the tests start it.

#include "BuildPaths.h"
#include "ProgramRoad.h"
#include "VirtualDisplay.h"
#include "files/DataFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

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

// The user's quarn.ini below the folder (UserDataFolder): the build's
// first-start one with the extra lines after it; its path, empty when it
// could not be written.
inline QString FirstStartSettings(const QString& folder, const QByteArray& extra = {})
{
    const QString inProduct = QString::fromUtf16(platform::kProductFolder) + QStringLiteral("/quarn.ini");
    const QString ini = QDir(UserDataFolder(folder)).filePath(inProduct);
    QFile common(QDir(QString::fromUtf8(QUARN_COMMON_DATA_DIR)).filePath(inProduct));
    QFile user(ini);
    if (!QDir().mkpath(QFileInfo(ini).path()) || !common.open(QIODevice::ReadOnly)
        || !user.open(QIODevice::WriteOnly) || user.write(common.readAll() + extra) < 0)
        return QString();
    return ini;
}

// The user data folder below the folder (UserDataFolder) whose quarn.ini is
// the build's first-start one with textures shown or not ([Settings]
// Color); its path, empty when it could not be written.
inline QString UserDataWithTextures(const QString& folder, bool shown)
{
    const QByteArray color = shown ? "\n[Settings]\nColor=1\n" : "\n[Settings]\nColor=0\n";
    return FirstStartSettings(folder, color).isEmpty() ? QString() : UserDataFolder(folder);
}

inline QString UserDataWithTexturesShown(const QString& folder) { return UserDataWithTextures(folder, true); }

// Starts the program in the environment, under the wrapper's command when
// one is given ("strace", its arguments), and gives its window the focus;
// the window's id, empty when the program or its window did not come.
inline QString StartProgram(QProcess& program, const VirtualDisplay& display, const QProcessEnvironment& environment,
                            const QStringList& wrapper = {})
{
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    const QString quarn = QString::fromUtf8(QUARN_PROGRAM);
    if (wrapper.isEmpty())
        program.start(quarn, QStringList());
    else
        program.start(wrapper.first(), wrapper.mid(1) << quarn);
    if (!program.waitForStarted())
        return QString();
    const QString window = display.WaitForWindow(QStringLiteral("QUARN"));
    if (!window.isEmpty())
        display.Focus(window);
    return window;
}

// The main window's title before a project is open: the program's name
// alone, no project's name before a dash.
inline const QString kNoProject = QStringLiteral("^[^-]*QUARN");

// The main window's title with the sample project open.
inline const QString kSampleTitle = QStringLiteral("^QuarnSample - ");

// Ctrl+O in the main window without a project, the answer file naming the
// project, until the main window's title matches and the window takes input
// again (the project's laying done).
inline std::vector<Step> OpenProject(const QString& titlePattern)
{
    std::vector<Step> steps{{awaited::Idle(kNoProject), input::Keys({"ctrl+o"})}};
    for (Step& step : TakingInput(titlePattern))
        steps.push_back(std::move(step));
    return steps;
}

// The program started in the build's environment, as for the first time
// with its user data below the folder, with the answer file; it answers
// requests for screenshots and its state until the test ends it, and the
// road sends its inputs.
class SampleProgramOnRoad {
public:
    SampleProgramOnRoad(const VirtualDisplay& display, const QString& folder, const QString& name)
        : m_display(display), m_folder(folder), m_requests(QDir(folder).filePath(name)),
          road(display, program, m_requests, folder)
    {
    }
    ~SampleProgramOnRoad() { End(); }
    SampleProgramOnRoad(const SampleProgramOnRoad&) = delete;
    SampleProgramOnRoad& operator=(const SampleProgramOnRoad&) = delete;

    // Starts the program; its main window's id, empty when it did not come.
    QString Start(const QString& answers)
    {
        return StartProgram(program, m_display,
                            AtFirstStart(m_display.ProgramEnvironmentOnRequest(answers, m_requests), m_folder),
                            wrapper);
    }
    // The same with the user data folder given.
    QString Start(const QString& answers, const QString& userData)
    {
        QProcessEnvironment environment = WithBuildDataDirs(m_display.ProgramEnvironmentOnRequest(answers, m_requests));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), userData);
        return StartProgram(program, m_display, environment);
    }
    // Ends the program: its files are written whole under their names.
    void End()
    {
        if (program.state() == QProcess::NotRunning)
            return;
        program.kill();
        program.waitForFinished(VirtualDisplay::kTimeoutMs);
    }

private:
    const VirtualDisplay& m_display;
    QString m_folder;
    QString m_requests;

public:
    // The command the program is started under, with its arguments; empty
    // for none.
    QStringList wrapper;
    QProcess program;
    ProgramRoad road;
};
