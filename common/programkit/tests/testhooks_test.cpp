// The programs' test hook in on-request mode tells the state a test waits
// for before its next input: the windows, the open menu, the focus and the
// main window's commands.
#include "TestHooks.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace {

// Each test gets its own folder, main window and hook. The test plays both sides: it writes the
// request file, then runs the event loop in which the program answers it.
class TestHookStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // This is only the base name: the hook watches for "requests.request" in the folder, the
        // file that State() writes.
        qputenv("QUARN_TEST_SCREENSHOT", folder.filePath(QStringLiteral("requests")).toUtf8());
        qputenv("QUARN_TEST_SCREENSHOT_ON_REQUEST", "1");
        ScheduleScreenshot([this]() -> QWidget* { return &frame; });
        // The hook must have read both variables during the call above; removing them keeps them
        // from reaching later code in the process.
        qunsetenv("QUARN_TEST_SCREENSHOT");
        qunsetenv("QUARN_TEST_SCREENSHOT_ON_REQUEST");

        // Qt shows "[*]" as "*" while the window is marked modified, so the title reads "projekt*
        // - QUARN".
        frame.setWindowTitle(QStringLiteral("projekt[*] - QUARN"));
        frame.setWindowModified(true);
        field = new QLineEdit(QStringLiteral("3000"), &frame);
        field->setObjectName(QStringLiteral("ctl_1134"));
        frame.setCentralWidget(field);
        menu = frame.menuBar()->addMenu(QStringLiteral("&Soubor"));
        // The command id travels in the action's data. 57601 is added before 32801, yet the
        // expected answer lists 32801 first, so the ids do not come in menu order.
        for (const auto& [id, enabled, checked] : {std::tuple{57601, true, false}, std::tuple{32801, true, true},
                                                   std::tuple{32919, false, false}}) {
            auto* action = new QAction(QStringLiteral("příkaz"), &frame);
            action->setData(id);
            action->setEnabled(enabled);
            // An action takes a check mark only when it is checkable, so this has to come before
            // setChecked.
            action->setCheckable(checked);
            action->setChecked(checked);
            menu->addAction(action);
        }
        frame.show();
        frame.activateWindow();
        field->setFocus();
    }

    // The lines the program answers a state request with; empty when it
    // did not answer.
    QStringList State()
    {
        // A fresh number for each request ("state1.state", "state2.state") keeps an earlier answer
        // from being taken for the new one; the ending asks for the state instead of a picture.
        const QString answer = folder.filePath(QStringLiteral("state%1.state").arg(++asked));
        QFile request(folder.filePath(QStringLiteral("requests.request")));
        EXPECT_TRUE(request.open(QIODevice::WriteOnly));
        request.write(answer.toUtf8());
        // Closing flushes the buffered name to the disk before the loop below lets the hook look
        // for it.
        request.close();
        QElapsedTimer timer;
        timer.start();
        while (!QFile::exists(answer) && !timer.hasExpired(60000))
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        QFile file(answer);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)
                                              : QStringList();
    }

    // Events until the condition holds (a window shown, activated).
    static void Settle(const std::function<bool()>& done)
    {
        // After 60 seconds this gives up without failing; the expectations that follow then show
        // what is missing.
        QElapsedTimer timer;
        timer.start();
        while (!done() && !timer.hasExpired(60000))
            QApplication::processEvents(QEventLoop::AllEvents, 50);
    }

    QTemporaryDir folder;
    QMainWindow frame;
    QLineEdit* field = nullptr;
    QMenu* menu = nullptr;
    int asked = 0;
};

TEST_F(TestHookStateTest, TellsTheWindowsTheFocusWithItsTextAndTheCommands)
{
    // Activation and focus arrive through events after show(), so asking at once could find no
    // active window.
    Settle([this] { return QApplication::activeWindow() == &frame && field->hasFocus(); });
    // A field is clicked in its middle, told from the window's corner.
    const QPoint middle = field->mapTo(&frame, field->rect().center());
    const QString focusAt = QStringLiteral("focusAt\t%1 %2").arg(middle.x()).arg(middle.y());
    EXPECT_EQ(State(), (QStringList{"main\tprojekt* - QUARN", "window\tprojekt* - QUARN", "modal\t", "popup\t",
                                    "focus\tctl_1134\t3000", focusAt, "enabled\t32801 57601", "checked\t32801",
                                    "popups\t0"}));
}

TEST_F(TestHookStateTest, TellsTheOpenMenuByItsTitleAndTheModalWindow)
{
    Settle([this] { return QApplication::activeWindow() == &frame; });
    // popup() returns at once, where exec() would hold the test in the menu's own loop.
    menu->popup(frame.geometry().center());
    Settle([this] { return QApplication::activePopupWidget() == menu; });
    EXPECT_TRUE(State().contains(QStringLiteral("popup\tSoubor")));
    // The menu must be gone before the second request, which expects an empty "popup" value.
    menu->close();

    QDialog dialog(&frame);
    dialog.setWindowTitle(QStringLiteral("Definice stěny"));
    dialog.setModal(true);
    dialog.show();
    Settle([&dialog] { return QApplication::activeModalWidget() == &dialog; });
    const QStringList state = State();
    EXPECT_TRUE(state.contains(QStringLiteral("modal\tDefinice stěny"))) << state.join(u'|').toStdString();
    EXPECT_TRUE(state.contains(QStringLiteral("popup\t"))) << state.join(u'|').toStdString();
}

} // namespace
