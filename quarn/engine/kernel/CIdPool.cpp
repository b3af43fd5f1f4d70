/*
 * Hands out small numbers by scanning an array of used flags; each change of a flag moves the free
 * and used counts with it. Take may return another id than the one asked for, so callers must keep
 * the result.
 */
#include "kernel/CIdPool.h"

void CIdPool::Reset(int32_t capacity)
{
    m_capacity = capacity > 0 ? capacity : 0;
    m_used = std::make_unique<uint8_t[]>(static_cast<size_t>(m_capacity));
    m_freeCount = m_capacity;
    m_usedCount = 0;
}

int32_t CIdPool::Allocate()
{
    if (m_freeCount == 0)
        return kPoolFull;
    for (int32_t id = 1; id < m_capacity; ++id) {
        if (!m_used[id]) {
            m_used[id] = 1;
            --m_freeCount;
            ++m_usedCount;
            return id;
        }
    }
    // Slot 0 counts as free, so a pool with its other ids used still has a free count of 1 and
    // ends here.
    return kPoolFull;
}

int32_t CIdPool::Take(int32_t id)
{
    if (id <= 0 || id > m_capacity - 1 || m_used[id])
        return Allocate();
    m_used[id] = 1;
    --m_freeCount;
    ++m_usedCount;
    return id;
}

int32_t CIdPool::Release(int32_t id)
{
    // Id 0 is never handed out, so it is never taken back either.
    if (id <= 0 || id > m_capacity - 1)
        return kIdOutOfRange;
    if (m_used[id]) {
        m_used[id] = 0;
        ++m_freeCount;
        --m_usedCount;
    }
    return 0;
}
