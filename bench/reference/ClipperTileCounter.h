#pragma once

#include <clipper.hpp>

#include <QPoint>
#include <QRect>

#include <cstdint>
#include <vector>

// The tiles of a laying: copies of one group of tiles (one tile, or the
// tiles of a pattern) at every point start + i * firstStep + j * secondStep.
struct TileLattice
{
    QPoint start;
    QPoint firstStep;
    QPoint secondStep;
    // Each tile's outline (open) relative to the copy's lattice point.
    std::vector<std::vector<QPoint>> tiles;
};

// Per tile of the group: how many copies of it meet the floor, and how many
// of those the floor cuts.
struct TileTally
{
    int32_t count = 0;
    int32_t cut = 0;
    bool operator==(const TileTally&) const = default;
};

// Counts a lattice of tiles over a floor by clipping every tile near the
// floor's edges against it with Clipper: a tile is counted when its clipped
// area is above zero, and cut when that area is smaller than its own. A
// tile whose box lies inside the floor away from every edge and opening is
// whole without clipping, and one whose box misses the floor's is not
// counted; one Clipper object serves every clipping.
//
// The laying itself works in whole millimetres: a tile or a floor holds the
// millimetre cells whose top-left corners lie inside it (see CellInside).
// A turned tile's corner that reaches 1 mm over the floor's lower edge
// covers 1 mm² of it and yet no cell of it, and the laying does not count
// it. So a clipped part this small counts only when it holds a cell, as in
// the laying; larger parts at the angles measured here always do.
class ClipperTileCounter
{
public:
    ClipperTileCounter(const std::vector<QPoint>& outline, const std::vector<QRect>& openings);

    std::vector<TileTally> Count(const TileLattice& lattice) const;

private:
    // Every lattice point whose copy can reach the floor's bounding box.
    template <class Visit>
    void ForEachLatticePoint(const TileLattice& lattice, const QRect& copyBounds, Visit visit) const;
    void CountTile(const ClipperLib::Path& outline, QPoint at, TileTally& tally) const;
    ClipperLib::Paths Clip(const ClipperLib::Path& tile, ClipperLib::ClipType type) const;
    bool InFloor(ClipperLib::cInt x, ClipperLib::cInt y) const;
    bool InsideAwayFromEdges(const QRect& box) const;

    ClipperLib::Path m_outline;
    std::vector<QRect> m_openings;
    ClipperLib::Paths m_floor;
    QRect m_bounds;
    // The boxes of the outline's edges and of the openings.
    std::vector<QRect> m_edgeBoxes;
    mutable ClipperLib::Clipper m_clipper;
};
