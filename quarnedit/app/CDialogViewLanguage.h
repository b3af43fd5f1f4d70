#pragma once

#include "CEditorDialog.h"

class CEditorState;
class QComboBox;

// "Jazyk pro čtení databáze": the reading language, chosen among the
// languages in use. It shows the reading language as it stands; after OK
// the view hands the state to TakeChoice.
class CDialogViewLanguage : public CEditorDialog {
    Q_OBJECT
public:
    explicit CDialogViewLanguage(const CEditorState& state, QWidget* parent = nullptr);

    // The chosen language becomes the reading language; true when it is
    // another than the one the dialog opened with.
    bool TakeChoice(CEditorState& state) const;

private:
    QComboBox* m_languages = nullptr;
    int m_opened = 1;
};
