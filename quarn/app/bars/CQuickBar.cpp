/*
 * Adds two margin fields to a bar of buttons. Setup puts them in place once LoadButtons has run,
 * and the values pass through the integer rules, so reading "10*3" gives 30 and rewrites the
 * field.
 */
#include "CQuickBar.h"

#include "BarControls.h"
#include "CommandIds.h"
#include "FieldRules.h"
#include "strings/ResStrings.h"

#include <QLineEdit>

CQuickBar::CQuickBar(QWidget* parent)
    : CQuarnToolBar(platform::LoadStr(908), cmd::kQuickBar, parent),
      m_marginX(MakeBarEdit(this, 30)),
      m_marginY(MakeBarEdit(this, 30))
{
}

bool CQuickBar::Setup(const QFont& font)
{
    // The second field is not tried when the first has no button.
    if (!ReplaceButton(cmd::kQuickMarginX, m_marginX) || !ReplaceButton(cmd::kQuickMarginY, m_marginY))
        return false;
    m_marginX->setFont(font);
    m_marginY->setFont(font);
    return true;
}

int32_t CQuickBar::GetX() { return ReadIntField(*m_marginX); }
int32_t CQuickBar::GetY() { return ReadIntField(*m_marginY); }
void CQuickBar::SetX(int32_t value) { SetIntField(*m_marginX, value); }
void CQuickBar::SetY(int32_t value) { SetIntField(*m_marginY, value); }
