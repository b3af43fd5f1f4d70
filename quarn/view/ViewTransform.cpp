/*
 * Keeps the mapping between model units and window pixels while the user zooms and scrolls.
 * Zooming changes the device size of the whole scene, and the scale is then taken as device size
 * over logical size, so both conversions follow the rounded pixel size and not zoomFactor itself.
 * Each size change ends in ScrollTo, which brings the scroll position back into its new range.
 */
#include "ViewTransform.h"

#include "numbers/Rounding.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kStepFactor = 1.25f;
constexpr float kMinStepZoom = 0.1f;

// A zero size would make the mapping divide by zero.
QSize AtLeastOnePixel(QSize size) { return QSize(std::max(1, size.width()), std::max(1, size.height())); }

} // namespace

// The margin enters the logical size only here, so it must be set before the call. A width of 4040
// with a margin of 50 gives 4040 + 100 - 40 = 4100.
void ViewTransform::SetWorkspaceSize(int width, int height)
{
    workspaceSize = QSize(width, height);
    totalLogical = AtLeastOnePixel(QSize(width + 2 * margin.width() - 40, height + 2 * margin.height() - 40));
    totalDevice = totalLogical;
    baseDeviceSize = totalDevice;
    UpdateScrollSteps();
    zoomFactor = float(totalDevice.width()) / float(baseDeviceSize.width());
}

// Both divisions drop the remainder: a width of 4040 gives a page of 404 and a line of 40.
// Scrolling to the present position only clamps it to the new range.
void ViewTransform::UpdateScrollSteps()
{
    pageStep = QSize(totalDevice.width() / 10, totalDevice.height() / 10);
    lineStep = QSize(pageStep.width() / 10, pageStep.height() / 10);
    ScrollTo(scroll);
}

// The fitted scene is no larger than the client area, so the scroll position becomes (0, 0). The
// zoom has no upper limit here and can exceed kMaxZoom for a small work area.
void ViewTransform::ZoomAll(QSize trueClient)
{
    zoomedIn = false;
    client = AtLeastOnePixel(trueClient);
    QSize device = client;
    FitToAspect(totalLogical, device);
    totalDevice = AtLeastOnePixel(device);
    zoomFactor = float(totalDevice.width()) / float(baseDeviceSize.width());
    UpdateScrollSteps();
}

void ViewTransform::ApplyZoom(float zoom)
{
    zoomFactor = zoom;
    // Computed from the size at zoom 1, not from the current one, so rounding does not add up over
    // many steps.
    totalDevice = AtLeastOnePixel(QSize(int(float(baseDeviceSize.width()) * zoom),
                                        int(float(baseDeviceSize.height()) * zoom)));
    UpdateScrollSteps();
}

// The centre is read at the old scale and set at the new one, so ApplyZoom must stand between.
// With the centre at x = 1000, the point at 1200 and factor 1.25, the offset 200 shrinks to 160
// and the new centre is 1040, which keeps the point at the same pixel distance from the centre.
void ViewTransform::ZoomIn(float factor, std::optional<QPoint> point)
{
    zoomedIn = true;
    const QPoint centre = WindowCentre();
    QPoint offset = point ? *point - centre : QPoint();
    float zoom = zoomFactor * factor;
    if (zoom > kMaxZoom)
        zoom = kMaxZoom; // the offset stays whole: the view keeps its old centre
    else
        offset = QPoint(int(float(offset.x()) / factor), int(float(offset.y()) / factor));
    ApplyZoom(zoom);
    CenterOnLogicalPoint(point ? *point - offset : centre);
}

// The reverse of ZoomIn: the same offset of 200 grows to 250, so the centre moves to 950. zoomedIn
// is left as it is.
void ViewTransform::ZoomOut(float factor, std::optional<QPoint> point)
{
    const QPoint centre = WindowCentre();
    QPoint offset = point ? *point - centre : QPoint();
    offset = QPoint(int(float(offset.x()) * factor), int(float(offset.y()) * factor));
    ApplyZoom(zoomFactor / factor);
    CenterOnLogicalPoint(point ? *point - offset : centre);
}

void ViewTransform::ZoomToRect(QPoint corner1, QPoint corner2)
{
    zoomedIn = true;
    const int left = std::min(corner1.x(), corner2.x());
    const int right = std::max(corner1.x(), corner2.x());
    const int top = std::min(corner1.y(), corner2.y());
    const int bottom = std::max(corner1.y(), corner2.y());
    const QPoint middle((left + right) / 2, (top + bottom) / 2);
    const QPoint onScreen = LogicalToDevice(QPoint(right, bottom)) - LogicalToDevice(QPoint(left, top));
    if (std::max(std::abs(onScreen.x()), std::abs(onScreen.y())) < 10) {
        ZoomIn(kStepFactor, middle);
        return;
    }
    // A rectangle without width (or height) leaves the other direction to decide.
    float zoom = kMaxZoom;
    // The smaller zoom wins, so the whole rectangle fits: 400 by 100 units in an 800 by 600 window
    // give 801 / 400, about 2.0, and not 601 / 100.
    if (right > left)
        zoom = std::min(zoom, float(client.width() + 1) / float(right - left));
    if (bottom > top)
        zoom = std::min(zoom, float(client.height() + 1) / float(bottom - top));
    ApplyZoom(zoom);
    CenterOnLogicalPoint(middle);
}

