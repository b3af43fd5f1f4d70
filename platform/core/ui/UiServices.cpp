/*
 * Turns the short forms of a message into one UiMessage and hands it to the virtual showMessage,
 * so an implementation has a single place to show or answer it. The question forms go the same way
 * and reduce the answer to a bool.
 */
#include "ui/UiServices.h"

#include "strings/ResStrings.h"

namespace platform {

MessageAnswer FirstButtonAnswer(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
    case MessageButtons::OkCancel:
        return MessageAnswer::Ok;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel:
        return MessageAnswer::Yes;
    case MessageButtons::RetryCancel:
        return MessageAnswer::Retry;
    case MessageButtons::AbortRetryIgnore:
        return MessageAnswer::Abort;
    }
    // Reached only by a value outside the enumeration.
    return MessageAnswer::Ok;
}

MessageAnswer UiServices::messageBox(uint32_t stringId, MessageIcon icon, MessageButtons buttons)
{
    return messageBox(stringId, LoadStr(stringId), icon, buttons);
}

MessageAnswer UiServices::messageBox(uint32_t stringId, const QString& text, MessageIcon icon,
                                     MessageButtons buttons)
{
    // The caption stays empty, which stands for the application's title.
    UiMessage message;
    message.stringId = stringId;
    message.text = text;
    message.icon = icon;
    message.buttons = buttons;
    return showMessage(message);
}

MessageAnswer UiServices::messageText(const QString& text, MessageIcon icon, MessageButtons buttons)
{
    // Id 0 marks a text that has no string table entry.
    return messageBox(0, text, icon, buttons);
}

bool UiServices::question(uint32_t stringId)
{
    return messageBox(stringId, MessageIcon::Question, MessageButtons::YesNo) == MessageAnswer::Yes;
}

bool UiServices::questionText(const QString& text)
{
    return messageText(text, MessageIcon::Question, MessageButtons::YesNo) == MessageAnswer::Yes;
}

} // namespace platform
