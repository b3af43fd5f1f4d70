// Drawing of tile areas: the laying clipped to the area with its outline
// and hatch, the outline with its vertex marks, the laying picture, the
// laying-origin mark and the edge labels.
#include "area/CTileArea.h"

#include "area/TileAreaRoles.h"
#include "host/IEngineDialogs.h"
#include "host/IEngineSettings.h"
#include "host/IProjectLists.h"
#include "host/IViewPens.h"
#include "host/IViewState.h"
#include "host/IWallSurface.h"
#include "kernel/PlanGeometry.h"
#include "plan/DrawnLayingCache.h"
#include "plan/LayingPlan.h"
#include "plan/PlanTileDrawing.h"

#include "numbers/Rounding.h"
#include "DeviceCopy.h"
#include "PictureBands.h"
#include "ui/UiServices.h"
#include "EngineStringIds.h"

#include <QFont>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace {

// Asked with literals, which build no string: the settings are read several
// times for every area drawn.
bool IsOn(const IEngineSettings& settings, const QString& section, const QString& key)
{
    return settings.SettingValue(section, key) == QLatin1StringView("1");
}

bool TexturesShown(const IEngineSettings& settings)
{
    return IsOn(settings, QStringLiteral("Settings"), QStringLiteral("Color"));
}

bool IsPrinting(const QPainter& painter)
{
    return painter.device() && painter.device()->devType() == QInternal::Printer;
}

QPolygon ToPolygon(const std::vector<QPoint>& points)
{
    return QPolygon(QList<QPoint>(points.begin(), points.end()));
}

// The clip in device units, as the view set it; none without a clip.
std::optional<QRegion> DeviceClip(const QPainter& painter)
{
    if (!painter.hasClipping())
        return std::nullopt;
    return painter.combinedTransform().map(painter.clipRegion());
}

void SetDeviceClip(QPainter& painter, const QRegion& region)
{
    painter.setClipRegion(painter.combinedTransform().inverted().map(region));
}

// The whole device when nothing clips yet.
QRegion ClipOrDevice(const QPainter& painter)
{
    if (const auto clip = DeviceClip(painter))
        return *clip;
    const QPaintDevice* device = painter.device();
    return device ? QRegion(0, 0, device->width(), device->height()) : QRegion();
}

// The plan's laying at 1 pixel per millimetre, a part at a time.
RenderPicturePart RenderOf(const LayingPlan& plan)
{
    return [&plan](const QRect& part) { return plan.Render(part); };
}

QColor SettingColour(const IEngineSettings& settings, const QString& name)
{
    const auto part = [&](const char* suffix) { return settings.SettingValue("Colors", name + suffix).toInt(); };
    return QColor(part("R"), part("G"), part("B"));
}

} // namespace

bool CTileArea::OutlineMarksShown(const QPainter& painter) const
{
    return !IsPrinting(painter) && !m_host.view.IsRenderingPicture();
}

CRegion CTileArea::DeviceRegionOf(const std::vector<QPoint>& points, int32_t divisor, const QPainter& painter)
{
    const QTransform toDevice = painter.combinedTransform();
    std::vector<QPoint> device;
    device.reserve(points.size());
    for (const QPoint p : points) {
        const QPointF mapped = toDevice.map(QPointF(p.x() / divisor, p.y() / divisor));
        device.emplace_back(RoundToInt(mapped.x()), RoundToInt(mapped.y()));
    }
    return CRegion::FromPolygon(device.data(), static_cast<int32_t>(device.size()));
}

bool CTileArea::IsLayingShown() const
{
    const IEngineSettings& settings = m_host.settings;
    const CTileArea* active = m_host.lists->ActiveArea();
    const bool reshaping = active && active->isReshaping &&
                           IsOn(settings, QStringLiteral("Drawing"), QStringLiteral("SimpleEdit"));
    const bool hidden = IsOn(settings, QStringLiteral("Settings"), QStringLiteral("HidePave"));
    const bool onlyActive = !picked && IsOn(settings, QStringLiteral("Settings"), QStringLiteral("ActivePaveOnly"));
    return !reshaping && !hidden && !onlyActive;
}

