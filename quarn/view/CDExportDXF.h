#pragma once

#include "DxfExportSettingsForm.h"
#include "ui/ModalDialog.h"

#include <QDialog>

#include <array>

class CColorStatic;
class CFontCombo;
class QButtonGroup;
class QComboBox;
class QLineEdit;

// "Nastavení exportu DXF": the units, layer colours, text styles and legend
// layout of the DXF export, shown before the export asks for its file. It
// changes nothing itself: after OK the caller stores its values (Store).
// Scripted runs set the fields "units" (0 mm, 1 cm, 2 m), "legendFont",
// "idFont" (face names), "legendTextSize", "idTextSize", "legendOffset",
// "lineHeight", "legendColor", "elementColor", "areaColor", "tileColor"
// (colour indices) and "standard" (presses the button "Standardní").
class CDExportDXF final : public QDialog, public platform::ModalDialog
{
    Q_OBJECT

public:
    CDExportDXF(const CQuarnSettings::DxfDrawing& drawing, QWidget* parent = nullptr);
    ~CDExportDXF() override;

    // The values shown, read from the controls; false while a size field
    // holds no whole number.
    bool ReadForm(DxfExportSettingsForm& form) const;
    // Stores the values shown into the settings; false (nothing stored)
    // while a size field holds no whole number.
    bool Store(CQuarnSettings::DxfDrawing& drawing) const;

    // ---- platform::ModalDialog ----
    QString dialogName() const override { return QStringLiteral("CDExportDXF"); }
    int execModal() override { return exec(); }
    bool setFieldValue(const QString& field, const QVariant& value) override;

    void accept() override;

private:
    void ShowForm(const DxfExportSettingsForm& form);
    void ShowSwatch(int layer);
    void OnStandard();

    DxfExportSettingsForm m_form;
    QButtonGroup* m_units = nullptr;
    CFontCombo* m_legendFont = nullptr;
    CFontCombo* m_idFont = nullptr;
    QLineEdit* m_legendTextSize = nullptr;
    QLineEdit* m_idTextSize = nullptr;
    QLineEdit* m_legendOffset = nullptr;
    QLineEdit* m_lineHeight = nullptr;
    std::array<QComboBox*, 4> m_colours{};
    std::array<CColorStatic*, 4> m_swatches{};
};
