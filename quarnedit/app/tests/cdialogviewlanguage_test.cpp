/*
 * Checks the viewing language dialog twice: built directly on the editor's state, then run by the
 * frame's command. The first test steps through a table, sets the state, picks an entry and lets
 * TakeChoice write it back. The second scripts the dialog's answers and watches whether the tile
 * list is rebuilt. Entries count from 0 and languages from 1, so entry 1 means language 2.
 */
#include "CDialogViewLanguage.h"
#include "CMainToolBar.h"
#include "EditorFixture.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

namespace {

// The sample has the five codes CZ, EN, DE, PL, SK and two languages in use.
class ViewLanguageTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        OpenDatabase(samplePath);
        ASSERT_TRUE(State().databaseOpen);
    }

    static QComboBox* Languages(CDialogViewLanguage& dialog)
    {
        return dialog.findChild<QComboBox*>(ControlName(1271));
    }
};

TEST_F(ViewLanguageTest, OffersTheLanguagesInUseAndReportsOnlyAnotherChoice)
{
    struct Case {
        int languagesInUse;
        int reading;
        QStringList offered;
        int shown;
        int chosen;
        bool changed;
        int readingAfter;
    };
    const Case cases[] = {
        {2, 1, {u"CZ"_s, u"EN"_s}, 0, 0, false, 1},
        {2, 1, {u"CZ"_s, u"EN"_s}, 0, 1, true, 2},
        {5, 3, {u"CZ"_s, u"EN"_s, u"DE"_s, u"PL"_s, u"SK"_s}, 2, 4, true, 5},
        // A reading language beyond the languages in use shows no entry;
        // OK without a choice keeps it.
        {1, 2, {u"CZ"_s}, -1, -1, false, 2},
    };
    for (const Case& c : cases) {
        // Tells the cases apart in a failure: 2 languages and choice 1 give 21, the last case
        // gives 1 * 10 - 1 = 9.
        SCOPED_TRACE(c.languagesInUse * 10 + c.chosen);
        State().languageCount = c.languagesInUse;
        // The reading language must be set before the dialog is built from the state. Reading 3
        // then shows entry 2.
        State().SetViewingLanguage(c.reading);
        CDialogViewLanguage dialog(State());
        QStringList offered;
        for (int i = 0; i < Languages(dialog)->count(); ++i)
            offered << Languages(dialog)->itemText(i);
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(Languages(dialog)->currentIndex(), c.shown);
        Languages(dialog)->setCurrentIndex(c.chosen);
        EXPECT_EQ(dialog.TakeChoice(State()), c.changed);
        EXPECT_EQ(State().viewingLanguage, c.readingAfter);
        EXPECT_EQ(State().viewingLanguageText, QString::number(c.readingAfter));
    }
}

TEST_F(ViewLanguageTest, TheCommandReloadsTheCatalogueOnlyInAnotherLanguage)
{
    EXPECT_TRUE(Enabled(32794));
    // Kept only to compare addresses: a reload makes new items, so the same pointer means that the
    // list was left alone.
    QTreeWidgetItem* first = view->TileList()->topLevelItem(0);
    ui.answerDialog(platform::kDialogOk, {{u"ctl_1271"_s, 0}}, u"CDialogViewLanguage"_s);
    frame->RunCommand(32794);
    // The field holds the other language here, so only Cancel can be what keeps language 1.
    ui.answerDialog(platform::kDialogCancel, {{u"ctl_1271"_s, 1}}, u"CDialogViewLanguage"_s);
    frame->RunCommand(32794);
    EXPECT_EQ(State().viewingLanguage, 1);
    EXPECT_EQ(view->TileList()->topLevelItem(0), first) << "not read again";

    ui.answerDialog(platform::kDialogOk, {{u"ctl_1271"_s, 1}}, u"CDialogViewLanguage"_s);
    frame->RunCommand(32794);
    EXPECT_EQ(State().viewingLanguage, 2);
    EXPECT_EQ(Rows(), 20);
    EXPECT_EQ(frame->MainToolBar()->viewingLanguageCombo()->currentIndex(), 1);
    QStringList types;
    for (const IdNameEntry& type : State().typeList)
        types << type.name;
    EXPECT_TRUE(types.contains(u"Wall tile"_s)) << types.join(u',').toStdString();

    frame->RunCommand(57602);
    EXPECT_FALSE(Enabled(32794));
}

} // namespace
