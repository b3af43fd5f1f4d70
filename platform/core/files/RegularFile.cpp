#include "files/RegularFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

ReadRefusal RefusalOfOpen(int error, LinkRule links)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR: return ReadRefusal::Missing;
    case EACCES:
    case EPERM: return ReadRefusal::Denied;
    case EISDIR: return ReadRefusal::Folder;
    // O_NOFOLLOW meets a link at the end of the path.
    case ELOOP: return links == LinkRule::Refuse ? ReadRefusal::Link : ReadRefusal::Unreadable;
    default: return ReadRefusal::Unreadable;
    }
}

} // namespace

RegularFile::RegularFile(const QByteArray& path, LinkRule links)
{
    // O_NONBLOCK: the open of a FIFO without a writer returns at once
    // instead of waiting for one; a regular file ignores it.
    const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (links == LinkRule::Refuse ? O_NOFOLLOW : 0);
    m_fd = ::open(path.constData(), flags);
    if (m_fd < 0) {
        const int error = errno;
        Refuse(RefusalOfOpen(error, links), error);
        return;
    }
    struct stat info {};
    if (::fstat(m_fd, &info) != 0) {
        Refuse(ReadRefusal::Unreadable, errno);
        return;
    }
    if (S_ISDIR(info.st_mode)) {
        Refuse(ReadRefusal::Folder, 0);
        return;
    }
    if (!S_ISREG(info.st_mode)) {
        Refuse(ReadRefusal::NotRegular, 0);
        return;
    }
    m_size = info.st_size;
    ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) & ~O_NONBLOCK);
}

RegularFile::~RegularFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void RegularFile::Refuse(ReadRefusal refusal, int error)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_refusal = refusal;
    m_error = error;
}

std::optional<QByteArray> RegularFile::ReadAll(int64_t limit)
{
    if (m_fd < 0)
        return std::nullopt;
    if (m_size > limit) {
        Refuse(ReadRefusal::TooLarge, 0);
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
                Refuse(ReadRefusal::TooLarge, 0);
                return std::nullopt;
            }
            content.resize(std::min<qsizetype>(qsizetype(limit) + 1, content.size() * 2));
        }
        const ssize_t got = ::read(m_fd, content.data() + filled, size_t(content.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            Refuse(ReadRefusal::Unreadable, errno);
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
