#include "files/FileSetRecovery.h"

#include "files/DiskSteps.h"
#include "files/FileSetJournal.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {

enum class Direction { Complete, RollBack, Neither };

Direction DirectionOf(const FileSetJournal& journal, const TransactionCommitted& committed)
{
    // Cut off while it was written: no target had been touched.
    if (!journal.whole)
        return Direction::RollBack;
    if (journal.decision.isEmpty()) {
        if (journal.CanComplete())
            return Direction::Complete;
        return journal.CanRollBack() ? Direction::RollBack : Direction::Neither;
    }
    const std::optional<bool> decided = committed ? committed(journal.decision) : std::nullopt;
    if (!decided)
        return Direction::Neither;
    if (*decided)
        return journal.CanComplete() ? Direction::Complete : Direction::Neither;
    return journal.CanRollBack() ? Direction::RollBack : Direction::Neither;
}

// The journal's content, read under its lock; none (with errno) when it
// cannot be read, and an empty descriptor when its writer still holds it.
class LockedJournal
{
public:
    explicit LockedJournal(const QByteArray& path) : m_fd(::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC))
    {
        if (m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            m_busy = errno == EWOULDBLOCK;
            m_error = errno;
        } else if (m_fd < 0) {
            m_error = errno;
        }
    }
    ~LockedJournal()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    LockedJournal(const LockedJournal&) = delete;
    LockedJournal& operator=(const LockedJournal&) = delete;

    bool Busy() const { return m_busy; }
    int Error() const { return m_error; }
    QByteArray ReadAll()
    {
        QFile file;
        if (!file.open(m_fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
            m_error = EIO;
            return {};
        }
        return file.readAll();
    }

private:
    int m_fd;
    bool m_busy = false;
    int m_error = 0;
};

} // namespace

FileSetRecovery FinishInterruptedFileSet(const QString& journalOwner, const TransactionCommitted& committed)
{
    FileSetRecovery recovery;
    recovery.journal = FileSetJournal::PathOf(journalOwner);
    const QByteArray path = QFile::encodeName(recovery.journal);
    if (!IdentityOf(path))
        return recovery;
    LockedJournal locked(path);
    if (locked.Busy())
        return recovery;
    recovery.outcome = FileSetRecovery::Outcome::Unresolved;
    recovery.failedPath = recovery.journal;
    const QByteArray text = locked.Error() == 0 ? locked.ReadAll() : QByteArray();
    if (locked.Error() != 0) {
        recovery.failure = locked.Error();
        return recovery;
    }
    std::optional<FileSetJournal> journal = FileSetJournal::FromText(text);
    if (!journal)
        return recovery;
    const QByteArray folder = QFile::encodeName(QFileInfo(QFileInfo(recovery.journal).absolutePath()).canonicalFilePath());
    if (const QByteArray outside = journal->Locate(folder); !outside.isEmpty()) {
        recovery.failedPath = QFile::decodeName(outside);
        recovery.outsideItsFolder = true;
        return recovery;
    }

    const Direction direction = DirectionOf(*journal, committed);
    if (direction == Direction::Neither)
        return recovery;
    QByteArray failedPath;
    if (const int failure = direction == Direction::Complete ? journal->Complete(failedPath)
                                                             : journal->RollBack(failedPath)) {
        recovery.failedPath = QFile::decodeName(failedPath);
        recovery.failure = failure;
        return recovery;
    }
    journal->RemoveLeftovers();
    if (const int failure = UnlinkStep(path)) {
        recovery.failure = failure;
        return recovery;
    }
    SyncFolderStep(folder);
    recovery.failedPath.clear();
    recovery.outcome =
        direction == Direction::Complete ? FileSetRecovery::Outcome::Completed : FileSetRecovery::Outcome::RolledBack;
    return recovery;
}

} // namespace platform
