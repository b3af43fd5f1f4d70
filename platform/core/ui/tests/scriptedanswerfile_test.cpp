/*
 * Checks that dialogs and messages can be answered from the lines of a text file: Yes or No for a
 * message, Path for a file dialog, Dialog with a name, a result and field=value pairs for a modal
 * one. Each test writes such a script into a temporary folder and compares what the calls return.
 * What was shown is read back from a second file, named after the script with .shown added.
 */
#include "ui/ScriptedAnswerFile.h"

#include "ui/ModalDialog.h"

#include <QFile>
#include <QVariant>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ScriptedAnswerFile, PathsAnswerFileDialogsAndWordsTheMessagesEachInOrder)
{
    QTemporaryDir folder;
    const QString script = folder.filePath(QStringLiteral("answers"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("No\nPath /data/a b.mdb\nYes\nPath /data/copy.mdb\n");
    // Closed before the script is read, so that no line is still in QFile's buffer.
    file.close();

    ScriptedAnswerFile ui(script);
    // The No ahead of it in the script is left for the first message: paths and message answers
    // are each taken in their own order.
    EXPECT_EQ(ui.openFileName({}), QStringLiteral("/data/a b.mdb"));
    UiMessage question;
    question.stringId = 650;
    question.text = QStringLiteral("Opravdu?\nAno");
    question.buttons = MessageButtons::YesNo;
    EXPECT_EQ(ui.showMessage(question), MessageAnswer::No);
    ui.beep();
    EXPECT_EQ(ui.saveFileName({}), QStringLiteral("/data/copy.mdb"));
    EXPECT_EQ(ui.showMessage(question), MessageAnswer::Yes);
    // Nothing left: dialogs are cancelled, boxes get their first button.
    EXPECT_EQ(ui.folderName(QString(), QString()), QString());
    question.buttons = MessageButtons::RetryCancel;
    EXPECT_EQ(ui.showMessage(question), MessageAnswer::Retry);

    QFile shown(script + QStringLiteral(".shown"));
    ASSERT_TRUE(shown.open(QIODevice::ReadOnly));
    // A line break in a text is written as a backslash and n, which keeps an entry on one line;
    // the file dialogs leave no entry.
    EXPECT_EQ(shown.readAll(), QByteArray("650\tOpravdu?\\nAno\n0\tbeep\n650\tOpravdu?\\nAno\n650\tOpravdu?\\nAno\n"));
}

// A dialog that notes the fields it is given.
class NotingDialog : public ModalDialog {
public:
    explicit NotingDialog(QString name) : m_name(std::move(name)) {}
    QString dialogName() const override { return m_name; }
    int execModal() override { return kDialogCancel; }
    bool setFieldValue(const QString& field, const QVariant& value) override
    {
        fields << field + u':' + value.toString();
        return true;
    }
    QStringList fields;

private:
    QString m_name;
};

TEST(ScriptedAnswerFile, ANamedDialogGetsItsFieldsAndResultOthersAreCancelled)
{
    QTemporaryDir folder;
    const QString script = folder.filePath(QStringLiteral("answers"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Dialog CDialogStartChoice -50\nDialog CDialogWallDefinition 1 ctl_1069=1 ctl_1134=3000\n");
    file.close();

    ScriptedAnswerFile ui(script);
    NotingDialog wall(QStringLiteral("CDialogWallDefinition"));
    // Found by the dialog's name, though it stands second in the script. The dialog's own
    // execModal would cancel, so OK comes from the script.
    EXPECT_EQ(ui.runModal(wall), kDialogOk);
    EXPECT_EQ(wall.fields, (QStringList{QStringLiteral("ctl_1069:1"), QStringLiteral("ctl_1134:3000")}));
    NotingDialog other(QStringLiteral("CDialogArcSegment"));
    EXPECT_EQ(ui.runModal(other), kDialogCancel);
    NotingDialog start(QStringLiteral("CDialogStartChoice"));
    EXPECT_EQ(ui.runModal(start), -50);
    // The script's single answer for this name went to the first run.
    EXPECT_EQ(ui.runModal(wall), kDialogCancel);
}

} // namespace
} // namespace platform
