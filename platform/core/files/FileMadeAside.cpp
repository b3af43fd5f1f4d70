/*
 * Makes an empty, locked temporary file beside the file that a target leads to, and removes it on
 * destruction. The constructor follows the links, checks the kind and only then makes the file.
 */
#include "files/FileMadeAside.h"

#include "files/LinkTarget.h"
#include "files/LockedTemporary.h"

#include <QFile>

#include <cerrno>
#include <optional>

#include <unistd.h>

namespace platform {

FileMadeAside::FileMadeAside(const QString& target)
{
    const std::optional<QString> file = LinkTarget(target);
    if (!file) {
        // Taken at once, before another call can change errno.
        m_failureCode = errno;
        return;
    }
    m_failedKind = KindInPlace(*file);
    if (m_failedKind != FileKind::Regular) {
        m_failureCode = ErrorOfKind(m_failedKind);
        return;
    }
    const qsizetype slash = file->lastIndexOf(u'/');
    QByteArray path;
    m_fd = MakeLockedTemporary(file->left(slash), file->mid(slash + 1), QString(), path, m_failureCode, CreateNew);
    // m_path is set only here, so it stays empty after every failure.
    if (m_fd >= 0) {
        m_path = QFile::decodeName(path);
        m_failureCode = 0;
    }
}

FileMadeAside::~FileMadeAside()
{
    if (m_fd < 0)
        return;
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
}

} // namespace platform
