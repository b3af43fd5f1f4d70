/*
 * Records the outcome of each snap and keeps the inverted marker in step with it. Finish shifts
 * the old point into previous; DrawMarker then erases there and draws at snapped, guided by moved
 * and markerShown. Since previous remembers one step only, each Finish needs its DrawMarker before
 * the next one.
 */
#include "environment/SnapState.h"

#include "host/IViewPens.h"

#include <QPainter>
#include <QPen>
#include <QPolygon>

#include <cstdlib>

namespace {

bool InSquare(QPoint candidate, QPoint point, int32_t tolerance)
{
    return std::abs(int64_t(candidate.x()) - point.x()) < tolerance &&
           std::abs(int64_t(candidate.y()) - point.y()) < tolerance;
}

// Cannot overflow here: the caller passes only points inside the square, so both differences are
// below an int32_t tolerance.
int64_t SquaredDistance(QPoint a, QPoint b)
{
    const int64_t dx = int64_t(a.x()) - b.x();
    const int64_t dy = int64_t(a.y()) - b.y();
    return dx * dx + dy * dy;
}

} // namespace

// Paints nothing; a marker still on the screen is removed by EraseMarker, not by this.
void SnapState::Reset()
{
    snapped = QPoint(-2, -2);
    previous = QPoint(-1, -1);
    found = markerShown = moved = onLine = false;
}

void SnapState::Finish(bool isFound, QPoint chosen, bool isPointSnap, bool isOnLine)
{
    found = isFound;
    onLine = isFound && isOnLine;
    if (isFound) {
        moved = chosen != snapped;
        if (moved) {
            previous = snapped;
            previousPointSnap = pointSnap;
            snapped = chosen;
            pointSnap = isPointSnap;
        }
        return;
    }
    // kNoPoint in x means the snap before found nothing either; then nothing moved and previous
    // keeps its value.
    moved = snapped.x() != kNoPoint;
    if (moved) {
        previous = snapped;
        previousPointSnap = pointSnap;
        snapped = QPoint(kNoPoint, kNoPoint);
        pointSnap = false;
    }
}

// Call it once per Finish: moved stays set afterwards, and a second call would invert at previous
// and again at snapped.
void SnapState::DrawMarker(QPainter& painter, const QPen& pen)
{
    if (!found && !markerShown)
        return;
    if (markerShown && !moved)
        return;
    if (markerShown) {
        DrawMarkerAt(painter, pen, previous);
        markerShown = false;
    }
    if (found) {
        DrawMarkerAt(painter, pen, snapped);
        markerShown = true;
    }
}

void SnapState::EraseMarker(QPainter& painter, const QPen& pen)
{
    found = moved = onLine = false;
    // Relies on DrawMarker having run since the last Finish, so that the shown marker is at
    // snapped.
    if (markerShown)
        DrawMarkerAt(painter, pen, snapped);
    previous = QPoint(-1, -1);
    snapped = QPoint(-2, -2);
    markerShown = false;
}

void SnapState::DrawMarker(QPainter& painter, const IViewPens& pens)
{
    DrawMarker(painter, pens.Pen(IViewPens::ViewPen::Snap));
}

void SnapState::EraseMarker(QPainter& painter, const IViewPens& pens)
{
    EraseMarker(painter, pens.Pen(IViewPens::ViewPen::Snap));
}

void SnapState::DrawMarkerAt(QPainter& painter, const QPen& pen, QPoint point) const
{
    const int32_t x = point.x();
    const int32_t y = point.y();
    const int32_t arm = markerArm;
    const int32_t half = tolerance;
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    // Blended edge pixels would not return to their old colour on the second drawing.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The vertical arm leaves the centre out: the horizontal one covers it,
    // and a pixel inverted twice would vanish.
    painter.drawLine(x - arm, y, x + arm, y);
    painter.drawLine(x, y - arm, x, y - 1);
    painter.drawLine(x, y + 1, x, y + arm);
    painter.drawPolygon(QPolygon({QPoint(x - half, y - half), QPoint(x + half, y - half), QPoint(x + half, y + half),
                                  QPoint(x - half, y + half)}));
    painter.restore();
}

bool FirstPointInSquare(const std::vector<QPoint>& points, QPoint point, int32_t tolerance, QPoint& found)
{
    for (const QPoint candidate : points) {
        if (InSquare(candidate, point, tolerance)) {
            found = candidate;
            return true;
        }
    }
    return false;
}

// With the point at (0, 0) and tolerance 10, (6, 0) scores 36 and (4, 4) scores 32, so the second
// wins even when listed later. found is written only on success.
bool NearestPointInSquare(const std::vector<QPoint>& points, QPoint point, int32_t tolerance, QPoint& found)
{
    // Squared distances order the points as the distances do, exactly.
    bool any = false;
    int64_t best = 0;
    for (const QPoint candidate : points) {
        if (!InSquare(candidate, point, tolerance))
            continue;
        const int64_t d = SquaredDistance(candidate, point);
        if (!any || d < best) {
            any = true;
            best = d;
            found = candidate;
        }
    }
    return any;
}
