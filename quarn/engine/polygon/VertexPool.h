#pragma once

#include "polygon/PolygonVertex.h"

#include <cstddef>
#include <memory>
#include <vector>

// The nodes of the vertex lists of one polygon operation. They come from a
// block sized for the operation's inputs (and further blocks, each twice the
// last, when the intersections outgrow it) and are all freed with the pool:
// a node taken out of its list stays where it is until then. One allocation
// instead of one per vertex, and the lists lie close together in memory.
class VertexPool
{
public:
    // The first block holds `expected` nodes (at least a few).
    explicit VertexPool(size_t expected = 0);
    VertexPool(const VertexPool&) = delete;
    VertexPool& operator=(const VertexPool&) = delete;

    // A node with every field at its default.
    PolygonVertex* New();

private:
    void AddBlock();

    std::vector<std::unique_ptr<std::byte[]>> m_blocks;
    PolygonVertex* m_next = nullptr;
    size_t m_left = 0;
    size_t m_blockSize;
};
