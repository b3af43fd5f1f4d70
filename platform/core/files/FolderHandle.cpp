#include "files/FolderHandle.h"

#include "files/Paths.h"
#include "text/TextHelpers.h"

#include <QFile>
#include <QList>
#include <QString>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// The relative path opened below the folder, no link and no ".." on the way.
int OpenBeneath(int folder, const QByteArray& relative, int flags)
{
    open_how how {};
    how.flags = uint64_t(flags);
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    // EAGAIN: a rename anywhere on the system raced the walk; a few tries.
    int fd = -1;
    for (int attempt = 0; attempt < 16; ++attempt) {
        fd = int(::syscall(SYS_openat2, folder, relative.constData(), &how, sizeof how));
        if (fd >= 0 || (errno != EINTR && errno != EAGAIN))
            break;
    }
    return fd;
}

// A link as the last name fails a folder's open as "not a folder" (ENOTDIR)
// where a link on the way fails it as a link (ELOOP): both are told as links.
int LinkAsLoop(int error, bool lastIsLink)
{
    return error == ENOTDIR && lastIsLink ? ELOOP : error;
}

} // namespace

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept
{
    if (this != &other) {
        Close();
        m_fd = std::exchange(other.m_fd, -1);
        m_error = other.m_error;
    }
    return *this;
}

void FolderHandle::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

FolderHandle FolderHandle::Open(const QByteArray& path)
{
    const int fd = ::open(path.constData(), kFolderFlags);
    if (fd >= 0)
        return FolderHandle(fd, 0);
    const int error = errno;
    struct stat info {};
    return FolderHandle(-1, LinkAsLoop(error, ::lstat(path.constData(), &info) == 0 && S_ISLNK(info.st_mode)));
}

FolderHandle FolderHandle::Duplicate() const
{
    if (m_fd < 0)
        return FolderHandle(-1, m_error);
    const int fd = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    return fd >= 0 ? FolderHandle(fd, 0) : FolderHandle(-1, errno);
}

FolderHandle FolderHandle::Beneath(const QByteArray& relative) const
{
    if (m_fd < 0)
        return FolderHandle(-1, m_error != 0 ? m_error : EBADF);
    const QList<QByteArray> names = relative.split('/');
    if (!std::all_of(names.begin(), names.end(), IsPlainName))
        return FolderHandle(-1, EXDEV);
    const int fd = OpenBeneath(m_fd, relative, kFolderFlags);
    if (fd >= 0)
        return FolderHandle(fd, 0);
    const int error = errno;
    if (error != ENOTDIR)
        return FolderHandle(-1, error);
    // The last name itself, not followed: a link there, or another file.
    const int last = OpenBeneath(m_fd, relative, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    struct stat info {};
    const bool link = last >= 0 && ::fstat(last, &info) == 0 && S_ISLNK(info.st_mode);
    if (last >= 0)
        ::close(last);
    return FolderHandle(-1, LinkAsLoop(error, link));
}

bool IsPlainName(const QByteArray& name)
{
    if (name.isEmpty() || name == "." || name == ".." || name.size() > kFileNameMaxBytes)
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F || c == '/' || c == '\\';
    });
}

QString PlainNameFrom(const QString& text)
{
    // A letter beyond the basic plane is judged as the one code point its
    // pair spells, and replaced as one; a lone half of a pair, which the
    // file system's encoding cannot spell, is replaced too.
    QString name;
    name.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        const bool pair = text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
        const char32_t code = pair ? QChar::surrogateToUcs4(text[at], text[at + 1]) : text[at].unicode();
        if (IsInvisibleLetter(code) || code == U'/' || code == U'\\')
            name += QLatin1Char('_');
        else
            name += pair ? text.mid(at, 2) : QString(text[at]);
        at += pair ? 1 : 0;
    }
    return IsPlainName(QFile::encodeName(name)) ? name : QString();
}

} // namespace platform
