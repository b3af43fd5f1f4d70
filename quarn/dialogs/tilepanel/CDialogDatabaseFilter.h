#pragma once

#include "dialogs/FieldExchange.h"

#include "host/CTileFilter.h"

class CQuarnDoc;
class TileShapePreview;
class QLabel;

// "Databázový filtr": the tile filter of the active tile database (sizes,
// shape, corner cuts, cut parameters, material, structure, gloss, type).
// OK gives the database the edited filter; the tile panel applies it while
// the filter is switched on. Without an active database the dialog is inert.
class CDialogDatabaseFilter : public platform::CFieldDialog
{
    Q_OBJECT
public:
    enum Control {
        kWidthOn = 1029, kWidthCompare = 1081, kWidth = 1035, kWidth2Compare = 1082, kWidth2 = 1040,
        kHeightOn = 1030, kHeightCompare = 1083, kHeight = 1036, kHeight2Compare = 1084, kHeight2 = 1041,
        kShapeOn = 1037, kShape = 1043, kCornersOn = 1038, kTopLeft = 1045, kTopRight = 1047, kBottomLeft = 1046,
        kBottomRight = 1048, kLeftReversed = 1057, kRightReversed = 1058, kParameterOn = 1039, kBevelRadio = 1256,
        kXyRadio = 1257, kBevel = 1255, kXy = 1053, kMaterialOn = 1031, kMaterial = 1102, kStructureOn = 1032,
        kStructure = 1095, kGlossOn = 1033, kGloss = 1096, kTypeOn = 1034, kType = 1097, kPreview = 1270,
        kParameterPicture = 1271
    };
    static constexpr double kMaxSize = 5000.0;

    CDialogDatabaseFilter(platform::UiServices& ui, CQuarnDoc& document, QWidget* parent = nullptr);

protected:
    bool OnOk() override;

private:
    const CTileFilter* Record() const;
    void PutRecord(const CTileFilter& record);
    // The controls as a record; the numbers as far as they read.
    CTileFilter Form() const;
    void ApplyEnabling();
    void UpdatePreview();

    CQuarnDoc& m_document;
    TileShapePreview* m_preview;
    QLabel* m_parameterPicture;
};
