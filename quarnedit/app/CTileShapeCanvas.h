#pragma once

#include <QWidget>

#include <vector>

// A small drawing of a tile's outline, 40 x 40 pixels with a cut of 10, as
// the filter dialog chooses it.
class CTileShapeCanvas : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 40;
    static constexpr int kCut = 10;

    explicit CTileShapeCanvas(QWidget* parent = nullptr);

    // Corner bits as TileEntry keeps them; a shape other than 0 cuts.
    void UpdateShape(int shape, uint8_t corners, bool inverseLeft, bool inverseRight);
    const std::vector<QPoint>& Outline() const { return m_outline; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<QPoint> m_outline;
};
