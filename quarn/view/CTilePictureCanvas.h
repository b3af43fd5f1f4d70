#pragma once

#include <QPalette>
#include <QPoint>
#include <QPolygon>
#include <QWidget>

class CAreaTile;

// One tile's picture clipped to its outline, centred in the control (the
// tile panel and the tile properties dialog). The background follows the
// GUI theme by one rule for painting and clearing alike. The shown tile can
// be dragged onto the design view (with Ctrl as the secondary tile) while
// the view takes catalogue tiles.
class CTilePictureCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit CTilePictureCanvas(QWidget* parent = nullptr) : QWidget(parent) {}

    // [GUI] Theme: 0, 1 and 5 paint the face colour, any other the window colour.
    static QPalette::ColorRole BackgroundRole(int theme);
    void SetTheme(int theme) { m_theme = theme; }

    // The tile stays the caller's; null shows the background alone. The
    // owner repaints.
    void SetTile(const CAreaTile* tile);
    // Paints the background over the whole control at once.
    void ClearBackground();

    QPoint PicturePosition() const { return m_picturePosition; }
    const QPolygon& Outline() const { return m_outline; }

signals:
    // A double click on a shown tile: the owner opens its properties.
    void TileDoubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const CAreaTile* m_tile = nullptr;
    int m_theme = 2;
    QPoint m_picturePosition;
    QPolygon m_outline; // closed: the first point repeated
    QPoint m_pressPosition;
};
