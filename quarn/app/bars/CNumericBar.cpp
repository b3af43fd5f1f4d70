/*
 * Holds the tool bar's four number fields and the rules for reading, showing and walking through
 * them. The constructor creates the fields, but they take their places only in Setup, which must
 * run after LoadButtons because each field replaces a button already on the bar. Reading and
 * writing go through the FieldRules functions, so a getter can change the text on screen.
 */
#include "CNumericBar.h"

#include "BarControls.h"
#include "CommandIds.h"
#include "FieldRules.h"
#include "strings/ResStrings.h"

#include <QApplication>
#include <QLineEdit>

namespace {

constexpr int kFieldWidth = 50;
const char* const kAngleFormat = "%.3f";
const char* const kLengthFormat = "%f";

void FocusWithAllSelected(QLineEdit* field)
{
    // When the field already has the focus, setFocus brings no new focus event, so selectAll is
    // what marks the text then.
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
}

} // namespace

CNumericBar::CNumericBar(QWidget* parent)
    : CQuarnToolBar(platform::LoadStr(907), cmd::kNumericBar, parent),
      m_x(MakeBarEdit(this, kFieldWidth)),
      m_y(MakeBarEdit(this, kFieldWidth)),
      m_angle(MakeBarEdit(this, kFieldWidth)),
      m_length(MakeBarEdit(this, kFieldWidth))
{
}

bool CNumericBar::Setup(const QFont& font)
{
    const std::pair<QLineEdit*, int> controls[] = {{m_x, cmd::kNumericX},
                                                   {m_y, cmd::kNumericY},
                                                   {m_angle, cmd::kNumericAngle},
                                                   {m_length, cmd::kNumericLength}};
    for (const auto& [field, id] : controls) {
        // The first missing button ends the loop; fields placed before it stay on the bar.
        if (!ReplaceButton(id, field))
            return false;
        field->setFont(font);
    }
    return true;
}

int32_t CNumericBar::GetX() { return ReadIntField(*m_x); }
int32_t CNumericBar::GetY() { return ReadIntField(*m_y); }
// The format matters only when an operation was evaluated: "90/4" reads as 22.5 and leaves
// "22.500", while "45" stays as typed.
float CNumericBar::GetAngle() { return ReadFloatField(*m_angle, kAngleFormat); }
float CNumericBar::GetLength() { return ReadFloatField(*m_length, kLengthFormat); }
void CNumericBar::SetX(int32_t value) { SetIntField(*m_x, value); }
void CNumericBar::SetY(int32_t value) { SetIntField(*m_y, value); }
void CNumericBar::SetAngle(float value) { SetFloatField(*m_angle, value, kAngleFormat); }
void CNumericBar::SetLength(float value) { SetFloatField(*m_length, value, kLengthFormat); }

void CNumericBar::Clear()
{
    for (QLineEdit* field : {m_x, m_y, m_angle, m_length})
        field->clear();
}

bool CNumericBar::CycleFocus()
{
    QLineEdit* const order[] = {m_x, m_y, m_angle, m_length};
    QWidget* focus = QApplication::focusWidget();
    for (int i = 0; i < 4; ++i) {
        if (order[i] == focus) {
            // The remainder closes the ring: from the length, i is 3 and (3 + 1) % 4 gives 0, the
            // X field.
            FocusWithAllSelected(order[(i + 1) % 4]);
            return true;
        }
    }
    return false;
}

void CNumericBar::FocusAngle()
{
    FocusWithAllSelected(m_angle);
}

QLineEdit* CNumericBar::Field(int commandId) const
{
    switch (commandId) {
    case cmd::kNumericX: return m_x;
    case cmd::kNumericY: return m_y;
    case cmd::kNumericAngle: return m_angle;
    case cmd::kNumericLength: return m_length;
    default: return nullptr;
    }
}
