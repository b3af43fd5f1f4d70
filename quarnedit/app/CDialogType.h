#pragma once

#include "CTableDialog.h"

class CStaticColor;
class QDoubleSpinBox;
class QSpinBox;

// "Správa typů": the tile types with their names in five languages and the
// laying defaults: angle, gap width and gap colour.
class CDialogType : public CTableDialog {
    Q_OBJECT
public:
    explicit CDialogType(const EditorContext& context, QWidget* parent = nullptr);

    void OnGapColour();

protected:
    int32_t LoadList(IdNameList& list) override;
    void AddExtraControls(QVBoxLayout& layout) override;
    QStringList ExtraColumns() const override;
    void ShowExtra(const std::vector<QVariant>& values) override;
    bool TakeExtra(CatalogRecord& record, bool adding) override;

private:
    QDoubleSpinBox* m_angle = nullptr;
    QSpinBox* m_gapWidth = nullptr;
    CStaticColor* m_gapColour = nullptr;
};
