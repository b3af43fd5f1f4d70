/*
 * Checks which texts the transfer dialog shows for a changed and an unchanged project, and which
 * number it returns for its buttons and for Esc. A table of cases drives one test body: it builds
 * the dialog, compares the message and the third button's text, then queues a click or a key press
 * and runs the dialog modally.
 */
#include "host/CDialogToDomal.h"

#include "strings/ResStrings.h"
#include "strings/StringTable.h"
#include "ui/ScriptedUiServices.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using platform::ControlName;

namespace {

constexpr platform::StringTable::Entry kTexts[] = {
    {1303, "Byly zjištěny změny."}, {1304, "Nebyly zjištěny žádné změny."}, {1305, "Aktualizovat"}, {1306, "Beze změn"}};

struct ToDomalCase
{
    const char* name;
    bool changed;
    int button; // 0: Esc
    const char* message;
    const char* third;
    int result;
};

class ToDomalTest : public ::testing::TestWithParam<ToDomalCase>
{
protected:
    // The table goes in before a dialog is built, since the test compares the texts right after
    // construction. The destructor body takes it out before the member is destroyed, so no pointer
    // to a dead table stays installed.
    ToDomalTest() { platform::InstallStringTable(&strings); }
    ~ToDomalTest() override { platform::InstallStringTable(nullptr); }
    platform::StringTable strings{kTexts};
};

TEST_P(ToDomalTest, TheMessageAndTheThirdButtonFollowTheChangeAndEachButtonEnds)
{
    const ToDomalCase& c = GetParam();
    platform::ScriptedUiServices ui;
    CDialogToDomal dialog(ui, c.changed);
    EXPECT_EQ(dialog.findChild<QLabel*>(ControlName(CDialogToDomal::kMessage))->text(), QString::fromUtf8(c.message));
    EXPECT_EQ(dialog.findChild<QPushButton*>(ControlName(CDialogToDomal::kThird))->text(), QString::fromUtf8(c.third));
    // Queued before execModal because that call blocks until the dialog ends; the zero timer fires
    // once its event loop runs. In the ChangedNoChange case it clicks control 3, and execModal
    // must then return 7.
    QTimer::singleShot(0, &dialog, [&] {
        if (c.button == 0) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(&dialog, &escape);
        } else {
            dialog.findChild<QPushButton*>(ControlName(c.button))->click();
        }
    });
    EXPECT_EQ(dialog.execModal(), c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToDomalTest,
    ::testing::Values(
        ToDomalCase{"ChangedOk", true, CDialogToDomal::kOk, "Byly zjištěny změny.", "Beze změn", 1},
        ToDomalCase{"ChangedNoChange", true, CDialogToDomal::kThird, "Byly zjištěny změny.", "Beze změn", 7},
        ToDomalCase{"UnchangedUpdate", false, CDialogToDomal::kThird, "Nebyly zjištěny žádné změny.", "Aktualizovat", 7},
        ToDomalCase{"UnchangedStorno", false, CDialogToDomal::kCancel, "Nebyly zjištěny žádné změny.", "Aktualizovat",
                    2},
        ToDomalCase{"EscIsStorno", true, 0, "Byly zjištěny změny.", "Beze změn", 2}),
    [](const auto& info) { return info.param.name; });

} // namespace
