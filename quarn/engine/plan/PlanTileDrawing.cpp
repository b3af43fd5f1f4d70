#include "plan/PlanTileDrawing.h"

#include "plan/LayingPlan.h"
#include "plan/TilePictureCache.h"
#include "plan/TileSnap.h"
#include "region/CBandCoverage.h"

#include "DeviceBlitter.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

// Below this many device pixels a tile shows its picture's mean colour.
constexpr double kMeanColorBelow = 4.0;
// The clip region went through the painter's mapping and back, which moves
// its edges by up to a pixel; outlines may reach a pixel past their box.
constexpr int32_t kPictureMargin = 2;
constexpr int32_t kOutlineMargin = 3;

// The part of the plan's frame (frame coordinates) that a device box shows
// under the mapping, widened by the margins the tiles' boxes are tested with.
QRect PlanPartOf(const QRect& deviceBox, const QTransform& mapping, QPoint origin)
{
    constexpr int32_t kDeviceMargin = 4;
    const QRect widened = deviceBox.adjusted(-kDeviceMargin, -kDeviceMargin, kDeviceMargin, kDeviceMargin);
    return mapping.inverted().mapRect(widened).adjusted(-1, -1, 1, 1).translated(-origin);
}

// Each tile of the plan whose box meets the part, in the order laid: the
// plan's cells find them when the part is a small share of the frame, so
// that a zoomed-in window costs the tiles it shows; otherwise all tiles,
// those outside the part turned away by their boxes, which costs less than
// putting the tiles the cells find in order.
template <typename Visit>
void ForEachTileUnder(const LayingPlan& plan, const QRect& part, Visit visit)
{
    const QRect shown = part & QRect(QPoint(), plan.Size());
    const auto area = [](const QRect& r) { return double(r.width()) * double(r.height()); };
    if (4.0 * area(shown) >= area(QRect(QPoint(), plan.Size()))) {
        plan.ForEachTile(visit);
        return;
    }
    for (const int32_t index : plan.TilesMeeting(part))
        visit(plan.TileAt(index));
}

// A device coordinate to the placed tiles' step, split into whole pixels
// and the steps left over.
int32_t WholePixels(double device, int32_t& steps)
{
    constexpr int32_t kSteps = TilePictureCache::kPhaseSteps;
    const auto all = static_cast<int32_t>(std::lround(device * kSteps));
    const int32_t whole = all >= 0 ? all / kSteps : -((kSteps - 1 - all) / kSteps);
    steps = all - kSteps * whole;
    return whole;
}

// The tiles drawn one by one, with the painter's mapping off.
//
// The clip of the area is a region of many rectangles, through which Qt
// draws a picture pixel by pixel; inside the region a rectangle clip lets it
// copy whole rows. So the tiles whose box the region holds whole are drawn
// under a rectangle clip, straight into the device where the painter lets
// that be done (DeviceBlitter), and only those on its edge under the region,
// in the order of the plan.
class TileDrawing
{
public:
    TileDrawing(QPainter& painter, const LayingPlan& plan, QPoint origin, const QRegion& clip)
        : m_painter(painter), m_plan(plan), m_origin(origin), m_mapping(painter.combinedTransform()),
          m_clipBox(clip.boundingRect()), m_coverage(std::vector<QRect>(clip.begin(), clip.end())),
          m_snap(m_mapping, plan.Joint(), true), m_smallSnap(m_mapping, plan.Joint(), false),
          m_cache(TilePictureCache::Shared())
    {
        m_painter.save();
        m_painter.setWorldMatrixEnabled(false);
        m_painter.setViewTransformEnabled(false);
        m_painter.setPen(Qt::NoPen);
        // Writing straight into the device only where the device and the
        // system clip keep the whole clip.
        m_blitter = DeviceBlitter::Of(m_painter);
        if (m_blitter && !(QRegion(m_clipBox) - m_blitter->Reachable()).isEmpty())
            m_blitter.reset();
    }
    ~TileDrawing()
    {
        ClipFor(CBandCoverage::Cover::Part);
        m_painter.restore();
    }
    TileDrawing(const TileDrawing&) = delete;
    TileDrawing& operator=(const TileDrawing&) = delete;

