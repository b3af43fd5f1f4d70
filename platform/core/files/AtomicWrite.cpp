#include "files/AtomicWrite.h"

#include "files/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kUniqueLength = 6;
constexpr int kCreateAttempts = 100;

QString SystemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

QByteArray Encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// A descriptor that is closed (and its lock released) when it goes.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return m_fd; }
    // Closes now; false with errno when the close reported an error.
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool IsTemporaryName(const QString& candidate, const QString& prefix)
{
    if (candidate.size() != prefix.size() + kUniqueLength || !candidate.startsWith(prefix))
        return false;
    for (qsizetype i = prefix.size(); i < candidate.size(); ++i) {
        const QChar c = candidate.at(i);
        if (!(c.isDigit() || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return false;
    }
    return true;
}

// A temporary file of this target that no writer holds locked: its writer
// was killed before it could rename or remove it.
void RemoveAbandonedTemporaries(const QString& folder, const QString& fileName)
{
    const QString prefix = AtomicWriteTemporaryPrefix(fileName);
    const QStringList candidates =
        QDir(folder).entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& candidate : candidates) {
        if (!IsTemporaryName(candidate, prefix))
            continue;
        const QByteArray path = Encoded(folder + QLatin1Char('/') + candidate);
        const FileDescriptor fd(::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        if (fd.get() < 0 || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        ::unlink(path.constData());
    }
}

QString UniqueSuffix()
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix;
    for (int i = 0; i < kUniqueLength; ++i)
        suffix += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))]);
    return suffix;
}

// Creates and locks a new temporary file. The lock is taken before the file
// is known to be ours for good: a cleaner of another process may have seen
// it unlocked and removed it in between, so the name must still lead to the
// descriptor once it is locked.
int CreateLockedTemporary(const QString& folder, const QString& fileName, QByteArray& temporaryPath, int& failure)
{
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        temporaryPath = Encoded(folder + QLatin1Char('/') + AtomicWriteTemporaryPrefix(fileName) + UniqueSuffix());
        const int fd = ::open(temporaryPath.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            failure = errno;
            if (failure == EEXIST)
                continue;
            return -1;
        }
        struct stat opened {};
        struct stat named {};
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &opened) == 0 && ::lstat(temporaryPath.constData(), &named) == 0
            && opened.st_ino == named.st_ino && opened.st_dev == named.st_dev)
            return fd;
        failure = errno;
        ::close(fd);
    }
    return -1;
}

bool WriteAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

} // namespace

QString AtomicWriteTemporaryPrefix(const QString& fileName)
{
    return fileName + QStringLiteral(".quarn-save-");
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    const QFileInfo target(ToFileSystemPath(path));
    const QString folder = target.absolutePath();
    const QString fileName = target.fileName();
    const QByteArray targetPath = Encoded(target.absoluteFilePath());
    const auto fail = [error](int code) {
        if (error)
            *error = SystemError(code);
        return false;
    };

    RemoveAbandonedTemporaries(folder, fileName);

    QByteArray temporaryPath;
    int failure = 0;
    FileDescriptor fd(CreateLockedTemporary(folder, fileName, temporaryPath, failure));
    if (fd.get() < 0)
        return fail(failure);

    struct stat existing {};
    const bool written = (::stat(targetPath.constData(), &existing) != 0 || ::fchmod(fd.get(), existing.st_mode & 07777) == 0)
                         && WriteAll(fd.get(), bytes) && ::fsync(fd.get()) == 0
                         && ::rename(temporaryPath.constData(), targetPath.constData()) == 0;
    if (!written) {
        failure = errno;
        ::unlink(temporaryPath.constData());
        return fail(failure);
    }
    // The lock goes with the descriptor; the file already has its final name.
    if (!fd.close())
        return fail(errno);
    return true;
}

} // namespace platform
