#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

// How the design view maps model units (x right, y down, the work area at
// 0..W × 0..H) to the pixels of its window, and how zooming and scrolling
// change that mapping. Plain data, so every rule can be checked without a
// window; CQuarnView keeps one and tells it the window's client size.
//
// A logical point p is drawn at (p + margin - 20) · D/T - scroll, plus half
// the spare room in a direction where the scene is smaller than the window.
struct ViewTransform
{
    // The zoom never goes above this factor.
    static constexpr float kMaxZoom = 10.0f;

    QSize workspaceSize{4040, 2640}; // W × H, model units
    QSize margin{20, 20};            // (mx, my); 20 means none beyond the work area
    QSize totalLogical;              // T = (W + 2·mx - 40, H + 2·my - 40)
    QSize totalDevice;               // D, pixels
    QSize baseDeviceSize;            // D at zoom 1 (equal to T)
    QSize pageStep;                  // scroll-bar page, pixels
    QSize lineStep;                  // scroll-bar line, pixels
    float zoomFactor = 1.0f;         // pixels per model unit
    bool zoomedIn = false;           // keys and wheel scroll only while set
    QSize client{1, 1};              // the window's client area, pixels
    QPoint scroll;                   // the scroll position, pixels
    bool printMargin = false;        // the page body is being printed

    ViewTransform() { SetWorkspaceSize(workspaceSize.width(), workspaceSize.height()); }

    // Sizes the scrolled area for a work size at zoom 1.
    void SetWorkspaceSize(int width, int height);
    // The default scroll steps: a page a tenth of D, a line a tenth of a page.
    void UpdateScrollSteps();
    // Fits the whole scrolled area into a window of the given size (the
    // client size without scroll bars).
    void ZoomAll(QSize trueClient);
    // Zoom about the window centre, or keeping the given point under the
    // cursor. Zoom in stops at kMaxZoom, zoom out has no bound of its own.
    void ZoomIn(float factor, std::optional<QPoint> point = std::nullopt);
    void ZoomOut(float factor, std::optional<QPoint> point = std::nullopt);
    // Zooms so that the rectangle spanned by two model points fills the
    // window; one under 10 pixels on screen zooms in by 1.25 about its centre.
    void ZoomToRect(QPoint corner1, QPoint corner2);

    // The keys' and the wheel's zoom steps (factor 1.25): refused above the
    // largest zoom, and below 0.1 when zooming out; false when refused.
    bool StepZoomIn(std::optional<QPoint> point = std::nullopt);
    bool StepZoomOut(std::optional<QPoint> point = std::nullopt);
    // An arrow key scrolls by max(10, 10 · zoom) pixels, only while zoomed
    // in; false when it did nothing.
    bool ArrowScroll(int directionX, int directionY);

    // Shrinks the device size to the aspect of the logical size; returns the
    // part cut off.
    static QSize FitToAspect(QSize logical, QSize& device);
    // The same for a printed page; returns the centring offset (the larger
    // half of the spare room), (0, 0) unless printMargin is set.
    QPoint FitPrintArea(QSize work, QSize& printable) const;

    QPoint LogicalToDevice(QPoint point) const;
    QPoint DeviceToLogical(QPoint point) const;
    // The model point at the centre of the window.
    QPoint WindowCentre() const;
    // Scrolls so that the model point lies at the window centre, within range.
    void CenterOnLogicalPoint(QPoint point);
    // The device origin of the scrolled area: minus the scroll position, plus
    // the centring; without the margin shift.
    QPoint ViewportOrigin() const;
    // The margin's excess over 20 in pixels: where the work area starts.
    QPoint MarginShift() const;
    // The largest scroll position in each direction.
    QSize ScrollRange() const;
    // Scrolls to a position, clamped to the range.
    void ScrollTo(QPoint position);

private:
    void ApplyZoom(float zoom);
    double ScaleX() const { return double(totalDevice.width()) / totalLogical.width(); }
    double ScaleY() const { return double(totalDevice.height()) / totalLogical.height(); }
};
