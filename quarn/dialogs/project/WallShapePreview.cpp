/*
 * Links the canvas and the dialog both ways: shares go from the dialog to the canvas, and a
 * dragged handle goes back as a cut length read from m_wall, which the canvas was given by
 * address. Drags are dropped until Connect has named the dialog.
 */
#include "WallShapePreview.h"

WallShapePreview::WallShapePreview() : m_canvas(new CWallShapeCanvas)
{
    m_canvas->SetTemplate(true);
    m_canvas->SetDimensions(&m_wall);
    // The canvas as context ends the connection with itself, but the lambda holds this object,
    // which must therefore outlive the canvas.
    QObject::connect(m_canvas, &CWallShapeCanvas::HandleDragged, m_canvas,
                     [this](int handle) { OnHandleDragged(handle); });
}

void WallShapePreview::Connect(CDialogWallDefinition& dialog)
{
    m_dialog = &dialog;
    TakeWallSize();
}

void WallShapePreview::TakeWallSize()
{
    if (!m_dialog)
        return;
    m_wall.width = m_dialog->Values().width;
    m_wall.height = m_dialog->Values().height;
}

void WallShapePreview::SetProportions(float leftDrop, float leftRun, float rightRun, float rightDrop)
{
    // Refreshes the size first, so that the shares meet the current wall.
    TakeWallSize();
    if (m_canvas)
        m_canvas->SetProportions(leftDrop, leftRun, rightRun, rightDrop);
}

void WallShapePreview::OnHandleDragged(int handle)
{
    if (!m_dialog)
        return;
    switch (handle) {
    case WallShapeHandles::kLeft:
        m_dialog->OnHandleDragged(WallCut::LeftDrop, uint32_t(m_wall.leftDrop));
        break;
    case WallShapeHandles::kLeftTop:
        m_dialog->OnHandleDragged(WallCut::LeftRun, uint32_t(m_wall.leftTopOffset));
        break;
    case WallShapeHandles::kRightTop:
        m_dialog->OnHandleDragged(WallCut::RightRun, uint32_t(m_wall.rightTopOffset));
        break;
    case WallShapeHandles::kRight:
        m_dialog->OnHandleDragged(WallCut::RightDrop, uint32_t(m_wall.rightDrop));
        break;
    default:
        break;
    }
}
