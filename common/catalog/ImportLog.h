#pragma once

#include "files/CTextFile.h"

#include <QString>

#include <cstdint>
#include <utility>

// The file name and string ids of one program's import log. A text that
// ends in a line feed is written with it, before the CR LF every line gets.
struct ImportLogTexts {
    QString fileName;
    uint32_t title = 0;
    uint32_t kindXml = 0;
    uint32_t kindOlder = 0;
    uint32_t source = 0;
    uint32_t sourceTextures = 0;
    uint32_t target = 0;
    uint32_t targetTextures = 0;
    uint32_t treeNotBuilt = 0;
    uint32_t treeBuilt = 0;
    uint32_t rule = 0;
    uint32_t failed = 0;
    uint32_t faultCount = 0; // %1: the number of numbered lines
    uint32_t succeeded = 0;
};

// The log of a catalogue import, in the program's data folder and written
// anew by every import: UTF-16 little-endian with a byte-order mark, every
// text followed by CR LF. A header naming the kind of import, its source and
// target, one numbered line per problem ("1: ..."), then a rule and the
// result. The editor's imports write "quarnedit_import.log"; the main
// program's older-catalogue conversion its own log with its own texts.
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

    // The editor's log.
    static ImportLogTexts EditorTexts();
    static QString FileName() { return EditorTexts().fileName; }

    ImportLog() : ImportLog(EditorTexts()) {}
    explicit ImportLog(ImportLogTexts texts) : m_texts(std::move(texts)) {}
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

    ImportLogTexts m_texts;
    CTextFile m_file;
    QString m_path;
    int32_t m_nextLine = 1;
    bool m_open = false;
};
