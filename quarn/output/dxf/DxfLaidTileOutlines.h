#pragma once

#include "laying/IDxfTileWriter.h"

#include <QHash>
#include <QPoint>

#include <cstddef>
#include <cstdint>
#include <vector>

class CAreaTile;
class CTileArea;

// The tile outlines that one laying of each area hands over, kept per area
// until the drawing reaches the area. The DXF export lays every area once:
// the counts of that laying number the tile records, whose layers the file
// declares before the first tile, and the tiles are then written from here.
class DxfLaidTileOutlines final : public IDxfTileWriter
{
public:
    // The outlines handed over from now on are the area's; an area begun
    // again loses what it held.
    void BeginArea(const CTileArea& area);

    // Keeps the outline; answers 0, as nothing failed yet.
    int32_t WriteTileOutline(const CAreaTile& tile, const QPoint* points, int32_t count) override;

    // Hands the area's outlines to the writer in the order they came.
    void Replay(const CTileArea& area, IDxfTileWriter& writer) const;

private:
    struct Outline {
        const CAreaTile* tile;
        size_t firstPoint;
        int32_t count;
    };
    // The area's outlines: a range of m_outlines.
    struct Range {
        size_t first = 0;
        size_t end = 0;
    };

    std::vector<QPoint> m_points;
    std::vector<Outline> m_outlines;
    std::vector<Range> m_ranges;
    QHash<const CTileArea*, size_t> m_rangeOfArea;
    Range* m_current = nullptr; // the range of the area begun last
};
