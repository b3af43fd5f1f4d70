#pragma once

#include "modes/EditTool.h"

// The decor modes: place, delete, turn, move and copy a decor on the active
// area's laid tiles, or place decors along a segment. Clicks outside the
// active area do nothing.
class DecorTool final : public EditTool
{
public:
    using EditTool::EditTool;
    void Deactivate() override;
    void OnLButtonDown(const MouseInput& input) override;
    void OnMouseMove(const MouseInput& input) override;
    void OnRButtonDown(const MouseInput& input) override;
    // The mouse is over a decor of the active area (the cursor shows it).
    bool IsOverDecor() const { return m_overDecor; }

private:
    // The point lies in the active area and in no other area above it.
    bool IsActiveAreaAt(QPoint point);
    // The pending decor action confirmed or taken back by the laying, then
    // shown.
    void AfterChange();

    bool m_overDecor = false;
};
