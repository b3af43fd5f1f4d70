/*
 * Stands in for the user: the constructor loads the answers, and showMessage records each message
 * before it takes the next answer from the front of the list. When the list runs out, the box's
 * button set decides. The other dialogs return their cancelled result without recording anything.
 */
#include "ScriptedAnswerFile.h"

#include <QFile>

namespace {

using platform::MessageAnswer;
using platform::MessageButtons;

MessageAnswer FirstButton(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel: return MessageAnswer::Yes;
    case MessageButtons::RetryCancel: return MessageAnswer::Retry;
    case MessageButtons::AbortRetryIgnore: return MessageAnswer::Abort;
    default: return MessageAnswer::Ok;
    }
}

// Ignores case, so "yes" and "YES" both match; nothing is returned for an unknown word.
std::optional<MessageAnswer> ParseAnswer(const QString& word)
{
    const std::pair<const char*, MessageAnswer> names[] = {
        {"Ok", MessageAnswer::Ok},       {"Cancel", MessageAnswer::Cancel}, {"Abort", MessageAnswer::Abort},
        {"Retry", MessageAnswer::Retry}, {"Ignore", MessageAnswer::Ignore}, {"Yes", MessageAnswer::Yes},
        {"No", MessageAnswer::No}};
    for (const auto& [name, answer] : names) {
        if (word.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return answer;
    }
    return std::nullopt;
}

} // namespace

ScriptedAnswerFile::ScriptedAnswerFile(const QString& path) : m_recordPath(path + QStringLiteral(".shown"))
{
    QFile file(path);
    // A file that can't be opened leaves the list empty, so each box gets its first button.
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
        m_answers = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

platform::MessageAnswer ScriptedAnswerFile::showMessage(const platform::UiMessage& message)
{
    // Opened anew for each message and closed on return; appending keeps the lines of earlier
    // runs.
    QFile record(m_recordPath);
    if (record.open(QIODevice::Append | QIODevice::Text)) {
        QString text = message.text;
        text.replace(u'\n', QStringLiteral("\\n"));
        record.write((QString::number(message.stringId) + u'\t' + text + u'\n').toUtf8());
    }
    while (!m_answers.isEmpty()) {
        // Words that name no answer are used up and skipped: "maybe" followed by "No" answers the
        // box with No.
        if (const auto answer = ParseAnswer(m_answers.takeFirst().trimmed()))
            return *answer;
    }
    return FirstButton(message.buttons);
}

QString ScriptedAnswerFile::openFileName(const platform::FileDialogOptions&) { return {}; }
QString ScriptedAnswerFile::saveFileName(const platform::FileDialogOptions&) { return {}; }
QString ScriptedAnswerFile::folderName(const QString&, const QString&) { return {}; }
std::optional<uint32_t> ScriptedAnswerFile::chooseColour(uint32_t, const QString&) { return std::nullopt; }
int ScriptedAnswerFile::runModal(platform::ModalDialog&) { return platform::kDialogCancel; }
