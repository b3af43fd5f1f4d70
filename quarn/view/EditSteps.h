#pragma once

#include <QPoint>

#include <memory>

class CHLine;
class CPolygonTileArea;
class CRectTileArea;

// The steps of the input under way that the edit modes (modes/) share with
// the view's numeric input, its move and copy and its drawing of the
// feedback. The view owns it and hands it to the modes; what only one mode
// uses stays in that mode's tool. Plain state: each field names who sets it.
struct EditSteps
{
    EditSteps();
    ~EditSteps();
    EditSteps(const EditSteps&) = delete;
    EditSteps& operator=(const EditSteps&) = delete;

    // The first and the second point of a two-point input: the base and the
    // target of a move or copy (mouse or numbers), the start and end of a
    // measured segment, of a general helper line and of decors along a
    // segment, the pattern's origin for its shift vectors.
    QPoint basePoint;
    QPoint targetPoint;
    // Where the input is now: the mouse (logical units, unsnapped while it
    // moves) or the typed numbers. The rubber bands and the wall outline's
    // pending segment are drawn to it; a drag offsets its outlines from it.
    QPoint inputPoint;
    // The wall outline's last vertex, clicked or typed: relative numbers
    // count from it.
    QPoint lastInputPoint;
    // The first click of a move or copy took the selection, or of a decor
    // move or copy a decor: it waits for the second click (or the numbers).
    bool picked = false;
    // The kind of the catalogue tile dragged over the view from the tile
    // panel, 0 while none is.
    int tileDragKind = 0;
    // How many copies the next dynamic copy makes: the numeric copy's count,
    // 0 after a numeric move, back to 1 once applied.
    int dynamicMoveStep = 1;
    // The scratch objects that area and opening input fill (a rectangle
    // corner by corner, a polygon vertex by vertex) and the helper line
    // being drawn; the areas are there once the view has its document.
    std::unique_ptr<CRectTileArea> inputRect;
    std::unique_ptr<CPolygonTileArea> inputPolygon;
    std::unique_ptr<CHLine> inputHLine;
};
