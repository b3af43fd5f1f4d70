// Drawing of tile areas: the laying clipped to the area with its outline
// and hatch, the outline with its vertex marks, the laying picture, the
// laying-origin mark and the edge labels.
#include "area/CTileArea.h"

#include "host/EngineRoles.h"
#include "host/IEngineDialogs.h"
#include "host/IEngineSettings.h"
#include "host/IProjectLists.h"
#include "host/IViewPens.h"
#include "host/IViewState.h"
#include "host/IWallSurface.h"
#include "kernel/PlanGeometry.h"
#include "plan/DrawnLayingCache.h"
#include "plan/LayingPlan.h"
#include "plan/TilePictureCache.h"
#include "region/CBandCoverage.h"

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

// Below this many device pixels a tile shows its picture's mean colour.
constexpr int32_t kMeanColorBelow = 4;

bool IsOn(const IEngineSettings& settings, const char* section, const char* key)
{
    return settings.SettingValue(section, key) == "1";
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

// The part of the plan's frame (frame coordinates) that a device box shows
// under the mapping, widened by the margins the tiles' boxes are tested with.
QRect PlanPartOf(const QRect& deviceBox, const QTransform& mapping, QPoint origin)
{
    constexpr int32_t kDeviceMargin = 4;
    const QRect widened = deviceBox.adjusted(-kDeviceMargin, -kDeviceMargin, kDeviceMargin, kDeviceMargin);
    return mapping.inverted().mapRect(widened).adjusted(-1, -1, 1, 1).translated(-origin);
}

// Each tile of the plan whose box meets the part, in the order laid: the
// plan's cells find them when the part leaves out some of the frame, so that
// a zoomed-in window costs the tiles it shows; all tiles otherwise.
template <typename Visit>
void ForEachTileUnder(const LayingPlan& plan, const QRect& part, Visit visit)
{
    const std::vector<LayingPlan::LaidTile>& tiles = plan.Tiles();
    if (part.contains(QRect(QPoint(), plan.Size()))) {
        for (const LayingPlan::LaidTile& tile : tiles)
            visit(tile);
        return;
    }
    for (const int32_t index : plan.TilesMeeting(part))
        visit(tiles[size_t(index)]);
}

// The gap colour over the frame, then each tile whose box meets the clip:
// its picture scaled to the tile's device box (pixels outside a turned or
// shaped outline left transparent), or its mean colour where the tile is
// only a few pixels wide. Outlines over pattern tiles are drawn one device
// pixel wide.
//
// The clip of the area is a region of many rectangles, through which Qt
// draws a picture pixel by pixel; inside the region a rectangle clip lets it
// copy whole rows. So the tiles whose box the region holds whole are drawn
// under a rectangle clip and only those on its edge under the region, in the
// order of the plan.
void DrawEachPlannedTile(QPainter& painter, const LayingPlan& plan, QPoint origin)
{
    const QTransform mapping = painter.combinedTransform();
    const QRegion clip = ClipOrDevice(painter);
    // Where tiles are under a device pixel on average (a mosaic seen whole)
    // the plan's cells show their mean colours, one picture scaled smoothly
    // over the frame: the paint costs the cells, not the tiles.
    if (std::min(mapping.m11(), mapping.m22()) * plan.MeanTileSide() < 1.0) {
        const QImage colors = plan.CellColors();
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(origin, colors.size() * plan.CellSize()), colors);
        painter.restore();
        return;
    }
    const CBandCoverage coverage(std::vector<QRect>(clip.begin(), clip.end()));
    painter.fillRect(QRect(origin, plan.Size()), plan.GapColor());
    TilePictureCache& cache = TilePictureCache::Shared();
    // The mapping only moves and scales by positive factors (see
    // DrawLayingAtZoom).
    const auto deviceBox = [&mapping](const QRect& box) {
        const auto x = [&mapping](int32_t planX) { return RoundToInt(mapping.m11() * planX + mapping.dx()); };
        const auto y = [&mapping](int32_t planY) { return RoundToInt(mapping.m22() * planY + mapping.dy()); };
        return QRect(QPoint(x(box.left()), y(box.top())),
                     QPoint(x(box.left() + box.width()) - 1, y(box.top() + box.height()) - 1));
    };
    painter.save();
    painter.setWorldMatrixEnabled(false);
    painter.setViewTransformEnabled(false);
    painter.setPen(Qt::NoPen);
    // Whether the region or a rectangle clips what is drawn next; the
    // rectangle's state is saved over the region's.
    bool regionClips = true;
    // The colour of the painter's brush, invalid while unknown: a mosaic
    // seen whole sets it for each of thousands of tiles, mostly to the
    // colour it has.
    QColor brushColor;
    const auto clipFor = [&](CBandCoverage::Cover cover) {
        const bool region = !coverage.IsValid() || cover != CBandCoverage::Cover::All;
        if (region == regionClips)
            return;
        if (region) {
            painter.restore();
            brushColor = QColor();
        } else {
            painter.save();
            painter.setClipRect(clip.boundingRect());
        }
        regionClips = region;
    };
    // Where the region lets the box show. The region went through the
    // painter's mapping and back, which moves its edges by up to a pixel;
    // outlines and polygons may reach a pixel past their mapped box.
    const auto cover = [&coverage](const QRect& box, int32_t margin) {
        if (!coverage.IsValid())
            return CBandCoverage::Cover::Part;
        return coverage.Measure(box.adjusted(-margin, -margin, margin, margin));
    };
    const QPen outlinePen(Qt::white, 0);
    // One polygon for every tile's outline where it lies, so that placing
    // an outline allocates nothing.
    QPolygon outlinePlaced;
    const auto placed = [&mapping, &outlinePlaced](const std::vector<QPoint>& outline, QPoint at) {
        outlinePlaced.resize(static_cast<qsizetype>(outline.size()));
        for (size_t i = 0; i < outline.size(); ++i)
            outlinePlaced[static_cast<qsizetype>(i)] = outline[i] + at;
        return mapping.map(outlinePlaced);
    };
    const auto drawTile = [&](const LayingPlan::LaidTile& tile) {
        const LayingPlan::Shape& shape = plan.ShapeAt(tile.shape);
        const QPoint outlineAt = origin + tile.outlinePosition;
        // Outlines and mean colours by the outline's box, pictures by their own.
        const auto outlineCover = [&] {
            const QRect box = deviceBox(shape.bounds.translated(outlineAt));
            return box.isEmpty() ? CBandCoverage::Cover::None : cover(box, 3);
        };
        if (tile.outlineOnly) {
            const CBandCoverage::Cover shown = outlineCover();
            if (shown == CBandCoverage::Cover::None)
                return;
            clipFor(shown);
            painter.setPen(outlinePen);
            painter.drawPolyline(placed(shape.outline, outlineAt));
            painter.setPen(Qt::NoPen);
            return;
        }
        const QImage& picture = plan.PictureAt(tile.picture);
        const QRect target = deviceBox(QRect(origin + tile.picturePosition, picture.size()));
        if (target.width() < kMeanColorBelow || target.height() < kMeanColorBelow) {
            const CBandCoverage::Cover shown = outlineCover();
            if (shown == CBandCoverage::Cover::None)
                return;
            clipFor(shown);
            const QColor mean = plan.MeanColorAt(tile.picture);
            if (mean != brushColor) {
                painter.setBrush(mean);
                brushColor = mean;
            }
            painter.drawPolygon(placed(shape.outline, outlineAt));
            return;
        }
        const CBandCoverage::Cover shown = cover(target, 2);
        if (shown == CBandCoverage::Cover::None)
            return;
        clipFor(shown);
        // A tile whose outline covers its whole picture is drawn opaque.
        const QPoint offset = tile.outlinePosition - tile.picturePosition;
        const bool covered = shape.region.rectCount() == 1 &&
                             shape.region.boundingRect().translated(offset).contains(QRect(QPoint(), picture.size()));
        painter.drawImage(target.topLeft(),
                          cache.Scaled(picture, target.size(), covered ? nullptr : &shape.outline, offset, shape.key));
    };
    ForEachTileUnder(plan, PlanPartOf(clip.boundingRect(), mapping, origin), drawTile);
    clipFor(CBandCoverage::Cover::Part);
    painter.restore();
}

} // namespace

