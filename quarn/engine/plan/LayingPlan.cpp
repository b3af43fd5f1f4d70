#include "plan/LayingPlan.h"

#include "region/CRegion.h"

#include <QPainter>
#include <QPen>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <iterator>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace {

// FNV-1a over the points.
uint64_t OutlineKey(const std::vector<QPoint>& outline)
{
    uint64_t hash = 1469598103934665603ULL;
    for (const QPoint p : outline) {
        for (const int32_t v : {p.x(), p.y()}) {
            hash ^= static_cast<uint32_t>(v);
            hash *= 1099511628211ULL;
        }
    }
    return hash;
}

// The mean colour of the picture's pixels inside the region (picture
// coordinates): a turned tile's picture holds pixels outside its outline
// that no laying shows. The whole picture when the region covers none.
QColor MeanColor(const QImage& picture, const QRegion& region)
{
    if (picture.isNull())
        return QColor();
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    QRegion inside = region.intersected(rgb.rect());
    if (inside.isEmpty())
        inside = QRegion(rgb.rect());
    uint64_t r = 0, g = 0, b = 0, n = 0;
    for (const QRect& rect : inside) {
        for (int32_t y = rect.top(); y <= rect.bottom(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            for (int32_t x = rect.left(); x <= rect.right(); ++x) {
                r += qRed(line[x]);
                g += qGreen(line[x]);
                b += qBlue(line[x]);
            }
        }
        n += uint64_t(rect.width()) * uint64_t(rect.height());
    }
    return QColor(int(r / n), int(g / n), int(b / n));
}

// The mean colours already worked out, by picture, outline and the
// outline's offset in the picture. Areas laid with the same tile share its
// pictures, so a project of many small areas of one tile would otherwise
// average the same pixels once per area. A picture's cache key is never
// reused, so an entry cannot name another picture; the memo is emptied
// when full. Layings run on the GUI thread only.
class MeanColorMemo
{
public:
    QColor Of(const QImage& picture, const LayingPlan::Shape& shape, QPoint offset)
    {
        Key key{picture.cacheKey(), shape.key, offset, shape.outline};
        if (const auto found = m_colors.find(key); found != m_colors.end())
            return found->second;
        if (m_colors.size() >= kMostEntries)
            m_colors.clear();
        const QColor color = MeanColor(picture, shape.region.translated(offset));
        m_colors.emplace(std::move(key), color);
        return color;
    }

private:
    static constexpr size_t kMostEntries = 4096;
    struct Key
    {
        qint64 picture;
        uint64_t outlineHash;
        QPoint offset;
        std::vector<QPoint> outline;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash
    {
        size_t operator()(const Key& key) const
        {
            const uint64_t offset = uint64_t(uint32_t(key.offset.x())) << 32 | uint32_t(key.offset.y());
            return std::hash<uint64_t>()((uint64_t(key.picture) * 1099511628211ULL) ^ key.outlineHash ^ offset);
        }
    };
    std::unordered_map<Key, QColor, KeyHash> m_colors;
};

// The gap colour in the first row, copied into every other row: what
// filling the picture gives, without converting the colour per pixel.
void FillWithColor(QImage& picture, QColor color)
{
    for (int32_t x = 0; x < picture.width(); ++x)
        picture.setPixelColor(x, 0, color);
    const size_t bytes = size_t(picture.width()) * 3;
    for (int32_t y = 1; y < picture.height(); ++y)
        std::memcpy(picture.scanLine(y), picture.constScanLine(0), bytes);
}

QPolygon Placed(const std::vector<QPoint>& outline, QPoint position)
{
    QPolygon placed(static_cast<int32_t>(outline.size()));
    for (size_t i = 0; i < outline.size(); ++i)
        placed[static_cast<int32_t>(i)] = outline[i] + position;
    return placed;
}

} // namespace

// Cells of at least 256 mm (a few tiles each), and no more than about 64 K
// of them however large the frame.
LayingPlan::LayingPlan(QSize size, QColor gapColor, int32_t joint)
    : m_size(size), m_gapColor(gapColor), m_joint(joint)
{
    constexpr double kMostCells = 65536.0;
    constexpr int32_t kSmallestCell = 256;
    const double area = double(std::max(size.width(), 1)) * double(std::max(size.height(), 1));
    m_cellSize = std::max(kSmallestCell, static_cast<int32_t>(std::ceil(std::sqrt(area / kMostCells))));
    const auto cellsAlong = [this](int32_t length) {
        return static_cast<int32_t>((int64_t(std::max(length, 1)) + m_cellSize - 1) / m_cellSize);
    };
    m_columns = cellsAlong(size.width());
    m_rows = cellsAlong(size.height());
    m_cells.resize(size_t(m_columns) * size_t(m_rows));
}

namespace {

LayingPlan::Shape MakeShape(const std::vector<QPoint>& outline, const CRegion& region)
{
    LayingPlan::Shape shape;
    shape.outline = outline;
    shape.region = region.ToQRegion();
    shape.bounds = QPolygon(QList<QPoint>(outline.begin(), outline.end())).boundingRect().adjusted(-1, -1, 1, 1);
    shape.key = OutlineKey(outline);
    shape.regionBox = shape.region.boundingRect();
    if (!shape.regionBox.isEmpty()) {
        double covered = 0.0;
        for (const QRect& part : shape.region)
            covered += double(part.width()) * double(part.height());
        shape.regionShare = covered / (double(shape.regionBox.width()) * double(shape.regionBox.height()));
    }
    return shape;
}

// The shapes made last, by outline and region: the plans of thousands of
// small areas laid with one tile at one angle take one shape each, the
// same, and its box and share cost a walk over the region's few hundred
// scan lines. The regions of one outline are one shared region, so most
// comparisons of regions end at their shared data.
LayingPlan::Shape KeptShape(const std::vector<QPoint>& outline, const CRegion& region)
{
    constexpr size_t kKeptShapes = 16;
    static std::mutex lock;
    static std::deque<LayingPlan::Shape> kept; // the one used last first
    const std::lock_guard<std::mutex> guard(lock);
    const auto found = std::find_if(kept.begin(), kept.end(), [&](const LayingPlan::Shape& shape) {
        return shape.outline == outline && shape.region == region.ToQRegion();
    });
    if (found != kept.end()) {
        LayingPlan::Shape hit = std::move(*found);
        kept.erase(found);
        kept.push_front(std::move(hit));
    } else {
        kept.push_front(MakeShape(outline, region));
        if (kept.size() > kKeptShapes)
            kept.pop_back();
    }
    return kept.front();
}

} // namespace

int32_t LayingPlan::AddShape(const std::vector<QPoint>& outline, const CRegion& region)
{
    m_shapes.push_back(KeptShape(outline, region));
    return static_cast<int32_t>(m_shapes.size()) - 1;
}

void LayingPlan::AddPicture(const QImage& picture, QPoint picturePosition, int32_t shape, QPoint outlinePosition)
{
    if (picture.isNull())
        return;
    const qint64 key = picture.cacheKey();
    auto found = std::lower_bound(m_pictureIndex.begin(), m_pictureIndex.end(), key,
                                  [](const std::pair<qint64, int32_t>& entry, qint64 k) { return entry.first < k; });
    if (found == m_pictureIndex.end() || found->first != key) {
        found = m_pictureIndex.insert(found, {key, static_cast<int32_t>(m_pictures.size())});
        m_pictures.push_back(picture);
        // Every tile laid with this picture lies at the same offset from it.
        static MeanColorMemo memo;
        m_meanColors.push_back(memo.Of(picture, m_shapes[size_t(shape)], outlinePosition - picturePosition));
    }
    AddTile(LaidTile{picturePosition, outlinePosition, found->second, shape, false});
}

void LayingPlan::AddOutline(int32_t shape, QPoint outlinePosition)
{
    AddTile(LaidTile{QPoint(), outlinePosition, -1, shape, true});
}

// A tile that continues the last run lengthens it; a cell's last span
// takes a tile that follows it.
void LayingPlan::AddTile(const LaidTile& tile)
{
    const int32_t index = m_tileCount++;
    if (!m_runs.empty() && m_runs.back().Continues(tile)) {
        Run& run = m_runs.back();
        if (run.count == 1)
            run.step = tile.outlinePosition - run.first.outlinePosition;
        ++run.count;
    } else {
        m_runs.push_back(Run{tile, QPoint(), 1, index});
    }
    const QRect cells = CellsMeeting(BoxOf(tile));
    for (int32_t row = cells.top(); row <= cells.bottom(); ++row) {
        for (int32_t column = cells.left(); column <= cells.right(); ++column) {
            std::vector<TileSpan>& spans = m_cells[size_t(row) * size_t(m_columns) + size_t(column)];
            if (!spans.empty() && spans.back().first + spans.back().count == index)
                ++spans.back().count;
            else
                spans.push_back(TileSpan{index, 1});
        }
    }
    // Tested first: assigning a null picture costs more than the test, and
    // a laying adds every tile through here.
    if (!m_cellColors.isNull())
        m_cellColors = QImage();
}

// The second tile of a run sets its step; both the picture and the outline
// move by it.
bool LayingPlan::Run::Continues(const LaidTile& tile) const
{
    if (tile.picture != first.picture || tile.shape != first.shape || tile.outlineOnly != first.outlineOnly)
        return false;
    const QPoint outlineStep = tile.outlinePosition - first.outlinePosition;
    const QPoint pictureStep = tile.picturePosition - first.picturePosition;
    if (count == 1)
        return tile.outlineOnly || outlineStep == pictureStep;
    return outlineStep == step * count && (tile.outlineOnly || pictureStep == step * count);
}

std::vector<LayingPlan::Run>::const_iterator LayingPlan::RunOf(int32_t index) const
{
    const auto after = std::upper_bound(m_runs.begin(), m_runs.end(), index,
                                        [](int32_t wanted, const Run& run) { return wanted < run.firstIndex; });
    return std::prev(after);
}

LayingPlan::LaidTile LayingPlan::TileAt(int32_t index) const
{
    const auto run = RunOf(index);
    return run->At(index - run->firstIndex);
}

// The tile's region spread evenly over its box: each cell takes the share
// of the box that lies in it and in the frame.
void LayingPlan::AddToCellColors(const LaidTile& tile, std::vector<CellColorSum>& sums) const
{
    const Shape& shape = m_shapes[size_t(tile.shape)];
    const QRect box = shape.regionBox.translated(tile.outlinePosition) & QRect(QPoint(), m_size);
    if (box.isEmpty())
        return;
    const QColor color = m_meanColors[size_t(tile.picture)];
    const QRect cells = CellsMeeting(box);
    for (int32_t row = cells.top(); row <= cells.bottom(); ++row) {
        for (int32_t column = cells.left(); column <= cells.right(); ++column) {
            const QRect part = box & QRect(column * m_cellSize, row * m_cellSize, m_cellSize, m_cellSize);
            const double area = double(part.width()) * double(part.height()) * shape.regionShare;
            CellColorSum& sum = sums[size_t(row) * size_t(m_columns) + size_t(column)];
            sum.red += color.red() * area;
            sum.green += color.green() * area;
            sum.blue += color.blue() * area;
            sum.area += area;
        }
    }
}

double LayingPlan::MeanTileSide() const
{
    const double frame = double(m_size.width()) * double(m_size.height());
    if (m_tileCount == 0)
        return double(std::max(m_size.width(), m_size.height()));
    return std::sqrt(frame / double(m_tileCount));
}

QImage LayingPlan::CellColors() const
{
    if (m_cellColors.isNull())
        m_cellColors = MakeCellColors();
    return m_cellColors;
}

QImage LayingPlan::MakeCellColors() const
{
    QImage colors(m_columns, m_rows, QImage::Format_ARGB32);
    if (colors.isNull())
        return colors;
    std::vector<CellColorSum> sums(m_cells.size());
    ForEachTile([&](const LaidTile& tile) {
        if (!tile.outlineOnly)
            AddToCellColors(tile, sums);
    });
    const QRect frame(QPoint(), m_size);
    for (int32_t row = 0; row < m_rows; ++row) {
        auto* line = reinterpret_cast<QRgb*>(colors.scanLine(row));
        for (int32_t column = 0; column < m_columns; ++column) {
            const QRect cell = QRect(column * m_cellSize, row * m_cellSize, m_cellSize, m_cellSize) & frame;
            const CellColorSum& sum = sums[size_t(row) * size_t(m_columns) + size_t(column)];
            // Tiles laid over each other may cover more than the cell.
            const double gap = std::max(0.0, double(cell.width()) * double(cell.height()) - sum.area);
            // A gap colour that lets the ground show counts by its opacity.
            const double gapWeight = gap * m_gapColor.alpha() / 255.0;
            const double opaque = std::max(sum.area + gapWeight, 1e-9);
            const auto channel = [&](double tiles, int gapLevel) {
                return std::clamp(static_cast<int>(std::lround((tiles + gapLevel * gapWeight) / opaque)), 0, 255);
            };
            const double alpha = 255.0 * (sum.area + gapWeight) / std::max(sum.area + gap, 1.0);
            line[column] = qRgba(channel(sum.red, m_gapColor.red()), channel(sum.green, m_gapColor.green()),
                                 channel(sum.blue, m_gapColor.blue()), std::clamp(int(std::lround(alpha)), 0, 255));
        }
    }
    return colors;
}

QRect LayingPlan::BoxOf(const LaidTile& tile) const
{
    return m_shapes[size_t(tile.shape)].bounds.translated(tile.outlinePosition);
}

QRect LayingPlan::CellsMeeting(const QRect& rect) const
{
    const auto cell = [this](int32_t at, int32_t count) {
        // Floor division, so that a box left of or above the frame lands in
        // the first cell.
        const int32_t index = at >= 0 ? at / m_cellSize : -1;
        return std::clamp(index, 0, count - 1);
    };
    return QRect(QPoint(cell(rect.left(), m_columns), cell(rect.top(), m_rows)),
                 QPoint(cell(rect.right(), m_columns), cell(rect.bottom(), m_rows)));
}

std::vector<int32_t> LayingPlan::TilesMeeting(const QRect& rect) const
{
    std::vector<int32_t> found;
    if (rect.isEmpty())
        return found;
    const QRect cells = CellsMeeting(rect);
    for (int32_t row = cells.top(); row <= cells.bottom(); ++row) {
        for (int32_t column = cells.left(); column <= cells.right(); ++column) {
            for (const TileSpan& span : m_cells[size_t(row) * size_t(m_columns) + size_t(column)]) {
                // A span may pass from one run into the next.
                auto run = RunOf(span.first);
                for (int32_t index = span.first; index < span.first + span.count; ++index) {
                    if (index >= run->firstIndex + run->count)
                        ++run;
                    if (BoxOf(run->At(index - run->firstIndex)).intersects(rect))
                        found.push_back(index);
                }
            }
        }
    }
    // A tile over several cells is found once per cell; the laying order
    // decides what lies on top.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

// Each picture is copied row by row along the rectangles of its placed
// region, which is what drawing it clipped to that region gives; pictures
// of another format, and the outlines, go through a painter.
QImage LayingPlan::Render(QRect rect) const
{
    if (rect.isEmpty())
        return QImage();
    QImage canvas(rect.size(), QImage::Format_BGR888);
    if (canvas.isNull())
        return QImage();
    FillWithColor(canvas, m_gapColor);
    uchar* const bits = canvas.bits();
    const qsizetype stride = canvas.bytesPerLine();
    std::unique_ptr<QPainter> painter;
    const auto canvasPainter = [&]() -> QPainter& {
        if (!painter) {
            painter = std::make_unique<QPainter>(&canvas);
            painter->translate(-rect.topLeft());
        }
        return *painter;
    };
    for (const int32_t index : TilesMeeting(rect)) {
        const LaidTile tile = TileAt(index);
        const Shape& shape = m_shapes[tile.shape];
        if (tile.outlineOnly) {
            QPainter& p = canvasPainter();
            p.setPen(QPen(Qt::white, 0));
            p.drawPolyline(Placed(shape.outline, tile.outlinePosition));
            continue;
        }
        const QImage& picture = m_pictures[tile.picture];
        if (picture.format() != canvas.format()) {
            QPainter& p = canvasPainter();
            p.setClipRegion(shape.region.translated(tile.outlinePosition));
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(tile.picturePosition, picture);
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            p.setClipping(false);
            continue;
        }
        const QPoint at = tile.picturePosition - rect.topLeft();
        const QRect target = QRect(at, picture.size()) & canvas.rect();
        for (const QRect& part : shape.region) {
            const QRect clip = part.translated(tile.outlinePosition - rect.topLeft()) & target;
            if (clip.isEmpty())
                continue;
            const size_t bytes = size_t(clip.width()) * 3;
            for (int32_t y = clip.top(); y <= clip.bottom(); ++y)
                std::memcpy(bits + y * stride + clip.left() * 3,
                            picture.constScanLine(y - at.y()) + (clip.left() - at.x()) * 3, bytes);
        }
    }
    return canvas;
}
