#pragma once

#include "CTableDialog.h"

class QLineEdit;

// "Správa sérií": the rows of tl_Serie, each a serie of one family with its
// names in five languages; the brand of the chosen family is shown beside.
class CDialogSerie : public CTableDialog {
    Q_OBJECT
public:
    explicit CDialogSerie(const EditorContext& context, QWidget* parent = nullptr);

    // Shows the brand of the family chosen.
    void OnSelectFamily();

protected:
    int32_t LoadList(IdNameList& list) override;
    void AddExtraControls(QVBoxLayout& layout) override;
    QStringList ExtraColumns() const override;
    void ShowExtra(const std::vector<QVariant>& values) override;
    bool TakeExtra(CatalogRecord& record, bool adding) override;

private:
    QComboBox* m_families = nullptr;
    QLineEdit* m_brand = nullptr;
};
