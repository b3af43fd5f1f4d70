#pragma once

#include "CEditorDialog.h"
#include "IdNameEntry.h"

#include <QPixmap>

class CEditorState;
class CTileFilter;
class CTileShapeCanvas;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QRadioButton;

namespace platform {
class UiServices;
}

// "Databázový filtr": the conditions of the tile filter. It shows the
// filter as it stands; the view stores the dialog's values with Store after
// OK. OK is refused while a property condition is on without an entry.
class CDialogFilter : public CEditorDialog {
    Q_OBJECT
public:
    // The sketches show how the chosen cut value is measured.
    CDialogFilter(platform::UiServices& ui, const CEditorState& state, const QImage& chamferSketch,
                  const QImage& xySketch, QWidget* parent = nullptr);

    // Check boxes take a bool, combo boxes a position, fields a number.
    bool setFieldValue(const QString& field, const QVariant& value) override;
    void accept() override;
    void Store(CTileFilter& filter) const;

private:
    void Show(const CTileFilter& filter);
    void UpdateEnabling();
    void UpdateCanvas();
    QCheckBox* Check(int controlId) const;
    QComboBox* Combo(int controlId) const;
    QDoubleSpinBox* Number(int controlId) const;
    QRadioButton* Radio(int controlId) const;

    platform::UiServices& m_ui;
    bool m_databaseOpen = false;
    CTileShapeCanvas* m_canvas = nullptr;
    QLabel* m_sketch = nullptr;
    QPixmap m_chamferSketch;
    QPixmap m_xySketch;
};
