#pragma once

#include "modes/EditTool.h"

// EDIT_AREA_INPUT in pattern design: one click sets the active pattern's
// shift vector within a row (INPUT_PATTERN_XVECTOR) or to the next row
// (INPUT_PATTERN_YVECTOR) from the origin to the point, or puts the origin
// on the tile under the point (INPUT_PATTERN_ORIGIN); then back to select.
// While a vector is chosen a copy of every tile follows the mouse with the
// vector's line. Vectors are stored as clicked: zero or parallel ones too.
class PatternVectorTool final : public EditTool
{
public:
    using EditTool::EditTool;
    void Deactivate() override;
    void OnLButtonDown(const MouseInput& input) override;
    void OnMouseMove(const MouseInput& input) override;
};
