#pragma once

#include "CQuarnToolBar.h"

class QLineEdit;

// The numeric bar: X and Y (coordinates or distances along the axes), an
// angle in degrees and a length along the angle. A field may hold one
// operation on two numbers, which reading replaces by its result.
class CNumericBar : public CQuarnToolBar {
    Q_OBJECT
public:
    explicit CNumericBar(QWidget* parent = nullptr);

    bool Setup(const QFont& font);

    int32_t GetX();
    int32_t GetY();
    float GetAngle();
    float GetLength();
    void SetX(int32_t value);
    void SetY(int32_t value);
    void SetAngle(float value);
    void SetLength(float value);
    // Empties the four fields, as they are when the program starts.
    void Clear();

    // Moves the focus on X -> Y -> angle -> length -> X and selects the whole
    // text of the field that gets it. False, with nothing changed, when the
    // focus is in none of the four fields.
    bool CycleFocus();
    // Focus to the angle field with its whole text selected.
    void FocusAngle();

    QLineEdit* Field(int commandId) const;

private:
    QLineEdit* m_x;
    QLineEdit* m_y;
    QLineEdit* m_angle;
    QLineEdit* m_length;
};
