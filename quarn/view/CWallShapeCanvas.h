#pragma once

#include "WallShapeHandles.h"

#include <QColor>
#include <QWidget>

// The wall definition dialog's preview of a wall template: the outline with
// a sloped or an arched top and the handles the user drags. A drag writes
// the handle's measure into the dialog's dimensions and tells the dialog.
class CWallShapeCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit CWallShapeCanvas(QWidget* parent = nullptr);

    void SetTemplate(bool wide);
    // Places the handles from the measures' proportions and repaints at once.
    void SetProportions(float leftDrop, float leftTopOffset, float rightTopOffset, float rightDrop);
    void SetKind(int32_t kind) { m_handles.kind = kind; }
    // The dialog's measures, read and written while a handle is dragged;
    // they stay the dialog's.
    void SetDimensions(WallShapeDimensions* wall) { m_wall = wall; }
    // [Colors] Ws: the background, 0x00BBGGRR.
    void SetBackground(uint32_t colour);

    const WallShapeHandles& Handles() const { return m_handles; }

signals:
    // A drag changed the measure of this handle (WallShapeHandles::Handle).
    void HandleDragged(int handle);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    WallShapeHandles m_handles;
    WallShapeDimensions* m_wall = nullptr;
    QColor m_background = Qt::white;
};