// The laying shows inside the area, without the openings unless they do
// not cut it, and inside the walls (the view's clip) unless the area is not
// cut to them. Without textures the area is laid into the painter.
void CTileArea::DrawLaying(QPainter& painter, int32_t divisor, const std::vector<QPoint>& whitePolygon,
                           const QRegion& openings, LayingRoles laying)
{
    painter.save();
    const QRegion area = deviceRegion->ToQRegion();
    QRegion clip = noWallCrop ? area : ClipOrDevice(painter);
    if (!noHoleCrop)
        clip -= openings;
    if (!noWallCrop)
        clip &= area;
    SetDeviceClip(painter, clip);
    const bool textures = TexturesShown(m_host.settings);
    if (!textures) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawPolygon(ToPolygon(whitePolygon));
    }
    if (!textures || divisor <= 1) {
        DrawShownLaying(painter, laying);
    } else if (layingPlan) {
        // Reduced pictures average the laying, so that joints narrower than
        // the divisor stay whole.
        const QPoint origin(layingOrigin.x() / divisor, layingOrigin.y() / divisor);
        const QRect target(origin, layingPlan->Size() / divisor);
        ReportUnmadeLaying(DrawAveragedInBands(painter, painter.combinedTransform().mapRect(target),
                                               layingPlan->Size(), RenderOf(*layingPlan)));
    }
    painter.restore();
}

void CTileArea::DrawShownLaying(QPainter& painter, LayingRoles laying)
{
    if (!TexturesShown(m_host.settings))
        LayTiles(laying, &painter);
    else if (layingPlan)
        DrawLayingAtZoom(painter, layingOrigin);
}

// The view's tiles are drawn one by one at the zoom, under a mapping that
// only moves and scales by positive factors.
bool CTileArea::DrawsPlannedTiles(const QPainter& painter) const
{
    const QTransform mapping = painter.combinedTransform();
    const bool upright = mapping.type() <= QTransform::TxScale && mapping.m11() > 0.0 && mapping.m22() > 0.0;
    return upright && !IsPrinting(painter) && !m_host.view.IsRenderingPicture();
}

// Inside the clip that DrawLaying sets, the gap colour fills the plan's
// frame before any tile, so an opaque gap colour hides what lies under it.
QRegion CTileArea::OpaqueLayingPixels(const QPainter& painter) const
{
    if (!isTiled || !deviceRegion || !layingPlan || !TexturesShown(m_host.settings) || !IsLayingShown() ||
        !DrawsPlannedTiles(painter) || layingPlan->GapColor().alpha() != 255)
        return QRegion();
    QRegion covered = deviceRegion->ToQRegion();
    if (!noHoleCrop)
        covered -= m_host.walls->OpeningRegion().ToQRegion();
    return covered & painter.combinedTransform().mapRect(QRect(layingOrigin, layingPlan->Size()));
}

void CTileArea::DrawLayingAtZoom(QPainter& painter, QPoint origin)
{
    if (DrawsPlannedTiles(painter)) {
        DrawPlannedTiles(painter, origin);
        return;
    }
    const QTransform mapping = painter.combinedTransform();
    const bool scaledOnly = mapping.type() <= QTransform::TxScale;
    // Reduced, the laying is averaged to the device's pixels, exported and
    // printed alike; otherwise the device (a printer) scales what it shows.
    const QSize size = layingPlan->Size();
    const bool reduced = scaledOnly && mapping.m11() < 1.0 && mapping.m22() < 1.0;
    const bool drawn = reduced ? DrawAveragedInBands(painter, mapping.mapRect(QRect(origin, size)), size,
                                                     RenderOf(*layingPlan))
                               : DrawInBands(painter, origin, size, RenderOf(*layingPlan));
    ReportUnmadeLaying(drawn);
}

// A redraw of the same view draws the picture of the laying that the cache
// kept; the painter's clip lets the tiles show as they did.
void CTileArea::DrawPlannedTiles(QPainter& painter, QPoint origin)
{
    const QRegion clip = ClipOrDevice(painter) & QRect(0, 0, painter.device()->width(), painter.device()->height());
    if (clip.isEmpty())
        return;
    const QTransform mapping = painter.combinedTransform();
    const DrawnLayingCache::Kept kept =
        DrawnLayingCache::Shared().Picture(layingPlan, {mapping, origin, clip}, [&](QPainter& picture) {
            picture.setTransform(mapping, true);
            DrawPlanTiles(picture, *layingPlan, origin, ClipOrDevice(picture));
        });
    if (kept.picture.isNull()) {
        DrawPlanTiles(painter, *layingPlan, origin, clip);
        return;
    }
    const QRect box = clip.boundingRect();
    painter.save();
    painter.setWorldMatrixEnabled(false);
    painter.setViewTransformEnabled(false);
    painter.setClipRect(box);
    // The opaque pixels, most of the picture, copied as they are; only the
    // others need blending.
    if (!CopyOpaqueToDevice(painter, box.topLeft(), kept.picture, kept.alpha.opaque)) {
        painter.drawImage(box.topLeft(), kept.picture);
    } else if (!kept.alpha.translucent.isEmpty()) {
        painter.setClipRegion(kept.alpha.translucent.translated(box.topLeft()), Qt::IntersectClip);
        painter.drawImage(box.topLeft(), kept.picture);
    }
    painter.restore();
}

