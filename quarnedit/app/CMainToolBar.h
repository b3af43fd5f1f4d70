#pragma once

#include "IdNameEntry.h"

#include <QToolBar>

class QComboBox;

// The main tool bar; the viewing-language combo box stands in place of its
// button 32795.
class CMainToolBar : public QToolBar {
    Q_OBJECT
public:
    explicit CMainToolBar(QWidget* parent = nullptr);

    // Puts the combo box in place of the action of its command.
    void PlaceCombo(QAction* placeholder, const QFont& font);
    // The codes of the first `languageCount` languages; the caller selects.
    void FillViewingLanguages(const IdNameList& languages, int32_t languageCount);

    QComboBox* viewingLanguageCombo() const { return m_combo; }

private:
    QComboBox* m_combo;
};
