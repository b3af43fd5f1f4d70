#include "files/FileMadeAside.h"

#include "files/AtomicWrite.h"
#include "files/LinkTarget.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kAsideNameAttempts = 100;

QString UniqueLetters()
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString letters;
    for (int i = 0; i < kAtomicWriteUniqueLength; ++i)
        letters += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))]);
    return letters;
}

} // namespace

FileMadeAside::FileMadeAside(const QString& target)
{
    const std::optional<QString> file = LinkTarget(target);
    if (!file) {
        m_failureCode = errno;
        return;
    }
    struct stat existing {};
    if (::stat(QFile::encodeName(*file).constData(), &existing) == 0 && S_ISDIR(existing.st_mode)) {
        m_failureCode = EISDIR;
        return;
    }
    const qsizetype slash = file->lastIndexOf(u'/');
    const QString prefix = file->left(slash + 1) + AtomicWriteTemporaryPrefix(file->mid(slash + 1));
    for (int attempt = 0; attempt < kAsideNameAttempts; ++attempt) {
        const QString path = prefix + UniqueLetters();
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              0666);
        if (fd < 0) {
            m_failureCode = errno;
            if (m_failureCode == EEXIST)
                continue;
            return;
        }
        // Nobody else knows the name yet: the lock is taken at once.
        ::flock(fd, LOCK_EX);
        m_fd = fd;
        m_path = path;
        m_failureCode = 0;
        return;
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
