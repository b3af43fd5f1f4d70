#pragma once

#include "modes/EditTool.h"

// EDIT_MEASURE: two clicks; the numeric bar shows |dx|, |dy|, the length
// and the angle of the segment between them, then back to select.
class MeasureTool final : public EditTool
{
public:
    using EditTool::EditTool;
    void OnLButtonDown(const MouseInput& input) override;
    void OnMouseMove(const MouseInput& input) override;
    void OnRButtonDown(const MouseInput& input) override;
};
