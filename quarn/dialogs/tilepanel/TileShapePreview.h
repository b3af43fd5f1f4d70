#pragma once

#include <QWidget>

#include <cstdint>

// The database filter's shape preview: a tile outline drawn from the shape
// (0 rectangle, 1 with cut corners; others as 0), the corner code and the
// two reversal switches. MakeTileShapePreview gives the drawing the
// program has; until the catalogue dialogs' shape canvas joins, a plain
// outline stands in.
class TileShapePreview : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual void ShowShape(int32_t shape, uint8_t cornerCode, bool leftReversed, bool rightReversed);

    int32_t Shape() const { return m_shape; }
    uint8_t CornerCode() const { return m_cornerCode; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int32_t m_shape = 0;
    uint8_t m_cornerCode = 0;
};

TileShapePreview* MakeTileShapePreview(QWidget* parent);

// The corner code's bits of the top-left, top-right, bottom-left and
// bottom-right corner ("LH", "PH", "LD", "PD").
inline constexpr uint8_t kCornerCodeBits[] = {1, 2, 8, 4};
