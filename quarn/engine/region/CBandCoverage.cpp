#include "region/CBandCoverage.h"

#include <algorithm>

namespace {

// Both lists sorted, disjoint and not touching; so is the result.
template <typename Span>
std::vector<Span> Intersect(const std::vector<Span>& a, const std::vector<Span>& b)
{
    std::vector<Span> result;
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const int32_t left = std::max(a[i].left, b[j].left), right = std::min(a[i].right, b[j].right);
        if (left < right)
            result.push_back({left, right});
        if (a[i].right < b[j].right)
            ++i;
        else
            ++j;
    }
    return result;
}

// Touching spans are joined.
template <typename Span>
std::vector<Span> Unite(const std::vector<Span>& a, const std::vector<Span>& b)
{
    std::vector<Span> all;
    all.reserve(a.size() + b.size());
    std::merge(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(all),
               [](const Span& x, const Span& y) { return x.left < y.left; });
    std::vector<Span> result;
    for (const Span& span : all) {
        if (!result.empty() && span.left <= result.back().right)
            result.back().right = std::max(result.back().right, span.right);
        else
            result.push_back(span);
    }
    return result;
}

// The first span that reaches right of left.
template <typename Span>
auto FirstReaching(const std::vector<Span>& spans, int32_t left)
{
    return std::upper_bound(spans.begin(), spans.end(), left, [](int32_t x, const Span& s) { return x < s.right; });
}

} // namespace

CBandCoverage::CBandCoverage(const std::vector<QRect>& rects)
{
    std::vector<Spans> bandSpans;
    for (size_t i = 0; i < rects.size() && m_valid; ++i) {
        const QRect& rect = rects[i];
        const int32_t top = rect.top(), bottom = rect.top() + rect.height();
        const Span span{rect.left(), rect.left() + rect.width()};
        if (!m_tops.empty() && m_tops.back() == top && m_bottom == bottom) {
            Span& last = bandSpans.back().back();
            if (span.left < last.right)
                m_valid = false;
            else if (span.left == last.right)
                last.right = span.right;
            else
                bandSpans.back().push_back(span);
            continue;
        }
        if (!m_tops.empty() && top < m_bottom) {
            m_valid = false;
            break;
        }
        // The rows between two bands are a band that covers nothing.
        if (!m_tops.empty() && top > m_bottom) {
            m_tops.push_back(m_bottom);
            bandSpans.emplace_back();
        }
        m_tops.push_back(top);
        m_bottom = bottom;
        bandSpans.push_back({span});
    }
    if (m_valid)
        BuildTree(bandSpans);
}

void CBandCoverage::BuildTree(std::vector<Spans>& bandSpans)
{
    m_leafCount = 1;
    while (m_leafCount < bandSpans.size())
        m_leafCount *= 2;
    m_nodes.resize(2 * m_leafCount);
    for (size_t i = 0; i < bandSpans.size(); ++i) {
        m_nodes[m_leafCount + i].any = bandSpans[i];
        m_nodes[m_leafCount + i].all = std::move(bandSpans[i]);
    }
    for (size_t i = m_leafCount - 1; i >= 1; --i) {
        m_nodes[i].all = Intersect(m_nodes[2 * i].all, m_nodes[2 * i + 1].all);
        m_nodes[i].any = Unite(m_nodes[2 * i].any, m_nodes[2 * i + 1].any);
    }
}

// The bands the rectangle's rows cross, as a few nodes of the tree: the
// region covers all of it when each node's common columns hold its columns
// and its rows lie within the bands, part of it when some node's columns
// overlap its own.
CBandCoverage::Cover CBandCoverage::Measure(const QRect& rect) const
{
    const int32_t top = rect.top(), bottom = rect.top() + rect.height();
    const int32_t left = rect.left(), right = rect.left() + rect.width();
    if (m_tops.empty() || bottom <= m_tops.front() || top >= m_bottom)
        return Cover::None;
    bool all = top >= m_tops.front() && bottom <= m_bottom;
    bool any = false;
    // Bands [first, end): the one holding the top row (or the first band)
    // down to the one holding the bottom row.
    const auto firstBand = std::upper_bound(m_tops.begin(), m_tops.end(), top);
    const size_t first = firstBand == m_tops.begin() ? 0 : size_t(firstBand - m_tops.begin() - 1);
    const size_t end = size_t(std::lower_bound(m_tops.begin(), m_tops.end(), bottom) - m_tops.begin());
    const auto visit = [&](const Node& node) {
        const auto holding = FirstReaching(node.all, left);
        if (holding == node.all.end() || holding->left > left || holding->right < right)
            all = false;
        const auto overlapping = FirstReaching(node.any, left);
        if (overlapping != node.any.end() && overlapping->left < right)
            any = true;
    };
    for (size_t lo = first + m_leafCount, hi = end + m_leafCount; lo < hi; lo /= 2, hi /= 2) {
        if (lo & 1)
            visit(m_nodes[lo++]);
        if (hi & 1)
            visit(m_nodes[--hi]);
    }
    if (!any)
        return Cover::None;
    return all ? Cover::All : Cover::Part;
}
