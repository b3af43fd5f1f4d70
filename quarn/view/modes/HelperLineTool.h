#pragma once

#include "modes/EditTool.h"
#include "ViewOverlays.h"
#include "modes/ParallelLine.h"

#include <optional>

// EDIT_HELPER_LINE: horizontal, vertical and perpendicular lines with one
// click each, general and parallel lines with two; the next line is
// previewed while the mouse moves. Each line spans the drawing extent.
// The laying's lines empty the undo buffer and refer to walls, openings
// and areas; pattern design's lines leave the buffer alone and refer to the
// active pattern's tiles. Each keeps its own distance dialog choices.
class HelperLineTool final : public EditTool
{
public:
    HelperLineTool(IEditToolView& view, bool patternDesign) : EditTool(view), m_patternDesign(patternDesign) {}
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
    std::optional<Reference> FindPerpendicularReference(QPoint point);
    // The first click of a parallel line: the reference's direction and the
    // nearest point on it.
    std::optional<ParallelLine> FindParallelReference(QPoint point);
    void ClickParallel(QPoint point);
    // The distance the dialog gives; none when it was not confirmed.
    std::optional<int32_t> AskDistance(int32_t measured);
    void Insert(QPoint first, QPoint second);
    void ShowPreview(QPoint first, QPoint second, OverlaySlot slot);

    // References beside the helper lines: wall and opening outlines and
    // areas, or the tiles of the active pattern.
    std::optional<ParallelLine> FindParallelEdge(QPoint point);
    std::optional<Reference> FindPerpendicularEdge(QPoint point, int32_t tolerance);

    bool m_patternDesign;
    ParallelLine m_parallel;
    // What the distance dialog keeps between its uses.
    int32_t m_distanceChoice = 0;
    int32_t m_lastDistance = 0;
};
