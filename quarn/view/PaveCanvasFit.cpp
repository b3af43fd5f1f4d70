/*
 * Computes the scale and the top-left offset that place a picture on a canvas. Fit stores both
 * sizes and takes the whole-picture scale as minScale; SetZoom interpolates from that value, so it
 * needs an earlier Fit. ToCanvas maps points with whatever scale and offset the later of the two
 * calls left.
 */
#include "PaveCanvasFit.h"

#include <algorithm>

bool PaveCanvasFit::Fit(QSize canvasSize, QSize pictureSize)
{
    canvas = canvasSize;
    picture = pictureSize;
    if (picture.isEmpty() || canvas.isEmpty()) {
        dest = QSize();
        offset = QPoint();
        scale = 0.0f;
        minScale = 1.0f;
        return false;
    }
    dest = canvas;
    if (picture.width() == picture.height()) {
        // A square picture fits the smaller side, so a tall canvas does not
        // cut it off.
        const int side = std::min(canvas.width(), canvas.height());
        dest = QSize(side, side);
    } else {
        const float pictureAspect = float(picture.width()) / float(picture.height());
        const float canvasAspect = float(canvas.width()) / float(canvas.height());
        // The limiting side stays and the other follows from the aspect: a 200 x 100 picture on a
        // 100 x 100 canvas compares 2 with 1, so dest becomes 100 x 50.
        if (pictureAspect > canvasAspect)
            dest.setHeight(int(float(canvas.width()) / pictureAspect));
        else if (canvasAspect > pictureAspect)
            dest.setWidth(int(float(canvas.height()) * pictureAspect));
    }
    minScale = scale = float(dest.width()) / float(picture.width());
    offset = QPoint(std::max(0, int((canvas.width() - dest.width()) / 2.0)),
                    std::max(0, int((canvas.height() - dest.height()) / 2.0)));
    // A picture smaller than the canvas is enlarged, which gives a minScale above 1 and false.
    return minScale < 1.0f;
}

void PaveCanvasFit::SetZoom(int position)
{
    if (picture.isEmpty() || zoomSteps <= 0)
        return;
    // With minScale 0.5 and 10 steps, position 10 gives 0.5, position 5 gives 0.75 and position 0
    // gives 1.
    scale = minScale + (1.0f - minScale) * float(zoomSteps - position) / float(zoomSteps);
    dest = QSize(int(float(picture.width()) * scale), int(float(picture.height()) * scale));
    // Not held at zero as in Fit: a picture larger than the canvas needs the negative offset to
    // stay centred.
    offset = QPoint(int((canvas.width() - dest.width()) / 2.0), int((canvas.height() - dest.height()) / 2.0));
}

QPoint PaveCanvasFit::ToCanvas(double x, double y) const
{
    return QPoint(int(x * scale + offset.x()), int(y * scale + offset.y()));
}
