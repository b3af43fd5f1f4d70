// Drawing of tile areas: the laying clipped to the area with its outline
// and hatch, the outline with its vertex marks, the laying picture, the
// laying-origin mark and the edge labels.
#include "area/CTileArea.h"

#include "host/IEngineHost.h"
#include "kernel/PlanGeometry.h"

#include "numbers/Rounding.h"

#include <QFont>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace {

bool IsOn(const IEngineHost& host, const char* section, const char* key)
{
    return host.SettingValue(section, key) == "1";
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

QColor SettingColour(const IEngineHost& host, const QString& name)
{
    const auto part = [&](const char* suffix) { return host.SettingValue("Colors", name + suffix).toInt(); };
    return QColor(part("R"), part("G"), part("B"));
}

} // namespace

bool CTileArea::OutlineMarksShown(const QPainter& painter) const
{
    return !IsPrinting(painter) && !m_host->IsRenderingPicture();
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
    const CTileArea* active = m_host->ActiveArea();
    const bool reshaping = IsOn(*m_host, "Drawing", "SimpleEdit") && active && active->isReshaping;
    const bool hidden = IsOn(*m_host, "Settings", "HidePave");
    const bool onlyActive = IsOn(*m_host, "Settings", "ActivePaveOnly") && !picked;
    return !reshaping && !hidden && !onlyActive;
}

// The laying shows inside the area, without the openings unless they do
// not cut it, and inside the walls (the view's clip) unless the area is not
// cut to them. Without textures the area is laid into the painter.
void CTileArea::DrawLaying(QPainter& painter, int32_t divisor, const std::vector<QPoint>& whitePolygon,
                           const QRegion& openings)
{
    painter.save();
    const QRegion area = deviceRegion->ToQRegion();
    QRegion clip = noWallCrop ? area : ClipOrDevice(painter);
    if (!noHoleCrop)
        clip -= openings;
    if (!noWallCrop)
        clip &= area;
    SetDeviceClip(painter, clip);
    if (!IsOn(*m_host, "Settings", "Color")) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawPolygon(ToPolygon(whitePolygon));
        LayTiles(&painter);
    } else if (!layingBitmap.isNull()) {
        const QPoint origin(layingOrigin.x() / divisor, layingOrigin.y() / divisor);
        // Reduced pictures average the laying, so that joints narrower than
        // the divisor stay whole.
        if (divisor <= 1)
            DrawLayingAtZoom(painter, origin);
        else
            painter.drawImage(origin, layingBitmap.scaled(layingBitmap.size() / divisor, Qt::IgnoreAspectRatio,
                                                          Qt::SmoothTransformation));
    }
    painter.restore();
}

void CTileArea::DrawLayingAtZoom(QPainter& painter, QPoint origin)
{
    const QTransform mapping = painter.combinedTransform();
    const bool reduced = mapping.type() <= QTransform::TxScale && mapping.m11() < 1.0 && mapping.m22() < 1.0;
    if (!reduced || IsPrinting(painter)) {
        painter.drawImage(origin, layingBitmap);
        return;
    }
    const QRect target = mapping.mapRect(QRect(origin, layingBitmap.size()));
    if (target.isEmpty())
        return;
    if (m_zoomedLaying.size() != target.size() || m_zoomedLayingSource != layingBitmap.cacheKey()) {
        // Halftone stretching, once.
        m_zoomedLaying = layingBitmap.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB32);
        m_zoomedLayingSource = layingBitmap.cacheKey();
    }
    painter.save();
    painter.setWorldMatrixEnabled(false);
    painter.setViewTransformEnabled(false);
    painter.drawImage(target.topLeft(), m_zoomedLaying);
    painter.restore();
}

