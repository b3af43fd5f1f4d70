#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// Files that are written together or not at all: a project with the files
// beside it. Each added file is written whole under a temporary name in its
// target's folder (the name WriteFileAtomically gives, see AtomicWrite.h),
// and only once every one of them is written does Commit rename them over
// their targets. A failure before the renames leaves every target as it
// was; a rename that fails puts the targets already replaced back (from a
// second name of each old file, taken before the first rename) and removes
// the targets that did not exist before. A set dropped without Commit
// removes its temporary files.
namespace platform {

class AtomicFileSet
{
public:
    AtomicFileSet();
    ~AtomicFileSet();
    AtomicFileSet(const AtomicFileSet&) = delete;
    AtomicFileSet& operator=(const AtomicFileSet&) = delete;

    // Writes the bytes as the coming content of path (either separator).
    // False when they could not be written; FailedPath and FailureReason
    // then name the file and the system's reason, and the set commits
    // nothing. An existing target's permissions are taken over.
    bool Add(const QString& path, const QByteArray& bytes);
    // Every added file replaces its target, in the order they were added.
    // False, with every target as before, when one could not; false at once
    // after a failed Add.
    bool Commit();

    const QString& FailedPath() const { return m_failedPath; }
    const QString& FailureReason() const { return m_failureReason; }

private:
    struct Staged;

    bool Fail(const QString& path, int code);
    // A second name (or, where the file system has none, a copy) of every
    // target that exists, to put back if a later rename fails.
    bool KeepOldTargets();
    void PutBack(size_t replaced);
    void Discard();

    std::vector<Staged> m_staged;
    QString m_failedPath;
    QString m_failureReason;
};

} // namespace platform
