#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <span>

class QByteArray;

namespace platform {

// A string table: texts by numeric id, as a program's resource bundle holds
// them. Texts are kept as written, printf formats included.
class StringTable {
public:
    // One compiled-in entry; the text is UTF-8 and already unescaped.
    struct Entry {
        uint32_t id;
        const char* text;
    };

    StringTable() = default;
    // A table compiled into the program (a library that carries its own texts).
    explicit StringTable(std::span<const Entry> entries);

    // Reads the bundle's table: one "id<TAB>text" per line, UTF-8, with "\n",
    // "\r", "\t" and "\\" standing for a line feed, a carriage return, a tab
    // and a backslash (any other backslash stays as it is). Blank lines and
    // lines starting with "#" are skipped, as are lines without a numeric id.
    static StringTable fromTsv(const QByteArray& utf8);

    // The text of the id; empty when the table has no such id.
    QString text(uint32_t id) const { return m_texts.value(id); }
    bool contains(uint32_t id) const { return m_texts.contains(id); }
    qsizetype size() const { return m_texts.size(); }

private:
    QHash<uint32_t, QString> m_texts;
};

} // namespace platform
