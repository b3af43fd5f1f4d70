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

// What the name is, looked at through the folder without opening it: a
// device must not be opened at all (a tape rewinds, a modem dials), and a
// look cannot act. A link is looked at itself when links are refused.
OpenedFile LookAt(int folder, const QByteArray& path, LinkRule links, struct stat& seen)
{
    OpenedFile looked;
    const int flags = links == LinkRule::Refuse ? AT_SYMLINK_NOFOLLOW : 0;
    if (::fstatat(folder, path.constData(), &seen, flags) != 0) {
        looked.error = errno;
        looked.kind = KindOfOpenFailure(looked.error, links);
        return looked;
    }
    looked.kind = S_ISLNK(seen.st_mode) ? FileKind::Link : KindOfMode(seen.st_mode);
    return looked;
}

// The file opened for reading as a blocking descriptor, or -1 with what the
// name is or why it did not open. Only a name that was just seen to be a
// regular file is opened, and the descriptor must be that very file: what
// came into the place between the look and the open (a device, a pipe,
// another file) is closed unread, its kind named. O_NONBLOCK: a FIFO that
// came in meanwhile does not hold the open up waiting for a writer; it is
// taken off again once the descriptor is known to be the regular file.
OpenedFile OpenWithoutBlocking(int folder, const QByteArray& path, LinkRule links)
{
    struct stat seen {};
    OpenedFile opened = LookAt(folder, path, links, seen);
    if (opened.error != 0 || opened.kind != FileKind::Regular)
        return opened;
    const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (links == LinkRule::Refuse ? O_NOFOLLOW : 0);
    const int fd = ::openat(folder, path.constData(), flags);
    if (fd < 0) {
        opened.error = errno;
        opened.kind = KindOfOpenFailure(opened.error, links);
        return opened;
    }
    struct stat info {};
    opened.kind = ::fstat(fd, &info) == 0 ? KindOfMode(info.st_mode) : FileKind::Unopened;
    const bool same = info.st_dev == seen.st_dev && info.st_ino == seen.st_ino;
    if (opened.kind == FileKind::Regular && !same) {
        opened.kind = FileKind::Unopened;
        opened.error = EAGAIN;
    }
    const int status = ::fcntl(fd, F_GETFL);
    if (opened.kind != FileKind::Regular || status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        if (opened.kind == FileKind::Regular) {
            opened.kind = FileKind::Unopened;
            opened.error = errno;
        }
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

FileKind OpenRegularFile(const QString& path, QFile& file, int* error)
{
    file.close();
    const OpenedFile opened = OpenWithoutBlocking(AT_FDCWD, QFile::encodeName(ToFileSystemPath(path)), LinkRule::Follow);
    if (error)
        *error = opened.error;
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