bool ViewTransform::StepZoomIn(std::optional<QPoint> point)
{
    // At exactly kMaxZoom the step is still accepted and leaves the zoom unchanged. Above it,
    // ZoomIn would cut the zoom down to the limit, so the step is refused.
    if (zoomFactor > kMaxZoom)
        return false;
    ZoomIn(kStepFactor, point);
    return true;
}

bool ViewTransform::StepZoomOut(std::optional<QPoint> point)
{
    // Tests the zoom before the step, so 0.1 can still go down to 0.08; the next step is refused.
    if (zoomFactor < kMinStepZoom)
        return false;
    ZoomOut(kStepFactor, point);
    return true;
}

bool ViewTransform::ArrowScroll(int directionX, int directionY)
{
    if (!zoomedIn)
        return false;
    // At zoom 0.5 the step is 10 pixels, at zoom 3 it is 30.
    const int step = std::max(10, int(10.0f * zoomFactor));
    ScrollTo(scroll + QPoint(directionX * step, directionY * step));
    return true;
}

// Only one direction is cut. For an aspect of 2, a device of 1000 by 800 becomes 1000 by 500 and
// the cut is (0, 300). Both heights must be above zero.
QSize ViewTransform::FitToAspect(QSize logical, QSize& device)
{
    const float a = float(logical.width()) / float(logical.height());
    const float b = float(device.width()) / float(device.height());
    QSize cut;
    if (a > b) {
        const int height = int(float(device.width()) / a);
        cut = QSize(0, device.height() - height);
        device.setHeight(height);
    } else if (a < b) {
        const int width = int(float(device.height()) * a);
        cut = QSize(device.width() - width, 0);
        device.setWidth(width);
    }
    return cut;
}

// The printable size is shrunk whether or not printMargin is set; only the offset depends on it.
// For an aspect of 2 on 1000 by 801, the height becomes 500 and the offset 801 - 150 - 500 = 151.
QPoint ViewTransform::FitPrintArea(QSize work, QSize& printable) const
{
    const float a = float(work.width()) / float(work.height());
    const float b = float(printable.width()) / float(printable.height());
    QPoint offset;
    if (a > b) {
        const int height = int(float(printable.width()) / a);
        offset = QPoint(0, printable.height() - (printable.height() - height) / 2 - height);
        printable.setHeight(height);
    } else if (a < b) {
        const int width = int(float(printable.height()) * a);
        offset = QPoint(printable.width() - (printable.width() - width) / 2 - width, 0);
        printable.setWidth(width);
    }
    return printMargin ? offset : QPoint();
}

QPoint ViewTransform::ViewportOrigin() const
{
    const int centreX = client.width() > totalDevice.width() ? (client.width() - totalDevice.width()) / 2 : 0;
    const int centreY = client.height() > totalDevice.height() ? (client.height() - totalDevice.height()) / 2 : 0;
    return QPoint(centreX - scroll.x(), centreY - scroll.y());
}

QPoint ViewTransform::MarginShift() const
{
    return QPoint(RoundToInt((margin.width() - 20) * ScaleX()), RoundToInt((margin.height() - 20) * ScaleY()));
}

// The scroll position is added as whole pixels after rounding, so scrolling shifts the picture
// without changing distances within it.
QPoint ViewTransform::LogicalToDevice(QPoint point) const
{
    const QPoint origin = ViewportOrigin() + MarginShift();
    return origin + QPoint(RoundToInt(point.x() * ScaleX()), RoundToInt(point.y() * ScaleY()));
}

// Undoes LogicalToDevice up to rounding; below scale 1 several model points share a pixel, so a
// round trip may end beside its start.
QPoint ViewTransform::DeviceToLogical(QPoint point) const
{
    const QPoint fromOrigin = point - ViewportOrigin() - MarginShift();
    return QPoint(RoundToInt(fromOrigin.x() / ScaleX()), RoundToInt(fromOrigin.y() / ScaleY()));
}

QPoint ViewTransform::WindowCentre() const
{
    return DeviceToLogical(QPoint(client.width() / 2, client.height() / 2));
}

// Adding the scroll position back gives the place within the whole scene. A point at device x =
// 700 with scroll 100 lies at 800; in a window 600 wide the scroll becomes 500, which puts it at
// 300.
void ViewTransform::CenterOnLogicalPoint(QPoint point)
{
    const QPoint inArea = LogicalToDevice(point) + scroll;
    ScrollTo(inArea - QPoint(client.width() / 2, client.height() / 2));
}

// The lower bound of 0 also keeps the limits in ScrollTo in order, as std::clamp requires.
QSize ViewTransform::ScrollRange() const
{
    return QSize(std::max(0, totalDevice.width() - client.width()), std::max(0, totalDevice.height() - client.height()));
}

void ViewTransform::ScrollTo(QPoint position)
{
    const QSize range = ScrollRange();
    scroll = QPoint(std::clamp(position.x(), 0, range.width()), std::clamp(position.y(), 0, range.height()));
}
