/*
 * Drives the start choice and the macro project manager without a user and checks their buttons,
 * texts and result codes. Modal runs block, so a test first queues a zero-delay timer, then calls
 * execModal, and the timer presses the buttons from inside the dialog's own event loop. Nested
 * dialogs are answered by the scripted UI services, which also record the dialogs run and the
 * problems met. The last test leaves the dialogs closed and inspects the button icons pixel by
 * pixel.
 */
#include "project/CDialogMacroProjects.h"
#include "project/CDialogStartChoice.h"

#include "tables/tests/ProgramTexts.h"
#include "ui/ScriptedUiServices.h"

#include <QCoreApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QImage>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using platform::ControlName;

namespace {

struct StartCase
{
    const char* name;
    const char* mruPath;
    bool lastEnabled;
    // Expected both in the label beside the button and from MruTitle(), so the two cannot drift
    // apart. It is empty when there is no recent file.
    const char* title;
};

class StartChoiceTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartChoiceTest, TheLastProjectIsOfferedByItsTitle)
{
    platform::ScriptedUiServices ui;
    CDialogStartChoice dialog(ui, QString::fromUtf8(GetParam().mruPath));
    EXPECT_EQ(dialog.findChild<QPushButton*>(ControlName(CDialogStartChoice::kLastButton))->isEnabled(),
              GetParam().lastEnabled);
    EXPECT_EQ(dialog.findChild<QLabel*>(ControlName(CDialogStartChoice::kLastTitle))->text(),
              QString::fromUtf8(GetParam().title));
    EXPECT_EQ(dialog.MruTitle(), QString::fromUtf8(GetParam().title));
}

// The title drops the folder and only the last extension: /home/u/byt/plan.kuchyne.xml gives
// plan.kuchyne, not plan. An empty path gives an empty title and a disabled button.
INSTANTIATE_TEST_SUITE_P(Cases, StartChoiceTest,
                         ::testing::Values(StartCase{"NoRecentFile", "", false, ""},
                                           StartCase{"TitleUpToTheLastDot", "/home/u/byt/plan.kuchyne.xml", true,
                                                     "plan.kuchyne"}),
                         [](const auto& info) { return info.param.name; });

struct ButtonCase
{
    const char* name;
    int button;
    int result;
    // Pressed with Return while it has the focus, not clicked.
    bool byReturn = false;
};

class StartChoiceButtonTest : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(StartChoiceButtonTest, EachButtonEndsTheDialogWithItsCode)
{
    platform::ScriptedUiServices ui;
    CDialogStartChoice dialog(ui, QStringLiteral("/p/a.xml"));
    // Queued before execModal, because that call returns only once the dialog has ended. The
    // dialog is the timer's context object, so the lambda is dropped if the dialog is destroyed
    // first.
    QTimer::singleShot(0, &dialog, [&] {
        auto* button = dialog.findChild<QPushButton*>(ControlName(GetParam().button));
        if (!GetParam().byReturn) {
            button->click();
            return;
        }
        // The key events go straight to the button, so the case tests what the button and its
        // dialog do with Return and does not depend on the window system delivering keys.
        button->setFocus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &press);
        QCoreApplication::sendEvent(button, &release);
        // A Return that did nothing leaves the dialog open.
        if (dialog.isVisible())
            dialog.done(0);
    });
    EXPECT_EQ(dialog.execModal(), GetParam().result);
}

// The expected codes are written as numbers, not as the dialog's constants, so a changed code
// fails here instead of changing along with the test. The last button has no Return case.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartChoiceButtonTest,
    ::testing::Values(ButtonCase{"New", CDialogStartChoice::kNewButton, -50},
                      ButtonCase{"Open", CDialogStartChoice::kOpenButton, -51},
                      ButtonCase{"Last", CDialogStartChoice::kLastButton, -52},
                      ButtonCase{"Quit", CDialogStartChoice::kQuitButton, -60},
                      ButtonCase{"NewByReturn", CDialogStartChoice::kNewButton, -50, true},
                      ButtonCase{"OpenByReturn", CDialogStartChoice::kOpenButton, -51, true},
                      ButtonCase{"QuitByReturn", CDialogStartChoice::kQuitButton, -60, true}),
    [](const auto& info) { return info.param.name; });

