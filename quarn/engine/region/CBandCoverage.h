#pragma once

#include <QRect>

#include <cstdint>
#include <vector>

// How much of a rectangle a banded region covers: all of it, part of it or
// none, in time that grows with the logarithm of the region's bands rather
// than with the bands the rectangle crosses (a diagonal edge makes a band of
// every scan line it passes). The bands, gaps between them included, are
// the leaves of a segment tree whose every node keeps the columns that all
// of its bands cover and the columns that any of them covers.
class CBandCoverage
{
public:
    enum class Cover { None, Part, All };

    // The rectangles in y-x order: bands of equal top and height, top to
    // bottom, within a band left to right, none overlapping. IsValid is
    // false for rectangles in any other order.
    explicit CBandCoverage(const std::vector<QRect>& rects);

    bool IsValid() const { return m_valid; }
    // Only for a valid index and a non-empty rectangle.
    Cover Measure(const QRect& rect) const;

private:
    // The columns [left, right) of a set of rows.
    struct Span
    {
        int32_t left;
        int32_t right;
    };
    using Spans = std::vector<Span>;

    struct Node
    {
        Spans all;
        Spans any;
    };

    bool AddBands(const std::vector<QRect>& rects);
    void BuildTree(std::vector<Spans>& bandSpans);

    bool m_valid = true;
    // The rows where each band starts, and the first row below the last.
    std::vector<int32_t> m_tops;
    int32_t m_bottom = 0;
    size_t m_leafCount = 0; // a power of two, padded with empty bands
    std::vector<Node> m_nodes; // node 1 is the root, node i's children 2i, 2i+1
};
