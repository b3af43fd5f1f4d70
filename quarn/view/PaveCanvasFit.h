#pragma once

#include <QPoint>
#include <QSize>

// Where the laying picture of an area lies on the laying dialog's canvas:
// fitted whole into the canvas, then zoomed by the dialog's slider up to one
// canvas pixel per picture pixel. Positions may be negative when zoomed in.
struct PaveCanvasFit
{
    // Fits a picture of the given size (an empty size: nothing to show);
    // true when the picture is larger than the canvas, so zooming makes sense.
    bool Fit(QSize canvas, QSize picture);
    // Slider position 0..zoomSteps: zoomSteps shows the whole picture, 0 its
    // own pixel size, both centred.
    void SetZoom(int position);
    // A picture point (pixels from its top-left corner) on the canvas.
    QPoint ToCanvas(double x, double y) const;

    QSize canvas;
    QSize picture;
    QSize dest;         // the picture's size on the canvas
    QPoint offset;      // its top-left corner on the canvas
    float minScale = 1.0f;
    float scale = 0.0f;
    int zoomSteps = 10;
};
