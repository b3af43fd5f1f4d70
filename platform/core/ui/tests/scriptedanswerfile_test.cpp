#include "ui/ScriptedAnswerFile.h"

#include <QFile>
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
    ui.beep();
    EXPECT_EQ(ui.saveFileName({}), QStringLiteral("/data/copy.mdb"));
    EXPECT_EQ(ui.showMessage(question), MessageAnswer::Yes);
    // Nothing left: dialogs are cancelled, boxes get their first button.
    EXPECT_EQ(ui.folderName(QString(), QString()), QString());
    question.buttons = MessageButtons::RetryCancel;
    EXPECT_EQ(ui.showMessage(question), MessageAnswer::Retry);

    QFile shown(script + QStringLiteral(".shown"));
    ASSERT_TRUE(shown.open(QIODevice::ReadOnly));
    EXPECT_EQ(shown.readAll(), QByteArray("650\tOpravdu?\\nAno\n0\tbeep\n650\tOpravdu?\\nAno\n650\tOpravdu?\\nAno\n"));
}

} // namespace
} // namespace platform