TEST(MacroProjectsDialogTest, WithoutAnOpenListThereIsNothingToBackUpOrQuit)
{
    platform::ScriptedUiServices ui;
    // The second argument says whether a list is open. Without one the quit button is hidden, not
    // merely disabled, while closing stays possible.
    CDialogMacroProjects dialog(ui, false, {});
    EXPECT_FALSE(dialog.findChild<QPushButton*>(ControlName(CDialogMacroProjects::kBackUpButton))->isEnabled());
    EXPECT_TRUE(dialog.findChild<QPushButton*>(ControlName(CDialogMacroProjects::kQuitButton))->isHidden());
    EXPECT_TRUE(dialog.findChild<QLineEdit*>(ControlName(CDialogMacroProjects::kProjectList))->text().isEmpty());
    EXPECT_TRUE(dialog.findChild<QPushButton*>(ControlName(CDialogMacroProjects::kClose))->isEnabled());
}

TEST(MacroProjectsDialogTest, AnOpenListShowsItsNamesAndTheAboutBoxReturnsToTheManager)
{
    platform::ScriptedUiServices ui;
    AboutBoxContext about;
    about.hostMacroMode = true;
    int pictureAsked = 0;
    // The callback stands in for the program's pictures. It notes the id asked for, so the test
    // can tell which picture the about box wanted; 0 would mean that it never asked.
    about.picture = [&pictureAsked](int id) {
        pictureAsked = id;
        return QImage(591, 145, QImage::Format_RGB888);
    };
    CDialogMacroProjects dialog(ui, true, about);
    // The first text is the host project and the second the open project. They go to different
    // fields, and the checks below would catch a swap.
    dialog.SetProjects(QStringLiteral("Dum.dmq"), QStringLiteral("koupelna"));
    EXPECT_EQ(dialog.findChild<QLineEdit*>(ControlName(CDialogMacroProjects::kProjectList))->text(),
              QStringLiteral("koupelna"));
    EXPECT_EQ(dialog.findChild<QLineEdit*>(ControlName(CDialogMacroProjects::kHostProject))->text(),
              QStringLiteral("Dum.dmq"));
    EXPECT_FALSE(dialog.findChild<QPushButton*>(ControlName(CDialogMacroProjects::kQuitButton))->isHidden());

    // Both presses happen in one modal run: the about box opens and ends inside the first click,
    // the manager must still be visible after it, and only the second click ends the manager with
    // kQuit.
    QTimer::singleShot(0, &dialog, [&] {
        dialog.findChild<QPushButton*>(ControlName(CDialogMacroProjects::kAbout))->click();
        EXPECT_TRUE(dialog.isVisible());
        dialog.findChild<QPushButton*>(ControlName(CDialogMacroProjects::kQuitButton))->click();
    });
    // The answer is bound to the about box by its name and must be queued before execModal, since
    // the timer opens that box during the call.
    ui.answerDialog(platform::kDialogOk, {}, QStringLiteral("DialogDomalAbout"));
    EXPECT_EQ(dialog.execModal(), CDialogMacroProjects::kQuit);
    EXPECT_EQ(ui.modalDialogsRun(), QStringList{QStringLiteral("DialogDomalAbout")});
    EXPECT_EQ(pictureAsked, 289) << "the host-macro picture";
    EXPECT_TRUE(ui.problems().isEmpty()) << ui.problems().join(u'\n').toStdString();
}

// On a desktop without an icon theme every picture button of both launchers
// shows the program's own picture.
TEST(LauncherPicturesTest, EveryPictureButtonShowsAPictureWithoutAnIconTheme)
{
    ProgramTexts bundle;
    // The icon theme name is shared by the whole process. It is saved here and put back at the
    // end, and the checks between are EXPECT, not ASSERT, so a failed one does not skip the
    // restoring.
    const QString theme = QIcon::themeName();
    QIcon::setThemeName(QStringLiteral("zadne-tema"));
    platform::ScriptedUiServices ui;
    CDialogStartChoice start(ui, QStringLiteral("/home/u/plan.xml"));
    CDialogMacroProjects projects(ui, true, {});
    for (const QDialog* dialog : {static_cast<const QDialog*>(&start), static_cast<const QDialog*>(&projects)}) {
        int pictures = 0;
        for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
            // An icon size of 48 x 48 marks a picture button; buttons with another icon size are
            // left out of the count.
            if (button->iconSize() != QSize(48, 48))
                continue;
            ++pictures;
            const QImage shown = button->icon().pixmap(48, 48).toImage().convertToFormat(QImage::Format_ARGB32);
            int painted = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    painted += qAlpha(shown.pixel(x, y)) != 0 ? 1 : 0;
            // More than 576 of the 2304 pixels must be at least partly opaque. An empty icon gives
            // none, so a missing picture cannot pass.
            EXPECT_GT(painted, 48 * 48 / 4) << qPrintable(button->objectName());
        }
        // Guards the loop above: if no button had the expected icon size, nothing would have been
        // checked and the test would pass without this count.
        EXPECT_GE(pictures, 3) << qPrintable(dialog->objectName());
    }
    QIcon::setThemeName(theme);
}

} // namespace
