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

    // Takes the lock of the slot folder, which must already be a usable
    // folder (PrepareFolder); false when another running instance holds it
    // or the lock file cannot be made there.
    bool Take(const QString& slot);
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
