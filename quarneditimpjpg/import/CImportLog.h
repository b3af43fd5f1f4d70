#pragma once

#include "files/CTextFile.h"

#include <QString>

#include <cstdint>

class QDateTime;
struct ImportOptions;
struct PreparedPicture;

// The import log "quarneditimpjpg.log": UTF-16 with a byte-order mark,
// written anew by every run. A header with the run's settings, numbered
// lines in the order of events, then "---" and the final status. Lines are
// written by one thread at a time (the worker while it runs, the GUI thread
// before and after); the log takes no lock.
class CImportLog {
public:
    // Numbered line codes; any other code writes "<n>: <text>".
    enum Code : int32_t {
        kNotLoaded = -1,        // a picture failed to load, no tile
        kNotResampled = -2,     // a picture was not rescaled or not saved
        kNoDimensions = -3,     // the picture's name gave no size
        kTileRemoved = -4,      // update mode: the tile's picture is gone
        kSerieRemoved = -5,     // clean-up after a finished run
        kFamilyRemoved = -6,
        kBrandRemoved = -7,
        kPlain = 0,
    };

    static QString FileName() { return QStringLiteral("quarneditimpjpg.log"); }

    // Replaces the log at `path` and writes the header from the options
    // (`createdNew`: the target was made from the template; `startedAt`: the
    // time of the Start). 0, or -1 when the file cannot be opened (the run
    // then goes on without a log).
    int32_t Open(const QString& path, const ImportOptions& options, bool createdNew, const QDateTime& startedAt);
    // -1 when the log is not open.
    int32_t WriteLine(int32_t code, const QString& text);
    // A numbered line: the picture at `place` gave a size in millimetres
    // that the tile form refuses, so no tile was added. -1 when not open.
    int32_t WriteOutsideTheForm(const QString& place, double width, double height);
    // A numbered line: the picture at `place` has in its name or its
    // folders' the character at `at` that a catalogue text cannot hold, so
    // no tile was added. -1 when not open.
    int32_t WriteUnstorableName(const QString& place, qsizetype at);
    // A numbered line: the picture at `place` could not be read, and why;
    // no tile was added. -1 when not open.
    int32_t WriteNotLoaded(const QString& place, const PreparedPicture& picture);
    // "---" and the status, then the file is closed. -1 when not open.
    int32_t Close(const QString& status);

    bool IsOpen() const { return m_open; }

private:
    void WriteRaw(const QString& line);

    CTextFile m_file;
    int32_t m_nextLine = 1;
    bool m_open = false;
};
