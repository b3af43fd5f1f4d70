#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// Keeps at most a number of instances of the program running for the user.
// Each slot is a lock file in the runtime folder, held with flock: the
// kernel releases it when the process ends in whatever way, so a crashed
// instance never keeps its slot.
class CInstanceLimit {
public:
    // The slot names are baseName + "_" + the slot number; an empty base
    // gives "Quarn_CInstanceLimit". The lock files lie in folder.
    CInstanceLimit(const QString& baseName, int32_t slotCount, QString folder);
    ~CInstanceLimit();
    CInstanceLimit(const CInstanceLimit&) = delete;
    CInstanceLimit& operator=(const CInstanceLimit&) = delete;

    // Takes the first free slot: 0 when one was taken, 1 when none is left.
    // A slot whose lock file cannot be opened or locked for another reason
    // than another instance holding it is not held: the next slot is tried.
    int32_t Acquire();
    // Gives the slot up; Acquire may take one again.
    void Release();

    int32_t TakenIndex() const { return m_takenIndex; }
    bool IsHeld() const { return m_fd >= 0; }
    const QStringList& Names() const { return m_names; }
    // The lock file of a slot.
    QString LockPath(int32_t slot) const;

private:
    enum class SlotResult { Held, Taken, Unusable };
    SlotResult TryLock(int32_t slot);

    QStringList m_names;
    QString m_folder;
    int32_t m_takenIndex = 0;
    int m_fd = -1;
};
