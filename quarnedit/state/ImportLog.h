#pragma once

#include "files/CTextFile.h"

#include <QString>

#include <cstdint>

// The catalogue imports' log "quarnedit_import.log" in the editor's data
// folder, written anew by every import: UTF-16 little-endian with a byte-order
// mark, every text followed by CR LF. A header naming the kind of import, its
// source and target, one numbered line per problem ("1: ..."), then a rule
// and the result.
class ImportLog {
public:
    enum class Kind { Xml, OlderCatalogue };

    struct Header {
        Kind kind = Kind::Xml;
        QString source;
        QString sourceTextureRoot; // older catalogues only
        QString target;
        QString targetTextureRoot; // older catalogues only
        // Older catalogues: the source pictures already lie in the brand,
        // family and serie folders.
        bool texturesInTree = false;
    };

    static QString FileName() { return QStringLiteral("quarnedit_import.log"); }

    ImportLog() = default;
    ~ImportLog(); // an import cut short is closed as failed
    ImportLog(const ImportLog&) = delete;
    ImportLog& operator=(const ImportLog&) = delete;

    // Replaces the log in `dataFolder` and writes the header. -1 when the
    // file cannot be created: the import then runs without a log, and the
    // other calls do nothing.
    int32_t Open(const QString& dataFolder, const Header& header);
    // One numbered line; -1 while the log is not open.
    int32_t WriteLine(const QString& text);
    // The rule and the result, then the file is closed; -1 while not open.
    int32_t Close(bool success);

    bool IsOpen() const { return m_open; }
    QString Path() const { return m_path; }

private:
    void WriteRaw(const QString& text);

    CTextFile m_file;
    QString m_path;
    int32_t m_nextLine = 1;
    bool m_open = false;
};
