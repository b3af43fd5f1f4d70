#include "files/RegularFile.h"

#include "files/Paths.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

FileKind KindOfMode(unsigned mode)
{
    if (S_ISREG(mode))
        return FileKind::Regular;
    if (S_ISDIR(mode))
        return FileKind::Folder;
    if (S_ISFIFO(mode))
        return FileKind::Pipe;
    if (S_ISSOCK(mode))
        return FileKind::Socket;
    return FileKind::Device;
}

FileKind KindInPlace(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return FileKind::Regular;
    return S_ISLNK(info.st_mode) ? FileKind::Link : KindOfMode(info.st_mode);
}

int ErrorOfKind(FileKind kind)
{
    switch (kind) {
    case FileKind::Folder: return EISDIR;
    case FileKind::Link: return ELOOP;
    default: return EINVAL;
    }
}

namespace {

FileKind KindOfOpenFailure(int code, LinkRule links)
{
    switch (code) {
    case ENOENT:
    case ENOTDIR: return FileKind::Missing;
    case EACCES:
    case EPERM: return FileKind::Denied;
    case EISDIR: return FileKind::Folder;
    // O_NOFOLLOW meets a link at the end of the path.
    case ELOOP: return links == LinkRule::Refuse ? FileKind::Link : FileKind::Unopened;
    default: return FileKind::Unopened;
    }
}

struct OpenedFile
{
    int fd = -1;
    FileKind kind = FileKind::Unopened;
    int error = 0;
    int64_t size = 0;
};

// The file opened for reading as a blocking descriptor, or -1 with what the
// name is or why it did not open. O_NONBLOCK: the open of a FIFO without a
// writer returns at once instead of waiting for one; a regular file
// ignores it, and it is taken off again once the descriptor is known to be
// a regular file's.
OpenedFile OpenWithoutBlocking(int folder, const QByteArray& path, LinkRule links)
{
    OpenedFile opened;
    const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (links == LinkRule::Refuse ? O_NOFOLLOW : 0);
    const int fd = ::openat(folder, path.constData(), flags);
    if (fd < 0) {
        opened.error = errno;
        opened.kind = KindOfOpenFailure(opened.error, links);
        return opened;
    }
    struct stat info {};
    opened.kind = ::fstat(fd, &info) == 0 ? KindOfMode(info.st_mode) : FileKind::Unopened;
    const int status = ::fcntl(fd, F_GETFL);
    if (opened.kind != FileKind::Regular || status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        opened.error = opened.kind == FileKind::Regular ? errno : 0;
        if (opened.kind == FileKind::Regular)
            opened.kind = FileKind::Unopened;
        ::close(fd);
        return opened;
    }
    opened.fd = fd;
    opened.size = info.st_size;
    return opened;
}

} // namespace

FileKind KindOfFile(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(ToFileSystemPath(path)).constData(), &info) != 0)
        return FileKind::Missing;
    return KindOfMode(info.st_mode);
}

FileKind OpenRegularFile(const QString& path, QFile& file)
{
    file.close();
    // A device is not even opened: opening one can act (a tape rewinds).
    if (const FileKind kind = KindOfFile(path); kind != FileKind::Regular && kind != FileKind::Missing)
        return kind;
    const OpenedFile opened = OpenWithoutBlocking(AT_FDCWD, QFile::encodeName(ToFileSystemPath(path)), LinkRule::Follow);
    if (opened.fd < 0)
        return opened.kind;
    if (!file.open(opened.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(opened.fd);
        return FileKind::Unopened;
    }
    return FileKind::Regular;
}

RegularFile::RegularFile(const QByteArray& path, LinkRule links) : RegularFile(AT_FDCWD, path, links) {}

RegularFile::RegularFile(int folder, const QByteArray& name) : RegularFile(folder, name, LinkRule::Refuse) {}

RegularFile::RegularFile(int folder, const QByteArray& path, LinkRule links)
{
    const OpenedFile opened = OpenWithoutBlocking(folder, path, links);
    if (opened.fd < 0) {
        Refuse(opened.kind, opened.error);
        return;
    }
    m_fd = opened.fd;
    m_size = opened.size;
}

RegularFile::~RegularFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void RegularFile::Refuse(FileKind kind, int error)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_kind = kind;
    m_error = error;
}

std::optional<QByteArray> RegularFile::ReadAll(int64_t limit)
{
    if (m_fd < 0)
        return std::nullopt;
    if (m_size > limit) {
        m_tooLarge = true;
        Refuse(FileKind::Regular, 0);
        return std::nullopt;
    }
    // The size is what fstat saw; a file that grows meanwhile is read up
    // to one byte past the limit, which tells it is too large.
    QByteArray content;
    content.resize(qsizetype(m_size) + 1);
    qsizetype filled = 0;
    for (;;) {
        if (filled == content.size()) {
            if (content.size() > limit) {
                m_tooLarge = true;
                Refuse(FileKind::Regular, 0);
                return std::nullopt;
            }
            content.resize(std::min<qsizetype>(qsizetype(limit) + 1, content.size() * 2));
        }
        const ssize_t got = ::read(m_fd, content.data() + filled, size_t(content.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            Refuse(FileKind::Unopened, errno);
            return std::nullopt;
        }
        if (got == 0)
            break;
        filled += got;
    }
    content.truncate(filled);
    return content;
}

} // namespace platform
