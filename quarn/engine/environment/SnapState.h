#pragma once

#include <QPoint>

#include <cstdint>
#include <vector>

class IViewPens;
class QPainter;
class QPen;

// What the last snap found and where the snap marker is drawn. The marker is
// drawn in the inverting mix mode, so drawing it again at the same place
// removes it and nothing beneath it needs repainting.
struct SnapState
{
    // Snapped holds this after a snap that found nothing.
    static constexpr int32_t kNoPoint = -2147483647 - 1;

    SnapState(int32_t markerArm, int32_t tolerance) : markerArm(markerArm), tolerance(tolerance) {}

    // No snap and no marker: snapped (-2, -2), previous (-1, -1).
    void Reset();
    // The end of a snap: a found point that differs from snapped becomes
    // snapped (moved), the old one previous; nothing found clears snapped.
    void Finish(bool found, QPoint chosen, bool pointSnap, bool onLine);
    // Keeps exactly one marker on the screen, at snapped, while a snap is
    // found: nothing when the marker shown has not moved.
    void DrawMarker(QPainter& painter, const QPen& pen);
    // Removes a shown marker and forgets the snap.
    void EraseMarker(QPainter& painter, const QPen& pen);
    // Both in the host's snap pen, as the drawing environments show it.
    void DrawMarker(QPainter& painter, const IViewPens& pens);
    void EraseMarker(QPainter& painter, const IViewPens& pens);
    // The cross of half length markerArm with its centre pixel left out, and
    // the square of half size tolerance, inverted.
    void DrawMarkerAt(QPainter& painter, const QPen& pen, QPoint point) const;

    QPoint snapped{-2, -2};
    QPoint previous{-1, -1};
    bool pointSnap = false;
    bool previousPointSnap = false;
    bool found = false;
    bool markerShown = false;
    bool moved = false;
    // The snap lies on an edge, gap edge or helper line.
    bool onLine = false;
    int32_t markerArm;
    // Model units; also the half size of the marker's square.
    int32_t tolerance;
};

// Snap point lists: the points with |dx| and |dy| below the tolerance count.
// The first of them in list order.
bool FirstPointInSquare(const std::vector<QPoint>& points, QPoint point, int32_t tolerance, QPoint& found);
// The nearest of them (the first on equal distances).
bool NearestPointInSquare(const std::vector<QPoint>& points, QPoint point, int32_t tolerance, QPoint& found);
