#pragma once

#include "ui/UiServices.h"

#include <QList>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <utility>

namespace platform {

// UiServices for tests: records every message (string id and final text) and
// every dialog request, and answers each kind from its own queue of prepared
// answers, in order. With no answer left, a message gets its first button
// (the default button of a box), a file, folder or colour dialog is cancelled
// and a modal dialog ends with kDialogCancel.
class ScriptedUiServices : public UiServices {
public:
    enum class DialogKind { OpenFile, SaveFile, Folder, Colour };
    struct DialogRequest {
        DialogKind kind;
        FileDialogOptions options; // for a folder: title and folder; for a colour: title
        uint32_t initialColour = 0;
    };
    using FieldValues = QList<std::pair<QString, QVariant>>;

    void answerMessage(MessageAnswer answer);
    // Runs while each message stands, before its answer: what happens
    // meanwhile (another program ends, an event arrives).
    void whileShown(std::function<void(const UiMessage&)> action) { m_whileShown = std::move(action); }
    // Answers the next open, save or folder dialog; an empty path cancels it.
    void answerPath(const QString& path);
    void answerColour(std::optional<uint32_t> colour);
    // Answers the next modal dialog: the fields are set in the given order,
    // then the dialog ends with the result. An expected name that differs
    // from the dialog's own is recorded as a problem.
    void answerDialog(int result, const FieldValues& fields = {}, const QString& expectedName = {});

    const QList<UiMessage>& messages() const { return m_messages; }
    QList<uint32_t> messageIds() const;
    const QList<DialogRequest>& dialogRequests() const { return m_requests; }
    const QStringList& modalDialogsRun() const { return m_dialogsRun; }
    // Prepared answers that did not fit what the code asked; empty in a good run.
    const QStringList& problems() const { return m_problems; }
    // Prepared answers that nothing asked for.
    int unusedAnswers() const;

    MessageAnswer showMessage(const UiMessage& message) override;
    QString openFileName(const FileDialogOptions& options) override;
    QString saveFileName(const FileDialogOptions& options) override;
    QString folderName(const QString& title, const QString& startFolder) override;
    std::optional<uint32_t> chooseColour(uint32_t initial, const QString& title = {}) override;
    int runModal(ModalDialog& dialog) override;
    void beep() override { ++m_beeps; }
    int beeps() const { return m_beeps; }

private:
    struct DialogAnswer {
        int result;
        FieldValues fields;
        QString expectedName;
    };

    QString nextPath(DialogKind kind, const FileDialogOptions& options);

    QList<MessageAnswer> m_messageAnswers;
    QStringList m_pathAnswers;
    QList<std::optional<uint32_t>> m_colourAnswers;
    QList<DialogAnswer> m_dialogAnswers;

    QList<UiMessage> m_messages;
    QList<DialogRequest> m_requests;
    QStringList m_dialogsRun;
    QStringList m_problems;
    int m_beeps = 0;
    std::function<void(const UiMessage&)> m_whileShown;
};

} // namespace platform
