/*
 * Builds four combo boxes of the same size and lets callers address them by number. Setup puts
 * them into the toolbar, ResetFilters gives three of them their all-items entry and disables all
 * four, and AddItem finds its target through ComboBox.
 */
#include "CDatabaseBar.h"

#include "BarControls.h"
#include "CommandIds.h"
#include "strings/ResStrings.h"
#include "FrameStringIds.h"

#include <QComboBox>

namespace {

constexpr int kComboWidth = 150;
constexpr int kDropDownHeight = 500;

} // namespace

CDatabaseBar::CDatabaseBar(QWidget* parent)
    : CQuarnToolBar(platform::LoadStr(902), cmd::kDatabaseBar, parent),
      m_database(MakeBarCombo(this, kComboWidth, kDropDownHeight)),
      m_program(MakeBarCombo(this, kComboWidth, kDropDownHeight)),
      m_series(MakeBarCombo(this, kComboWidth, kDropDownHeight)),
      m_brand(MakeBarCombo(this, kComboWidth, kDropDownHeight))
{
}

bool CDatabaseBar::Setup(const QFont& font)
{
    const struct {
        QComboBox* combo;
        int id;
        uint32_t tooltip;
    } controls[] = {{m_database, cmd::kDatabaseCombo, 2034},
                    {m_brand, cmd::kBrandCombo, 2035},
                    {m_program, cmd::kProgramCombo, 2036},
                    {m_series, cmd::kSeriesCombo, 2037}};
    // A missing button ends the loop at once: the combos before it are already placed and set up,
    // those after it are untouched.
    for (const auto& control : controls) {
        if (!ReplaceButton(control.id, control.combo))
            return false;
        control.combo->setToolTip(platform::LoadStr(control.tooltip));
        control.combo->setFont(font);
    }
    return true;
}

void CDatabaseBar::ResetFilters()
{
    // The entries are appended and nothing is cleared, so they land at index 0, the one selected
    // below, only when the combos are empty.
    m_program->addItem(platform::LoadStr(kStrAllFamilies));
    m_series->addItem(platform::LoadStr(kStrAllSeries));
    m_brand->addItem(platform::LoadStr(kStrAllBrands));
    for (QComboBox* combo : {m_program, m_series, m_brand})
        combo->setCurrentIndex(0);
    for (QComboBox* combo : {m_database, m_program, m_series, m_brand})
        combo->setEnabled(false);
}

void CDatabaseBar::AddItem(int combo, const QString& text)
{
    if (QComboBox* box = ComboBox(combo))
        box->addItem(text);
}

// Gives null for a number outside 1 to 4, so the result needs a check, as in AddItem.
QComboBox* CDatabaseBar::ComboBox(int combo) const
{
    switch (combo) {
    case kDatabase: return m_database;
    case kProgram: return m_program;
    case kSeries: return m_series;
    case kBrand: return m_brand;
    default: return nullptr;
    }
}
