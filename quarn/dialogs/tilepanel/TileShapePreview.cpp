/*
 * Draws a tile outline whose corners are cut according to the shape and corner code last given.
 * ShowShape stores both and requests a repaint; paintEvent rebuilds the polygon from them each
 * time, so nothing else has to be kept in step.
 */
#include "TileShapePreview.h"

#include <QPainter>
#include <QPolygon>

// The stand-in draws the cut corners only; the reversal shows in the
// catalogue dialogs' canvas.
void TileShapePreview::ShowShape(int32_t shape, uint8_t cornerCode, bool, bool)
{
    m_shape = shape == 1 ? 1 : 0;
    m_cornerCode = cornerCode;
    update();
}

void TileShapePreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    const QRect tile = rect().adjusted(8, 8, -8, -8);
    if (tile.width() <= 0 || tile.height() <= 0)
        return;
    // A fifth of the shorter side keeps two cuts on one side from meeting: a 100 x 50 tile gets
    // cuts of 10. A rectangle gets 0, which switches the cuts off whatever the code says.
    const int cut = m_shape == 1 ? std::min(tile.width(), tile.height()) / 5 : 0;
    const auto has = [this](uint8_t bit) { return (m_cornerCode & bit) != 0; };
    QPolygon outline;
    // Adds one point for a plain corner or two for a cut one. first must lie on the side the
    // outline arrives by and second on the side it leaves by, or the polygon would cross itself.
    const auto corner = [&](QPoint at, bool cutHere, QPoint first, QPoint second) {
        if (cutHere && cut > 0)
            outline << at + first * cut << at + second * cut;
        else
            outline << at;
    };
    corner(tile.topLeft(), has(kCornerCodeBits[0]), QPoint(0, 1), QPoint(1, 0));
    corner(tile.topRight(), has(kCornerCodeBits[1]), QPoint(-1, 0), QPoint(0, 1));
    // The outline runs clockwise, so bottom right comes before bottom left and the bit indexes go
    // 0, 1, 3, 2.
    corner(tile.bottomRight(), has(kCornerCodeBits[3]), QPoint(0, -1), QPoint(-1, 0));
    corner(tile.bottomLeft(), has(kCornerCodeBits[2]), QPoint(1, 0), QPoint(0, -1));
    painter.setPen(palette().color(QPalette::Text));
    painter.drawPolygon(outline);
}

TileShapePreview* MakeTileShapePreview(QWidget* parent) { return new TileShapePreview(parent); }
