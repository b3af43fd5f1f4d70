#pragma once

#include "CEditorDialog.h"
#include "EditorContext.h"

// "Správa jazyků": the codes of the five catalogue languages. "Přepsat"
// writes them (in one transaction with the stamp) and ends with OK; a
// refused or failed write keeps the dialog open.
class CDialogLanguage : public CEditorDialog {
    Q_OBJECT
public:
    explicit CDialogLanguage(const EditorContext& context, QWidget* parent = nullptr);

    void OnOverwrite();
    void reject() override;

private:
    EditorContext m_context;
};
