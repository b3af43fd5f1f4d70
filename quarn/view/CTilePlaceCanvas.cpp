/*
 * Sketches where a tile symbol stands relative to a reference cell. SetBounds centres the cell and
 * SetPlacement keeps the place number; both only queue a repaint. The symbol's rectangle is not
 * stored but worked out from cell and placement at each paint, so the two setters may come in
 * either order.
 */
#include "CTilePlaceCanvas.h"

#include "ViewDrawingObjects.h"

#include <QPainter>

CTilePlaceCanvas::CTilePlaceCanvas(const ViewDrawingObjects& drawing, QWidget* parent)
    : QWidget(parent),
      m_cellPen(drawing.pickPen.color(), 0),
      m_symbolPen(drawing.areaPen),
      m_symbolBrush(drawing.areaHatchBrush)
{
}

void CTilePlaceCanvas::SetBounds(const QRect& bounds)
{
    m_bounds = bounds;
    // Integer halving toward zero, also for a canvas smaller than the cell.
    m_cell = QRect((bounds.width() - kCellSide) / 2, (bounds.height() - kCellSide) / 2, kCellSide, kCellSide);
    update();
}

void CTilePlaceCanvas::SetPlacement(int placement)
{
    m_placement = placement;
    update();
}

QRect CTilePlaceCanvas::PlacedSymbol(const QRect& cell, QSize symbol, int placement)
{
    const int w = symbol.width();
    const int h = symbol.height();
    const int cl = cell.left();
    const int ct = cell.top();
    // Left plus width rather than QRect::right(), which is one less: a cell at 80 with width 40
    // gives 120, the first pixel past the cell.
    const int cr = cell.left() + cell.width();
    const int cb = cell.top() + cell.height();
    const int centredX = cl + (cell.width() - w) / 2;
    const int centredY = ct + (cell.height() - h) / 2;
    static constexpr int kCount = 16;
    // The index is the placement, so the order must stay. For a cell at (80, 80) with side 40 and
    // a symbol of side 20, place 0 gives (60, 60), place 2 (90, 60) and place 8 (120, 120).
    const QPoint offsets[kCount] = {
        {cl - w, ct - h}, {cl, ct - h},      {centredX, ct - h}, {cr - w, ct - h}, {cr, ct - h},      {cr, ct},
        {cr, centredY},   {cr, cb - h},      {cr, cb},           {cr - w, cb},     {centredX, cb},    {cl, cb},
        {cl - w, cb},     {cl - w, cb - h},  {cl - w, centredY}, {cl - w, ct},
    };
    const QPoint at = placement >= 0 && placement < kCount ? offsets[placement] : QPoint(0, 0);
    return QRect(at, symbol);
}

void CTilePlaceCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(m_bounds, palette().color(QPalette::Base));
    // A pen of width 0 draws the right and bottom edges one pixel further
    // than a filled rectangle reaches; both shapes end where the cell ends.
    painter.setPen(m_cellPen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(m_cell.adjusted(0, 0, -1, -1));
    painter.setPen(m_symbolPen);
    painter.setBrush(m_symbolBrush);
    painter.drawRect(PlacedSymbol().adjusted(0, 0, -1, -1));
}
