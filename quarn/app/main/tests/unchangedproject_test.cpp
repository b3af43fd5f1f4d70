// A project only opened and looked at, on a virtual display: nothing of the
// user's is written that did not change. Closing asks no question, and a
// start that changes no setting leaves the settings file as it was.
#include "BuildPaths.h"
#include "SampleProgramRun.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

using UnchangedProjectTest = SampleProjectOnDisplay;

// The main program's string id of the question whether to save a changed
// project.
constexpr const char* kSaveQuestionId = "58";

QByteArray FileHash(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray();
}

QString FileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString WriteAnswers(const QString& path, const QString& answers)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(answers.toUtf8()) >= 0 ? path : QString();
}

// The program's run: the sample project opened from the answer file's first
// path, the steps taken, the window closed as a window manager closes it;
// true when the program then ended by itself and well.
bool OpenLookAndClose(SampleProgramOnRoad& run, const VirtualDisplay& display, const QString& answers,
                      const std::function<void()>& steps)
{
    const QString window = run.Start(answers);
    EXPECT_FALSE(window.isEmpty());
    EXPECT_TRUE(run.road.Go(OpenProject(kSampleTitle)));
    steps();
    EXPECT_TRUE(run.road.WaitFor(awaited::Idle(kSampleTitle)));
    EXPECT_TRUE(display.CloseWindow(window));
    return run.program.waitForFinished(VirtualDisplay::kTimeoutMs) && run.program.exitStatus() == QProcess::NormalExit
           && run.program.exitCode() == 0;
}

// Opening the project, its budget with the CSV written, and the settings
// confirmed unchanged each marked it changed: closing asked whether to save.
TEST_F(UnchangedProjectTest, OpenedBudgetedExportedAndSettingsConfirmedItClosesWithoutAQuestion)
{
    const QString budget = folder.filePath(QStringLiteral("rozpocet.csv"));
    const QString answers = WriteAnswers(folder.filePath(QStringLiteral("answers")),
                                         QStringLiteral("Path %1\nDialog CDialogPaveSum 1 ctl_1090=1\nPath %2\n"
                                                        "Dialog CDSetup 1\n")
                                             .arg(project, budget));
    ASSERT_FALSE(answers.isEmpty());
    const QByteArray saved = FileHash(project);
    SampleProgramOnRoad run(display, folder.path(), QStringLiteral("requests"));
    const bool ended = OpenLookAndClose(run, display, answers, [&] {
        // Projekt > Rozpočet pokládky..., its CSV; Projekt > Nastavení..., OK.
        ASSERT_TRUE(run.road.Go(MenuCommand(kSampleTitle, {"alt+p", "r"}, {"Projekt"})));
        ASSERT_TRUE(run.road.WaitFor(awaited::Written(budget)));
        ASSERT_TRUE(run.road.Go(MenuCommand(kSampleTitle, {"alt+p", "n"}, {"Projekt"})));
    });
    EXPECT_TRUE(ended) << "the program did not end by itself";
    const QStringList shown = FileText(answers + QStringLiteral(".shown")).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& message : shown)
        EXPECT_FALSE(message.startsWith(QString::fromLatin1(kSaveQuestionId) + u'\t')) << message.toStdString();
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
    EXPECT_EQ(FileHash(project), saved) << "the project was saved";
}

// What the trace tells of the file: each line that opens it (or a
// temporary file of its name) to write, or renames or links onto it.
QStringList WritesOf(const QString& trace, const QString& file)
{
    const QRegularExpression opensToWrite(QStringLiteral("open.*O_(WRONLY|RDWR|CREAT|TRUNC)"));
    const QRegularExpression replaces(QStringLiteral("(rename|link)[a-z0-9]*\\("));
    const QString name = QRegularExpression::escape(file);
    const QRegularExpression target(QStringLiteral("\"%1(\\.quarn-save-[^\"]*)?\"").arg(name));
    QStringList writes;
    for (const QString& line : trace.split(u'\n')) {
        if (line.contains(target) && (line.contains(opensToWrite) || line.contains(replaces)))
            writes << line;
    }
    return writes;
}

// Every start rewrote the settings file key by key, each time with fsync and
// rename, though nothing had changed. A first run writes what a first start
// writes; a second, the same again, is traced.
TEST_F(UnchangedProjectTest, AStartThatChangesNoSettingWritesNoSettingsFile)
{
    const QString answers = WriteAnswers(folder.filePath(QStringLiteral("answers")),
                                         QStringLiteral("Path %1\n").arg(project));
    ASSERT_FALSE(answers.isEmpty());
    const QString ini = UserDataFolder(folder.path()) + QStringLiteral("/vyomira/QUARN/quarn.ini");
    {
        SampleProgramOnRoad first(display, folder.path(), QStringLiteral("first"));
        ASSERT_TRUE(OpenLookAndClose(first, display, answers, [] {}));
    }
    ASSERT_TRUE(QFile::exists(ini));
    const QByteArray before = FileHash(ini);

    const QString trace = folder.filePath(QStringLiteral("strace.log"));
    SampleProgramOnRoad second(display, folder.path(), QStringLiteral("second"));
    // The leak check at the end stops the program's threads by ptrace, which
    // the tracer holds already: it is left to the first run.
    const QString withoutLeakCheck =
        QStringLiteral("ASAN_OPTIONS=%1:detect_leaks=0").arg(qEnvironmentVariable("ASAN_OPTIONS"));
    second.wrapper = {QStringLiteral("env"),    withoutLeakCheck,  QStringLiteral("strace"),
                      QStringLiteral("-f"),     QStringLiteral("-qq"), QStringLiteral("-e"),
                      QStringLiteral("trace=file,write"), QStringLiteral("-o"), trace};
    EXPECT_TRUE(OpenLookAndClose(second, display, answers, [] {}));
    const QString traced = FileText(trace);
    ASSERT_TRUE(traced.contains(QStringLiteral("\"%1\"").arg(ini))) << "the trace does not show the file read";
    EXPECT_EQ(WritesOf(traced, ini).join(u'\n').toStdString(), "");
    EXPECT_EQ(FileHash(ini), before);
}

} // namespace
