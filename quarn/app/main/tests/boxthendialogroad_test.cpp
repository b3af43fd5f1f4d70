// A box answered and a dialog right after it, or a dialog straight from the
// main window, on a display of its own with the real windows, bare and under
// a window manager: the dialog has the display's keyboard focus by itself
// (nobody gives it), text typed blindly arrives in its field, and once it
// is left the main window has the focus back by itself; a box the file
// dialog raises itself hands the focus back to the file dialog.
#include "RealDialogsRun.h"

#include <QFile>
#include <QStandardPaths>

namespace {

using namespace window_title;

const QString kSaveProjectDialog = QStringLiteral("^Uložit projekt jako");

// A dialog the box leads to: its title, and the keys that bring the focus
// from where the dialog puts it to the field the text goes into.
struct FollowingDialog {
    QString title;
    QStringList toField;
};

struct BoxThenDialogCase {
    const char* name;
    bool windowManager;
    // The main window's keys that bring up the box, and the box's answer
    // (none where the dialog comes straight from the main window).
    QStringList command;
    QStringList answer;
    FollowingDialog dialog;
};

// The display, bare or under a window manager, and where its keyboard focus is.
class DisplayFocusTest : public RealDialogsTest {
protected:
    void TearDown() override
    {
        RealDialogsTest::TearDown();
        if (windowManager.state() != QProcess::NotRunning) {
            windowManager.kill();
            windowManager.waitForFinished(VirtualDisplay::kTimeoutMs);
        }
    }

    // A small window manager on the display, before the program starts;
    // the test goes on once it manages the screen (its start command ran).
    void StartWindowManager()
    {
        const QString wm = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        ASSERT_FALSE(wm.isEmpty()) << "openbox is not installed (scripts/setup)";
        const QString started = folder.filePath(QStringLiteral("wm-started"));
        // The test's own XDG folders hold no theme or configuration: the
        // system's are named.
        QProcessEnvironment environment = display.Environment();
        environment.insert(QStringLiteral("XDG_DATA_DIRS"), QStringLiteral("/usr/local/share:/usr/share"));
        environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), QStringLiteral("/etc/xdg"));
        windowManager.setProcessEnvironment(environment);
        windowManager.setProcessChannelMode(QProcess::ForwardedChannels);
        windowManager.start(wm, {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                                 QStringLiteral("touch ") + started});
        ASSERT_TRUE(windowManager.waitForStarted());
        ASSERT_TRUE(VirtualDisplay::WaitForFile(started, windowManager));
    }

    // The window of that title holds the display's keyboard focus: where
    // keys typed now go.
    bool HoldsDisplayFocus(const QString& titlePattern) const
    {
        const QString focused = display.XDoTool({QStringLiteral("getwindowfocus")});
        const QString windows = display.XDoTool(
            {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), titlePattern});
        return !focused.isEmpty() && windows.split(QLatin1Char('\n')).contains(focused);
    }

    // The window that holds the display's keyboard focus, when it is one of
    // the program's visible windows; empty when none is (the root window).
    QString FocusedProgramWindow() const
    {
        const QString focused = display.XDoTool({QStringLiteral("getwindowfocus")});
        const QString windows = display.XDoTool(
            {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QStringLiteral(".")});
        return windows.split(QLatin1Char('\n')).contains(focused) ? focused : QString();
    }

    QProcess windowManager;
};

class BoxThenDialogRoadTest : public DisplayFocusTest, public testing::WithParamInterface<BoxThenDialogCase> {};

TEST_P(BoxThenDialogRoadTest, TheDialogTakesTheKeysAtOnce)
{
    const BoxThenDialogCase& c = GetParam();
    if (c.windowManager) {
        StartWindowManager();
        ASSERT_FALSE(HasFatalFailure());
    }
    Start();
    ASSERT_FALSE(HasFatalFailure());
    // The new project's wall counts as a change: the command asks first.
    ASSERT_FALSE(NewProject().isEmpty());
    ASSERT_TRUE(road.Go(TakingInput(kUntitledProject, input::Keys(c.command))));
    if (!c.answer.isEmpty()) {
        ASSERT_TRUE(MessageBox(c.answer));
    }
    // Nobody gives the dialog the focus: it has the display's by itself, or
    // the wait runs out.
    ASSERT_FALSE(display.WaitForWindow(c.dialog.title).isEmpty());
    const bool focused = VirtualDisplay::WaitUntil([&] { return HoldsDisplayFocus(c.dialog.title); }, program);
    ASSERT_TRUE(focused) << "the dialog never had the display's focus; the display: "
                         << display.SaveFailedScreen(QStringLiteral("focus")).toStdString() << "; "
                         << road.State().Describe().toStdString();
    // Keys sent blindly: the text arrives in the field.
    const QString typed = QStringLiteral("4321");
    display.Keys(c.dialog.toField);
    display.Type(typed);
    ASSERT_TRUE(road.WaitFor(awaited::Window(c.dialog.title) && awaited::FocusText(typed)));
    // Escape leaves the dialog: the main window has the display's focus
    // back by itself and takes input.
    display.Keys({QStringLiteral("Escape")});
    const bool handedBack = VirtualDisplay::WaitUntil([&] { return HoldsDisplayFocus(kUntitledProject); }, program);
    ASSERT_TRUE(handedBack) << "the main window never had the display's focus back; the display: "
                            << display.SaveFailedScreen(QStringLiteral("back")).toStdString() << "; "
                            << road.State().Describe().toStdString();
    EXPECT_TRUE(road.WaitFor(awaited::Idle(kUntitledProject)));
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, BoxThenDialogRoadTest,
    testing::Values(
        BoxThenDialogCase{"SaveQuestionThenWallDefinitionBare", false, {"ctrl+n"}, {"n"},
                          {kWallDefinition, {"Tab", "ctrl+a"}}},
        BoxThenDialogCase{"SaveQuestionThenWallDefinitionManaged", true, {"ctrl+n"}, {"n"},
                          {kWallDefinition, {"Tab", "ctrl+a"}}},
        BoxThenDialogCase{"SaveQuestionThenOpenDialogBare", false, {"ctrl+o"}, {"n"}, {kOpenProjectDialog, {"ctrl+a"}}},
        BoxThenDialogCase{"SaveQuestionThenOpenDialogManaged", true, {"ctrl+o"}, {"n"},
                          {kOpenProjectDialog, {"ctrl+a"}}},
        // Ano: the untitled project is saved first, under a name asked for.
        BoxThenDialogCase{"SaveQuestionThenSaveDialogBare", false, {"ctrl+n"}, {"a"}, {kSaveProjectDialog, {"ctrl+a"}}},
        BoxThenDialogCase{"SaveQuestionThenSaveDialogManaged", true, {"ctrl+n"}, {"a"},
                          {kSaveProjectDialog, {"ctrl+a"}}},
        // No box: the main window held the focus the dialog must take.
        BoxThenDialogCase{"SaveDialogStraightBare", false, {"ctrl+s"}, {}, {kSaveProjectDialog, {"ctrl+a"}}},
        BoxThenDialogCase{"SaveDialogStraightManaged", true, {"ctrl+s"}, {}, {kSaveProjectDialog, {"ctrl+a"}}}),
    [](const testing::TestParamInfo<BoxThenDialogCase>& info) { return std::string(info.param.name); });

