#include "files/FileSetRecovery.h"

#include "files/DiskSteps.h"
#include "files/FileSetJournal.h"

#include <QFile>

#include <cerrno>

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

} // namespace

FileSetRecovery FinishInterruptedFileSet(const QString& journalOwner, const TransactionCommitted& committed)
{
    FileSetRecovery recovery;
    recovery.journal = FileSetJournal::PathOf(journalOwner);
    const QByteArray path = QFile::encodeName(recovery.journal);
    if (!IdentityOf(path))
        return recovery;
    recovery.outcome = FileSetRecovery::Outcome::Unresolved;
    recovery.failedPath = recovery.journal;
    QFile file(recovery.journal);
    if (!file.open(QIODevice::ReadOnly)) {
        recovery.failure = errno != 0 ? errno : EIO;
        return recovery;
    }
    const std::optional<FileSetJournal> journal = FileSetJournal::FromText(file.readAll());
    file.close();
    if (!journal)
        return recovery;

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
    if (const int failure = UnlinkStep(path)) {
        recovery.failure = failure;
        return recovery;
    }
    const qsizetype slash = path.lastIndexOf('/');
    SyncFolderStep(slash <= 0 ? QByteArray("/") : path.left(slash));
    recovery.failedPath.clear();
    recovery.outcome =
        direction == Direction::Complete ? FileSetRecovery::Outcome::Completed : FileSetRecovery::Outcome::RolledBack;
    return recovery;
}

} // namespace platform
