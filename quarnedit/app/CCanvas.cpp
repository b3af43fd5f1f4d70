/*
 * Draws a tile preview from a picture and a layout computed beforehand. The two setters store
 * their input and choose the mode, Layout() turns that input and the widget's size into rectangles
 * and outlines, and paintEvent draws from the stored result. A resize repeats the layout step from
 * the same stored input.
 */
#include "CCanvas.h"

#include <QPainter>
#include <QPolygon>
#include <QRegion>

CCanvas::CCanvas(QWidget* parent) : QWidget(parent)
{
    // This promises Qt that each paint covers the whole widget, so paintEvent has to fill the
    // background before it may return early.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CCanvas::SetTexturePreview(const QImage& picture, int width, const std::vector<QPoint>& outline, int height)
{
    m_picture = picture;
    m_mode = Mode::Texture;
    m_width = width;
    m_height = height;
    m_outline = outline;
    Layout();
    update();
}

void CCanvas::SetLayingPreview(const QImage& picture, int width, const std::vector<QPoint>& outline, int height,
                               bool interlock, int cut)
{
    m_picture = picture;
    m_mode = Mode::Laying;
    m_width = width;
    m_height = height;
    m_outline = outline;
    m_interlock = interlock;
    m_cut = cut;
    Layout();
    update();
}

void CCanvas::ClearPicture()
{
    m_picture = QImage();
    update();
}

void CCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Layout();
}

void CCanvas::Layout()
{
    // Depends on m_mode being set first; the other mode's layout keeps its earlier values.
    if (m_mode == Mode::Texture)
        m_texture = LayTexturePreview(size(), m_width, m_height, m_outline);
    else
        m_laying = LayLayingPreview(size(), m_width, m_height, m_outline, m_interlock, m_cut);
}

void CCanvas::DrawTile(QPainter& painter, QPoint origin, const QRect& pictureRect,
                       const std::vector<QPoint>& outline) const
{
    QPolygon polygon(outline.begin(), outline.end());
    polygon.translate(origin);
    // A new clip replaces the old one, so the widget's area is intersected in again. The clip is
    // widened before the outline is drawn, or the tile's own shape would cut into the line.
    painter.setClipRegion(QRegion(rect()).intersected(QRegion(polygon, Qt::OddEvenFill)));
    painter.drawImage(pictureRect.translated(origin), m_picture);
    painter.setClipRegion(QRegion(rect()));
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(polygon);
}

void CCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    painter.setClipRegion(QRegion(rect()));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_picture.isNull())
        return;
    if (m_mode == Mode::Texture) {
        if (!m_texture.picture.isEmpty())
            DrawTile(painter, {}, m_texture.picture, m_texture.outline);
        return;
    }
    const QRect tile = m_laying.tile;
    for (int row = 0; row < m_laying.rows; ++row) {
        for (int column = 0; column < m_laying.columns; ++column) {
            // With tile.x() 10, a step of 50 and a gap of 2, column 2 starts at 10 + 2 * 52 = 114.
            const QPoint origin(tile.x() + column * (m_laying.horizontalStep + m_laying.gap),
                                tile.y() + row * (m_laying.verticalStep + m_laying.gap));
            DrawTile(painter, origin, QRect(QPoint(0, 0), tile.size()), m_laying.outline);
        }
    }
}
