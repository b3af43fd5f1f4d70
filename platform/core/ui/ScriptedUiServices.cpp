/*
 * Plays the user from queues that a test fills before it runs the code under test. Each request is
 * recorded first and then takes the front answer of its queue, or a default when the queue is
 * empty. Open, save and folder dialogs share one queue, so their answers must be prepared in the
 * order in which the dialogs appear.
 */
#include "ui/ScriptedUiServices.h"

#include "ui/ModalDialog.h"

namespace platform {

void ScriptedUiServices::answerMessage(MessageAnswer answer)
{
    m_messageAnswers.append(answer);
}

void ScriptedUiServices::answerPath(const QString& path)
{
    m_pathAnswers.append(path);
}

void ScriptedUiServices::answerColour(std::optional<uint32_t> colour)
{
    m_colourAnswers.append(colour);
}

void ScriptedUiServices::answerDialog(int result, const FieldValues& fields, const QString& expectedName)
{
    m_dialogAnswers.append({result, fields, expectedName});
}

QList<uint32_t> ScriptedUiServices::messageIds() const
{
    QList<uint32_t> ids;
    for (const UiMessage& message : m_messages)
        ids.append(message.stringId);
    return ids;
}

// Counts what is left in all four queues; a test can compare it with 0 to see that every prepared
// answer was asked for.
int ScriptedUiServices::unusedAnswers() const
{
    return int(m_messageAnswers.size() + m_pathAnswers.size() + m_colourAnswers.size()
               + m_dialogAnswers.size());
}

MessageAnswer ScriptedUiServices::showMessage(const UiMessage& message)
{
    m_messages.append(message);
    // The action runs before the queue is looked at, so it can still prepare the answer to this
    // very message.
    if (m_whileShown)
        m_whileShown(message);
    return m_messageAnswers.isEmpty() ? FirstButtonAnswer(message.buttons) : m_messageAnswers.takeFirst();
}

QString ScriptedUiServices::openFileName(const FileDialogOptions& options)
{
    return nextPath(DialogKind::OpenFile, options);
}

QString ScriptedUiServices::saveFileName(const FileDialogOptions& options)
{
    return nextPath(DialogKind::SaveFile, options);
}

QString ScriptedUiServices::folderName(const QString& title, const QString& startFolder)
{
    FileDialogOptions options;
    options.title = title;
    options.folder = startFolder;
    return nextPath(DialogKind::Folder, options);
}

std::optional<uint32_t> ScriptedUiServices::chooseColour(uint32_t initial, const QString& title)
{
    FileDialogOptions options;
    options.title = title;
    m_requests.append({DialogKind::Colour, options, initial});
    // A prepared empty colour cancels just as an empty queue does, but it uses up its place in the
    // queue.
    return m_colourAnswers.isEmpty() ? std::nullopt : m_colourAnswers.takeFirst();
}

int ScriptedUiServices::runModal(ModalDialog& dialog)
{
    const QString name = dialog.dialogName();
    m_dialogsRun.append(name);
    if (m_dialogAnswers.isEmpty())
        return kDialogCancel;
    // The front answer is taken whatever name it expects. A mismatch is only recorded: the fields
    // are still set and the result is still returned.
    const DialogAnswer answer = m_dialogAnswers.takeFirst();
    if (!answer.expectedName.isEmpty() && answer.expectedName != name)
        m_problems.append(QStringLiteral("answer for %1 given to %2").arg(answer.expectedName, name));
    for (const auto& [field, value] : answer.fields) {
        // A refused field does not stop the ones after it.
        if (!dialog.setFieldValue(field, value))
            m_problems.append(QStringLiteral("%1 has no field %2 for %3")
                                  .arg(name, field, value.toString()));
    }
    return answer.result;
}

QString ScriptedUiServices::nextPath(DialogKind kind, const FileDialogOptions& options)
{
    // The 0 only fills the colour member, which path requests do not use.
    m_requests.append({kind, options, 0});
    return m_pathAnswers.isEmpty() ? QString() : m_pathAnswers.takeFirst();
}

} // namespace platform
