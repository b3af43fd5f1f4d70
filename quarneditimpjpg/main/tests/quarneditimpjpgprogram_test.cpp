// The picture importer started as a program on a virtual X display of its
// own, typed into with xdotool as a user would, with the test-only answer
// file in place of the message boxes.
#include "BuildPaths.h"
#include "ProgramRoad.h"
#include "VirtualDisplay.h"
#include "files/DataFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// GoogleTest builds a new fixture for each test, so folder and display are not shared. Members are
// destroyed in reverse order: the display goes before the folder.
class QuarnEditImpJpgProgramTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(display.IsRunning());
    }

    // Gives an empty string when the file cannot be opened, so a condition polling a file not yet
    // written simply does not match.
    QString Read(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir folder;
    VirtualDisplay display;
};

TEST_F(QuarnEditImpJpgProgramTest, ATypedTreeAndNewTargetAreImportedOnStart)
{
    const QString source = folder.filePath(QStringLiteral("textures"));
    // Twelve pictures spread over three folders by the remainder: i = 5 gives S2/tile5.jpg, 25 by
    // 15 pixels. The folder is made first because QImage::save does not create it.
    for (int i = 0; i < 12; ++i) {
        const QString path = source + QStringLiteral("/Brand/Family/S%1/tile%2.jpg").arg(i % 3).arg(i);
        QDir().mkpath(QFileInfo(path).path());
        QImage picture(20 + i, 10 + i, QImage::Format_RGB32);
        picture.fill(QColor(10 * i, 100, 200));
        ASSERT_TRUE(picture.save(path, "JPG"));
    }
    const QString target = folder.filePath(QStringLiteral("new.mdb"));
    const QString answers = folder.filePath(QStringLiteral("answers"));
    QFile script(answers);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("Ok\n");
    script.close();
    const QString screenshot = folder.filePath(QStringLiteral("dialog.png"));
    const QString requests = folder.filePath(QStringLiteral("requests"));

    QProcess program;
    program.setProcessEnvironment(display.ProgramEnvironmentOnRequest(answers, requests));
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QString::fromUtf8(QUARNEDITIMPJPG_PROGRAM), QStringList());
    ASSERT_TRUE(program.waitForStarted());

    const QString title = QStringLiteral("^QuarnEditImpJpg");
    const QString window = display.WaitForWindow(title);
    ASSERT_FALSE(window.isEmpty());
    display.Focus(window);
    // The source field has the focus; five tabs lead past the name format
    // to the target field, whose Enter presses the default button Start.
    const Awaited dialog = awaited::Window(title);
    const QString sourceField = QStringLiteral("ctl_1000");
    const QString targetField = QStringLiteral("ctl_1002");
    ProgramRoad road(display, program, requests, folder.path());
    // Each step pairs a state to wait for with the input sent once it holds. Waiting for the typed
    // text to show before sending Tab or Return keeps the keys from overtaking the text.
    ASSERT_TRUE(road.Go({{dialog && awaited::Focus(sourceField), input::Text(source)},
                         {dialog && awaited::FocusText(source), input::Keys({"Tab", "Tab", "Tab", "Tab", "Tab"})},
                         {dialog && awaited::Focus(targetField), input::Text(target)},
                         {dialog && awaited::FocusText(target), input::Keys({"Return"})}}));
    // The picture is taken once the run is over and its message answered;
    // then Esc ("Konec") ends the program, as it would end it for the user.
    const Awaited told{QStringLiteral("the run's end told"), [&](const ProgramState&) {
                           // Rereads the file of shown messages at each check; the tab after 258
                           // keeps a longer number from matching.
                           return Read(answers + QStringLiteral(".shown")).startsWith(QStringLiteral("258\t"));
                       }};
    ASSERT_TRUE(road.WaitFor(told && dialog));
    ASSERT_TRUE(VirtualDisplay::RequestScreenshot(requests, screenshot, program));
    ASSERT_TRUE(road.Go({{dialog, input::Keys({"Escape"})}}));

    ASSERT_TRUE(road.Ended());
    // The exit status means something only once the process has finished, hence the wait before
    // it.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);

    // The doubled backslashes stand for a backslash and an n in the file, not for real line
    // breaks.
    EXPECT_TRUE(Read(answers + QStringLiteral(".shown"))
                    .startsWith(QStringLiteral("258\tOperace úspěšně dokončena.\\n\\n12 dlaždic bylo přidáno do databáze")))
        << Read(answers + QStringLiteral(".shown")).toStdString();
    EXPECT_FALSE(QImage(screenshot).isNull());
    EXPECT_EQ(Read(screenshot + QStringLiteral(".title")), QStringLiteral("QuarnEditImpJpg 1.3 CZ"));

    // Counts the rows through Python's own sqlite3 module, so the result does not rest on the
    // importer's reading code. The target is an SQLite file despite its .mdb ending.
    QProcess reader;
    reader.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute("
                                 "'SELECT count(*) FROM tl_Tile').fetchone()[0])"),
                  target});
    ASSERT_TRUE(reader.waitForFinished(VirtualDisplay::kTimeoutMs));
    EXPECT_EQ(reader.readAllStandardOutput().trimmed(), QByteArray("12"));

    QFile log(platform::UserDataFolder() + QStringLiteral("/quarneditimpjpg.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray bytes = log.readAll();
    // FF FE is the byte order mark of little-endian UTF-16. It is skipped below and the remaining
    // bytes are halved into code units: 10 bytes in the file make 4 units.
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    // Only the end is compared, so whatever was logged earlier does not matter.
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n---\r\nDokončeno\r\n"))) << text.toStdString();
}

} // namespace