bool CTileArea::OutlineMarksShown(const QPainter& painter) const
{
    return !IsPrinting(painter) && !m_host.view->IsRenderingPicture();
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
    const CTileArea* active = m_host.lists->ActiveArea();
    const bool reshaping = IsOn(*m_host.settings, "Drawing", "SimpleEdit") && active && active->isReshaping;
    const bool hidden = IsOn(*m_host.settings, "Settings", "HidePave");
    const bool onlyActive = IsOn(*m_host.settings, "Settings", "ActivePaveOnly") && !picked;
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
    const bool textures = IsOn(*m_host.settings, "Settings", "Color");
    if (!textures) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawPolygon(ToPolygon(whitePolygon));
    }
    if (!textures || divisor <= 1) {
        DrawShownLaying(painter);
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

void CTileArea::DrawShownLaying(QPainter& painter)
{
    if (!IsOn(*m_host.settings, "Settings", "Color"))
        LayTiles(&painter);
    else if (layingPlan)
        DrawLayingAtZoom(painter, layingOrigin);
}

// The view's tiles are drawn one by one at the zoom, under a mapping that
// only moves and scales by positive factors.
bool CTileArea::DrawsPlannedTiles(const QPainter& painter) const
{
    const QTransform mapping = painter.combinedTransform();
    const bool upright = mapping.type() <= QTransform::TxScale && mapping.m11() > 0.0 && mapping.m22() > 0.0;
    return upright && !IsPrinting(painter) && !m_host.view->IsRenderingPicture();
}

// Inside the clip that DrawLaying sets, the gap colour fills the plan's
// frame before any tile, so an opaque gap colour hides what lies under it.
QRegion CTileArea::OpaqueLayingPixels(const QPainter& painter) const
{
    if (!isTiled || !deviceRegion || !layingPlan || !IsOn(*m_host.settings, "Settings", "Color") || !IsLayingShown() ||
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
            DrawEachPlannedTile(picture, *layingPlan, origin);
        });
    if (kept.picture.isNull()) {
        DrawEachPlannedTile(painter, *layingPlan, origin);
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
                         const std::vector<QPoint>& whitePolygon)
{
    painter.save();
    painter.setBackground(Qt::white);
    const bool drawnPicked = picked && !IsPrinting(painter) && !m_host.view->IsRenderingPicture();
    using Brush = IViewPens::ViewBrush;
    const QPen pen = m_host.pens->Pen(drawnPicked ? IViewPens::ViewPen::Pick : IViewPens::ViewPen::Area);
    const QBrush hatch = m_host.pens->Brush(drawnPicked ? (isTiled ? Brush::PickCrossHatch : Brush::PickBackDiagonal)
                                                   : (isTiled ? Brush::AreaCrossHatch : Brush::AreaBackDiagonal));
    const QRegion openings = m_host.walls->OpeningRegion().ToQRegion();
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
    if (!(m_host.view->IsRenderingPicture() && IsOn(*m_host.settings, "JPG export", "NoPaveOutline"))) {
        painter.setPen(pen);
        painter.drawPolygon(ToPolygon(outline));
    }
    painter.restore();
}

void CTileArea::DrawOutlineMarks(QPainter& painter, double markSize, const std::vector<QPoint>& outline,
                                 const std::vector<QPoint>& vertices, int32_t highlightedSide)
{
    using Pen = IViewPens::ViewPen;
    painter.save();
    painter.setBackground(Qt::white);
    const QPen outlinePen = m_host.pens->Pen(picked ? Pen::Pick : Pen::Area);
    painter.setPen(outlinePen);
    painter.setBrush(Qt::NoBrush);
    painter.setClipping(false);
    if (highlightedSide < 0) {
        painter.drawPolygon(ToPolygon(outline));
    } else {
        const size_t n = outline.size();
        for (size_t i = 0; i < n; ++i) {
            painter.setPen(static_cast<int32_t>(i) == highlightedSide ? m_host.pens->Pen(Pen::PickSeg) : outlinePen);
            painter.drawLine(outline[i], outline[(i + 1) % n]);
        }
    }
    const int32_t h = std::max(1, RoundToInt(markSize));
    for (size_t i = 0; i < vertices.size(); ++i) {
        const bool remembered =
            showSavedPick && savedPickKind == kPickVertex && static_cast<int32_t>(i) == savedPickIndex;
        painter.setPen(remembered ? m_host.pens->Pen(Pen::PickSeg) : outlinePen);
        painter.setBrush(remembered ? m_host.pens->Brush(IViewPens::ViewBrush::PickSegSolid) : QBrush(Qt::NoBrush));
        const QPoint v = vertices[i];
        painter.drawRect(QRect(v.x() - h, v.y() - h, 2 * h, 2 * h));
    }
    painter.restore();
}

QImage CTileArea::LayingPicture() const
{
    if (!layingPlan)
        return QImage();
    QImage picture = layingPlan->Render(QRect(QPoint(), layingPlan->Size()));
    ReportUnmadeLaying(!picture.isNull() || layingPlan->Size().isEmpty());
    return picture;
}

// The output would otherwise leave (a band of) the laying out unasked.
void CTileArea::ReportUnmadeLaying(bool made) const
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
void CTileArea::DrawOriginMark(QPainter& painter, QPointF origin, double scale, bool pickedMark)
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
    painter.setPen(m_host.pens->Pen(pickedMark ? Pen::OriginPicked : Pen::OriginUnpicked));
    painter.setBrush(Qt::NoBrush);
    const QPoint centre = rounded(origin);
    const auto r = static_cast<int32_t>(radius);
    painter.drawEllipse(QRect(centre.x() - r, centre.y() - r, 2 * r, 2 * r));
    painter.setBrush(m_host.pens->Brush(pickedMark ? Brush::OriginPicked : Brush::OriginUnpicked));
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
    painter.setPen(SettingColour(*m_host.settings, "Raster"));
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
