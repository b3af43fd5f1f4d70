#pragma once

#include <QColor>
#include <QPoint>

#include <array>
#include <cstdint>
#include <vector>

class QPainter;

// One figure of input feedback, in model units (a mark's size in pixels).
// Figures are black and one pixel wide unless a colour is given.
struct OverlayFigure
{
    enum class Shape {
        Polyline, // through the points
        Polygon,  // through the points, closed
        Circle,   // hollow, round points[0], radius `size` model units
        Mark,     // a filled square round points[0], half side `size` pixels
        Hatched,  // through the points, closed, cross-hatched in the colour
    };
    enum class Stroke { Solid, Dashed, Dotted };

    Shape shape = Shape::Polyline;
    Stroke stroke = Stroke::Solid;
    std::vector<QPoint> points;
    int32_t size = 0;
    QColor colour{Qt::black};

    static OverlayFigure Line(QPoint from, QPoint to, Stroke stroke);
    // The rectangle spanned by two opposite corners.
    static OverlayFigure Band(QPoint corner1, QPoint corner2, Stroke stroke);
    static OverlayFigure Outline(std::vector<QPoint> points, bool closed, Stroke stroke);
    static OverlayFigure Circle(QPoint centre, int32_t radius, Stroke stroke);
    static OverlayFigure Mark(QPoint centre, int32_t halfSidePixels, QColor colour);
    static OverlayFigure HatchedOutline(std::vector<QPoint> points, QColor colour);

    bool operator==(const OverlayFigure&) const = default;
};

// What the design view shows over its cached scene while the user gives
// input: rubber bands, previews, the zoom window, the snap marker. Each slot
// is a figure set that is on the screen or not; showing a slot again replaces
// its figures, so nothing has to be drawn twice to go away. A full redraw of
// the scene empties every slot (the view then adds back the feedback that
// belongs to the input under way). Plain state: the view paints it after
// copying its scene picture, and asks for a repaint of the window only.
enum class OverlaySlot {
    RubberBand,           // the band, segment or outlines that follow the mouse
    SecondFeedback,       // pattern design's second line (shift vectors)
    HelperLinePreview,    // the next helper line
    PerpendicularPreview, // a perpendicular helper line through its foot point
    ZoomWindow,           // the rectangle a zoom window drags
    SnapMarker,           // where the cursor snapped
    InputMarks,           // the points given so far (outline and polygon input)
};

class ViewOverlays
{
public:
    static constexpr int kSlotCount = static_cast<int>(OverlaySlot::InputMarks) + 1;
    // Circles round input points and edge midpoints, model units.
    static constexpr int32_t kPointCircleRadius = 10;

    // Puts the figures in the slot in place of what it showed.
    void Show(OverlaySlot slot, std::vector<OverlayFigure> figures);
    void Hide(OverlaySlot slot);
    bool IsShown(OverlaySlot slot) const { return !Figures(slot).empty(); }
    const std::vector<OverlayFigure>& Figures(OverlaySlot slot) const;
    bool IsEmpty() const;
    // After a full redraw nothing of the old feedback stays.
    void Clear();

    // Paints every slot in slot order; the painter maps model units.
    void Paint(QPainter& painter) const;
    // Paints figures without taking them into a slot (markers that are part
    // of the scene).
    static void PaintFigures(QPainter& painter, const std::vector<OverlayFigure>& figures);

    // The segment of a typed or clicked input, dashed, with a hollow circle
    // at either end when asked.
    static std::vector<OverlayFigure> InputSegment(QPoint from, bool circleAtFrom, QPoint to, bool circleAtTo);
    // A dashed circle round every point (edge midpoints).
    static std::vector<OverlayFigure> PointMarkers(const std::vector<QPoint>& points);

private:
    std::array<std::vector<OverlayFigure>, kSlotCount> m_slots;
};
