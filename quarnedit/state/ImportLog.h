#pragma once

#include "files/CTextFile.h"

#include <QString>

#include <cstdint>

// The editor's import log "quarnedit_import.log" in its data folder, written
// anew by every catalogue import: a header naming the kind of import and its
// sources and targets, one numbered line per problem, and the result. UTF-16
// with a byte-order mark; every text is followed by CR LF. Shared by the XML
// catalogue import and the older-catalogue import.
class ImportLog {
public:
    static QString FileName() { return QStringLiteral("quarnedit_import.log"); }

    ImportLog() = default;
    // A log still open at the end was not closed by its import: it failed.
    ~ImportLog();
    ImportLog(const ImportLog&) = delete;
    ImportLog& operator=(const ImportLog&) = delete;

    // Replaces the log in `dataFolder` and writes the header: the older
    // catalogue's (olderCatalogue true: source, its texture root, target, its
    // texture root, whether the pictures lie in their brand tree) or the
    // XML import's (source and target only). -1 when the file cannot be
    // created: the import then runs without a log and every call below does
    // nothing.
    int32_t Open(const QString& dataFolder, bool olderCatalogue, const QString& source,
                 const QString& sourceTextureRoot, const QString& target, const QString& targetTextureRoot,
                 bool texturesInTree);
    // "<n>: <text>", n counting from 1. -1 when the log is not open.
    int32_t WriteLine(const QString& text);
    // The separator and the result: failed, finished without a numbered
    // line, or finished with their count. -1 when the log is not open.
    int32_t Close(bool success);

    bool IsOpen() const { return m_open; }
    const QString& Path() const { return m_path; }

private:
    void WriteText(const QString& text);

    CTextFile m_file;
    QString m_path;
    int32_t m_nextLine = 1;
    bool m_open = false;
};
