/*
 * Checks that a launched program receives its arguments unchanged and that a failed start is
 * reported with the system's reason; since the program runs detached, its output is picked up from
 * a file by polling.
 */
#include "ui/SystemProcessLauncher.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace platform {
namespace {

QByteArray WaitForFile(const QString& path)
{
    // The started program runs on its own; wait (not time) until it has written.
    for (int attempt = 0; attempt < 500; ++attempt) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray content = file.readAll();
            // The newline is written last, so content without it is still incomplete. After 500
            // tries 10 ms apart, about five seconds, the empty result fails the caller's
            // comparison.
            if (content.endsWith('\n'))
                return content;
        }
        QThread::msleep(10);
    }
    return {};
}

TEST(SystemProcessLauncherTest, HandsEachArgumentOverAsItIsWithoutAShell)
{
    QTemporaryDir folder;
    const QString out = QDir(folder.path()).filePath("out.txt");
    SystemProcessLauncher launcher;
    // Were a shell involved, the quotes, the semicolon and $HOME would act.
    const LaunchResult result = launcher.startDetached(
        "/bin/sh", {"-c", "printf '%s|' \"$@\" > \"$0\"; echo >> \"$0\"", out,
                    "two words", "a;touch injected", "$HOME", "'q'"},
        folder.path());
    ASSERT_TRUE(result.started) << result.errorText.toStdString();
    EXPECT_GT(result.processId, 0);
    // The script has the output path as $0 and the other four arguments as "$@"; printf repeats
    // its format for each, hence a bar after every one.
    EXPECT_EQ(WaitForFile(out), "two words|a;touch injected|$HOME|'q'|\n");
    EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath("injected")));
}

TEST(SystemProcessLauncherTest, AProgramThatCannotStartIsReportedWithTheSystemText)
{
    SystemProcessLauncher launcher;
    const LaunchResult result = launcher.startDetached("/nonexistent/quarnedit", {"x"});
    EXPECT_FALSE(result.started);
    EXPECT_TRUE(result.errorText.contains("No such file or directory")) << result.errorText.toStdString();
}

} // namespace
} // namespace platform
