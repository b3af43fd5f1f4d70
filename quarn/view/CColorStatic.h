#pragma once

#include <QColor>
#include <QWidget>

// A colour swatch in the settings and export dialogs.
class CColorStatic : public QWidget
{
    Q_OBJECT

public:
    explicit CColorStatic(QWidget* parent = nullptr) : QWidget(parent) {}

    void SetColor(const QColor& color)
    {
        m_color = color;
        update();
    }
    const QColor& Color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color{Qt::white};
};