void CTileArea::DrawArea(QPainter& painter, int32_t divisor, const std::vector<QPoint>& outline,
                         const std::vector<QPoint>& whitePolygon, LayingRoles laying)
{
    painter.save();
    painter.setBackground(Qt::white);
    const bool drawnPicked = picked && !IsPrinting(painter) && !m_host.view.IsRenderingPicture();
    using Brush = IViewPens::ViewBrush;
    const QPen pen = m_host.pens.Pen(drawnPicked ? IViewPens::ViewPen::Pick : IViewPens::ViewPen::Area);
    const QBrush hatch = m_host.pens.Brush(drawnPicked ? (isTiled ? Brush::PickCrossHatch : Brush::PickBackDiagonal)
                                                   : (isTiled ? Brush::AreaCrossHatch : Brush::AreaBackDiagonal));
    const QRegion openings = m_host.walls->OpeningRegion().ToQRegion();
    if (!deviceRegion)
        deviceRegion = DeviceRegionOf(outline, 1, painter);

    if (isTiled && IsLayingShown()) {
        DrawLaying(painter, divisor, whitePolygon, openings, laying);
        if (noWallCrop)
            painter.setClipping(false);
        painter.setBrush(Qt::NoBrush);
    } else {
        if (noWallCrop)
            painter.setClipping(false);
        if (!noHoleCrop)
            SetDeviceClip(painter, ClipOrDevice(painter) - openings);
        painter.setBrush(hatch);
    }
    if (!(m_host.view.IsRenderingPicture() &&
          IsOn(m_host.settings, QStringLiteral("JPG export"), QStringLiteral("NoPaveOutline")))) {
        painter.setPen(pen);
        painter.drawPolygon(ToPolygon(outline));
    }
    painter.restore();
}

void CTileArea::DrawOutlineMarks(QPainter& painter, double markSize, const std::vector<QPoint>& outline,
                                 const std::vector<QPoint>& vertices, int32_t highlightedSide) const
{
    using Pen = IViewPens::ViewPen;
    painter.save();
    painter.setBackground(Qt::white);
    const QPen outlinePen = m_host.pens.Pen(picked ? Pen::Pick : Pen::Area);
    painter.setPen(outlinePen);
    painter.setBrush(Qt::NoBrush);
    painter.setClipping(false);
    if (highlightedSide < 0) {
        painter.drawPolygon(ToPolygon(outline));
    } else {
        const size_t n = outline.size();
        for (size_t i = 0; i < n; ++i) {
            painter.setPen(static_cast<int32_t>(i) == highlightedSide ? m_host.pens.Pen(Pen::PickSeg) : outlinePen);
            painter.drawLine(outline[i], outline[(i + 1) % n]);
        }
    }
    const int32_t h = std::max(1, RoundToInt(markSize));
    for (size_t i = 0; i < vertices.size(); ++i) {
        const bool remembered =
            showSavedPick && savedPickKind == kPickVertex && static_cast<int32_t>(i) == savedPickIndex;
        painter.setPen(remembered ? m_host.pens.Pen(Pen::PickSeg) : outlinePen);
        painter.setBrush(remembered ? m_host.pens.Brush(IViewPens::ViewBrush::PickSegSolid) : QBrush(Qt::NoBrush));
        const QPoint v = vertices[i];
        painter.drawRect(QRect(v.x() - h, v.y() - h, 2 * h, 2 * h));
    }
    painter.restore();
}

QImage CTileArea::LayingPicture()
{
    if (!layingPlan)
        return QImage();
    QImage picture = layingPlan->Render(QRect(QPoint(), layingPlan->Size()));
    ReportUnmadeLaying(!picture.isNull() || layingPlan->Size().isEmpty());
    return picture;
}

// The output would otherwise leave (a band of) the laying out unasked.
void CTileArea::ReportUnmadeLaying(bool made)
{
    if (!made)
        m_host.dialogs->Ui().messageBox(kStrLayingPictureNoMemory, platform::MessageIcon::Stop);
}

// Only the part of the square that the laying covers is rendered; the rest
// of the painter's device stays as it was.
void CTileArea::BlitLayingBitmap(QPainter& painter, int32_t x, int32_t y, int32_t size) const
{
    if (!layingPlan)
        return;
    const QRect square(x, y, size, size);
    const QRect covered = square & QRect(QPoint(), layingPlan->Size());
    if (covered.isEmpty())
        return;
    painter.drawImage(covered.topLeft() - square.topLeft(), layingPlan->Render(covered));
}

