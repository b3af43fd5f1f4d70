/*
 * Holds the brand, family and serie combos of the filter bar and fills them without emitting their
 * signals. Each combo replaces a placeholder action.
 */
#include "CFilterToolbar.h"

#include "CEditorDialog.h"
#include "EditorCommandIds.h"
#include "strings/ResStrings.h"

#include <QComboBox>

namespace {

// Ordered like the Level values, which start at 1: Family is 2 and finds its text at index 1.
constexpr uint32_t kAllItems[] = {908, 909, 910};
constexpr int kCommands[] = {editcmd::kBrandChoice, editcmd::kFamilyChoice, editcmd::kSerieChoice};

} // namespace

CFilterToolbar::CFilterToolbar(QWidget* parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("CFilterToolbar"));
    for (int i = 0; i < 3; ++i) {
        m_combos[i] = new QComboBox(this);
        m_combos[i]->setObjectName(ControlName(kCommands[i]));
        m_combos[i]->setMinimumWidth(140);
        m_combos[i]->setEnabled(false);
    }
}

void CFilterToolbar::PlaceCombos(const std::array<QAction*, 3>& placeholders, const QFont& font)
{
    for (int i = 0; i < 3; ++i) {
        m_combos[i]->setFont(font);
        // The placeholder marks the position, so it is removed after the insertion.
        insertWidget(placeholders[i], m_combos[i]);
        removeAction(placeholders[i]);
    }
}

void CFilterToolbar::AddComboString(Level level, const QString& text)
{
    Combo(level)->addItem(text);
}

void CFilterToolbar::ResetCombo(Level level)
{
    const QSignalBlocker quiet(Combo(level));
    Combo(level)->clear();
    AddComboString(level, platform::LoadStr(kAllItems[level - 1]));
    Combo(level)->setCurrentIndex(0);
}

void CFilterToolbar::RefillCombo(Level level, const IdNameList& names)
{
    // ResetCombo's own blocker restores the blocked state on leaving, so the names are added
    // quietly too. Name i lands at position i + 1, behind the "all" item.
    const QSignalBlocker quiet(Combo(level));
    ResetCombo(level);
    for (const IdNameEntry& entry : names)
        AddComboString(level, entry.name);
}
