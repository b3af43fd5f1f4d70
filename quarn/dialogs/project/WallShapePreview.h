#pragma once

#include "CDialogWallDefinition.h"

#include "CWallShapeCanvas.h"

#include <QPointer>

// The wall definition dialog's preview of the cut-corner template: the wide
// wall-shape canvas, whose handles give the cuts their lengths.
class WallShapePreview : public IWallShapePreview
{
public:
    WallShapePreview();

    // The dialog whose cuts the handles change; its width and height scale
    // the handles' positions.
    void Connect(CDialogWallDefinition& dialog);

    QWidget* Widget() override { return m_canvas; }
    void SetProportions(float leftDrop, float leftRun, float rightRun, float rightDrop) override;

    CWallShapeCanvas* Canvas() const { return m_canvas; }

private:
    void TakeWallSize();
    void OnHandleDragged(int handle);

    // The dialog's layout takes the canvas over.
    QPointer<CWallShapeCanvas> m_canvas;
    CDialogWallDefinition* m_dialog = nullptr;
    WallShapeDimensions m_wall;
};
