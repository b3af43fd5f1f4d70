/*
 * Turns each call into one compact JSON object and appends it to the journal as a line of its own.
 * The recording methods only choose the keys; all of them hand the object to Write, which drops it
 * unless Open has opened a file before.
 */
#include "SlotJournal.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace domalsim {

bool SlotJournal::Open(const QString& path)
{
    // Succeeds with m_file left closed, which is what makes Write do nothing.
    if (path.isEmpty())
        return true;
    m_file.setFileName(path);
    return m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
}

void SlotJournal::Slot(const char* table, int slot, const QJsonArray& arguments, qint64 result, bool answered)
{
    // QJsonObject sorts its keys, so the file has args, result, slot, table whatever the order
    // here.
    QJsonObject line{{QStringLiteral("table"), QString::fromLatin1(table)},
                     {QStringLiteral("slot"), slot},
                     {QStringLiteral("result"), result}};
    if (answered)
        line.insert(QStringLiteral("args"), arguments);
    else
        line.insert(QStringLiteral("answered"), false);
    Write(line);
}

void SlotJournal::Export(const QString& name, qint64 result)
{
    Write(QJsonObject{{QStringLiteral("export"), name}, {QStringLiteral("result"), result}});
}

void SlotJournal::Action(const QString& name, const QJsonArray& arguments, qint64 result)
{
    Write(QJsonObject{{QStringLiteral("action"), name}, {QStringLiteral("args"), arguments},
                      {QStringLiteral("result"), result}});
}

void SlotJournal::Module(const char* module, const char* function, const QJsonArray& arguments, qint64 result)
{
    Write(QJsonObject{{QStringLiteral("module"), QString::fromLatin1(module)},
                      {QStringLiteral("function"), QString::fromLatin1(function)},
                      {QStringLiteral("args"), arguments},
                      {QStringLiteral("result"), result}});
}

void SlotJournal::Write(const QJsonObject& line)
{
    if (!m_file.isOpen())
        return;
    m_file.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
    // Flushed per line so that the calls made before a crash are already in the file.
    m_file.flush();
}

} // namespace domalsim
