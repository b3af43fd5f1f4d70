#pragma once

#include <QPen>
#include <QRect>
#include <QWidget>

struct ViewDrawingObjects;

// The tile placement dialog's sketch: a 40 × 40 reference cell in the middle
// and a 20 × 20 tile symbol touching it from outside at one of 16 places
// (0 above the top-left corner, clockwise to 15 left with the top edges
// aligned).
class CTilePlaceCanvas : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kCellSide = 40;
    static constexpr int kSymbolSide = 20;

    // The cell takes the pick colour; the symbol the view's area pen and hatch.
    CTilePlaceCanvas(const ViewDrawingObjects& drawing, QWidget* parent = nullptr);

    // The canvas rectangle; the cell is centred in it.
    void SetBounds(const QRect& bounds);
    void SetPlacement(int placement);

    const QRect& Cell() const { return m_cell; }
    // Where the symbol is drawn; a placement outside 0..15 leaves it at (0, 0).
    static QRect PlacedSymbol(const QRect& cell, QSize symbol, int placement);
    QRect PlacedSymbol() const { return PlacedSymbol(m_cell, QSize(kSymbolSide, kSymbolSide), m_placement); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPen m_cellPen;
    QPen m_symbolPen;
    QBrush m_symbolBrush;
    QRect m_bounds;
    QRect m_cell;
    int m_placement = 0;
};
