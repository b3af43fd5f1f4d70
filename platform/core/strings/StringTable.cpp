/*
 * Builds the id-to-text hash, either from compiled-in entries taken as they are or from
 * tab-separated lines whose escapes are resolved by Unescape. An id that occurs twice keeps its
 * last text.
 */
#include "strings/StringTable.h"

#include <QByteArray>
#include <QList>

namespace platform {

namespace {

QString Unescape(QStringView escaped)
{
    QString text;
    text.reserve(escaped.size());
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        const QChar c = escaped[i];
        const QChar next = i + 1 < escaped.size() ? escaped[i + 1] : QChar();
        const QChar replacement = next == u'n' ? QChar(u'\n')
                                  : next == u'r' ? QChar(u'\r')
                                  : next == u't' ? QChar(u'\t')
                                  : next == u'\\' ? QChar(u'\\')
                                                  : QChar();
        if (c == u'\\' && !replacement.isNull()) {
            text.append(replacement);
            // Skips the second character of the pair, so that in C:\\new the n after the two
            // backslashes is not read as a line feed.
            ++i;
        } else {
            text.append(c);
        }
    }
    return text;
}

} // namespace

StringTable::StringTable(std::span<const Entry> entries)
{
    for (const Entry& entry : entries)
        m_texts.insert(entry.id, QString::fromUtf8(entry.text));
}

StringTable StringTable::fromTsv(const QByteArray& utf8)
{
    StringTable table;
    for (QByteArray line : utf8.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype tab = line.indexOf('\t');
        // Zero means an empty id and -1 no tab at all; only the first tab separates, later ones
        // belong to the text.
        if (tab <= 0 || line.startsWith('#'))
            continue;
        bool isNumber = false;
        const uint id = line.left(tab).toUInt(&isNumber);
        if (isNumber)
            table.m_texts.insert(id, Unescape(QString::fromUtf8(line.mid(tab + 1))));
    }
    return table;
}

} // namespace platform