    void Draw(const LayingPlan::LaidTile& tile)
    {
        const LayingPlan::Shape& shape = m_plan.ShapeAt(tile.shape);
        if (tile.outlineOnly) {
            DrawOutline(shape, m_origin + tile.outlinePosition);
            return;
        }
        const QImage& picture = m_plan.PictureAt(tile.picture);
        const QRect planBox(m_origin + tile.picturePosition, picture.size());
        const QPoint offset = tile.outlinePosition - tile.picturePosition;
        const bool small = m_mapping.m11() * picture.width() < kMeanColorBelow ||
                           m_mapping.m22() * picture.height() < kMeanColorBelow;
        // The outline's region is its box, which is the picture's.
        const bool rectangle = shape.regionShare == 1.0 &&
                               shape.regionBox.translated(offset) == QRect(QPoint(), picture.size());
        if (rectangle)
            DrawRectangle(tile, picture, planBox, small);
        else
            DrawShaped(tile, shape, picture, planBox, offset, small);
    }

private:
    // Where the region lets the box show.
    CBandCoverage::Cover Cover(const QRect& box, int32_t margin) const
    {
        if (box.isEmpty())
            return CBandCoverage::Cover::None;
        if (!m_coverage.IsValid())
            return CBandCoverage::Cover::Part;
        return m_coverage.Measure(box.adjusted(-margin, -margin, margin, margin));
    }

    // Whether the region or a rectangle clips what the painter draws next;
    // the rectangle's state is saved over the region's.
    void ClipFor(CBandCoverage::Cover cover)
    {
        const bool region = !m_coverage.IsValid() || cover != CBandCoverage::Cover::All;
        if (region == m_regionClips)
            return;
        if (region) {
            m_painter.restore();
        } else {
            m_painter.save();
            m_painter.setClipRect(m_clipBox);
        }
        m_regionClips = region;
    }

    bool Direct(CBandCoverage::Cover cover) const { return m_blitter && cover == CBandCoverage::Cover::All; }

    // The cache's scaled picture; the last few are at hand without a look-up,
    // as neighbouring tiles of one picture differ in size by a pixel at most.
    const QImage& ScaledPicture(const QImage& picture, QSize size)
    {
        const qint64 key = picture.cacheKey();
        for (const Recent& recent : m_recent)
            if (recent.picture == key && recent.size == size)
                return recent.scaled;
        Recent& slot = m_recent[m_nextRecent];
        m_nextRecent = (m_nextRecent + 1) % m_recent.size();
        slot = Recent{key, size, m_cache.Scaled(picture, size)};
        return slot.scaled;
    }

    void DrawRectangle(const LayingPlan::LaidTile& tile, const QImage& picture, const QRect& planBox, bool small)
    {
        const QRect box = (small ? m_smallSnap : m_snap).DeviceBox(planBox);
        const CBandCoverage::Cover shown = Cover(box, kPictureMargin);
        if (shown == CBandCoverage::Cover::None)
            return;
        if (small) {
            const QColor mean = m_plan.MeanColorAt(tile.picture);
            if (Direct(shown)) {
                m_blitter->FillOpaque(box, mean.rgb(), m_clipBox);
                return;
            }
            ClipFor(shown);
            m_painter.fillRect(box, mean);
            return;
        }
        const QImage& scaled = ScaledPicture(picture, box.size());
        if (Direct(shown)) {
            m_blitter->CopyOpaque(scaled, box.topLeft(), m_clipBox);
            return;
        }
        ClipFor(shown);
        m_painter.drawImage(box.topLeft(), scaled);
    }

