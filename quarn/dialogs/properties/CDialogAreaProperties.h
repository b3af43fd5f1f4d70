#pragma once

#include "dialogs/FieldExchange.h"

#include <QPoint>

class CColorStatic;
class CQuarnDoc;
class CTileArea;

// What the area properties dialog sets on the selected areas: each value
// with its switch; only switched-on values are applied. dx and dy are never
// both on.
struct AreaPropertiesValues
{
    bool origin = false, angle = false, colour = false, gap = false, dx = false, dy = false;
    int32_t originX = 0, originY = 0; // shown coordinates, millimetres from the wall's lower left corner
    QPoint modelOrigin;               // the origin in plan coordinates, set by OK
    float layingAngle = 0.0f;         // degrees
    uint32_t gapColour = 0;           // 0x00BBGGRR
    int32_t gapWidth = 0;             // millimetres
    int32_t dxValue = 0, dyValue = 0; // millimetres, 0 to 10000

    bool AnySwitch() const { return origin || angle || colour || gap || dx || dy; }
};

// "Nastavení vlastností vybraných oblastí": laying properties for all the
// selected areas at once, started from the most recently selected one.
// The caller applies the switched-on values.
class CDialogAreaProperties : public platform::CFieldDialog
{
    Q_OBJECT
public:
    enum Control {
        kOriginCheck = 1161, kOriginX = 1154, kOriginY = 1155, kStack = 1160, kRestore = 1164,
        kAngleCheck = 1030, kAngle = 1156, kColourCheck = 1031, kSwatch = 1158, kColour = 1159,
        kGapCheck = 1032, kGap = 1157, kDxCheck = 1167, kDx = 1162, kDyCheck = 1168, kDy = 1163
    };
    static constexpr int32_t kMaxOffset = 10000;

    // patternMode: the coordinate stack of pattern design is offered.
    CDialogAreaProperties(platform::UiServices& ui, CQuarnDoc& document, bool patternMode = false,
                          QWidget* parent = nullptr);

    const AreaPropertiesValues& Values() const { return m_values; }

protected:
    bool OnOk() override;

private:
    QPoint ShownOriginOfArea() const;
    void OnSwitchClicked(int checkId);
    void OnStackChosen(int index);
    void OnRestore();
    void EnableValues();

    CQuarnDoc& m_document;
    const CTileArea* m_area;
    CColorStatic* m_swatch;
    std::vector<QPoint> m_stack;
    AreaPropertiesValues m_values;
};
