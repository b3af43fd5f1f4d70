#pragma once

#include "CQuarnToolBar.h"

class QLineEdit;

// The quick-operations bar: besides its buttons, the workspace margins in
// millimetres (left/right and top/bottom), read like the numeric bar's X
// and Y.
class CQuickBar : public CQuarnToolBar {
    Q_OBJECT
public:
    explicit CQuickBar(QWidget* parent = nullptr);

    bool Setup(const QFont& font);
    int32_t GetX();
    int32_t GetY();
    void SetX(int32_t value);
    void SetY(int32_t value);

    QLineEdit* MarginX() const { return m_marginX; }
    QLineEdit* MarginY() const { return m_marginY; }

private:
    QLineEdit* m_marginX;
    QLineEdit* m_marginY;
};
