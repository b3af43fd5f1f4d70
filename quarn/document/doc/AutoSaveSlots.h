#pragma once

#include <QList>
#include <QString>

#include <cstdint>

// The slots of the autosave folder: the folder itself (slot 0) and every
// folder "instance_<n>" in it. A running instance holds the lock of the slot
// it writes, and of a slot whose copy it offers; the system drops a lock
// when its process ends, however it ends, so a free lock means that no
// running instance uses the slot, whatever files a dead one left behind.
namespace autosave {

// How taking a slot's lock went.
enum class LockTake
{
    Taken,
    // Another running instance holds it.
    HeldElsewhere,
    // The lock file cannot be opened at all (a folder or a link in its
    // place, no permission, nowhere to make it): no instance can hold it
    // either.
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

    // Takes the lock of the slot folder. The lock file is opened without
    // following a link, for writing where it can be, else only for reading
    // (a read-only disk, a file the user may only read): the lock holds
    // either way.
    LockTake Take(const QString& slot);
    void Release();
    bool IsHeld() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// The folder of slot index in the autosave folder.
QString SlotFolder(const QString& folder, int32_t index);

// Slot 0 and the index of every "instance_<n>" folder in the folder,
// ascending.
QList<int32_t> SlotIndexes(const QString& folder);

// The slot holds a copy that a start would offer.
bool HoldsCopy(const QString& slot);

} // namespace autosave
