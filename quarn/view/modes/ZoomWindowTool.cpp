/*
 * Draws a dotted band between two logical corners while the button is held and zooms to it on
 * release. Each mouse handler acts only in the waiting state.
 */
#include "modes/ZoomWindowTool.h"

#include "modes/IEditToolView.h"
#include "ViewModeState.h"

void ZoomWindowTool::Deactivate()
{
    // inputActive is shared with other modes, so it is cleared only while this mode is current.
    if (Modes().editMode == EDIT_ZOOM_WINDOW)
        Modes().inputActive = false;
    EditTool::Deactivate();
}

void ZoomWindowTool::OnLButtonDown(const MouseInput& input)
{
    if (Modes().zoomWindowState != kZoomWindowWaiting)
        return;
    Modes().inputActive = true;
    // Equal corners at the start mean that a click without a move passes the same point twice to
    // ZoomToRect.
    m_corner1 = m_corner2 = input.logical;
    View().ShowModeCursor();
}

void ZoomWindowTool::OnMouseMove(const MouseInput& input)
{
    if (Modes().zoomWindowState != kZoomWindowWaiting || !Modes().inputActive)
        return;
    m_corner2 = input.logical;
    View().ShowOverlay(OverlaySlot::ZoomWindow,
                       {OverlayFigure::Band(m_corner1, m_corner2, OverlayFigure::Stroke::Dotted)});
}

void ZoomWindowTool::OnLButtonUp(const MouseInput&)
{
    if (Modes().zoomWindowState != kZoomWindowWaiting || !Modes().inputActive)
        return;
    Modes().inputActive = false;
    View().HideOverlay(OverlaySlot::ZoomWindow);
    Modes().SetCheck(ViewModeState::kZoomWindowFlag, false);
    View().ZoomToRect(m_corner1, m_corner2);
    View().RestoreAfterZoomWindow();
}
