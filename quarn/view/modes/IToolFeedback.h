#pragma once

#include "ViewOverlays.h"

#include <QPoint>

#include <vector>

struct PopupMenu;
struct ViewDrawingObjects;

// What an edit mode shows of its gesture in the design view (CQuarnView,
// which implements it): the scene, the overlays, the cursor, the menus and
// the segment on the numeric bar.
class IToolFeedback
{
public:
    virtual ~IToolFeedback() = default;

    // The scene is drawn again.
    virtual void Redraw() = 0;
    // Only the selection changed: what it alters of the scene is drawn
    // again.
    virtual void RedrawSelection() = 0;
    // Figures in a slot over the scene, or the slot emptied; the window is
    // repainted from the kept scene.
    virtual void ShowOverlay(OverlaySlot slot, std::vector<OverlayFigure> figures) = 0;
    virtual void HideOverlay(OverlaySlot slot) = 0;
    // The cursor of the current mode and its state.
    virtual void ShowModeCursor() = 0;
    // The pens and brushes the view draws with.
    virtual const ViewDrawingObjects& DrawingObjects() const = 0;
    // The menu at the point (device units); the chosen command runs.
    virtual void RunPopupMenu(const PopupMenu& menu, QPoint devicePoint) = 0;
    // The numeric bar shows the segment's |dx|, |dy|, length and angle.
    virtual void ShowSegment(QPoint from, QPoint to) = 0;

    // The view's outlines that follow the mouse while something is dragged,
    // model units: kind 0 the selected tile areas or pattern tiles (every
    // pattern tile with allTiles), 1 the selected opening, 2 the selected
    // helper line; offset from one point to the next, shown in the
    // rubber-band slot.
    virtual void BuildDragOutlines(int kind, bool allTiles) = 0;
    virtual void ClearDragOutlines() = 0;
    virtual void OffsetDragOutlines(QPoint from, QPoint to) = 0;
    virtual void DrawDragOutlines() = 0;
};
