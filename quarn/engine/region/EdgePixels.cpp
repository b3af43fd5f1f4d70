#include "region/EdgePixels.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace {

using Run = std::pair<int32_t, int32_t>; // columns [first, second)

// The columns of the edge's pixels on row y: the edge's x-range over the
// row's closed span of y, widened by a column either side so that an end
// or a crossing on a whole unit takes the pixels on both sides of it.
Run RunOnRow(const QLine& edge, int32_t y)
{
    const double x1 = edge.x1(), y1 = edge.y1(), x2 = edge.x2(), y2 = edge.y2();
    double from = std::min(x1, x2), to = std::max(x1, x2);
    if (y1 != y2) {
        const double top = std::max<double>(y, std::min(y1, y2)), bottom = std::min<double>(y + 1, std::max(y1, y2));
        const double xTop = x1 + (x2 - x1) * (top - y1) / (y2 - y1);
        const double xBottom = x1 + (x2 - x1) * (bottom - y1) / (y2 - y1);
        from = std::min(xTop, xBottom);
        to = std::max(xTop, xBottom);
    }
    return {static_cast<int32_t>(std::floor(from)) - 1, static_cast<int32_t>(std::floor(to)) + 2};
}

// Sorted runs, those overlapping or touching joined.
std::vector<Run> Joined(const std::vector<Run>& runs)
{
    std::vector<Run> joined;
    for (const Run& run : runs) {
        if (!joined.empty() && run.first <= joined.back().second)
            joined.back().second = std::max(joined.back().second, run.second);
        else
            joined.push_back(run);
    }
    return joined;
}

} // namespace

std::vector<QRect> EdgePixelBands(const std::vector<QLine>& edges)
{
    // Each edge's runs by row: a row's closed square [y, y + 1] meets an
    // edge from the row above its upper end down to its lower end. Sorted,
    // the runs of a row come together, left to right.
    std::vector<std::pair<int32_t, Run>> runs;
    for (const QLine& edge : edges) {
        const int32_t from = std::min(edge.y1(), edge.y2()) - 1, to = std::max(edge.y1(), edge.y2());
        for (int32_t y = from; y <= to; ++y)
            runs.emplace_back(y, RunOnRow(edge, y));
    }
    std::sort(runs.begin(), runs.end());
    std::vector<QRect> bands;
    std::vector<Run> previous;
    for (size_t i = 0; i < runs.size();) {
        const int32_t y = runs[i].first;
        std::vector<Run> row;
        for (; i < runs.size() && runs[i].first == y; ++i)
            row.push_back(runs[i].second);
        row = Joined(row);
        // A row like the one above widens that band (the rows of an upright
        // edge), so that the bands stay few.
        if (row == previous && bands.back().bottom() == y - 1) {
            for (auto band = bands.end() - static_cast<std::ptrdiff_t>(row.size()); band != bands.end(); ++band)
                band->setBottom(y);
        } else {
            for (const Run& run : row)
                bands.emplace_back(QPoint(run.first, y), QPoint(run.second - 1, y));
        }
        previous = std::move(row);
    }
    return bands;
}
