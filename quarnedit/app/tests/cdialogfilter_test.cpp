/*
 * Tests the filter dialog and the find dialog on the 20 tiles of the sample catalogue. The filter
 * is exercised in two ways: through the frame's commands with scripted answers, where the row
 * count shows the effect, and on a dialog built directly, where enabled controls, messages and the
 * sketch are checked. Find is driven by clicks on its button, and the selection in the tile list
 * shows what it reached.
 */
#include "CDialogFilter.h"
#include "CDialogFind.h"
#include "EditorFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class FilterAndFindTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        OpenDatabase(samplePath);
        // The later row counts and the order of found tiles rest on the whole sample being listed.
        ASSERT_EQ(Rows(), 20);
    }


    QStringList SelectedTitles() const
    {
        QStringList titles;
        for (const QTreeWidgetItem* item : view->TileList()->selectedItems())
            titles << item->text(0);
        return titles;
    }
};

TEST_F(FilterAndFindTest, TheFilterSettingsApplyOnlyWhileTheFilterIsOn)
{
    // The answer is queued before the command runs, because the command opens the dialog and
    // consumes it. The two conditions together leave 11 of the 20 rows.
    ui.answerDialog(platform::kDialogOk,
                    {{QStringLiteral("ctl_1029"), true},
                     {QStringLiteral("ctl_1081"), 3},
                     {QStringLiteral("ctl_1035"), 200.0},
                     {QStringLiteral("ctl_1082"), 0},
                     {QStringLiteral("ctl_1040"), 400.0}},
                    QStringLiteral("CDialogFilter"));
    frame->RunCommand(32783);
    // OK stores the settings, but the filter is still off, so the list stays complete until
    // command 32784 switches it on.
    EXPECT_EQ(Rows(), 20);
    EXPECT_TRUE(Enabled(32784));
    frame->RunCommand(32784);
    EXPECT_TRUE(frame->Action(32784)->isChecked());
    EXPECT_EQ(Rows(), 11);
    EXPECT_EQ(Counter(), QStringLiteral("11 "));
    frame->RunCommand(32784);
    EXPECT_EQ(Rows(), 20);

    // Cancel keeps the filter as it was.
    ui.answerDialog(platform::kDialogCancel, {{QStringLiteral("ctl_1029"), false}}, QStringLiteral("CDialogFilter"));
    // The filter is off at this point. The cancelled dialog had unchecked ctl_1029; had that been
    // kept, switching the filter on would not give the same 11 rows.
    frame->RunCommand(32783);
    frame->RunCommand(32784);
    EXPECT_EQ(Rows(), 11);
}

