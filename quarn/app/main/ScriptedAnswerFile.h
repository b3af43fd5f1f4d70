#pragma once

#include "ui/UiServices.h"

#include <QStringList>

// Test-only UiServices of the program, chosen when the environment variable
// QUARN_TEST_UI_SCRIPT names an answer file: one answer a line ("Yes",
// "No", "Ok", "Cancel", ...), used in order by the message boxes; with none
// left a box gets its first button. Each message shown is appended to the
// file "<answer file>.shown" as one line: its string id, a tab, and its text
// with line feeds written as "\n". File, folder and colour dialogs are
// cancelled and modal dialogs end with Cancel. Nothing is shown on screen.
class ScriptedAnswerFile : public platform::UiServices {
public:
    explicit ScriptedAnswerFile(const QString& path);

    platform::MessageAnswer showMessage(const platform::UiMessage& message) override;
    QString openFileName(const platform::FileDialogOptions& options) override;
    QString saveFileName(const platform::FileDialogOptions& options) override;
    QString folderName(const QString& title, const QString& startFolder) override;
    std::optional<uint32_t> chooseColour(uint32_t initial, const QString& title = {}) override;
    int runModal(platform::ModalDialog& dialog) override;

private:
    QString m_recordPath;
    QStringList m_answers;
};
