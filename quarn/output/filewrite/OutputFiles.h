#pragma once

#include "files/RegularFile.h"

#include <QByteArray>
#include <QString>

class QImage;

#include <optional>

namespace platform {
class AtomicFileSet;
}

// The outputs' files (the offer, tables, printouts, drawings, pictures, the
// host project's list) are written as the project is: whole under temporary
// names, then put in place of the old files, which stay as they were to the
// byte when anything fails. The user reads why in the program's words: the
// file that failed and the system error as SystemErrorText names it; the
// system's own words go to the log.

// "Soubor <path> nelze uložit: <reason>." for a system error number, or
// for what lies in the file's place when the write refused it for its kind.
QString FileNotSavedText(const QString& path, int code, platform::FileKind kind = platform::FileKind::Regular);

// Commits the set: none when every file replaced its target, else the
// user's text of the failure (also after an Add that failed).
std::optional<QString> CommitOutputFiles(platform::AtomicFileSet& files);

// The bytes as the whole content of path: none when written, else the
// user's text of the failure.
std::optional<QString> WriteOutputFile(const QString& path, const QByteArray& bytes);

// The picture encoded as the path's extension selects, written as
// WriteOutputFile writes bytes; an empty text when it cannot be encoded
// (a null picture, no encoder for the extension).
std::optional<QString> WriteOutputPicture(const QImage& picture, const QString& path);

// The whole content of the file at from as the coming content of path in
// the set, copied a piece at a time: none when the copy was begun (an Add
// that fails, also by a read that fails partway, is told by
// CommitOutputFiles), else the user's text of why not. A file that cannot
// be opened, or that does not end with completeEnding (when given), fails
// as path with a disk error.
std::optional<QString> AddOutputCopy(platform::AtomicFileSet& files, const QString& from, const QString& path,
                                     const QByteArray& completeEnding = {});

// The whole content of a file that another writer (a library, the print
// system) made aside, put at path as WriteOutputFile puts bytes; read as
// AddOutputCopy reads it (completeEnding: a writer that does not tell of a
// full disk leaves its file cut short).
std::optional<QString> MoveOutputFile(const QString& madeAside, const QString& path,
                                      const QByteArray& completeEnding = {});