    void DrawShaped(const LayingPlan::LaidTile& tile, const LayingPlan::Shape& shape, const QImage& picture,
                    const QRect& planBox, QPoint offset, bool small)
    {
        const QSizeF size(m_mapping.m11() * picture.width(), m_mapping.m22() * picture.height());
        QPoint phase;
        const QPoint at(WholePixels(m_mapping.m11() * planBox.x() + m_mapping.dx(), phase.rx()),
                        WholePixels(m_mapping.m22() * planBox.y() + m_mapping.dy(), phase.ry()));
        // The placed picture's box, known before it is made.
        constexpr double kSteps = TilePictureCache::kPhaseSteps;
        const QRect box(at, QSize(int32_t(std::ceil(phase.x() / kSteps + size.width())),
                                  int32_t(std::ceil(phase.y() / kSteps + size.height()))));
        const CBandCoverage::Cover shown = Cover(box, kPictureMargin);
        if (shown == CBandCoverage::Cover::None)
            return;
        const TilePictureCache::Tile look{small ? nullptr : &picture, picture.size(), m_plan.MeanColorAt(tile.picture),
                                          &shape.outline, offset, shape.key};
        const QImage& placed = m_cache.Placed(look, size, phase);
        if (Direct(shown) && m_blitter->Blends()) {
            m_blitter->BlendOver(placed, at, m_clipBox);
            return;
        }
        ClipFor(shown);
        m_painter.drawImage(at, placed);
    }

    void DrawOutline(const LayingPlan::Shape& shape, QPoint at)
    {
        const QRect box = m_mapping.mapRect(shape.bounds.translated(at));
        const CBandCoverage::Cover shown = Cover(box, kOutlineMargin);
        if (shown == CBandCoverage::Cover::None)
            return;
        ClipFor(shown);
        m_outlinePlaced.resize(static_cast<qsizetype>(shape.outline.size()));
        for (size_t i = 0; i < shape.outline.size(); ++i)
            m_outlinePlaced[static_cast<qsizetype>(i)] = shape.outline[i] + at;
        m_painter.setPen(QPen(Qt::white, 0));
        m_painter.drawPolyline(m_mapping.map(m_outlinePlaced));
        m_painter.setPen(Qt::NoPen);
    }

    QPainter& m_painter;
    const LayingPlan& m_plan;
    QPoint m_origin;
    QTransform m_mapping;
    QRect m_clipBox;
    CBandCoverage m_coverage;
    TileSnap m_snap;
    TileSnap m_smallSnap;
    TilePictureCache& m_cache;
    std::optional<DeviceBlitter> m_blitter;
    bool m_regionClips = true;
    struct Recent
    {
        qint64 picture = 0;
        QSize size;
        QImage scaled;
    };
    std::array<Recent, 8> m_recent;
    size_t m_nextRecent = 0;
    // One polygon for every tile's outline where it lies, so that placing
    // an outline allocates nothing.
    QPolygon m_outlinePlaced;
};

} // namespace

void DrawPlanTiles(QPainter& painter, const LayingPlan& plan, QPoint origin, const QRegion& clip)
{
    const QTransform mapping = painter.combinedTransform();
    if (std::min(mapping.m11(), mapping.m22()) * plan.MeanTileSide() < 1.0) {
        const QImage colors = plan.CellColors();
        // The hint alone is put back: a save of the whole state, made for
        // every area of a zoomed-out view, costs more than the picture.
        const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(origin, colors.size() * plan.CellSize()), colors);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        return;
    }
    painter.fillRect(QRect(origin, plan.Size()), plan.GapColor());
    TileDrawing drawing(painter, plan, origin, clip);
    ForEachTileUnder(plan, PlanPartOf(clip.boundingRect(), mapping, origin),
                     [&drawing](const LayingPlan::LaidTile& tile) { drawing.Draw(tile); });
}
