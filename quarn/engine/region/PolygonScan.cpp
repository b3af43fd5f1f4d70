#include "region/PolygonScan.h"

#include <QPoint>
#include <QRect>
#include <QRegion>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Qt's conversion keeps the crossings of all scan lines in blocks of this
// many. When the polygon's crossings fill their blocks exactly, it closes a
// scan line's rectangles at each block end as if the line ended there: the
// runs on either side of the block end are not joined even where they touch,
// and the line is not banded with the lines around it. The result must
// equal Qt's rectangle for rectangle, so the same happens here.
constexpr int64_t kCrossingsPerBlock = 200;

// One edge stepped down its scan lines. The exact crossing on the current
// line is x - error / height with 0 <= error < height, so x is the crossing
// rounded up to a whole unit.
struct Edge
{
    int32_t top = 0;
    int32_t bottom = 0; // the first scan line below the edge
    int64_t x = 0;
    int64_t error = 0;
    int64_t height = 0;
    int64_t wholeStep = 0; // the change of x per line, rounded down
    int64_t fractionStep = 0; // what rounding down left out, in 1/height units

    void Step()
    {
        x += wholeStep;
        error -= fractionStep;
        if (error < 0) {
            error += height;
            ++x;
        }
    }
};

Edge MakeEdge(const QPoint& upper, const QPoint& lower)
{
    Edge edge;
    edge.top = upper.y();
    edge.bottom = lower.y();
    edge.x = upper.x();
    edge.height = int64_t(lower.y()) - upper.y();
    const int64_t dx = int64_t(lower.x()) - upper.x();
    edge.wholeStep = dx / edge.height - (dx % edge.height < 0 ? 1 : 0);
    edge.fractionStep = dx - edge.wholeStep * edge.height;
    return edge;
}

// The closing edge from the last point back to the first included;
// horizontal edges cross no scan line and are left out. Sorted by top, then
// by x.
std::vector<Edge> MakeEdges(const QPoint* points, int32_t count)
{
    std::vector<Edge> edges;
    edges.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        QPoint upper = points[i];
        QPoint lower = points[(i + 1) % count];
        if (upper.y() == lower.y())
            continue;
        if (upper.y() > lower.y())
            std::swap(upper, lower);
        edges.push_back(MakeEdge(upper, lower));
    }
    // Edges that start on the same line come left to right, so that they
    // join the active edges in one merge.
    std::sort(edges.begin(), edges.end(),
              [](const Edge& a, const Edge& b) { return a.top < b.top || (a.top == b.top && a.x < b.x); });
    return edges;
}

// Walks the scan lines top to bottom, one call per line, and gives the
// crossings of each sorted left to right. The edges come sorted by top, at
// least one.
class EdgeWalker
{
public:
    explicit EdgeWalker(std::vector<Edge> edges) : m_edges(std::move(edges)), m_y(m_edges.front().top) {}

    int32_t Y() const { return m_y; }

    const std::vector<int32_t>& NextLine()
    {
        std::erase_if(m_active, [this](const Edge* edge) { return edge->bottom == m_y; });
        // The edges of the line above changed their order only where they
        // met, so sorting them by insertion costs little more than a pass (an
        // edge already in order is not searched for); the edges that start
        // here come sorted and are merged in.
        const auto byX = [](const Edge* a, const Edge* b) { return a->x < b->x; };
        for (auto it = m_active.begin(); it != m_active.end(); ++it) {
            if (it != m_active.begin() && byX(*it, *(it - 1)))
                std::rotate(std::upper_bound(m_active.begin(), it, *it, byX), it, it + 1);
        }
        const std::ptrdiff_t stepped = std::ssize(m_active);
        for (; m_next < m_edges.size() && m_edges[m_next].top == m_y; ++m_next)
            m_active.push_back(&m_edges[m_next]);
        std::inplace_merge(m_active.begin(), m_active.begin() + stepped, m_active.end(), byX);
        m_crossings.clear();
        for (Edge* edge : m_active) {
            m_crossings.push_back(int32_t(edge->x));
            edge->Step();
        }
        ++m_y;
        return m_crossings;
    }

private:
    std::vector<Edge> m_edges;
    size_t m_next = 0;
    std::vector<Edge*> m_active; // borrowed from m_edges, which never grows
    std::vector<int32_t> m_crossings;
    int32_t m_y;
};

struct Span
{
    int32_t left;
    int32_t right; // left out

    friend bool operator==(const Span&, const Span&) = default;
};

