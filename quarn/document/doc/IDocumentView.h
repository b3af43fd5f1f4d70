#pragma once

#include "host/IViewPens.h"

#include <QPoint>

#include <cstdint>

// What the project document needs of the design view. The view implements
// it; the document works without one (tests, and the time before the view's
// first update), so every caller checks for null.
class IDocumentView
{
public:
    virtual ~IDocumentView() = default;

    // The view's logical work area follows the document's workspace.
    virtual void SetWorkspaceSize(int32_t width, int32_t height) = 0;
    // Fits the whole work area into the window and redraws.
    virtual void ZoomAll() = 0;
    // Marks the scene for redrawing.
    virtual void Redraw() = 0;
    // Back to the idle edit mode, rebuilding area regions and snap points.
    virtual void OnSelectArea() = 0;
    // The work-area margins (20 in a new view); the project file keeps them.
    virtual int32_t MarginX() const = 0;
    virtual int32_t MarginY() const = 0;
    virtual void SetMargins(int32_t x, int32_t y) = 0;
    // The wait cursor and the busy mark around reading and writing a project.
    virtual void SetBusy(bool busy) = 0;
    // Forgets a wall outline being drawn; the wall-drawing mode (edit mode
    // 372) in which the user draws a new project's outline.
    virtual void ResetWallDrawing() = 0;
    virtual void BeginWallDrawing() = 0;
    virtual bool IsDrawingWall() const = 0;
    virtual bool IsPatternMode() const = 0;
    virtual void SetPatternMode(bool on) = 0;
    // Screen point to model point through the current mapping.
    virtual QPoint DeviceToLogical(QPoint point) const = 0;
    // Device units per model unit.
    virtual float Zoom() const = 0;
    virtual void LogicalToDevice(QPoint* points, int32_t count) const = 0;
    // The selection pen's width, model units.
    virtual void UpdatePickPen(int32_t width) = 0;

    // What the engine asks of the view through the document.
    virtual bool IsTangentClick() const = 0;
    virtual int32_t OutlineInputKind() const = 0;
    virtual QPen Pen(IViewPens::ViewPen pen) const = 0;
    virtual QBrush Brush(IViewPens::ViewBrush brush) const = 0;
    virtual QPen PatternVectorPen() const = 0;
    virtual QBrush PatternVectorBrush() const = 0;
    virtual bool IsGapDisplayOn() const = 0;
};
