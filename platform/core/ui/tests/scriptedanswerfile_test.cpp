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
    file.close();

    ScriptedAnswerFile ui(script);
    EXPECT_EQ(ui.openFileName({}), QStringLiteral("/data/a b.mdb"));
    UiMessage question;
    question.stringId = 650;
    question.text = QStringLiteral("Opravdu?\nAno");
    question.buttons = MessageButtons::YesNo;
    EXPECT_EQ(ui.showMessage(question), MessageAnswer::No);
    EXPECT_EQ(ui.saveFileName({}), QStringLiteral("/data/copy.mdb"));
    EXPECT_EQ(ui.showMessage(question), MessageAnswer::Yes);
    // Nothing left: dialogs are cancelled, boxes get their first button.
    EXPECT_EQ(ui.folderName(QString(), QString()), QString());
    question.buttons = MessageButtons::RetryCancel;
    EXPECT_EQ(ui.showMessage(question), MessageAnswer::Retry);

    QFile shown(script + QStringLiteral(".shown"));
    ASSERT_TRUE(shown.open(QIODevice::ReadOnly));
    EXPECT_EQ(shown.readAll(), QByteArray("650\tOpravdu?\\nAno\n650\tOpravdu?\\nAno\n650\tOpravdu?\\nAno\n"));
}

// A dialog that notes the fields it is given.
class NotingDialog : public ModalDialog {
public:
    explicit NotingDialog(QString name) : m_name(std::move(name)) {}
    QString dialogName() const override { return m_name; }
    int execModal() override { return kDialogCancel; }
    bool setFieldValue(const QString& field, const QVariant& value) override
    {
        fields << field + QLatin1Char('=') + value.toString();
        return true;
    }
    QStringList fields;

private:
    QString m_name;
};

// A dialog line answers the next dialog of its name only; others are
// cancelled and leave it for later.
TEST(ScriptedAnswerFile, DialogLinesSetTheFieldsAndEndTheDialogOfTheirName)
{
    QTemporaryDir folder;
    const QString script = folder.filePath(QStringLiteral("answers"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Dialog CDExportDXF Ok standard=1 units=2\nDialog CDExportDXF Cancel\n");
    file.close();

    ScriptedAnswerFile ui(script);
    NotingDialog other(QStringLiteral("CDAbout"));
    EXPECT_EQ(ui.runModal(other), kDialogCancel);
    EXPECT_TRUE(other.fields.isEmpty());
    NotingDialog first(QStringLiteral("CDExportDXF"));
    EXPECT_EQ(ui.runModal(first), kDialogOk);
    EXPECT_EQ(first.fields, QStringList({QStringLiteral("standard=1"), QStringLiteral("units=2")}));
    NotingDialog second(QStringLiteral("CDExportDXF"));
    EXPECT_EQ(ui.runModal(second), kDialogCancel);
    EXPECT_EQ(ui.runModal(second), kDialogCancel);
}

} // namespace
} // namespace platform
