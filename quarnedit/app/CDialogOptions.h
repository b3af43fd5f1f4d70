#pragma once

#include "CEditorDialog.h"
#include "EditorContext.h"

#include <cstdint>

// "Nastavení databáze": the catalogue's version and the number of languages
// in use. "Přepsat" writes them and ends with OK; the view takes the number
// only then.
class CDialogOptions : public CEditorDialog {
    Q_OBJECT
public:
    explicit CDialogOptions(const EditorContext& context, QWidget* parent = nullptr);

    void OnOverwrite();
    int32_t Languages() const { return m_languages; }
    int execModal() override;

private:
    EditorContext m_context;
    int32_t m_languages = 1;
    bool m_failed = false;
};
