#pragma once

#include "CQuarnSettings.h"
#include "DxfExportSettingsForm.h"
#include "dialogs/FieldExchange.h"

#include <array>

class CColorStatic;
class CFontCombo;
class QButtonGroup;
class QComboBox;

// "Nastavení exportu DXF": the units, layer colours, text styles and legend
// layout of the DXF export, shown before the export asks for its file. OK
// writes the values shown into the DXF settings it was given; Cancel leaves
// them. "Standardní" (1581) only changes what the controls show.
class CDExportDXF final : public platform::CFieldDialog
{
    Q_OBJECT
public:
    enum Control {
        kMm = 1554, kCm = 1555, kM = 1556,
        kLegendFont = 1565, kIdFont = 1566, kLegendTextSize = 1567, kIdTextSize = 1568,
        kLegendOffset = 1574, kLineHeight = 1576,
        kLegendColour = 1081, kElementColour = 1082, kAreaColour = 1083, kTileColour = 1084,
        kLegendSwatch = 1546, kElementSwatch = 1547, kAreaSwatch = 1548, kTileSwatch = 1549,
        kStandard = 1581
    };

    CDExportDXF(platform::UiServices& ui, CQuarnSettings::DxfDrawing& drawing, QWidget* parent = nullptr);
    ~CDExportDXF() override;

protected:
    bool OnOk() override;

private:
    // The form as the controls show it; the four sizes are left as they
    // were (they are read on OK).
    DxfExportSettingsForm ShownChoices() const;
    void ShowForm(const DxfExportSettingsForm& form);
    void ShowSwatch(int layer);
    void OnStandard();

    CQuarnSettings::DxfDrawing& m_drawing;
    DxfExportSettingsForm m_form;
    QButtonGroup* m_units = nullptr;
    CFontCombo* m_legendFont = nullptr;
    CFontCombo* m_idFont = nullptr;
    std::array<QComboBox*, 4> m_colours{};
    std::array<CColorStatic*, 4> m_swatches{};
};
