#pragma once

#include <QPoint>

struct ViewTransform;

// How an edit mode moves the design view over the work area (CQuarnView
// implements it): the pan and the zoom window.
class IToolNavigation
{
public:
    virtual ~IToolNavigation() = default;

    // The mapping of the work area onto the window, its zoom and scroll.
    virtual const ViewTransform& Transform() const = 0;
    // The scene scrolled to the position, with the scroll bars.
    virtual void ScrollSceneTo(QPoint scroll) = 0;
    // The rectangle between the corners (model units) fills the window.
    virtual void ZoomToRect(QPoint corner1, QPoint corner2) = 0;
    // The mode the zoom window (or the host assignment) interrupted comes
    // back.
    virtual void RestoreAfterZoomWindow() = 0;
};
