#pragma once

#include "polygon/PolygonFormCutter.h"
#include "polygon/PolygonWithHoles.h"

#include <QRect>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class CTileArea;

// The areas of a list as the building of visible regions takes them, with a
// grid of cells over them, so that an area finds the few areas that can cut
// it without looking at every other area: on a wall of many areas, building
// every region would otherwise grow with the square of their number.
//
// An area is taken as the cut uses it: its working outline, prepared anew,
// in host points, and its stored outline region, which can lie elsewhere
// than the outline after a move; each has its own box. The index holds while
// no area's shape, region, level or place in the list changes.
class AreaOverlapIndex
{
public:
    struct Entry
    {
        CTileArea* area = nullptr;
        // The working outline in host points, and its box.
        std::vector<HostPoint> outline;
        PolygonFormCutter::Box box;
        // The bounding rectangle of the stored outline region; null without
        // a region.
        QRect regionBox;
    };

    // Takes the areas of the chain from first on, preparing the working
    // outline of each.
    explicit AreaOverlapIndex(CTileArea* first);

    // The area as the index takes it, its working outline prepared anew.
    static Entry EntryOf(CTileArea& area);
    // Whether the other area is stacked above the area (a higher level).
    static bool IsAbove(const Entry& other, const Entry& area);
    // Whether the other area can cut a form and a visible region: its outline
    // comes near the form, or its region's box meets the visible box. An area
    // that cannot leaves both as they are, but for the cleaning that the
    // first cut of a form gives.
    static bool CanCut(const Entry& other, const PolygonFormCutter& form, const QRect& visibleBox);

    const std::vector<Entry>& Entries() const { return m_entries; }
    // The listed area's entry; null for an area outside the list.
    const Entry* Find(const CTileArea* area) const;
    // The places in the list, rising, of the areas above the area that can
    // cut its form or its visible region (see CanCut).
    std::vector<size_t> CuttersOf(const Entry& area, const PolygonFormCutter& form, const QRect& visibleBox) const;
    // The first place in the list where an area above the area can be: just
    // after it when the levels rise along the list, as they do once
    // renumbered; else the head.
    size_t FirstPlaceAbove(const Entry& area) const;

private:
    // A part of the plane in the grid's units; empty when left > right.
    struct Span
    {
        double left = 0.0;
        double top = 0.0;
        double right = -1.0;
        double bottom = -1.0;
    };
    static Span Unite(const Span& a, const Span& b);
    static Span SpanOf(const QRect& rect);
    // What an entry can reach: its outline's box (when the outline is a
    // form) and its region's box.
    static Span ReachOf(const Entry& entry);
    void BuildGrid();
    // The cells' lists of the places whose reach (empty for none) meets them.
    void FillCells(const std::vector<Span>& reaches);
    // Calls visit with the index of each cell that the reach meets.
    template <typename Visit>
    void ForEachCellOf(const Span& reach, Visit visit) const;
    // The range of cells that covers the span, clamped to the grid.
    void CellRange(const Span& span, size_t& firstColumn, size_t& lastColumn, size_t& firstRow,
                   size_t& lastRow) const;

    std::vector<Entry> m_entries;
    std::unordered_map<const CTileArea*, size_t> m_places;
    bool m_levelsRise = true;
    // Cells of m_cellSize units from m_origin, row by row; each lists the
    // places of the entries whose reach meets it, rising. The lists lie one
    // after another in m_cellPlaces, cell i's from m_cellStarts[i] to
    // m_cellStarts[i + 1]: a list per cell cost an allocation per cell, and
    // a floor of many small areas has hundreds of thousands of cells.
    double m_originX = 0.0;
    double m_originY = 0.0;
    double m_cellSize = 1.0;
    size_t m_columns = 0;
    size_t m_rows = 0;
    std::vector<uint32_t> m_cellStarts;
    std::vector<uint32_t> m_cellPlaces;
};
