#pragma once

#include <QWidget>

#include <cstdint>

// A swatch filled with one colour (0x00BBGGRR), white at first.
class CStaticColor : public QWidget {
    Q_OBJECT
public:
    explicit CStaticColor(QWidget* parent = nullptr);

    void SetColour(uint32_t colour);
    uint32_t Colour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    uint32_t m_colour = 0xFFFFFF;
};
