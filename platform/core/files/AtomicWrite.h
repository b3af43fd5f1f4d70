#pragma once

#include <QByteArray>
#include <QString>

// Every file the programs write is written under a temporary name in its
// own folder and renamed over the target only when all of it was written:
// a failure or a crash leaves the previous file as it was.
namespace platform {

// Writes bytes as the whole content of path (either separator). False when
// the folder is missing or the file could not be written or renamed; the
// reason then goes to *error when error is given.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace platform
