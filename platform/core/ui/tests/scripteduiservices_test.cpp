#include "strings/ResStrings.h"
#include "strings/StringTable.h"
#include "ui/ModalDialog.h"
#include "ui/ScriptedUiServices.h"

#include <QVariant>

#include <gtest/gtest.h>

namespace platform {
namespace {

// A dialog as logic sees it: two fields taken over on OK.
class AreaDialog : public ModalDialog {
public:
    QString dialogName() const override { return "CAreaDlg"; }
    int execModal() override { return kDialogCancel; } // never reached in a scripted run
    bool setFieldValue(const QString& field, const QVariant& value) override
    {
        if (field == "name")
            name = value.toString();
        else if (field == "gap")
            gap = value.toInt();
        else
            return false;
        return true;
    }

    QString name = "old";
    int gap = 0;
};

class ScriptedUiServicesTest : public ::testing::Test {
protected:
    void SetUp() override { InstallStringTable(&m_strings); }
    // The installed pointer refers to a member of the fixture, so it is taken back before that
    // member is destroyed.
    void TearDown() override { InstallStringTable(nullptr); }

    // One string a line: the id, a tab, the text.
    StringTable m_strings = StringTable::fromTsv("6\tChyba při I/O operaci s databází!\n7\tUložit?\n");
    ScriptedUiServices m_ui;
};

TEST_F(ScriptedUiServicesTest, RecordsEachMessagesIdAndFinalText)
{
    m_ui.messageBox(6, MessageIcon::Stop);
    m_ui.messageBox(6, LoadStr(6) + ":disk full", MessageIcon::Stop);
    m_ui.messageText("built in code", MessageIcon::Information);
    // A text built in code belongs to no string id and is recorded as 0.
    EXPECT_EQ(m_ui.messageIds(), (QList<uint32_t>{6, 6, 0}));
    EXPECT_EQ(m_ui.messages()[0].text, QString::fromUtf8("Chyba při I/O operaci s databází!"));
    EXPECT_EQ(m_ui.messages()[1].text, QString::fromUtf8("Chyba při I/O operaci s databází!:disk full"));
    EXPECT_EQ(m_ui.messages()[2].icon, MessageIcon::Information);
}

TEST_F(ScriptedUiServicesTest, AnswersMessagesInOrderThenWithTheFirstButton)
{
    m_ui.answerMessage(MessageAnswer::No);
    m_ui.answerMessage(MessageAnswer::Cancel);
    // The four calls take No, then Cancel, then find nothing prepared: the first button is Yes for
    // a question and Retry for RetryCancel.
    EXPECT_FALSE(m_ui.question(7));
    EXPECT_EQ(m_ui.messageBox(7, MessageIcon::Question, MessageButtons::YesNoCancel), MessageAnswer::Cancel);
    EXPECT_TRUE(m_ui.question(7));
    EXPECT_EQ(m_ui.messageBox(7, MessageIcon::Exclamation, MessageButtons::RetryCancel), MessageAnswer::Retry);
    EXPECT_EQ(m_ui.messages()[0].icon, MessageIcon::Question);
    EXPECT_EQ(m_ui.messages()[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(m_ui.unusedAnswers(), 0);
}

TEST_F(ScriptedUiServicesTest, AnswersFileFolderAndColourDialogsAndRecordsWhatWasAsked)
{
    // File and folder dialogs share these paths: the open dialog takes the first, the folder
    // dialog the second, and the save dialog finds none left.
    m_ui.answerPath("/p/plan.xml");
    m_ui.answerPath("/p/folder");
    m_ui.answerColour(0x00FF8000u);
    FileDialogOptions options;
    options.filter = "QUARN projekt (*.xml)|*.xml||";
    options.folder = "/p";
    EXPECT_EQ(m_ui.openFileName(options), "/p/plan.xml");
    EXPECT_EQ(m_ui.folderName("Folder", "/start"), "/p/folder");
    EXPECT_TRUE(m_ui.saveFileName(options).isEmpty()); // nothing prepared: cancelled
    EXPECT_EQ(m_ui.chooseColour(0x000000FFu, "Barva"), std::optional<uint32_t>(0x00FF8000u));
    EXPECT_EQ(m_ui.chooseColour(0), std::nullopt);

    const auto& requests = m_ui.dialogRequests();
    // Cancelled dialogs are recorded too, so the five calls leave five requests.
    ASSERT_EQ(requests.size(), 5);
    EXPECT_EQ(requests[0].kind, ScriptedUiServices::DialogKind::OpenFile);
    EXPECT_EQ(requests[0].options.filter, options.filter);
    EXPECT_EQ(requests[1].kind, ScriptedUiServices::DialogKind::Folder);
    // A folder dialog's start folder and a colour dialog's title are kept in the same options as a
    // file dialog's.
    EXPECT_EQ(requests[1].options.folder, "/start");
    EXPECT_EQ(requests[2].kind, ScriptedUiServices::DialogKind::SaveFile);
    EXPECT_EQ(requests[3].kind, ScriptedUiServices::DialogKind::Colour);
    EXPECT_EQ(requests[3].initialColour, 0x000000FFu);
    EXPECT_EQ(requests[3].options.title, "Barva");
}

TEST_F(ScriptedUiServicesTest, RunsAModalDialogWithPreparedFieldsAndResult)
{
    AreaDialog dialog;
    m_ui.answerDialog(kDialogOk, {{"name", "Koupelna"}, {"gap", 3}}, "CAreaDlg");
    EXPECT_EQ(m_ui.runModal(dialog), kDialogOk);
    EXPECT_EQ(dialog.name, "Koupelna");
    EXPECT_EQ(dialog.gap, 3);
    // The one prepared answer is spent, so this run is cancelled, yet it still counts among the
    // dialogs run.
    EXPECT_EQ(m_ui.runModal(dialog), kDialogCancel);
    EXPECT_EQ(m_ui.modalDialogsRun(), QStringList({"CAreaDlg", "CAreaDlg"}));
    EXPECT_TRUE(m_ui.problems().isEmpty());
}

TEST_F(ScriptedUiServicesTest, ReportsAnswersThatDoNotFitTheDialog)
{
    AreaDialog dialog;
    // Wrong on purpose in two ways, dialog name and field. The result is handed over all the same,
    // and each mismatch adds its own line to the problems.
    m_ui.answerDialog(kDialogOk, {{"colour", 5}}, "CTileDlg");
    EXPECT_EQ(m_ui.runModal(dialog), kDialogOk);
    EXPECT_EQ(m_ui.problems(), QStringList({"answer for CTileDlg given to CAreaDlg",
                                            "CAreaDlg has no field colour for 5"}));
}

} // namespace
} // namespace platform