// Pairs the sorted crossings of one line into spans, touching spans joined.
// firstIndex counts the crossings of the lines above. Returns true when
// block ends split the line into more than one run (see kCrossingsPerBlock).
bool PairCrossings(const std::vector<int32_t>& crossings, int64_t firstIndex, bool splitAtBlocks,
                   std::vector<Span>& spans)
{
    spans.clear();
    size_t runStart = 0;
    int32_t runs = 0;
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
        const bool blockEnd = splitAtBlocks && i > 0 && (firstIndex + int64_t(i)) % kCrossingsPerBlock == 0;
        if (blockEnd && spans.size() > runStart) {
            ++runs;
            runStart = spans.size();
        }
        const Span span{crossings[i], crossings[i + 1]};
        if (span.left == span.right)
            continue;
        if (spans.size() > runStart && spans.back().right == span.left)
            spans.back().right = span.right;
        else
            spans.push_back(span);
    }
    if (spans.size() > runStart)
        ++runs;
    return runs > 1;
}

// Gathers the lines into bands of rectangles in y-x order: a line with the
// same spans as the one right above it makes that band one taller.
class BandWriter
{
public:
    // A line split at block ends is a band of its own. Qt would let its first
    // run extend the band above, or the line below extend its last run, but
    // that gives bands of mixed heights from which its own set operations
    // lose pixels; as a band of its own the line gives the same pixels.
    void AddLine(int32_t y, const std::vector<Span>& spans, bool split)
    {
        if (spans.empty())
            return;
        if (!split && m_extendable && m_bottom == y && spans == m_band) {
            ++m_bottom;
            return;
        }
        CloseBand();
        m_band = spans;
        m_top = y;
        m_bottom = y + 1;
        m_extendable = !split;
    }

    std::vector<QRect> Finish()
    {
        CloseBand();
        m_band.clear();
        return std::move(m_rects);
    }

private:
    void CloseBand()
    {
        for (const Span& span : m_band)
            m_rects.emplace_back(span.left, m_top, span.right - span.left, m_bottom - m_top);
    }

    std::vector<QRect> m_rects;
    std::vector<Span> m_band;
    int32_t m_top = 0;
    int32_t m_bottom = 0;
    bool m_extendable = false;
};

// Four corners in turn of a rectangle whose sides run along the axes, as
// most areas and every device region of an upright view are: such a
// polygon covers its box less the right column and the bottom line, one
// rectangle, which is made without scanning. Nothing for anything else.
std::optional<QRect> AxisAlignedBox(const QPoint* points, int32_t count)
{
    if (count != 4)
        return std::nullopt;
    const QPoint a = points[0], b = points[1], c = points[2], d = points[3];
    const bool acrossFirst = a.y() == b.y() && b.x() == c.x() && c.y() == d.y() && d.x() == a.x();
    const bool downFirst = a.x() == b.x() && b.y() == c.y() && c.x() == d.x() && d.y() == a.y();
    if (!acrossFirst && !downFirst)
        return std::nullopt;
    const int64_t width = std::abs(int64_t(c.x()) - a.x()), height = std::abs(int64_t(c.y()) - a.y());
    if (width > std::numeric_limits<int32_t>::max() || height > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return QRect(std::min(a.x(), c.x()), std::min(a.y(), c.y()), int32_t(width), int32_t(height));
}

} // namespace

QRegion ScanPolygonOddEven(const QPoint* points, int32_t count)
{
    QRegion region;
    if (!points || count < 3)
        return region;
    if (const std::optional<QRect> box = AxisAlignedBox(points, count))
        return box->isEmpty() ? region : QRegion(*box);
    std::vector<Edge> edges = MakeEdges(points, count);
    if (edges.empty())
        return region;
    int64_t crossingCount = 0;
    int32_t bottom = edges.front().bottom;
    for (const Edge& edge : edges) {
        crossingCount += edge.height;
        bottom = std::max(bottom, edge.bottom);
    }
    const bool splitAtBlocks = crossingCount % kCrossingsPerBlock == 0;

    EdgeWalker walker(std::move(edges));
    BandWriter bands;
    std::vector<Span> spans;
    int64_t crossingsAbove = 0;
    while (walker.Y() < bottom) {
        const int32_t y = walker.Y();
        const std::vector<int32_t>& crossings = walker.NextLine();
        const bool split = PairCrossings(crossings, crossingsAbove, splitAtBlocks, spans);
        crossingsAbove += int64_t(crossings.size());
        bands.AddLine(y, spans, split);
    }
    const std::vector<QRect> rects = bands.Finish();
    region.setRects(rects.data(), int(rects.size()));
    return region;
}
