#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace platform {

class ModalDialog;

enum class MessageIcon { None, Stop, Exclamation, Information, Question };

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };

// The answers keep the values of the Windows dialog-box command ids, which
// callers compare with and pass on.
enum class MessageAnswer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// The answer of a message's first button: what a scripted run answers when
// its script says nothing.
MessageAnswer FirstButtonAnswer(MessageButtons buttons);

// How a modal dialog ended; a dialog may also end with a value of its own.
constexpr int kDialogOk = 1;
constexpr int kDialogCancel = 2;

struct UiMessage {
    uint32_t stringId = 0; // the string table id the text comes from; 0 for a text built in code
    QString text;          // the final text, as shown
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    QString caption;       // empty: the application's title
};

struct FileDialogOptions {
    QString title;
    // The filter as the string tables keep it: "Project (*.xml)|*.xml|All (*.*)|*.*||".
    QString filter;
    QString folder;        // where the dialog starts; empty: where it was last
    QString fileName;      // the name proposed in the dialog
    QString defaultSuffix; // added to a typed name without one, without the dot
};

// Every message box, question, file, folder and colour dialog and every modal
// dialog that logic starts goes through this interface, so that tests can
// answer them (ScriptedUiServices) where the program shows them
// (QtUiServices of platform_widgets). Logic never runs a dialog itself.
class UiServices {
public:
    virtual ~UiServices() = default;

    // Shows the message and returns the button the user chose.
    virtual MessageAnswer showMessage(const UiMessage& message) = 0;
    // The chosen path; empty when the user cancelled.
    virtual QString openFileName(const FileDialogOptions& options) = 0;
    virtual QString saveFileName(const FileDialogOptions& options) = 0;
    virtual QString folderName(const QString& title, const QString& startFolder) = 0;
    // Colours are 0x00BBGGRR; nothing when the user cancelled.
    virtual std::optional<uint32_t> chooseColour(uint32_t initial, const QString& title = {}) = 0;
    // Runs the dialog modally and returns how it ended (kDialogOk, kDialogCancel, ...).
    virtual int runModal(ModalDialog& dialog) = 0;
    // The warning sound of a refused input (the exclamation sound).
    virtual void beep() = 0;

    // The text of a string id (LoadStr).
    MessageAnswer messageBox(uint32_t stringId, MessageIcon icon,
                             MessageButtons buttons = MessageButtons::Ok);
    // A text made from a string id, e.g. formatted with FormatResStr.
    MessageAnswer messageBox(uint32_t stringId, const QString& text, MessageIcon icon,
                             MessageButtons buttons = MessageButtons::Ok);
    // A text built in code.
    MessageAnswer messageText(const QString& text, MessageIcon icon,
                              MessageButtons buttons = MessageButtons::Ok);
    // Yes and No with the question icon; true for Yes.
    bool question(uint32_t stringId);
    bool questionText(const QString& text);
};

} // namespace platform
