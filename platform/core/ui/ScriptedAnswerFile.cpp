/*
 * Answers the program's dialogs from a text file that is read once, in the constructor, and sorted
 * into separate queues for messages, paths and modal dialogs. Each call takes its answer out of
 * its queue, so the order within a kind matters but the order between kinds does not. Messages and
 * beeps are also appended to a record file beside the script.
 */
#include "ui/ScriptedAnswerFile.h"

#include "ui/ModalDialog.h"

#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QVariant>

namespace platform {
namespace {

const QString kPathPrefix = QStringLiteral("Path ");
const QString kDialogPrefix = QStringLiteral("Dialog ");
const QString kWaitPrefix = QStringLiteral("Wait ");
// How often a standing box looks for the file that lets it go.
constexpr int kLookForGoMs = 20;

// Letter case is ignored; an unknown word gives no answer, which lets showMessage go on to the
// next line.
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

// A script that cannot be opened leaves all queues empty, so every dialog gets its default
// outcome.
ScriptedAnswerFile::ScriptedAnswerFile(const QString& path)
    : m_recordPath(path + QStringLiteral(".shown")), m_goPath(path + QStringLiteral(".go"))
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(kPathPrefix)) {
            m_paths << line.mid(kPathPrefix.size());
        } else if (line.startsWith(kDialogPrefix)) {
            QStringList words = line.mid(kDialogPrefix.size()).split(u' ', Qt::SkipEmptyParts);
            // The braces are evaluated from left to right, so the name is taken before the result
            // and the rest are the fields: "Dialog Setup 1 W=20 H=5" gives Setup, 1 and the two
            // fields. A result that is no number becomes 0.
            if (words.size() >= 2)
                m_dialogs.append({words.takeFirst(), words.takeFirst().toInt(), words});
        } else
            m_answers << line;
    }
}

// The file is opened and closed for each entry, so an entry can be read from outside while its
// message still stands. An entry is dropped when the file does not open.
void ScriptedAnswerFile::Record(uint32_t stringId, QString text)
{
    QFile record(m_recordPath);
    if (record.open(QIODevice::Append | QIODevice::Text)) {
        text.replace(u'\n', QStringLiteral("\\n"));
        record.write((QString::number(stringId) + u'\t' + text + u'\n').toUtf8());
    }
}

void ScriptedAnswerFile::beep() { Record(0, QStringLiteral("beep")); }

MessageAnswer ScriptedAnswerFile::showMessage(const UiMessage& message)
{
    Record(message.stringId, message.text);
    // Lines that hold no known answer are used up and skipped. "Wait Yes" first stands and then
    // returns Yes.
    while (!m_answers.isEmpty()) {
        QString line = m_answers.takeFirst().trimmed();
        if (line.startsWith(kWaitPrefix)) {
            line = line.mid(kWaitPrefix.size());
            StandUntilLetGo();
        }
        if (const auto answer = ParseAnswer(line))
            return *answer;
    }
    return FirstButtonAnswer(message.buttons);
}

void ScriptedAnswerFile::StandUntilLetGo()
{
    QEventLoop standing;
    QTimer look;
    look.setInterval(kLookForGoMs);
    QObject::connect(&look, &QTimer::timeout, &standing, [&] {
        // Removing the file is both the test and the reset: it succeeds only if the file was
        // there, so each wait needs a new one. There is no time limit.
        if (QFile::remove(m_goPath))
            standing.quit();
    });
    look.start();
    standing.exec();
}

QString ScriptedAnswerFile::NextPath()
{
    return m_paths.isEmpty() ? QString() : m_paths.takeFirst();
}

QString ScriptedAnswerFile::openFileName(const FileDialogOptions&) { return NextPath(); }
QString ScriptedAnswerFile::saveFileName(const FileDialogOptions&) { return NextPath(); }
QString ScriptedAnswerFile::folderName(const QString&, const QString&) { return NextPath(); }
std::optional<uint32_t> ScriptedAnswerFile::chooseColour(uint32_t, const QString&) { return std::nullopt; }
int ScriptedAnswerFile::runModal(ModalDialog& dialog)
{
    // The first answer with this dialog's name is taken; answers for other names keep their place.
    for (qsizetype i = 0; i < m_dialogs.size(); ++i) {
        if (m_dialogs[i].name != dialog.dialogName())
            continue;
        const DialogAnswer answer = m_dialogs.takeAt(i);
        for (const QString& field : answer.fields) {
            const qsizetype equals = field.indexOf(u'=');
            // Only the first equals sign divides, so "a=b=c" sets a to "b=c"; a field without a
            // name is skipped.
            if (equals > 0)
                dialog.setFieldValue(field.left(equals), field.mid(equals + 1));
        }
        return answer.result;
    }
    return kDialogCancel;
}

} // namespace platform
