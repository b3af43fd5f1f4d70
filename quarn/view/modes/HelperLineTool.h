#pragma once

#include "modes/EditTool.h"
#include "ViewOverlays.h"
#include "modes/ParallelLine.h"

#include <optional>

// EDIT_HELPER_LINE: horizontal, vertical and perpendicular lines with one
// click each, general and parallel lines with two; the next line is
// previewed while the mouse moves. Each line spans the drawing extent.
class HelperLineTool final : public EditTool
{
public:
    using EditTool::EditTool;
    void Deactivate() override;
    void OnLButtonDown(const MouseInput& input) override;
    void OnMouseMove(const MouseInput& input) override;
    void OnRButtonDown(const MouseInput& input) override;

private:
    // A reference of a perpendicular line: the foot on it and its two points.
    struct Reference
    {
        QPoint foot;
        QPoint first;
        QPoint second;
    };
    std::optional<Reference> FindPerpendicularReference(QPoint point) const;
    // The first click of a parallel line: the reference's direction and the
    // nearest point on it.
    std::optional<ParallelLine> FindParallelReference(QPoint point) const;
    void ClickParallel(QPoint point);
    // The distance the dialog gives; none when it was not confirmed.
    std::optional<int32_t> AskDistance(int32_t measured);
    void Insert(QPoint first, QPoint second);
    void ShowPreview(QPoint first, QPoint second, OverlaySlot slot);

    ParallelLine m_parallel;
    // What the distance dialog keeps between its uses.
    int32_t m_distanceChoice = 0;
    int32_t m_lastDistance = 0;
};
