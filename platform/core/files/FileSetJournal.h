#pragma once

#include "files/DiskSteps.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// The journal of a set of files written as one (AtomicFileSet.h): before the
// first target is replaced, every rename and removal the set will make is
// on the disk, with the second name that keeps each old content and the
// identity (FileIdentity) of every content involved. With it the set can be
// completed (every new content in its place) or rolled back (every old
// content back) from any state a crash leaves, and each check asks the disk
// which state a file is in, so that replaying a step twice is harmless.
//
// A text file, one line per entry, paths percent-encoded:
//   quarn-file-set 1
//   decision <mark, or "-" when the set decides itself>
//   entry <target> <new> <new identity> <kept> <old identity> <kept identity>
//   end
// ("-" for what an entry has not; an identity is device:inode:size). A
// journal without its "end" was cut off while it was written: none of its
// renames had started.
namespace platform {

class FileSetJournal
{
public:
    struct Entry
    {
        QByteArray target;                  // absolute, encoded
        QByteArray fresh;                   // the new content's temporary name; empty: the target goes
        std::optional<FileIdentity> freshId;
        QByteArray kept;                    // the old content's second name; empty: no old content
        std::optional<FileIdentity> oldId;  // the target before the set; none: it did not exist
        std::optional<FileIdentity> keptId; // a hard link's is oldId, a copy's its own
    };

    std::vector<Entry> entries;
    // Empty when the set completes itself whenever it can; else the mark of
    // another transaction (a database's) whose commit decides.
    QByteArray decision;
    bool whole = true;

    // The journal of a set that belongs to the file owner: "<owner>.quarn-journal"
    // beside it, the owner's name shortened where the whole would exceed a
    // file name's 255 bytes.
    static QString PathOf(const QString& owner);

    QByteArray Text() const;
    // None for a text that is no journal of this kind.
    static std::optional<FileSetJournal> FromText(const QByteArray& text);

    // Creates the journal at path (never over a file that is there, EEXIST
    // then), syncs its content and then its folder. 0 or the error number;
    // a journal that could not be written whole is removed again.
    int Write(const QByteArray& path) const;

    // Every new content is, or can be put, in its place.
    bool CanComplete() const;
    // Every old content is, or can be put back, in its place.
    bool CanRollBack() const;
    // The renames and removals in the set's order, the folders synced, the
    // second names of the old contents removed. 0, or the error number with
    // the file it met in failedPath (what was done stays done).
    int Complete(QByteArray& failedPath) const;
    // Every old content back, every new one gone, the folders synced.
    int RollBack(QByteArray& failedPath) const;

private:
    int SyncFolders(QByteArray& failedPath) const;
    void RemoveSecondNames() const;
};

} // namespace platform
