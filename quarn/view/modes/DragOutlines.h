#pragma once

#include "ViewOverlays.h"

#include "drawaids/CRubberBand.h"

#include <vector>

class CAreaContour;
class CHLine;
class CTileArea;

// The outlines that follow the mouse while a move or copy is placed: the
// selected areas, a helper line or an opening, moved as one.
class DragOutlines
{
public:
    void Clear() { m_bands.clear(); }
    bool IsEmpty() const { return m_bands.empty(); }
    void AddArea(const CTileArea& area);
    void AddLine(const CHLine& line);
    void AddOutline(const CAreaContour& outline);
    void Offset(QPoint from, QPoint to);
    // Dashed: closed outlines, and a helper line as its segment.
    std::vector<OverlayFigure> Figures() const;

private:
    std::vector<CRubberBand> m_bands;
};
