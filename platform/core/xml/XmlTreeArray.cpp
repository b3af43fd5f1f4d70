#include "xml/XmlTreeArray.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace platform {

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;
// Below this an array stays on the heap: a small document must not cost a
// huge page per array.
constexpr std::size_t kMappedFrom = std::size_t(4) << 20;

std::size_t MappedLength(std::size_t bytes)
{
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

void* NewMapping(std::size_t length)
{
    void* block = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        throw std::bad_alloc();
    // Only advice: without huge pages the array is still one mapping.
    madvise(block, length, MADV_HUGEPAGE);
    return block;
}

} // namespace

XmlTreeBytes::~XmlTreeBytes()
{
    if (m_mapped)
        munmap(m_data, m_capacity);
    else
        std::free(m_data);
}

// Doubling, so that appending stays linear in the bytes appended.
void XmlTreeBytes::grow(std::size_t bytes, std::size_t used)
{
    const std::size_t capacity = std::max({bytes, m_capacity * 2, std::size_t(256)});
    if (capacity < kMappedFrom) {
        void* block = std::realloc(m_data, capacity);
        if (!block)
            throw std::bad_alloc();
        m_data = static_cast<char*>(block);
        m_capacity = capacity;
        return;
    }
    const std::size_t length = MappedLength(capacity);
    if (m_mapped) {
        // The pages move with the mapping; the advice goes with them.
        void* block = mremap(m_data, m_capacity, length, MREMAP_MAYMOVE);
        if (block == MAP_FAILED)
            throw std::bad_alloc();
        m_data = static_cast<char*>(block);
    } else {
        char* block = static_cast<char*>(NewMapping(length));
        if (used > 0)
            std::memcpy(block, m_data, used);
        std::free(m_data);
        m_data = block;
        m_mapped = true;
    }
    m_capacity = length;
}

} // namespace platform
