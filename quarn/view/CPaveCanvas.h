#pragma once

#include "PaveCanvasFit.h"
#include "area/LayingRoles.h"

#include <QPolygon>
#include <QWidget>

#include <memory>
#include <optional>

class CPolygonTileArea;
class CRectTileArea;
class CTileArea;
struct TileAreaRoles;

// The laying dialog's preview: a laid copy of the edited area, fitted into
// the canvas, zoomed by the dialog's slider and dragged with the mouse while
// larger than the canvas. The background is the picked wall's colour.
class CPaveCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit CPaveCanvas(QWidget* parent = nullptr);
    ~CPaveCanvas() override;

    // Lays a copy of the area (its decors are not checked, so no question
    // comes up) and fits it; true when zooming in makes sense. False for none.
    // The copy plays the area's roles; the laying's roles lay it, here and
    // in the paints that draw the tiles' outlines.
    bool SetArea(const CTileArea* area, TileAreaRoles host, LayingRoles laying);
    // Lays the copy again after an edit. With the view's textures off the
    // laying makes no picture; the preview then draws the tiles' outlines
    // as the view shows them, laid for the part it shows.
    void Relay();
    // The size of the laid picture shown (1 pixel per millimetre of the
    // copy's bounding box): its laying, or the outlines; empty for none.
    QSize PictureSize() const;
    // The fit of SetArea again, after the canvas changed.
    void FitToArea();
    void SetZoom(int position);
    void FreeAreas();
    void SetBackground(const QColor& color) { m_background = color; }

    const PaveCanvasFit& Fit() const { return m_fit; }
    // The laid copy of the area; the laying dialog edits it. Null before SetArea.
    CTileArea* WorkingCopy() const { return Current(); }
    const QPolygon& AreaOutline() const { return m_areaOutline; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CTileArea* Current() const;
    void RebuildOutline();
    void DragTo(QPoint mouse);

    std::unique_ptr<CRectTileArea> m_rectCopy;
    std::unique_ptr<CPolygonTileArea> m_polygonCopy;
    PaveCanvasFit m_fit;
    QPolygon m_areaOutline; // the area's outline in canvas pixels
    // Those of the last SetArea.
    std::optional<LayingRoles> m_laying;
    // The size of the outlines' picture (the copy's bounding box) when the
    // laying makes no picture; empty otherwise.
    QSize m_outlineSize;
    QColor m_background;
    bool m_dragging = false;
    QPoint m_dragStart;
    QPoint m_dragOrigin;
};
