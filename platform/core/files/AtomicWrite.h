#pragma once

#include <QByteArray>
#include <QString>

// Every file the programs write is written under a temporary name in its
// own folder and renamed over the target only when all of it was written:
// a failure or a crash leaves the previous file as it was.
//
// The temporary file is named after the target: "<name>.quarn-save-" and six
// letters or digits ("plan.xml.quarn-save-a81Kz0"), the name shortened where
// the whole would exceed 255 bytes. The writer holds a lock
// on it for as long as it writes; a temporary file of that name that nobody
// holds locked was left by a save that was killed, and the next write of
// the same target removes it. Nothing else in the folder is touched.
namespace platform {

// Writes bytes as the whole content of path, its bytes as they are ("\" is
// a letter of a name). False when the folder is missing or the file could
// not be written or renamed; the reason then goes to *error when error is
// given. An existing file keeps its
// permissions; a new one gets those the process's umask allows.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The name of the temporary files of a target file name, without the six
// characters that make each unique. Several files written as one: see
// AtomicFileSet.h.
QString AtomicWriteTemporaryPrefix(const QString& fileName);
// Removes the temporary files of the target file fileName in folder that
// no writer holds locked: their writers were killed before they could
// rename or remove them. The next write of the target does it as well; a
// program calls it where it meets a file it writes now and then (a log).
void RemoveAbandonedTemporaries(const QString& folder, const QString& fileName);
// The letters and digits after the prefix that make each temporary name unique.
inline constexpr int kAtomicWriteUniqueLength = 6;

} // namespace platform
