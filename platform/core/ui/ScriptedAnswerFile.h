#pragma once

#include "ui/UiServices.h"

#include <QStringList>

namespace platform {

// Test-only UiServices of the programs, chosen when the environment variable
// QUARN_TEST_UI_SCRIPT names an answer file. One answer a line: "Path <path>"
// answers the next file or folder dialog with the path (in order; with none
// left the dialog is cancelled); any other line ("Yes", "No", "Ok",
// "Cancel", ...) answers the next message box (with none left a box gets its
// first button). Each message shown is appended to the file
// "<answer file>.shown" as one line: its string id, a tab, and its text with
// line feeds written as "\n". Colour dialogs are cancelled and modal
// dialogs end with Cancel; a beep is recorded as "0", a tab and "beep".
// Nothing is shown on screen.
class ScriptedAnswerFile : public UiServices {
public:
    explicit ScriptedAnswerFile(const QString& path);

    MessageAnswer showMessage(const UiMessage& message) override;
    QString openFileName(const FileDialogOptions& options) override;
    QString saveFileName(const FileDialogOptions& options) override;
    QString folderName(const QString& title, const QString& startFolder) override;
    std::optional<uint32_t> chooseColour(uint32_t initial, const QString& title = {}) override;
    int runModal(ModalDialog& dialog) override;
    // Recorded as the line "0<tab>beep".
    void beep() override;

private:
    QString NextPath();
    void Record(uint32_t stringId, QString text);

    QString m_recordPath;
    QStringList m_answers;
    QStringList m_paths;
};

} // namespace platform
