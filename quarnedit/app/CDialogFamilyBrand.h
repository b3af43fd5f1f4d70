#pragma once

#include "CEditorDialog.h"
#include "FamilyBrandChoice.h"

class CatalogDatabase;
class CEditorState;
class QComboBox;
class QRadioButton;

namespace platform {
class UiServices;
}

// "Určete značku k programu": which brand a family of an older catalogue
// belongs to, an existing one or a new one by its short name. The older
// catalogue import runs it once per manufacturer.
class CDialogFamilyBrand : public CEditorDialog {
    Q_OBJECT
public:
    // Loads the editor's brand list from the database (a failure leaves it
    // empty: only a new brand can then be named).
    CDialogFamilyBrand(platform::UiServices& ui, CatalogDatabase& database, CEditorState& state,
                       const QString& familyName, QWidget* parent = nullptr);

    // After OK: the brand id (-1 for a new brand) and its short name.
    const FamilyBrand& Chosen() const { return m_chosen; }
    // The brand that the controls name as they stand; nothing for an
    // empty new name.
    std::optional<FamilyBrand> Choice() const;

    void accept() override;

private:
    void OnExistingBrand();
    void OnNewBrand();

    platform::UiServices& m_ui;
    CEditorState& m_state;
    QComboBox* m_brands = nullptr;
    QRadioButton* m_existing = nullptr;
    QRadioButton* m_new = nullptr;
    FamilyBrand m_chosen;
};
