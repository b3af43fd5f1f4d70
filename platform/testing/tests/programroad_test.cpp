// A road whose awaited state or screenshot does not come fails with what it
// waited for and a screenshot of the whole display, and sends nothing
// further.
#include "ProgramRoad.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The failure's message ends with the path of a screenshot of the whole
// display, which is removed once seen.
void ExpectScreenshotOfTheDisplay(const QString& message)
{
    const QRegularExpressionMatch screenshot =
        QRegularExpression(QStringLiteral("the display: (/\\S+\\.png)$")).match(message);
    ASSERT_TRUE(screenshot.hasMatch()) << message.toStdString();
    EXPECT_EQ(QImage(screenshot.captured(1)).size(), QSize(1280, 1024));
    QFile::remove(screenshot.captured(1));
}

TEST(ProgramRoadTest, AStateThatCannotComeFailsWithTheStepTheExpectationAndTheDisplay)
{
    const VirtualDisplay display;
    ASSERT_TRUE(display.IsRunning());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A program that ends at once never tells a state.
    QProcess program;
    program.start(QStringLiteral("true"), QStringList());
    ASSERT_TRUE(program.waitForFinished());
    const QString marker = folder.filePath(QStringLiteral("sent"));
    const Input mark{QStringLiteral("the mark"), [&marker](const VirtualDisplay&) { QDir().mkpath(marker); }};
    ProgramRoad road(display, program, folder.filePath(QStringLiteral("requests")), folder.path());

    const testing::AssertionResult result =
        road.Go({{awaited::Idle(QStringLiteral("^Koupelna - ")), mark}, {awaited::Popup(QStringLiteral("Soubor"))}});

    ASSERT_FALSE(result);
    const QString message = QString::fromUtf8(result.message());
    EXPECT_TRUE(message.startsWith(QStringLiteral("step 1: waited for the main window /^Koupelna - / active and "
                                                  "taking input before the mark, the program ended")))
        << message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(marker)) << "an input went before its state";
    ExpectScreenshotOfTheDisplay(message);
}

TEST(ProgramRoadTest, AScreenshotThatCannotComeFailsWithWhatItShouldShowAndTheDisplay)
{
    const VirtualDisplay display;
    ASSERT_TRUE(display.IsRunning());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A program that ends at once takes no screenshot.
    QProcess program;
    program.start(QStringLiteral("true"), QStringList());
    ASSERT_TRUE(program.waitForFinished());
    ProgramRoad road(display, program, folder.filePath(QStringLiteral("requests")), folder.path());
    bool looked = false;

    const testing::AssertionResult result = road.ShotShowing(
        QStringLiteral("view"), {QStringLiteral("the wall"), [&looked](const QString&) { return looked = true; }});

    ASSERT_FALSE(result);
    const QString message = QString::fromUtf8(result.message());
    EXPECT_TRUE(message.startsWith(
        QStringLiteral("waited for a screenshot showing the wall, the program did not answer; the program's last state")))
        << message.toStdString();
    EXPECT_FALSE(looked) << "a screenshot that did not come was looked at";
    ExpectScreenshotOfTheDisplay(message);
}

} // namespace
