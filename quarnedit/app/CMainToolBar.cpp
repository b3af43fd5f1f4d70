/*
 * Puts the viewing-language combo on the main tool bar in place of its command's action and fills
 * it without emitting signals.
 */
#include "CMainToolBar.h"

#include "CEditorDialog.h"
#include "EditorCommandIds.h"

#include <QComboBox>

CMainToolBar::CMainToolBar(QWidget* parent) : QToolBar(parent), m_combo(new QComboBox(this))
{
    setObjectName(QStringLiteral("CMainToolBar"));
    m_combo->setObjectName(ControlName(editcmd::kViewingLanguage));
}

void CMainToolBar::PlaceCombo(QAction* placeholder, const QFont& font)
{
    m_combo->setFont(font);
    m_combo->setMinimumWidth(50);
    insertWidget(placeholder, m_combo);
    removeAction(placeholder);
}

void CMainToolBar::FillViewingLanguages(const IdNameList& languages, int32_t languageCount)
{
    const QSignalBlocker quiet(m_combo);
    m_combo->clear();
    // Bounded on both sides: a negative count gives an empty combo, and a count of 5 with 3 names
    // adds 3.
    const qsizetype count = std::min<qsizetype>(std::max(languageCount, 0), languages.size());
    for (qsizetype i = 0; i < count; ++i)
        m_combo->addItem(languages[i].name);
}
