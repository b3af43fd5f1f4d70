#pragma once

#include "TileShapeOutline.h"

#include <QLabel>

// A tile's outline with its cut corners, drawn in black and not filled
// (the database filter dialog's shape options). The owner sets the outline's
// members, calls UpdateShape and repaints.
class CTileShapeCanvas : public QLabel
{
    Q_OBJECT

public:
    explicit CTileShapeCanvas(QWidget* parent = nullptr) : QLabel(parent) {}

    TileShapeOutline& Shape() { return m_shape; }
    const TileShapeOutline& Shape() const { return m_shape; }
    void UpdateShape() { m_shape.UpdateShape(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TileShapeOutline m_shape;
};
