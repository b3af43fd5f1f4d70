#pragma once

#include "files/RegularFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QIODevice;

// Files that are written together or not at all: a project with the files
// beside it, the pictures of a catalogue import. Each added file is written
// whole and synced under a temporary name in its target's folder (the name
// WriteFileAtomically gives, see AtomicWrite.h); nothing is replaced before
// Commit.
//
// A set of several files is one transaction that survives a crash at any
// instant. Its journal (FileSetJournal.h) is begun before the first file is
// written aside and names each folder the set writes into before the set's
// first file there; every temporary name of the set begins with the set's
// tag, so that what a crash leaves aside is found. Commit makes a second
// name of every target that exists, syncs the folders, completes and syncs
// the journal, then renames every file over its target (and removes what
// Remove named), syncs the folders, removes the second names and the
// journal. A failure before the renames leaves every target as it was; a
// failure among them puts back what was replaced. A crash leaves the
// journal beside the set's owner, and whoever opens or writes that owner
// next calls FinishInterruptedFileSet (FileSetRecovery.h) first, which
// completes or rolls back the set and removes what it wrote aside. The
// journal names its files relative to its own folder, so a folder copied
// after a crash recovers itself. A set of one file without an owner needs
// no journal: its rename alone replaces the target, and a temporary file a
// crash leaves is removed by the next write of the same target.
//
// A target that is a symbolic link is written where the link leads; the
// link stays. Only a regular file is replaced: a folder, a named pipe, a
// socket or a device in a target's place (also where a link leads) is
// refused before anything is written, and the set never opens one, so
// that a pipe nobody writes into cannot hold the save up. A set dropped
// without Commit removes its temporary files.
namespace platform {

class FileDigest;
class FileSetJournal;

// The coming content of a file of a set, written as it is made
// (AtomicFileSet::AddStreamed): the bytes go into the set's temporary file a
// megabyte at a time, so that a file of any size costs that much memory.
class FileSetStream
{
public:
    // Appends the bytes; false once a write has failed (the set then fails
    // the file, and what follows is dropped).
    bool write(QByteArrayView bytes);

private:
    friend class AtomicFileSet;
    FileSetStream(int fd, FileDigest& digest);
    // Writes what is held and syncs the whole file: 0 or the system's error.
    int finish();
    int writeHeld(bool last);

    int m_fd;
    FileDigest& m_digest;
    QByteArray m_held;
    int m_failure = 0;
};

class AtomicFileSet
{
public:
    // A set whose journal, once it has a second file, belongs to its first.
    AtomicFileSet();
    // A set of any size that belongs to the file journalOwner: its journal
    // is FileSetJournal::PathOf(journalOwner), where the owner's next open
    // looks for it, from the first file added on.
    explicit AtomicFileSet(const QString& journalOwner);
    ~AtomicFileSet();
    AtomicFileSet(const AtomicFileSet&) = delete;
    AtomicFileSet& operator=(const AtomicFileSet&) = delete;

    // Writes the bytes as the coming content of path (its bytes as they are).
    // False when they could not be written; FailedPath and FailureCode then
    // name the file and the system's error, and the set commits nothing. An
    // existing target's permissions are taken over. A path added again gets
    // the later bytes.
    bool Add(const QString& path, const QByteArray& bytes);
    // The rest of what source reads, copied as Add writes bytes, a piece at
    // a time: a file of any size costs the copy's piece of memory, not its
    // size. A source that fails to read fails the Add with EIO.
    bool AddCopy(const QString& path, QIODevice& source);
    // The bytes that make writes to the stream, written straight into the
    // set's temporary file as they come, as Add writes bytes (synced once,
    // at the end). make answers false to give the file up: the Add fails
    // with ECANCELED and the set commits nothing; a write that fails fails
    // the Add with its error.
    bool AddStreamed(const QString& path, const std::function<bool(FileSetStream& stream)>& make);
    // The content a writer that takes only a path (a library) writes under
    // the set's temporary name: make is given that name, writes the whole
    // file by it and answers whether it did; the set then reads the file
    // back for its digest and syncs it, as Add would have. make answers
    // false: the Add fails with ECANCELED. A name that no longer leads to
    // the file the set made fails it with EIO.
    bool AddWrittenAt(const QString& path, const std::function<bool(const QString& temporaryPath)>& make);
    // The file (the name itself, a link is not followed) goes with the
    // commit; a name where nothing is at the commit is no failure.
    bool Remove(const QString& path);
    // Every added file replaces its target and every removed one goes, in
    // the order they were given. False, with every target as before, when
    // one could not; false at once after a failed Add.
    bool Commit();

    // A set committed together with another transaction (a database's),
    // whose commit decides: Prepare, before that commit, writes the journal
    // with the transaction's mark and changes no target; Finish, after it,
    // makes the renames. A Finish that fails leaves the journal for
    // FinishInterruptedFileSet, since the other transaction cannot be taken
    // back. A prepared set dropped without Finish (the other transaction
    // did not commit) removes its journal and temporary files.
    bool Prepare(const QByteArray& mark);
    bool Finish();

    const QString& FailedPath() const { return m_failedPath; }
    // The system's error number (errno) of the failure; 0 before one.
    // EBUSY: the owner's journal is there, another program is writing a set
    // of the same owner.
    int FailureCode() const { return m_failureCode; }
    // What the failed path names when the set refused it for its kind (a
    // folder, a pipe, a socket, a device in a target's place); Regular for
    // every other failure.
    FileKind FailedKind() const { return m_failedKind; }
    // The system's own words for the failure, for a log; users get the
    // program's text of FailureCode and FailedKind.
    QString FailureReason() const;

private:
    struct Staged;

    bool Fail(const QString& path, int code, FileKind kind = FileKind::Regular);
    bool FailKeepingJournal(const QString& path, int code);
    void Discard();
    // The entry of the target, new or emptied of an earlier content.
    Staged& StagedFor(const QString& target, const QString& path);
    // Add with the writing of the staged file's content given: fills the
    // digest with what it wrote and returns 0 or the system's error.
    // temporary: the file's name, encoded.
    bool AddWritten(const QString& path,
                    const std::function<int(int fd, const QByteArray& temporary, FileDigest& digest)>& write);
    bool TakeLockSlot();
    // The journal names the staged file's folder before the set writes
    // anything there (the journal is begun first when the set needs one).
    // 0 or the error number.
    int NameStagingFolder(const Staged& staged);
    int BeginJournal();
    void CloseJournal();
    // A second name (or, where the file system has none, a copy) of every
    // target that exists, to put back should the set not complete.
    bool KeepOldTargets();
    bool SyncStagedFolders();
    QString JournalOwner() const;
    bool WriteJournal(const QByteArray& decision);
    void RemoveJournal();
    bool Finished();
    QString CallersPath(const QByteArray& failedPath) const;
    bool CommitAlone();

    QString m_journalOwner;
    std::vector<Staged> m_staged;
    QHash<QByteArray, size_t> m_stagedByTarget;
    int m_heldLocks = 0;
    // Begins every temporary name of the set (FileSetJournal::tag).
    QString m_tag;
    // The journal being written, locked while the set lives; -1 before.
    int m_journalFd = -1;
    QByteArray m_journalFolder; // canonical, encoded
    QSet<QByteArray> m_namedFolders;
    std::unique_ptr<FileSetJournal> m_journal; // once prepared
    QString m_failedPath;
    int m_failureCode = 0;
    FileKind m_failedKind = FileKind::Regular;
};

} // namespace platform