// A box the file dialog raises itself (not the program's own), left with
// Escape: the file dialog has the display's focus back and blind keys reach
// its name field.
struct FileDialogBoxCase {
    const char* name;
    bool windowManager;
    QStringList command;
    QStringList answer;
    QString dialog;
    // The name typed into the dialog, and whether such a file is there
    // (the save dialog asks before replacing it; the open dialog says a
    // missing one is not found).
    const char* fileName;
    bool fileExists;
};

class FileDialogBoxRoadTest : public DisplayFocusTest, public testing::WithParamInterface<FileDialogBoxCase> {};

TEST_P(FileDialogBoxRoadTest, TheDialogHasTheKeysBackAfterItsBox)
{
    const FileDialogBoxCase& c = GetParam();
    if (c.windowManager) {
        StartWindowManager();
        ASSERT_FALSE(HasFatalFailure());
    }
    const QString path = folder.filePath(QString::fromUtf8(c.fileName));
    if (c.fileExists) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("existing\n") > 0);
    }
    Start();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(NewProject().isEmpty());
    ASSERT_TRUE(road.Go(TakingInput(kUntitledProject, input::Keys(c.command))));
    if (!c.answer.isEmpty()) {
        ASSERT_TRUE(MessageBox(c.answer));
    }
    const QString dialog = display.WaitForWindow(c.dialog);
    ASSERT_FALSE(dialog.isEmpty());
    ASSERT_TRUE(VirtualDisplay::WaitUntil([&] { return FocusedProgramWindow() == dialog; }, program));
    display.Keys({QStringLiteral("ctrl+a")});
    display.Type(path);
    display.Keys({QStringLiteral("Return")});
    // The file dialog's box takes the focus; Escape leaves it.
    ASSERT_TRUE(VirtualDisplay::WaitUntil(
        [&] {
            const QString focused = FocusedProgramWindow();
            return !focused.isEmpty() && focused != dialog;
        },
        program))
        << "the file dialog's box never came; the display: "
        << display.SaveFailedScreen(QStringLiteral("box")).toStdString();
    display.Keys({QStringLiteral("Escape")});
    const bool handedBack = VirtualDisplay::WaitUntil([&] { return FocusedProgramWindow() == dialog; }, program);
    ASSERT_TRUE(handedBack) << "the file dialog never had the display's focus back; the display: "
                            << display.SaveFailedScreen(QStringLiteral("back")).toStdString() << "; "
                            << road.State().Describe().toStdString();
    const QString typed = QStringLiteral("4321");
    display.Keys({QStringLiteral("ctrl+a")});
    display.Type(typed);
    EXPECT_TRUE(road.WaitFor(awaited::Window(c.dialog) && awaited::FocusText(typed)));
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, FileDialogBoxRoadTest,
    testing::Values(
        FileDialogBoxCase{"SaveDialogReplaceQuestionBare", false, {"ctrl+s"}, {}, kSaveProjectDialog, "exists.qrn", true},
        FileDialogBoxCase{"SaveDialogReplaceQuestionManaged", true, {"ctrl+s"}, {}, kSaveProjectDialog, "exists.qrn",
                          true},
        FileDialogBoxCase{"OpenDialogNotFoundBare", false, {"ctrl+o"}, {"n"}, kOpenProjectDialog, "missing.qrn",
                          false},
        FileDialogBoxCase{"OpenDialogNotFoundManaged", true, {"ctrl+o"}, {"n"}, kOpenProjectDialog, "missing.qrn",
                          false}),
    [](const testing::TestParamInfo<FileDialogBoxCase>& info) { return std::string(info.param.name); });

} // namespace
