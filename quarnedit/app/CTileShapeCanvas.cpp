/*
 * Converts a tile's shape, corner bits and inversion flags into a list of points and paints them
 * as a closed polygon. UpdateShape replaces the points and schedules the repaint, and paintEvent
 * only reads them.
 */
#include "CTileShapeCanvas.h"

#include "TileEntry.h"
#include "TileGeometry.h"

#include <QPainter>
#include <QPolygon>

CTileShapeCanvas::CTileShapeCanvas(QWidget* parent) : QWidget(parent)
{
    // The extra pixel leaves room for a line at coordinate 40, which is the 41st pixel counted
    // from 0.
    setFixedSize(kSize + 1, kSize + 1);
    UpdateShape(0, 0, false, false);
}

void CTileShapeCanvas::UpdateShape(int shape, uint8_t corners, bool inverseLeft, bool inverseRight)
{
    TileGeometry geometry;
    geometry.width = geometry.height = static_cast<float>(kSize);
    geometry.xy = static_cast<float>(kCut);
    geometry.shape = shape;
    geometry.cornerUL = (corners & TileEntry::kCornerUpperLeft) != 0;
    geometry.cornerUR = (corners & TileEntry::kCornerUpperRight) != 0;
    geometry.cornerBR = (corners & TileEntry::kCornerLowerRight) != 0;
    geometry.cornerBL = (corners & TileEntry::kCornerLowerLeft) != 0;
    geometry.inverseL = inverseLeft;
    geometry.inverseR = inverseRight;
    BuildTileOutline(geometry);
    // The points are appended, so those of the previous shape have to go first; the loop then
    // takes only the first pointCount entries.
    m_outline.clear();
    for (int i = 0; i < geometry.pointCount; ++i)
        m_outline.emplace_back(static_cast<int>(geometry.outline[static_cast<size_t>(i)].x),
                               static_cast<int>(geometry.outline[static_cast<size_t>(i)].y));
    update();
}

void CTileShapeCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.setPen(QPen(Qt::black, 1));
    painter.drawPolygon(QPolygon(m_outline.begin(), m_outline.end()));
}
