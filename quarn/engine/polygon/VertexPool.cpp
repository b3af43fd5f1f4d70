#include "polygon/VertexPool.h"

#include <algorithm>
#include <new>
#include <type_traits>

// Nodes are never destroyed one by one: freeing the blocks must be enough.
static_assert(std::is_trivially_destructible_v<PolygonVertex>);
static_assert(alignof(PolygonVertex) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

namespace {

// Enough for a tile and the edge it crosses without a second block.
constexpr size_t kSmallestBlock = 16;

} // namespace

VertexPool::VertexPool(size_t expected) : m_blockSize(std::max(expected, kSmallestBlock)) {}

PolygonVertex* VertexPool::New()
{
    if (m_left == 0)
        AddBlock();
    --m_left;
    return ::new (m_next++) PolygonVertex;
}

void VertexPool::AddBlock()
{
    if (!m_blocks.empty())
        m_blockSize *= 2;
    m_blocks.push_back(std::make_unique_for_overwrite<std::byte[]>(m_blockSize * sizeof(PolygonVertex)));
    m_next = reinterpret_cast<PolygonVertex*>(m_blocks.back().get());
    m_left = m_blockSize;
}