void CTileArea::DrawArea(QPainter& painter, int32_t divisor, const std::vector<QPoint>& outline,
                         const std::vector<QPoint>& whitePolygon)
{
    painter.save();
    painter.setBackground(Qt::white);
    const bool drawnPicked = picked && !IsPrinting(painter) && !m_host->IsRenderingPicture();
    using Brush = IEngineHost::ViewBrush;
    const QPen pen = m_host->Pen(drawnPicked ? IEngineHost::ViewPen::Pick : IEngineHost::ViewPen::Area);
    const QBrush hatch = m_host->Brush(drawnPicked ? (isTiled ? Brush::PickCrossHatch : Brush::PickBackDiagonal)
                                                   : (isTiled ? Brush::AreaCrossHatch : Brush::AreaBackDiagonal));
    const QRegion openings = m_host->OpeningRegion().ToQRegion();
    if (!deviceRegion)
        deviceRegion = DeviceRegionOf(outline, 1, painter);

    if (isTiled && IsLayingShown()) {
        DrawLaying(painter, divisor, whitePolygon, openings);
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
    if (!(m_host->IsRenderingPicture() && IsOn(*m_host, "JPG export", "NoPaveOutline"))) {
        painter.setPen(pen);
        painter.drawPolygon(ToPolygon(outline));
    }
    painter.restore();
}

void CTileArea::DrawOutlineMarks(QPainter& painter, double markSize, const std::vector<QPoint>& outline,
                                 const std::vector<QPoint>& vertices, int32_t highlightedSide)
{
    using Pen = IEngineHost::ViewPen;
    painter.save();
    painter.setBackground(Qt::white);
    const QPen outlinePen = m_host->Pen(picked ? Pen::Pick : Pen::Area);
    painter.setPen(outlinePen);
    painter.setBrush(Qt::NoBrush);
    painter.setClipping(false);
    if (highlightedSide < 0) {
        painter.drawPolygon(ToPolygon(outline));
    } else {
        const size_t n = outline.size();
        for (size_t i = 0; i < n; ++i) {
            painter.setPen(static_cast<int32_t>(i) == highlightedSide ? m_host->Pen(Pen::PickSeg) : outlinePen);
            painter.drawLine(outline[i], outline[(i + 1) % n]);
        }
    }
    const int32_t h = std::max(1, RoundToInt(markSize));
    for (size_t i = 0; i < vertices.size(); ++i) {
        const bool remembered =
            showSavedPick && savedPickKind == kPickVertex && static_cast<int32_t>(i) == savedPickIndex;
        painter.setPen(remembered ? m_host->Pen(Pen::PickSeg) : outlinePen);
        painter.setBrush(remembered ? m_host->Brush(IEngineHost::ViewBrush::PickSegSolid) : QBrush(Qt::NoBrush));
        const QPoint v = vertices[i];
        painter.drawRect(QRect(v.x() - h, v.y() - h, 2 * h, 2 * h));
    }
    painter.restore();
}

void CTileArea::BlitLayingBitmap(QPainter& painter, int32_t x, int32_t y, int32_t size) const
{
    if (layingBitmap.isNull())
        return;
    painter.drawImage(QPoint(0, 0), layingBitmap, QRect(x, y, size, size));
}

// Halftone stretching below divisor 1; afterwards nothing clips and no
// brush is selected.
void CTileArea::DrawLayingBitmapScaled(QPainter& painter, int32_t offsetX, int32_t offsetY, int32_t divisor)
{
    if (divisor <= 1) {
        painter.drawImage(QPoint(offsetX, offsetY), layingBitmap);
    } else {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(offsetX / divisor, offsetY / divisor, boundRect.Width() / divisor,
                                boundRect.Height() / divisor),
                          layingBitmap);
        painter.restore();
    }
    painter.setClipping(false);
    painter.setBrush(Qt::NoBrush);
}

// ---- Laying-origin mark -----------------------------------------------------

// A circle round the origin, a long line along the laying direction and one
// across it, each with an arrow head at its far end. Lengths are divided by
// the scale divisor (integer division).
void CTileArea::DrawOriginMark(QPainter& painter, QPointF origin, double scale, bool pickedMark)
{
    const auto length = [scale](int32_t units) { return double(static_cast<int32_t>(units / scale)); };
    const double radius = length(12), line = length(54), back = length(16), arrow = length(10);
    const double a = -paveAngle * kDegreesToRadians;
    const QPointF u(std::cos(a), std::sin(a));
    const QPointF v(std::cos(a + 90.0 * kDegreesToRadians), std::sin(a + 90.0 * kDegreesToRadians));
    const auto rounded = [](QPointF p) { return QPoint(RoundToInt(p.x()), RoundToInt(p.y())); };

    painter.save();
    using Pen = IEngineHost::ViewPen;
    using Brush = IEngineHost::ViewBrush;
    painter.setPen(m_host->Pen(pickedMark ? Pen::OriginPicked : Pen::OriginUnpicked));
    painter.setBrush(Qt::NoBrush);
    const QPoint centre = rounded(origin);
    const auto r = static_cast<int32_t>(radius);
    painter.drawEllipse(QRect(centre.x() - r, centre.y() - r, 2 * r, 2 * r));
    painter.setBrush(m_host->Brush(pickedMark ? Brush::OriginPicked : Brush::OriginUnpicked));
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

void CTileArea::DrawLayingOrigin(QPainter& painter, bool pickedMark)
{
    DrawOriginMark(painter, QPointF(paveRefX, paveRefY), 1.0, pickedMark);
}

void CTileArea::RenderLayingOrigin(int32_t divisor, QPainter& painter, bool pickedMark)
{
    const int32_t d = std::max(divisor, 1);
    DrawOriginMark(painter, QPointF(paveRefX / d, paveRefY / d), d, pickedMark);
}

// ---- Edge labels ----------------------------------------------------------------

void CTileArea::DrawLabel(QPainter& painter)
{
    if (edgeLabels.empty())
        return;
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setPen(SettingColour(*m_host, "Raster"));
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
