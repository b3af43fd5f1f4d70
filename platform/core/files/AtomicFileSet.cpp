#include "files/AtomicFileSet.h"

#include "files/AtomicWrite.h"
#include "files/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The longest file name the file systems take, in bytes.
constexpr qsizetype kNameMax = 255;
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
    ~FileDescriptor() { Close(); }
    FileDescriptor(FileDescriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        if (this != &other) {
            Close();
            m_fd = std::exchange(other.m_fd, -1);
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return m_fd; }
    void Close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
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

// The lock is taken before the file is known to be ours for good: a cleaner
// of another process may have seen it unlocked and removed it in between,
// so the name must still lead to the descriptor once it is locked.
bool LockAsNamed(int fd, const QByteArray& path)
{
    struct stat opened {};
    struct stat named {};
    return ::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &opened) == 0 && ::lstat(path.constData(), &named) == 0
           && opened.st_ino == named.st_ino && opened.st_dev == named.st_dev;
}

// A new temporary name of the target, made by `make` (which creates the file
// under that name and opens it, or fails with errno), and locked.
template <typename Make>
FileDescriptor MakeLockedTemporary(const QString& folder, const QString& fileName, QByteArray& temporaryPath,
                                   int& failure, Make make)
{
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        temporaryPath = Encoded(folder + QLatin1Char('/') + AtomicWriteTemporaryPrefix(fileName) + UniqueSuffix());
        FileDescriptor fd(make(temporaryPath));
        if (fd.get() < 0) {
            failure = errno;
            if (failure == EEXIST)
                continue;
            return FileDescriptor();
        }
        if (LockAsNamed(fd.get(), temporaryPath))
            return fd;
        failure = errno;
    }
    return FileDescriptor();
}

int CreateNew(const QByteArray& path)
{
    return ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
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
    const QString marker = QStringLiteral(".quarn-save-");
    const qsizetype room = kNameMax - QFile::encodeName(marker).size() - kUniqueLength;
    // A name near the limit is shortened by whole characters, so that its
    // temporary name fits as well as the name itself.
    QString name = fileName;
    while (QFile::encodeName(name).size() > room) {
        name.chop(1);
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1);
    }
    return name + marker;
}

struct AtomicFileSet::Staged
{
    QString path;         // as the caller named it, for the reason of a failure
    QString folder;       // absolute
    QString fileName;
    QByteArray target;    // absolute, encoded
    QByteArray temporary; // the written content's name until Commit renames it
    FileDescriptor written;
    QByteArray kept;      // the old target's second name; empty when there was no target
    FileDescriptor keptLock;
};

AtomicFileSet::AtomicFileSet() = default;

AtomicFileSet::~AtomicFileSet()
{
    Discard();
}

bool AtomicFileSet::Fail(const QString& path, int code)
{
    m_failedPath = path;
    m_failureReason = SystemError(code);
    Discard();
    return false;
}

void AtomicFileSet::Discard()
{
    for (Staged& staged : m_staged) {
        if (!staged.temporary.isEmpty())
            ::unlink(staged.temporary.constData());
        if (!staged.kept.isEmpty())
            ::unlink(staged.kept.constData());
    }
    m_staged.clear();
}

bool AtomicFileSet::Add(const QString& path, const QByteArray& bytes)
{
    if (!m_failedPath.isEmpty())
        return false;
    const QFileInfo target(ToFileSystemPath(path));
    Staged staged;
    staged.path = path;
    staged.folder = target.absolutePath();
    staged.fileName = target.fileName();
    staged.target = Encoded(target.absoluteFilePath());

    RemoveAbandonedTemporaries(staged.folder, staged.fileName);
    int failure = 0;
    staged.written = MakeLockedTemporary(staged.folder, staged.fileName, staged.temporary, failure, CreateNew);
    if (staged.written.get() < 0) {
        staged.temporary.clear();
        return Fail(path, failure);
    }
    const int fd = staged.written.get();
    struct stat existing {};
    const bool written = (::stat(staged.target.constData(), &existing) != 0 || ::fchmod(fd, existing.st_mode & 07777) == 0)
                         && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    failure = errno;
    m_staged.push_back(std::move(staged));
    return written || Fail(path, failure);
}

bool AtomicFileSet::KeepOldTargets()
{
    for (Staged& staged : m_staged) {
        struct stat old {};
        if (::lstat(staged.target.constData(), &old) != 0) {
            if (errno == ENOENT)
                continue;
            return Fail(staged.path, errno);
        }
        // A folder in the target's place cannot be replaced by a file.
        if (S_ISDIR(old.st_mode))
            return Fail(staged.path, EISDIR);
        int failure = 0;
        const QByteArray target = staged.target;
        staged.keptLock = MakeLockedTemporary(staged.folder, staged.fileName, staged.kept, failure,
                                              [&target](const QByteArray& name) {
                                                  if (::link(target.constData(), name.constData()) != 0)
                                                      return -1;
                                                  return ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
                                              });
        if (staged.keptLock.get() >= 0)
            continue;
        // No second name on this file system (or for this file): a copy.
        QFile oldFile(QFile::decodeName(target));
        if (!oldFile.open(QIODevice::ReadOnly)) {
            staged.kept.clear();
            return Fail(staged.path, failure);
        }
        const QByteArray content = oldFile.readAll();
        staged.keptLock = MakeLockedTemporary(staged.folder, staged.fileName, staged.kept, failure, CreateNew);
        if (staged.keptLock.get() < 0) {
            staged.kept.clear();
            return Fail(staged.path, failure);
        }
        if (::fchmod(staged.keptLock.get(), old.st_mode & 07777) != 0 || !WriteAll(staged.keptLock.get(), content)
            || ::fsync(staged.keptLock.get()) != 0)
            return Fail(staged.path, errno);
    }
    return true;
}

// The first `replaced` targets have the new content: each gets its old file
// back, or goes when there was none.
void AtomicFileSet::PutBack(size_t replaced)
{
    for (size_t i = 0; i < replaced; ++i) {
        Staged& staged = m_staged[i];
        if (staged.kept.isEmpty())
            ::unlink(staged.target.constData());
        else
            ::rename(staged.kept.constData(), staged.target.constData());
        // Either name now leads to what must stay: the old content back in
        // its place, or (when even that failed) its only other name.
        staged.kept.clear();
        staged.temporary.clear();
    }
}

bool AtomicFileSet::Commit()
{
    if (!m_failedPath.isEmpty() || !KeepOldTargets())
        return false;
    for (size_t i = 0; i < m_staged.size(); ++i) {
        Staged& staged = m_staged[i];
        if (::rename(staged.temporary.constData(), staged.target.constData()) != 0) {
            const int failure = errno;
            PutBack(i);
            return Fail(staged.path, failure);
        }
    }
    // Every target holds its new content; the old files' second names go.
    for (Staged& staged : m_staged)
        staged.temporary.clear();
    Discard();
    return true;
}

} // namespace platform
