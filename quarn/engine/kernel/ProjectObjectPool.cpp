#include "kernel/ProjectObjectPool.h"

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#define QUARN_POOL_PASS_THROUGH 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUARN_POOL_PASS_THROUGH 1
#endif
#endif

namespace projectpool {

#ifndef QUARN_POOL_PASS_THROUGH
namespace {

// Two huge pages: the system aligns a mapping of this size to them.
constexpr std::size_t kBlockBytes = std::size_t(4) << 20;
constexpr std::size_t kSlotAlignment = alignof(std::max_align_t);

// Slots of each size the pooled classes have, cut in turn from the current
// block; a released slot waits in its size's list for the next object.
class SlotPool
{
public:
    void* Allocate(std::size_t size)
    {
        size = SlotSize(size);
        const std::lock_guard<std::mutex> lock(m_mutex);
        FreeSlot*& released = ReleasedOf(size);
        if (released) {
            FreeSlot* slot = released;
            released = slot->next;
            return slot;
        }
        if (std::size_t(m_end - m_next) < size)
            NewBlock(size);
        void* slot = m_next;
        m_next += size;
        return slot;
    }
    void Release(void* object, std::size_t size) noexcept
    {
        size = SlotSize(size);
        const std::lock_guard<std::mutex> lock(m_mutex);
        FreeSlot*& released = ReleasedOf(size);
        released = new (object) FreeSlot{released};
    }

private:
    struct FreeSlot
    {
        FreeSlot* next;
    };

    static std::size_t SlotSize(std::size_t size)
    {
        return (std::max(size, sizeof(FreeSlot)) + kSlotAlignment - 1) / kSlotAlignment * kSlotAlignment;
    }
    // The pooled classes have a handful of sizes.
    FreeSlot*& ReleasedOf(std::size_t size)
    {
        for (auto& [slotSize, released] : m_released)
            if (slotSize == size)
                return released;
        return m_released.emplace_back(size, nullptr).second;
    }
    void NewBlock(std::size_t size)
    {
        const std::size_t length = std::max(kBlockBytes, size);
        void* block = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED)
            throw std::bad_alloc();
        // Only advice: without huge pages the block is still one mapping.
        madvise(block, length, MADV_HUGEPAGE);
        m_next = static_cast<char*>(block);
        m_end = m_next + length;
    }

    std::mutex m_mutex;
    std::vector<std::pair<std::size_t, FreeSlot*>> m_released;
    char* m_next = nullptr;
    char* m_end = nullptr;
};

SlotPool& Pool()
{
    // Never destroyed: objects may still be released while the program ends.
    static auto* pool = new SlotPool;
    return *pool;
}

} // namespace

void* Allocate(std::size_t size) { return Pool().Allocate(size); }

void Release(void* object, std::size_t size) noexcept { Pool().Release(object, size); }

#else

void* Allocate(std::size_t size) { return ::operator new(size); }

// Unsized: clang builds without sized deallocation unless asked for it.
void Release(void* object, std::size_t) noexcept { ::operator delete(object); }

#endif

} // namespace projectpool
