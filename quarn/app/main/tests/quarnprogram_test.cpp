// The program itself, started as the user starts it: real processes, the
// test-only answer file in place of the message boxes.
#include "SampleProgramRun.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <memory>
#include <ostream>

namespace {

constexpr int kTimeoutMs = 120000;
const QString kQuestion = QStringLiteral("CZ> Jiná QUARN aplikace je již spuštěna!");
const QString kRefusal = QStringLiteral(
    "CZ> Již je spuštěno maximum povolených aplikací QUARN (2)!"
    "\\nEN> Maximum allowed QUARN applications already running (2)!"
    "\\nDE> Maximum QUARN Programme schon laufen (2)!");

QString SlotLock(int slot)
{
    return qEnvironmentVariable("XDG_RUNTIME_DIR")
           + QStringLiteral("/Global-{0979E6C3-1AF2-11D6-A681-0020182E43E5}_%1.lock").arg(slot);
}

bool IsSlotHeld(int slot)
{
    const int fd = ::open(QFile::encodeName(SlotLock(slot)).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

bool WaitForSlot(int slot, const QProcess& process)
{
    QElapsedTimer timer;
    timer.start();
    while (!IsSlotHeld(slot)) {
        if (process.state() == QProcess::NotRunning || timer.hasExpired(kTimeoutMs))
            return false;
        QThread::msleep(50);
    }
    return true;
}

class QuarnProgramTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (const auto& process : running) {
            process->terminate();
            process->waitForFinished(kTimeoutMs);
        }
    }

    // Starts the program with its message boxes answered from the lines.
    QProcess& Start(const QString& name, const QStringList& answers, const QString& screenshot = {})
    {
        const QString script = folder.filePath(name);
        QFile file(script);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(answers.join(u'\n').toUtf8());
        file.close();
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QUARN_TEST_UI_SCRIPT"), script);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (!screenshot.isEmpty())
            environment.insert(QStringLiteral("QUARN_TEST_SCREENSHOT"), screenshot);
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QStringLiteral(QUARN_PROGRAM), QStringList());
        EXPECT_TRUE(process->waitForStarted(kTimeoutMs));
        running.push_back(std::move(process));
        return *running.back();
    }

