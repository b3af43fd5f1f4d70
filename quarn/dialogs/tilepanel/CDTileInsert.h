#pragma once

#include "dialogs/FieldExchange.h"

#include <array>
#include <memory>

class CQuarnDoc;
class CTilePlaceCanvas;
class QButtonGroup;
struct ViewDrawingObjects;

// "Umístění dlaždice": where a tile added to a pattern goes beside the
// selected pattern tile, one of sixteen places in a ring (clockwise from
// the top-left corner). It starts at the document's placement step and
// stores the choice back on OK, so the last choice is offered again.
class CDTileInsert : public platform::CFieldDialog
{
    Q_OBJECT
public:
    static constexpr int kPreview = 1469;
    // The radio buttons of the positions 0 to 15.
    static constexpr std::array<int, 16> kPositionControls = {1068, 1069, 1074, 1070, 1071, 1072, 1098, 1103,
                                                              1088, 1087, 1086, 1085, 1084, 1099, 1094, 1089};

    CDTileInsert(platform::UiServices& ui, CQuarnDoc& document, QWidget* parent = nullptr);
    ~CDTileInsert() override;

    int Position() const;

    // The 5 × 5 grid place (row, column) of a position; the centre is free.
    static std::pair<int, int> GridPlace(int position);

protected:
    bool OnOk() override;

private:
    CQuarnDoc& m_document;
    std::unique_ptr<ViewDrawingObjects> m_drawing;
    CTilePlaceCanvas* m_preview;
    QButtonGroup* m_positions;
};
