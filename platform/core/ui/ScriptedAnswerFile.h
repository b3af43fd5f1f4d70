#pragma once

#include "ui/UiServices.h"

#include <QStringList>

namespace platform {

// Test-only UiServices of the programs, chosen when the environment variable
// QUARN_TEST_UI_SCRIPT names an answer file. One answer a line: "Path <path>"
// answers the next file or folder dialog with the path (in order; with none
// left the dialog is cancelled); any other line ("Yes", "No", "Ok",
// "Cancel", ...) answers the next message box (with none left a box gets its
// first button); "Dialog <name> <Ok|Cancel> [field=value ...]" answers the
// next modal dialog of that name: the fields are set in order, then it ends
// with the result. Each message shown is appended to the file
// "<answer file>.shown" as one line: its string id, a tab, and its text with
// line feeds written as "\n". Colour dialogs are cancelled, and modal
// dialogs without an answer end with Cancel. Nothing is shown on screen.
class ScriptedAnswerFile : public UiServices {
public:
    explicit ScriptedAnswerFile(const QString& path);

    MessageAnswer showMessage(const UiMessage& message) override;
    QString openFileName(const FileDialogOptions& options) override;
    QString saveFileName(const FileDialogOptions& options) override;
    QString folderName(const QString& title, const QString& startFolder) override;
    std::optional<uint32_t> chooseColour(uint32_t initial, const QString& title = {}) override;
    int runModal(ModalDialog& dialog) override;

private:
    QString NextPath();

    QString m_recordPath;
    QStringList m_answers;
    QStringList m_paths;
    QStringList m_dialogs;
};

} // namespace platform
