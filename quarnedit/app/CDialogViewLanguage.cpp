/*
 * Offers the languages in use in a combo box and opens on the current reading language. Languages
 * are numbered from 1 and combo positions from 0, so the constructor and TakeChoice convert by one
 * in opposite directions. The state changes in TakeChoice alone, not while the dialog is open.
 */
#include "CDialogViewLanguage.h"

#include "CEditorState.h"
#include "CatalogCombo.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kLanguageCombo = 1271;

} // namespace

CDialogViewLanguage::CDialogViewLanguage(const CEditorState& state, QWidget* parent)
    : CEditorDialog(QStringLiteral("CDialogViewLanguage"), QStringLiteral("Jazyk pro čtení databáze"), parent),
      m_opened(state.viewingLanguage)
{
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Jazyk:"), this);
    m_languages = new QComboBox(this);
    m_languages->setObjectName(ControlName(kLanguageCombo));
    label->setBuddy(m_languages);
    row->addWidget(label);
    row->addWidget(m_languages, 1);
    layout->addLayout(row);
    // Only the languages in use that the language table has: a reading
    // language beyond them shows no entry.
    FillCombo(m_languages, state.languageList, std::max(state.languageCount, 0));
    // With two entries, language 2 selects position 1, while language 3 would need position 2 and
    // selects nothing.
    m_languages->setCurrentIndex(m_opened - 1 < m_languages->count() ? m_opened - 1 : -1);
    AddButtons(*layout, QStringLiteral("Storno"));
}

bool CDialogViewLanguage::TakeChoice(CEditorState& state) const
{
    // No selection is position -1 and becomes 0 here, which counts as no choice.
    const int chosen = m_languages->currentIndex() + 1;
    if (chosen == 0 || chosen == m_opened)
        return false;
    state.SetViewingLanguage(chosen);
    return true;
}
