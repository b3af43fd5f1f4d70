/*
 * Holds one rubber band for each object being dragged, shifts them all by the same pair of points
 * and turns them into overlay figures.
 */
#include "modes/DragOutlines.h"

#include "area/CPolygonTileArea.h"
#include "area/CRectTileArea.h"

void DragOutlines::AddArea(const CTileArea& area)
{
    CRubberBand& band = m_bands.emplace_back();
    // The type alone decides the cast and nothing checks it at run time, so an area not marked as
    // a rectangle must really be a polygon area.
    if (area.type == CTileArea::kRectangle)
        band.SetRect(static_cast<const CRectTileArea&>(area));
    else
        band.SetFromPolygonArea(static_cast<const CPolygonTileArea&>(area));
}

void DragOutlines::AddLine(const CHLine& line) { m_bands.emplace_back().SetLine(line); }

void DragOutlines::AddOutline(const CAreaContour& outline) { m_bands.emplace_back().SetPoints(outline); }

void DragOutlines::Offset(QPoint from, QPoint to)
{
    for (CRubberBand& band : m_bands)
        band.Offset(from, to);
}

std::vector<OverlayFigure> DragOutlines::Figures() const
{
    std::vector<OverlayFigure> figures;
    for (const CRubberBand& band : m_bands) {
        // A single point gives nothing to draw, two points stay an open line, and three or more
        // are closed.
        if (band.Count() >= 2)
            figures.push_back(OverlayFigure::Outline(band.Points(), band.Count() != 2, OverlayFigure::Stroke::Dashed));
    }
    return figures;
}
