// The catalogue editor started as a program: on a virtual X display for the
// window, with the test-only answer file in place of the message boxes.
#include "DatabaseFile.h"
#include "EditorHandOver.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

constexpr int kTimeoutMs = 180000;

class QuarnEditProgramTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // Runs the program to its end; its exit code, -1 when it crashed.
    int Run(const QString& program, const QStringList& wrapper)
    {
        const QString script = folder.filePath(QStringLiteral("answers"));
        QFile(script).open(QIODevice::WriteOnly);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QUARN_TEST_UI_SCRIPT"), script);
        environment.insert(QStringLiteral("QUARN_TEST_SCREENSHOT"), Screenshot());
        // The X client libraries keep memory until the end; a sanitised
        // build must not fail on them.
        environment.insert(QStringLiteral("LSAN_OPTIONS"),
                           QStringLiteral("suppressions=" QUARN_LSAN_SUPPRESSIONS ":print_suppressions=0"));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        if (wrapper.isEmpty())
            process.start(program, QStringList());
        else
            process.start(wrapper.first(), wrapper.mid(1) + QStringList{program});
        EXPECT_TRUE(process.waitForFinished(kTimeoutMs));
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    QString Screenshot() const { return folder.filePath(QStringLiteral("window.png")); }

    QString Read(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir folder;
};

TEST_F(QuarnEditProgramTest, AHandedOverDatabaseOpensInTheWindow)
{
    const QString sample = folder.filePath(QStringLiteral("QuarnSample.mdb"));
    QString error;
    ASSERT_TRUE(CopyDatabaseFile(QStringLiteral(QUARN_SAMPLE_CATALOG), sample, error)) << error.toStdString();
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    ASSERT_TRUE(WriteEditorHandOver(runtime, {sample, folder.filePath(QStringLiteral("textures"))}));

    const int code = Run(QStringLiteral(QUARNEDIT_PROGRAM),
                         {QStringLiteral("xvfb-run"), QStringLiteral("-a"), QStringLiteral("-s"),
                          QStringLiteral("-screen 0 1280x1024x24"), QStringLiteral("env"),
                          QStringLiteral("QT_QPA_PLATFORM=xcb")});
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(QFile::exists(EditorHandOverPath(runtime)));
    EXPECT_TRUE(Read(Screenshot() + QStringLiteral(".title")).startsWith(QStringLiteral("QuarnSample - ")));
    const QImage window(Screenshot());
    ASSERT_FALSE(window.isNull());
    EXPECT_GT(window.width(), 600);
    EXPECT_GT(window.height(), 400);
    // No message box was needed.
    EXPECT_EQ(Read(folder.filePath(QStringLiteral("answers.shown"))), QString());
}

TEST_F(QuarnEditProgramTest, WithoutItsBundleTheThreeLanguageMessageAndNoWindow)
{
    const QString lonely = folder.filePath(QStringLiteral("quarnedit"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUARNEDIT_PROGRAM), lonely));
    QFile(lonely).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_EQ(Run(lonely, {}), 1);
    const QString shown = Read(folder.filePath(QStringLiteral("answers.shown")));
    EXPECT_TRUE(shown.contains(QStringLiteral("\\nCZ> Nepodařilo se načíst zdrojový modul QuarnEditRes.rcc!"
                                              "\\nEN> Cannot load QuarnEditRes.rcc resource module!"
                                              "\\nDE> Es is nicht möglich Quellenmodul QuarnEditRes.rcc einlesen!")))
        << shown.toStdString();
    EXPECT_FALSE(QFile::exists(Screenshot()));
}

} // namespace
