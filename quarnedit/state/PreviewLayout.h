#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

// Where the tile form's two previews draw, in pixels. Sizes come in whole
// millimetres, outline points too; every quotient is taken in single
// precision and rounded up (but the tile preview's fitted side, rounded to
// the nearest pixel), so the pictures fall on the same pixels wherever they
// are drawn.

struct TexturePreviewLayout {
    // The picture's rectangle; empty for a tile without width or height.
    QRect picture;
    // The outline in pixels of the canvas.
    std::vector<QPoint> outline;
};

// One tile as large as the canvas allows with a margin of 10 pixels,
// centred, keeping the tile's proportions whatever the canvas's shape: the
// whole tile inside.
TexturePreviewLayout LayTexturePreview(QSize client, int width, int height, const std::vector<QPoint>& outline);

struct LayingPreviewLayout {
    // The first tile's rectangle (it starts half outside the canvas).
    QRect tile;
    // The outline in pixels, from the tile's origin.
    std::vector<QPoint> outline;
    int gap = 0;
    int horizontalStep = 0;
    int verticalStep = 0;
    int columns = 0;
    int rows = 0;
};

// Tiles laid in rows with a 5 mm joint; two thirds of the canvas's smaller
// side stand for 300 mm. With `interlock` each column moves left by the cut
// so that cut corners meet.
LayingPreviewLayout LayLayingPreview(QSize client, int width, int height, const std::vector<QPoint>& outline,
                                     bool interlock, int cut);
