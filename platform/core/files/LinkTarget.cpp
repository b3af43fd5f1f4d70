#include "files/LinkTarget.h"

#include "files/Paths.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <climits>

#include <unistd.h>

namespace platform {

namespace {

// Symbolic links followed from a path to the file it names, at most (the
// system's own limit).
constexpr int kLinkLimit = 40;

} // namespace

std::optional<QString> LinkTarget(const QString& path)
{
    if (!FileSystemBytes(path)) {
        errno = EILSEQ;
        return std::nullopt;
    }
    QString file = QFileInfo(path).absoluteFilePath();
    int links = 0;
    for (;; ++links) {
        char linked[PATH_MAX];
        const ssize_t length = ::readlink(QFile::encodeName(file).constData(), linked, sizeof linked);
        if (length < 0)
            break;
        if (links == kLinkLimit) {
            errno = ELOOP;
            return std::nullopt;
        }
        // A link to a name the text cannot hold is not followed under
        // another name.
        const QByteArray bytes(linked, length);
        const QString next = QFile::decodeName(bytes);
        if (QFile::encodeName(next) != bytes) {
            errno = EILSEQ;
            return std::nullopt;
        }
        file = next.startsWith(u'/') ? next : file.left(file.lastIndexOf(u'/') + 1) + next;
    }
    if (links == 0)
        return file;
    const qsizetype slash = file.lastIndexOf(u'/');
    const QString folder = QFileInfo(file.left(std::max<qsizetype>(slash, 1))).canonicalFilePath();
    return folder.isEmpty() ? file : JoinPath(folder, file.mid(slash + 1));
}

} // namespace platform
