#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <optional>

// The changes on the disk that a set of files written as one makes
// (AtomicFileSet.h) and that the recovery of an interrupted set replays
// (FileSetRecovery.h): each content written, each second name, rename and
// removal, each folder synced. They all pass through here so that a test
// can end the process before any one of them, or have it fail as a full or
// read-only disk would. Paths are encoded (QFile::encodeName). Each step
// returns 0 or the system's error number.
namespace platform {

enum class DiskStep { Write, Link, Rename, Unlink, SyncFolder };

// What names a file's content on the disk: a rename keeps it, a new file
// or a copy has another. The size guards against a number the file system
// gave again to another file after the first was deleted.
struct FileIdentity
{
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;

    bool operator==(const FileIdentity&) const = default;
};

// A name in a folder held open (FolderHandle): a step on it acts in that
// folder, whatever the folder's path leads to meanwhile, and never follows
// a link in the name's place. AT_FDCWD for a path from the working folder.
struct NameInFolder
{
    int folder = -1;
    QByteArray name;
};

// The identity of what the path names itself (a link is not followed);
// none when nothing is there.
std::optional<FileIdentity> IdentityOf(const QByteArray& path);
std::optional<FileIdentity> IdentityOf(const NameInFolder& file);
std::optional<FileIdentity> IdentityOf(int fd);

// The whole of the bytes into the open file, then synced to the disk (with
// all that was written to it before), or, with Sync::Later, left for a
// later step's sync: a file written in pieces is synced once, at its end.
enum class Sync { Now, Later };
int WriteStep(int fd, QByteArrayView bytes, Sync sync = Sync::Now);
// The whole of the bytes into the open file, through short writes and
// interruptions; not a step (nothing observes it). 0 or the errno.
int WriteWhole(int fd, QByteArrayView bytes);
// A second name of an existing file.
int LinkStep(const QByteArray& existing, const QByteArray& newName);
int LinkStep(const NameInFolder& existing, const NameInFolder& newName);
// from takes to's place.
int RenameStep(const QByteArray& from, const QByteArray& to);
int RenameStep(const NameInFolder& from, const NameInFolder& to);
int UnlinkStep(const QByteArray& path);
int UnlinkStep(const NameInFolder& file);
// The folder's entries (the names just made, renamed or removed) reach the disk.
int SyncFolderStep(const QByteArray& folder);
int SyncFolderStep(int folder);

// Tests only: the observer is called before every step with its kind; 0
// lets the step run, an error number makes it fail with that number
// without running. Null (the default) lets every step run.
using DiskStepObserver = int (*)(DiskStep step);
void SetDiskStepObserver(DiskStepObserver observer);

} // namespace platform