TEST_F(FilterAndFindTest, OkWithAPropertyConditionButNoEntryIsRefusedNamingIt)
{
    CDialogFilter dialog(ui, State(), frame->Bitmap(170), frame->Bitmap(172), view);
    dialog.setFieldValue(QStringLiteral("ctl_1032"), true);
    // Index -1 leaves the combo without a chosen entry while its condition is checked.
    dialog.setFieldValue(QStringLiteral("ctl_1095"), -1);
    dialog.accept();
    // Rejected is also the result of a dialog that was never finished, so the message count below
    // is what proves the refusal.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    ASSERT_EQ(MessageCount(662), 1);
    EXPECT_TRUE(ui.messages().back().text.contains(QStringLiteral("struktura")));

    // The refused dialog remains usable: choosing an entry is enough for the second accept() to
    // succeed.
    dialog.setFieldValue(QStringLiteral("ctl_1095"), 0);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(FilterAndFindTest, TheDialogEnablesWhatTheChosenConditionsNeed)
{
    CDialogFilter dialog(ui, State(), frame->Bitmap(170), frame->Bitmap(172), view);
    const auto enabled = [&](int id) { return dialog.findChild<QWidget*>(ControlName(id))->isEnabled(); };
    EXPECT_FALSE(enabled(1081));
    dialog.setFieldValue(QStringLiteral("ctl_1029"), true);
    EXPECT_TRUE(enabled(1081));
    EXPECT_FALSE(enabled(1082));
    // Entry 3 of the comparison combo opens the second comparison, 1082, together with its value
    // field 1040.
    dialog.setFieldValue(QStringLiteral("ctl_1081"), 3);
    EXPECT_TRUE(enabled(1082));
    EXPECT_TRUE(enabled(1040));

    dialog.setFieldValue(QStringLiteral("ctl_1037"), true);
    EXPECT_TRUE(enabled(1043));
    // Checking 1037 opens the shape combo but not yet 1038; a shape other than the first is chosen
    // below before 1038 is set.
    EXPECT_FALSE(enabled(1038));
    dialog.setFieldValue(QStringLiteral("ctl_1043"), 1);
    dialog.setFieldValue(QStringLiteral("ctl_1038"), true);
    EXPECT_TRUE(enabled(1045));
    EXPECT_TRUE(enabled(1057));
    // 1038 opens its own fields only; those under 1039 wait for that box to be checked.
    EXPECT_FALSE(enabled(1256));
    dialog.setFieldValue(QStringLiteral("ctl_1039"), true);
    EXPECT_TRUE(enabled(1255));
    EXPECT_FALSE(enabled(1053));
}

TEST_F(FilterAndFindTest, TheSketchBesideTheCutShowsHowTheChosenValueIsMeasured)
{
    const QImage chamfer = frame->Bitmap(170);
    const QImage xy = frame->Bitmap(172);
    ASSERT_FALSE(chamfer.isNull());
    ASSERT_FALSE(xy.isNull());
    // If both sketches were equal, the comparisons below could not tell a switch from no change.
    ASSERT_NE(chamfer, xy);
    CDialogFilter dialog(ui, State(), chamfer, xy, view);
    const auto shown = [&] {
        // A pixmap may hold its pixels in another format, and images of different formats do not
        // compare equal, so the picture is converted back first.
        return dialog.findChild<QLabel*>(ControlName(1271))->pixmap().toImage().convertToFormat(chamfer.format());
    };
    EXPECT_EQ(shown(), chamfer);
    // These fields are set in order to enable the radios, since a disabled button ignores the
    // mouse click.
    for (const auto& [id, value] : {std::pair("ctl_1037", 1), std::pair("ctl_1043", 1), std::pair("ctl_1039", 1)})
        dialog.setFieldValue(QString::fromLatin1(id), value);
    // A click on the radio's indicator, as the dialog is not laid out.
    const auto click = [&](int id) {
        auto* radio = dialog.findChild<QRadioButton*>(ControlName(id));
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(4, radio->height() / 2));
    };
    click(1257);
    EXPECT_EQ(shown(), xy);
    click(1256);
    EXPECT_EQ(shown(), chamfer);
}

TEST_F(FilterAndFindTest, FindVisitsEachMatchThenSaysItIsBackAtTheStart)
{
    frame->RunCommand(32799);
    // The find dialog does not block: the command returns with it open, and the test goes on using
    // it.
    CDialogFind* find = view->FindDialog();
    ASSERT_TRUE(find->isVisible());
    EXPECT_EQ(find->focusWidget(), find->findChild<QLineEdit*>(QStringLiteral("ctl_1281")));
    find->findChild<QLineEdit*>(QStringLiteral("ctl_1281"))->setText(QStringLiteral("METRO"));
    auto* next = find->findChild<QPushButton*>(QStringLiteral("ctl_1279"));
    QStringList found;
    // Each press adds the current selection to the list, so three presses must yield three titles,
    // one match at a time. The upper-case text finds "Metro", as case is ignored by default.
    for (int press = 0; press < 3; ++press) {
        QTest::mouseClick(next, Qt::LeftButton);
        found << SelectedTitles();
    }
    EXPECT_EQ(found, QStringList({QStringLiteral("Metro zelené 100x200"), QStringLiteral("Metro černé 100x200"),
                                  QStringLiteral("Metro bílé 100x200")}));
    EXPECT_EQ(MessageCount(660), 0);
    // The fourth press has no further match, and only now does message 660 appear.
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(MessageCount(660), 1);

    find->findChild<QLineEdit*>(QStringLiteral("ctl_1281"))->setText(QStringLiteral("metro"));
    find->findChild<QCheckBox*>(QStringLiteral("ctl_1284"))->setChecked(true);
    QTest::mouseClick(next, Qt::LeftButton);
    // With ctl_1284 checked, case counts: "metro" does not match "Metro", so the first press
    // already gives the message. The count is cumulative, hence 2.
    EXPECT_EQ(MessageCount(660), 2);
}

} // namespace
