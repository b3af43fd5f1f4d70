#pragma once

#include "ui/UiServices.h"

#include <QStringList>

namespace platform {

// Test-only UiServices of the programs, chosen when the environment variable
// QUARN_TEST_UI_SCRIPT names an answer file. One answer a line: "Path <path>"
// answers the next file or folder dialog with the path (in order; with none
// left the dialog is cancelled); any other line ("Yes", "No", "Ok",
// "Cancel", ...) answers the next message box (with none left a box gets its
// first button); "Dialog <name> <result> <field>=<value> ..." answers the
// next modal dialog of that name: its fields are set in order (a value
// holds no blank), then it ends with the result. Each message shown is
// appended to the file "<answer file>.shown" as one line: its string id, a
// tab, and its text with line feeds written as "\n"; a beep is recorded as
// "0", a tab and "beep". Colour dialogs are cancelled and modal dialogs
// without an answer end with Cancel. Nothing is shown on screen. "Wait
// <answer>" lets the message stand as a shown box does, in an event loop of
// its own, until the file "<answer file>.go" appears (it is removed), then
// answers.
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
    struct DialogAnswer {
        QString name;
        int result = kDialogCancel;
        QStringList fields; // "<field>=<value>"
    };

    QString NextPath();
    // The message's own event loop, until the go file appears.
    void StandUntilLetGo();
    void Record(uint32_t stringId, QString text);

    QString m_recordPath;
    QString m_goPath;
    QStringList m_answers;
    QStringList m_paths;
    QList<DialogAnswer> m_dialogs;
};

} // namespace platform