// Halftone stretching below divisor 1, band by band; afterwards nothing
// clips and no brush is selected. The callers have a laying plan.
void CTileArea::DrawLayingBitmapScaled(QPainter& painter, int32_t offsetX, int32_t offsetY, int32_t divisor)
{
    const LayingPlan& plan = *layingPlan;
    if (divisor <= 1) {
        ReportUnmadeLaying(DrawInBands(painter, QPoint(offsetX, offsetY), plan.Size(), RenderOf(plan)));
    } else {
        const QRectF target(offsetX / divisor, offsetY / divisor, boundRect.Width() / divisor,
                            boundRect.Height() / divisor);
        ReportUnmadeLaying(DrawSmoothInBands(painter, target, plan.Size(), RenderOf(plan)));
    }
    painter.setClipping(false);
    painter.setBrush(Qt::NoBrush);
}

// ---- Laying-origin mark -----------------------------------------------------

// A circle round the origin, a long line along the laying direction and one
// across it, each with an arrow head at its far end. Lengths are divided by
// the scale divisor (integer division).
void CTileArea::DrawOriginMark(QPainter& painter, QPointF origin, double scale, bool pickedMark) const
{
    const auto length = [scale](int32_t units) { return double(static_cast<int32_t>(units / scale)); };
    const double radius = length(12), line = length(54), back = length(16), arrow = length(10);
    const double a = -paveAngle * kDegreesToRadians;
    const QPointF u(std::cos(a), std::sin(a));
    const QPointF v(std::cos(a + 90.0 * kDegreesToRadians), std::sin(a + 90.0 * kDegreesToRadians));
    const auto rounded = [](QPointF p) { return QPoint(RoundToInt(p.x()), RoundToInt(p.y())); };

    painter.save();
    using Pen = IViewPens::ViewPen;
    using Brush = IViewPens::ViewBrush;
    painter.setPen(m_host.pens.Pen(pickedMark ? Pen::OriginPicked : Pen::OriginUnpicked));
    painter.setBrush(Qt::NoBrush);
    const QPoint centre = rounded(origin);
    const auto r = static_cast<int32_t>(radius);
    painter.drawEllipse(QRect(centre.x() - r, centre.y() - r, 2 * r, 2 * r));
    painter.setBrush(m_host.pens.Brush(pickedMark ? Brush::OriginPicked : Brush::OriginUnpicked));
    // Along the direction from behind the origin; across it the other way.
    for (const QPointF w : {u, -v}) {
        const QPointF start = origin - back * w, end = start + line * w;
        painter.drawLine(rounded(start), rounded(end));
        const QPointF across(-w.y(), w.x());
        const QPoint head[3] = {rounded(end + arrow * across), rounded(end - arrow * across), rounded(end + arrow * w)};
        painter.drawPolygon(head, 3);
    }
    painter.restore();
}

void CTileArea::DrawLayingOrigin(QPainter& painter, bool pickedMark) const
{
    DrawOriginMark(painter, QPointF(paveRefX, paveRefY), 1.0, pickedMark);
}

void CTileArea::RenderLayingOrigin(int32_t divisor, QPainter& painter, bool pickedMark) const
{
    const int32_t d = std::max(divisor, 1);
    DrawOriginMark(painter, QPointF(paveRefX / d, paveRefY / d), d, pickedMark);
}

// ---- Edge labels ----------------------------------------------------------------

void CTileArea::DrawLabel(QPainter& painter) const
{
    if (edgeLabels.empty())
        return;
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setPen(SettingColour(m_host.settings, "Raster"));
    QFont font("Arial");
    font.setPixelSize(60);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    for (const EdgeLabel& label : edgeLabels) {
        const QString text = FormatLength(label.length);
        painter.save();
        painter.translate(label.x, label.y);
        // Escapement in whole degrees, counter-clockwise on the screen.
        painter.rotate(-static_cast<int32_t>(label.angle));
        const int32_t width = metrics.horizontalAdvance(text);
        painter.drawText(QRect(-width / 2, 0, width, metrics.height()), Qt::AlignHCenter | Qt::AlignTop, text);
        painter.restore();
    }
    painter.restore();
}

void FillRegionWith(const CRegion& region, const QBrush* brush, QPainter& painter)
{
    if (!brush)
        return;
    for (const QRect& rect : region.ToQRegion())
        painter.fillRect(rect, *brush);
}
