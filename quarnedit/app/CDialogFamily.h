#pragma once

#include "CTableDialog.h"

// "Správa programů": the rows of tl_Family, each a family of one brand with
// its names in five languages.
class CDialogFamily : public CTableDialog {
    Q_OBJECT
public:
    explicit CDialogFamily(const EditorContext& context, QWidget* parent = nullptr);

protected:
    int32_t LoadList(IdNameList& list) override;
    void AddExtraControls(QVBoxLayout& layout) override;
    QStringList ExtraColumns() const override;
    void ShowExtra(const std::vector<QVariant>& values) override;
    bool TakeExtra(CatalogRecord& record, bool adding) override;

private:
    QComboBox* m_brands = nullptr;
};
