/*
 * Passes each call on to the wrapped interface until it is silenced, and from then on answers by
 * itself without touching it. Nothing here switches it back. Callers get the same results as from
 * a user who cancels, so they need no case of their own for a lost display.
 */
#include "SilencedAtEndUi.h"

#include "ui/ModalDialog.h"

using platform::MessageAnswer;
using platform::MessageButtons;

MessageAnswer SilencedAtEndUi::showMessage(const platform::UiMessage& message)
{
    if (!m_silenced)
        return m_shown.showMessage(message);
    // A Yes/No box has no Cancel, so it gets No; the sets not named here fall to Cancel.
    switch (message.buttons) {
    case MessageButtons::YesNo:
        return MessageAnswer::No;
    case MessageButtons::Ok:
        return MessageAnswer::Ok;
    case MessageButtons::AbortRetryIgnore:
        return MessageAnswer::Abort;
    default:
        return MessageAnswer::Cancel;
    }
}

QString SilencedAtEndUi::openFileName(const platform::FileDialogOptions& options)
{
    return m_silenced ? QString() : m_shown.openFileName(options);
}

QString SilencedAtEndUi::saveFileName(const platform::FileDialogOptions& options)
{
    return m_silenced ? QString() : m_shown.saveFileName(options);
}

QString SilencedAtEndUi::folderName(const QString& title, const QString& startFolder)
{
    return m_silenced ? QString() : m_shown.folderName(title, startFolder);
}

std::optional<uint32_t> SilencedAtEndUi::chooseColour(uint32_t initial, const QString& title)
{
    // No value means cancelled, which differs from choosing colour 0.
    return m_silenced ? std::nullopt : m_shown.chooseColour(initial, title);
}

int SilencedAtEndUi::runModal(platform::ModalDialog& dialog)
{
    return m_silenced ? platform::kDialogCancel : m_shown.runModal(dialog);
}

void SilencedAtEndUi::beep()
{
    if (!m_silenced)
        m_shown.beep();
}
