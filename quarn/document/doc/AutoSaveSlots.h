#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

// The slots of the autosave folder: the folder itself (slot 0) and every
// folder "instance_<n>" in it. A running instance holds the lock of the slot
// it writes, and of a slot whose copy it offers; the system drops a lock
// when its process ends, however it ends, so a free lock means that no
// running instance uses the slot, whatever files a dead one left behind.
//
// The lock is taken on the slot folder itself, the thing that holds the
// copy: no file beside the copy can be deleted or replaced to free it. A
// lock counts only while the folder locked is still the one at the slot's
// path; one renamed, deleted or replaced since holds nothing there.
namespace autosave {

// How taking a slot's lock went.
enum class LockTake
{
    Taken,
    // Another running instance holds it, or what the path names kept
    // changing under the lock.
    HeldElsewhere,
    // The slot folder cannot be opened at all (a link or a file in its
    // place, no permission): no instance can hold its lock either.
    NoLockFile,
};

// The lock on one slot, held while the object lives.
class SlotLock
{
public:
    SlotLock() = default;
    ~SlotLock() { Release(); }
    SlotLock(SlotLock&& other) noexcept;
    SlotLock& operator=(SlotLock&& other) noexcept;
    SlotLock(const SlotLock&) = delete;
    SlotLock& operator=(const SlotLock&) = delete;

    // Takes the lock of the slot folder, opened without following a link.
    LockTake Take(const QString& slot);
    // Takes the offer lock of the slot's copy: a file in the runtime folder
    // named after the slot's real path, so that one start at a time offers
    // that copy however it reaches the slot, also where the slot folder
    // itself cannot be locked. False when another start holds it; true
    // without a lock where there is no runtime folder to hold one in.
    bool TakeOffer(const QString& slot);
    void Release();
    // The lock is held and what it locked is still at its path.
    bool IsHeld() const;

private:
    // Opens the path (with flags), locks it and checks that it is still what
    // the path names; tried again a few times when it changed meanwhile.
    LockTake TakePath(const QByteArray& path, int flags);

    int m_fd = -1;
    QByteArray m_path;
};

// The folder of slot index in the autosave folder.
QString SlotFolder(const QString& folder, int32_t index);

// Slot 0 and the index of every "instance_<n>" folder in the folder,
// ascending.
QList<int32_t> SlotIndexes(const QString& folder);

// The slot holds a copy that a start would offer.
bool HoldsCopy(const QString& slot);

} // namespace autosave
