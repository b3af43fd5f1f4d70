#pragma once

#include <clipper.hpp>

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>

#include <cstdint>
#include <vector>

// One tile of a lattice's group: its size, and where its top-left corner
// lies from the copy's lattice point (turned exactly as the steps are).
struct LatticeTile
{
    QSize size;
    QPointF corner;
};

// The tiles of a laying: copies of one group of tiles (one tile, or the
// tiles of a pattern) at every point start + i * firstStep + j * secondStep.
// Each tile is turned by the angle (degrees, counter-clockwise as seen on the
// screen, y down) about its top-left corner, which lies on its lattice point
// exactly.
struct TileLattice
{
    QPoint start;
    QPointF firstStep;
    QPointF secondStep;
    float angle = 0.0f;
    std::vector<LatticeTile> tiles;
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
// floor's edges against it with Clipper. A tile whose box lies inside the
// floor away from every edge and opening is whole without clipping, and one
// whose box misses the floor's is not counted; one Clipper object serves
// every clipping.
//
// A tile turned a whole number of quarter turns has its corners on whole
// millimetres, and the laying tests it in whole millimetres: a tile or a
// floor holds the millimetre cells whose top-left corners lie inside it (see
// CellInside). It is counted when its clipped area is above zero, and cut
// when that area is smaller than its own; a part under 4 mm² counts only
// when it holds a cell, as in the laying.
//
// Any other tile is clipped as it lies exactly, at 1/65536 mm: a part of at
// most a square millimetre is a sliver that no tiler lays or cuts. The tile
// is counted when more than that lies on the floor, and cut when more than
// that lies off it.
class ClipperTileCounter
{
public:
    ClipperTileCounter(const std::vector<QPoint>& outline, const std::vector<QRect>& openings);

    std::vector<TileTally> Count(const TileLattice& lattice) const;

private:
    // Every lattice point whose copy can reach the floor's bounding box.
    template <class Visit>
    void ForEachLatticePoint(const TileLattice& lattice, const QRect& copyBounds, Visit visit) const;
    // A tile whose corners lie on whole millimetres.
    void CountSquaredTile(const ClipperLib::Path& outline, QPoint at, TileTally& tally) const;
    // A tile as it lies exactly: its outline at 1/65536 mm around its
    // lattice point, and its box in millimetres from there.
    void CountTurnedTile(const ClipperLib::Path& fineOutline, const QRectF& box, QPointF at, TileTally& tally) const;
    ClipperLib::Paths Clip(const ClipperLib::Path& tile, const ClipperLib::Paths& floor,
                           ClipperLib::ClipType type) const;
    bool InFloor(ClipperLib::cInt x, ClipperLib::cInt y) const;
    bool InsideAwayFromEdges(const QRect& box) const;

    ClipperLib::Path m_outline;
    std::vector<QRect> m_openings;
    ClipperLib::Paths m_floor;
    // The floor at 1/65536 mm.
    ClipperLib::Paths m_fineFloor;
    QRect m_bounds;
    // The boxes of the outline's edges and of the openings.
    std::vector<QRect> m_edgeBoxes;
    mutable ClipperLib::Clipper m_clipper;
};
