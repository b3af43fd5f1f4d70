#pragma once

#include "region/CBandCoverage.h"
#include "region/PolygonRectArea.h"

#include <QLine>
#include <QPoint>
#include <QPointF>
#include <QRect>

#include <cstdint>
#include <vector>

class CRegion;

// An area's exact form, as its outline and openings lie in real units: the
// part of a tile (its exact outline) that it covers, in square units, and
// the edges of its outlines and openings (whole units).
class IExactAreaForm
{
public:
    virtual ~IExactAreaForm() = default;
    virtual double CoveredArea(const std::vector<QPointF>& tile) = 0;
    virtual std::vector<QLine> Edges() const = 0;
};

// Whether a laid tile meets an area's visible region and whether the region
// cuts it, prepared once per laying for that region. A tile whose outline is
// an axis-parallel rectangle is measured against the region's rectangles;
// every other outline (cut corners, turned tiles) is tested as its polygon
// region (odd-even fill). Both give what intersecting the tile's region with
// the area's region gives: a tile that only touches the region along an
// edge does not meet it.
//
// The cost per tile grows with the logarithm of the region's bands, not
// with its rectangles (see CBandCoverage).
class CTileInAreaTest
{
public:
    // With an exact form (not owned; it outlives the test), the exact test
    // measures a tile against the form, the region only telling the tiles
    // that lie well inside it or well apart from it (see kFormMargin).
    explicit CTileInAreaTest(const CRegion& region, IExactAreaForm* form = nullptr);

    // How far, in units, the region (the form's pixels, its openings'
    // pixels taken out) may stray from the form's edges. A box grown by
    // this much that meets no pixel of the form's edges lies wholly inside
    // the form or wholly apart from it, and the region, covering it all or
    // none of it, tells which. Where the form is thinner than a unit the
    // region may have no pixels at all; the edges' pixels are there
    // however thin it is, so a tile near them is measured by the form.
    static constexpr int32_t kFormMargin = 4;

    // The outline's first n points (a closing repeat of the first may be
    // among them). True when the tile meets the region; cut is then whether
    // the region leaves part of it out.
    bool Test(const QPoint* outline, int32_t n, bool& cut) const;

    // The same for a tile whose region is known, moved by the offset. A
    // tile whose bounding rectangle the area covers is whole without
    // intersecting the regions.
    bool TestRegion(const CRegion& tile, QPoint offset, bool& cut) const;

    // The same for a tile given by its exact outline (real coordinates, not
    // rounded to units), against the exact form where there is one; else
    // the region taken as the union of its closed unit squares, which is the
    // area's outline itself where its edges run along the axes (a slanted
    // edge's squares are a staircase). A tile that only touches the region (at a point or along an
    // edge) does not meet it, and one that only touches the edge of a hole
    // is whole. A part of at most sliverArea (square units) and a billionth
    // of the tile (what rounding the doubles leaves of a touch or of a part
    // of exactly sliverArea) counts as none: a tile whose part inside is no
    // more does not meet the region, one whose part outside is no more is
    // whole. reachesOut, when given, tells whether any part of a tile that
    // meets the region lies outside it beyond those crumbs, a whole tile's
    // sliver included.
    bool TestExact(const std::vector<QPointF>& outline, double sliverArea, bool& cut,
                   bool* reachesOut = nullptr) const;

    // The outline's first four points are the corners of an axis-parallel
    // rectangle, in order (points 0 and 2 opposite).
    static bool IsAxisRectangle(const QPoint* outline, int32_t n);

private:
    bool TestRectangle(const QRect& tile, bool& cut) const;
    // Every rectangle of the region looked at, for a region whose
    // rectangles are not banded.
    bool TestEachRectangle(const QRect& tile, bool& cut) const;
    // The area of the region's squares inside the polygon, whose bounding
    // rectangle (pixels) is box; the polygon moved by -box.topLeft().
    double CoveredArea(const std::vector<QPointF>& local, const QRect& box) const;

    // Whether the region may settle the exact test of a tile whose box is
    // this: with a form, only where the box grown by kFormMargin is apart
    // from the form's edges.
    bool RegionSettles(const QRect& box) const;

    QRect m_bounds;
    IExactAreaForm* m_form;
    // The pixels of the form's edges (none without a form).
    CBandCoverage m_formEdges;
    std::vector<QRect> m_rects;
    CBandCoverage m_coverage;
    // The exact test's buffers, kept from one tile to the next.
    mutable std::vector<QPointF> m_local;
    mutable PolygonRectArea m_clip;
};
