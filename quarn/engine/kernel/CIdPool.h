#pragma once

#include <cstdint>
#include <memory>

// A pool of numbered ids 1 to capacity - 1; id 0 is never handed out. The
// tile-area list uses capacity 100, the pattern list and the document 32.
class CIdPool
{
public:
    static constexpr int32_t kPoolFull = -1000;
    static constexpr int32_t kIdOutOfRange = -1001;

    CIdPool() = default;
    virtual ~CIdPool() = default;

    // Drops every id: capacity flags, all free.
    void Reset(int32_t capacity);
    // The lowest free id from 1 upward, or kPoolFull.
    int32_t Allocate();
    // The id when it lies in 1 to capacity - 1 and is free, else the lowest
    // free id (kPoolFull when none is); the id returned is marked used.
    int32_t Take(int32_t id);
    // 0 when the id is free afterwards; kIdOutOfRange for an id outside
    // 1 to capacity - 1. Releasing an id that is not in use changes nothing.
    int32_t Release(int32_t id);

    int32_t Capacity() const { return m_capacity; }
    int32_t FreeCount() const { return m_freeCount; }
    int32_t UsedCount() const { return m_usedCount; }

private:
    int32_t m_capacity = 0;
    std::unique_ptr<uint8_t[]> m_used;
    int32_t m_freeCount = 0;
    int32_t m_usedCount = 0;
};