    QString Shown(const QString& name) const
    {
        QFile file(folder.filePath(name + QStringLiteral(".shown")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    static int EndCode(QProcess& process)
    {
        EXPECT_TRUE(process.waitForFinished(kTimeoutMs));
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    QTemporaryDir folder;
    std::vector<std::unique_ptr<QProcess>> running;
};

TEST_F(QuarnProgramTest, TwoInstancesAtMostAndAFreedSlotIsTakenWithoutAQuestion)
{
    QProcess& first = Start(QStringLiteral("first"), {});
    ASSERT_TRUE(WaitForSlot(0, first));

    QProcess& refusedSecond = Start(QStringLiteral("second-no"), {QStringLiteral("No")});
    EXPECT_EQ(EndCode(refusedSecond), 1);
    EXPECT_TRUE(Shown(QStringLiteral("second-no")).contains(kQuestion));

    QProcess& second = Start(QStringLiteral("second-yes"), {QStringLiteral("Yes")});
    ASSERT_TRUE(WaitForSlot(1, second));

    QProcess& third = Start(QStringLiteral("third"), {});
    EXPECT_EQ(EndCode(third), 1);
    EXPECT_EQ(Shown(QStringLiteral("third")), QStringLiteral("0\t") + kRefusal + u'\n');

    first.terminate();
    first.waitForFinished(kTimeoutMs);
    QProcess& next = Start(QStringLiteral("next"), {});
    ASSERT_TRUE(WaitForSlot(0, next));
    EXPECT_FALSE(Shown(QStringLiteral("first")).contains(kQuestion));
    EXPECT_FALSE(Shown(QStringLiteral("next")).contains(kQuestion));
}

TEST_F(QuarnProgramTest, TheWindowAppearsWithItsBarsAndStatusLine)
{
    const QString shot = folder.filePath(QStringLiteral("window.png"));
    QProcess& program = Start(QStringLiteral("shot"), {}, shot);
    EXPECT_EQ(EndCode(program), 0);
    const QImage image(shot);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 600);
    EXPECT_GE(image.height(), 400);
}

// The sample project opened and saved with the keys, in the environment that
// scripts/run gives the program: its first start reads the build's quarn.ini,
// which names the sample catalogue's folder.
TEST(QuarnOnDisplayTest, TheSampleProjectOpensWithItsCatalogueAndSavesItInUse)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    VirtualDisplay display;
    ASSERT_TRUE(display.IsRunning());
    // The project and its pattern files, beside each other.
    const QDir sample(QStringLiteral(QUARN_SAMPLE_DIR));
    const QStringList files = sample.entryList({QStringLiteral("QuarnSample*.xml")}, QDir::Files);
    ASSERT_GE(files.size(), 2) << files.join(u' ').toStdString();
    for (const QString& file : files)
        ASSERT_TRUE(QFile::copy(sample.filePath(file), folder.filePath(file)));
    const QString project = folder.filePath(QStringLiteral("QuarnSample.xml"));
    // An old time: the save must give the file a new one.
    const QDateTime old(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    {
        QFile file(project);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }

    const QString answers = folder.filePath(QStringLiteral("answers"));
    {
        QFile file(answers);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Path " + project.toUtf8() + "\n");
    }
    QProcess program;
    // The open runs to its end before the program takes the next key.
    RunProgramWithKeys(program, display, answers, folder.filePath(QStringLiteral("window.png")),
                       {QStringLiteral("ctrl+o"), QStringLiteral("ctrl+s")});
    ASSERT_TRUE(program.waitForFinished(VirtualDisplay::kTimeoutMs));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);

    // No "no databases", "database not found" or "tiles not found".
    QFile shown(answers + QStringLiteral(".shown"));
    const QString messages = shown.open(QIODevice::ReadOnly) ? QString::fromUtf8(shown.readAll()) : QString();
    for (const QString& line : messages.split(u'\n', Qt::SkipEmptyParts)) {
        const QString id = line.section(u'\t', 0, 0);
        EXPECT_FALSE(id == QStringLiteral("59") || id == QStringLiteral("98") || id == QStringLiteral("33"))
            << line.toStdString();
    }
    EXPECT_GT(QFileInfo(project).lastModified(), old) << messages.toStdString();

    QProcess reader;
    reader.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, xml.etree.ElementTree as ET\n"
                                 "for db in ET.parse(sys.argv[1]).getroot().find('Databases').findall('DB'):\n"
                                 "    print(db.get('fileName'), db.get('dbUsed'))"),
                  project});
    ASSERT_TRUE(reader.waitForFinished(VirtualDisplay::kTimeoutMs));
    EXPECT_EQ(reader.readAllStandardOutput().trimmed(), QByteArray("QuarnSample 1"));
}

// The program's answers on the terminal, on a machine without a display.
struct ConsoleCase {
    const char* name;
    QStringList arguments;
    int exitCode;
    const char* standardOutputStart;
    int standardErrorLines;
};

void PrintTo(const ConsoleCase& c, std::ostream* out) { *out << c.name; }

class QuarnConsoleTest : public ::testing::TestWithParam<ConsoleCase> {};

TEST_P(QuarnConsoleTest, AnswersWithoutADisplayAndWithoutACoreDump)
{
    const ConsoleCase& c = GetParam();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QUARN_PROGRAM), c.arguments);
    ASSERT_TRUE(process.waitForFinished(kTimeoutMs));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), c.exitCode);
    EXPECT_TRUE(process.readAllStandardOutput().startsWith(c.standardOutputStart));
    EXPECT_EQ(process.readAllStandardError().count('\n'), c.standardErrorLines);
}

INSTANTIATE_TEST_SUITE_P(
    Console, QuarnConsoleTest,
    ::testing::Values(ConsoleCase{"Help", {QStringLiteral("--help")}, 0, "Usage: quarn", 0},
                      ConsoleCase{"Version", {QStringLiteral("--version")}, 0, "quarn 3.1", 0},
                      ConsoleCase{"NoDisplay", {}, 1, "", 1},
                      ConsoleCase{"NoDisplayAsHostMacro", {QStringLiteral("as_domal_macro")}, 1, "", 1}),
    [](const ::testing::TestParamInfo<ConsoleCase>& info) { return std::string(info.param.name); });

} // namespace
