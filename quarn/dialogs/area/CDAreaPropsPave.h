#pragma once

#include "IAreaPropsPage.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class CAreaTile;
class CColorStatic;
class CDAreaProps;
class CPattern;
class CPaveCanvas;
class QButtonGroup;
class QComboBox;
class QSlider;
class QTreeWidget;

// "Pokládka": the laying of the area. Its preview holds the working copy of
// the area; every control writes into the copy at once and lays it again,
// so the preview and the other pages show the settings before OK.
class CDAreaPropsPave : public QWidget, public IAreaPropsPage
{
    Q_OBJECT
public:
    enum Control {
        kNone = 1046, kOneTile = 1044, kTwoTiles = 1047, kPatternRadio = 1048, kPatternCombo = 1212,
        kClassic = 1250, kDxRadio = 1251, kDyRadio = 1252, kDx = 1057, kDy = 1058, kAngle = 1062, kGap = 1064,
        kColour = 1061, kSwatch = 1063, kOriginX = 1059, kOriginY = 1060, kRestore = 1050, kStack = 1170,
        kTileCorner = 1204, kCanvas = 1248, kZoom = 1269, kExtraTurn = 1253, kRandomRotation = 1031, kTiles = 1019
    };
    static constexpr int32_t kMaxOffset = 10000;
    static constexpr double kMaxAngle = 359.9;
    static constexpr int32_t kMaxGap = 100;

    explicit CDAreaPropsPave(CDAreaProps& owner);
    ~CDAreaPropsPave() override;

    QString Caption() const override;
    QWidget* Widget() override { return this; }
    bool ReadControls() override;

    CTileArea* WorkingCopy() const;
    int32_t LayingType() const { return m_layingType; }
    int32_t OffsetKind() const { return m_offsetKind; }
    int32_t Dx() const { return m_dx; }
    int32_t Dy() const { return m_dy; }
    int32_t Gap() const { return m_gap; }
    // The pattern chosen in the combo box; null when there is none.
    const CPattern* SelectedPattern() const;
    int TileRows() const;

private:
    void BuildControls();
    void FillPatterns();
    void FillStack();
    void FillTileList();
    void EnableOffsets(int32_t cornerDirection, bool touchRadios);
    void EnableOffsetEdits();
    void PutMembers();
    void Relay(bool erase = false);
    // What a number field takes: a whole number or any, whether a lone sign
    // waits for its digits, and the range.
    struct NumberField
    {
        bool whole;
        bool signWaits;
        double min;
        double max;
    };
    // A text typed into a number field: applied when it is a number within
    // its range, otherwise its message and the field selected again.
    void OnNumberEdited(int controlId, const NumberField& field, const std::function<void(double)>& apply);
    void OnLayingType(int type);
    void OnPatternRadio();
    void OnPatternChosen();
    void OnOffsetKind(int kind);
    void OnColour();
    void OnRestore();
    void OnStackChosen(int index);
    void OnRandomRotation();
    void OnTileChecked();
    void OnTileDoubleClicked();
    void NewPatternFlags();
    const CAreaTile* TileOfRow(int row) const;
    QPoint ShownOrigin(int32_t x, int32_t y) const;

    CDAreaProps& m_owner;
    const CTileArea& m_area;
    CPaveCanvas* m_canvas = nullptr;
    CColorStatic* m_swatch = nullptr;
    QButtonGroup* m_typeGroup = nullptr;
    QButtonGroup* m_offsetGroup = nullptr;
    QComboBox* m_patterns = nullptr;
    QComboBox* m_stack = nullptr;
    QComboBox* m_corner = nullptr;
    QSlider* m_zoom = nullptr;
    QTreeWidget* m_tiles = nullptr;
    std::vector<QPoint> m_stackPoints;
    int32_t m_selectedPattern = -1;
    uint32_t m_gapColour = 0x808080;
    int32_t m_layingType = 0;
    int32_t m_offsetKind = 0;
    int32_t m_dx = 0;
    int32_t m_dy = 0;
    int32_t m_gap = 0;
    float m_angle = 0.0f;
    int32_t m_originX = 0;
    int32_t m_originY = 0;
    bool m_filling = false;
};
