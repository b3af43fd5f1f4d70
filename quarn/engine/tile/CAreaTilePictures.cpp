// The pictures of CAreaTile: the scaled picture at one pixel per millimetre,
// the picture turned to the laying angle with its outline and corners,
// painting and the tile-list icon.
#include "tile/CAreaTile.h"

#include "tile/StretchedPicture.h"
#include "tile/TilePicture.h"

#include "host/IEngineSettings.h"
#include "kernel/PlanGeometry.h"
#include "kernel/TileOutline.h"
#include "region/CTileInAreaTest.h"

#include "numbers/Rounding.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The comparison is exact, so only these two float values count as quarter turns; 90.001 leaves
// width and height unswapped.
bool IsQuarterTurn(float angle) { return angle == 90.0f || angle == 270.0f; }
double Radians(float degrees) { return degrees * kDegreesToRadians; }

// Single precision, as the corner positions take them.
float CosF(float degrees) { return std::cos(static_cast<float>(Radians(degrees))); }
float SinF(float degrees) { return std::sin(static_cast<float>(Radians(degrees))); }
int32_t Rnd(float value) { return RoundHalfDown(value); }

// A 24-bit picture of the given size with the source copied to its top-left
// corner (cut off where it is larger); null when it cannot be made or would
// be larger than a tile picture may be. A source of that size and format is
// shared, not copied: every area laying a tile unturned held a copy of its
// picture otherwise.
QImage CopyAtSize(const QImage& source, int32_t width, int32_t height)
{
    // Checked before anything is allocated, so a zero, negative or oversized request costs no
    // memory.
    if (!TilePictureSizeAllowed(width, height))
        return QImage();
    if (source.size() == QSize(width, height) && source.format() == QImage::Format_BGR888)
        return source;
    QImage copy(width, height, QImage::Format_BGR888);
    if (copy.isNull())
        return copy;
    // A new QImage has undefined pixels, and a source smaller than the copy would leave some of
    // them showing at the right and bottom.
    copy.fill(Qt::black);
    QPainter painter(&copy);
    // Source mode replaces the destination pixels instead of blending with the black fill.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, source);
    return copy;
}

} // namespace

float CAreaTile::EffectiveAngle(float theta, bool extraTurn) const
{
    // The extra turn is the smallest one that maps the tile's rectangle onto itself: a quarter for
    // a square, a half otherwise. A 300 x 200 tile laid at 30 degrees is therefore prepared at
    // 210, and a square one at 120.
    if (extraTurn)
        theta += square ? 90.0f : 180.0f;
    return NormalizeAngle(theta);
}

// Turning by a (7b): into the frame with y up, turned, then moved so that
// the turned picture starts at (0, 0), and back to y down.
void CAreaTile::TurnOutline(std::vector<QPoint>& points, double radians, int32_t w, int32_t h) const
{
    const double cosine = std::cos(radians), sine = std::sin(radians);
    // The fourth corner is the origin, which stays at (0, 0) under the turn, so starting both
    // extremes at 0 includes it.
    int32_t minX = 0, maxY = 0;
    for (QPoint corner : {QPoint(0, -h), QPoint(w, -h), QPoint(w, 0)}) {
        RotatePoint(cosine, sine, corner, corner);
        minX = std::min(minX, corner.x());
        maxY = std::max(maxY, corner.y());
    }
    for (QPoint& p : points) {
        p.setY(-p.y());
        RotatePoint(cosine, sine, p, p);
        // For 300 x 200 at 90 degrees minX is 0 and maxY is 300, so the outline point (0, 0) lands
        // at (0, 300) and (300, 0) at (0, 0).
        p = QPoint(p.x() - minX, -(p.y() - maxY));
    }
}

void CAreaTile::BuildScaledOutline()
{
    // The outline is truncated to whole pixels and closed by repeating its first point, so a
    // rectangle has five entries. PaintAt relies on that: it draws all of them as a line but uses
    // only the first count as a polygon.
    m_scaledOutline.clear();
    for (int32_t i = 0; i < count; ++i)
        m_scaledOutline.emplace_back(static_cast<int32_t>(outline[i].x), static_cast<int32_t>(outline[i].y));
    if (count > 0)
        m_scaledOutline.push_back(m_scaledOutline.front());
    if (tileRotation != 0.0f) {
        // The turn needs the size before a quarter turn swaps it, which is why BuildScaledPicture
        // calls this method before its swap.
        const auto w = static_cast<int32_t>(pixelWidth), h = static_cast<int32_t>(pixelHeight);
        TurnOutline(m_scaledOutline, Radians(tileRotation), w, h);
        int32_t ew = 0, eh = 0;
        RotatedExtent(Radians(tileRotation), w, h, ew, eh);
        m_turnedExtent = QSize(ew, eh);
    }
    m_turnedOutline = m_scaledOutline;
    m_paintedOutline = m_scaledOutline;
}

bool CAreaTile::StretchLoadedPicture()
{
    // The result of LoadTexture is not used: it can return false and still leave a placeholder
    // picture, which is stretched like a real one. Only a null picture stops the work.
    if (m_loadedPicture.isNull())
        LoadTexture();
    const auto w = static_cast<int32_t>(pixelWidth), h = static_cast<int32_t>(pixelHeight);
    if (m_loadedPicture.isNull() || !TilePictureSizeAllowed(w, h))
        return false;
    // Halftone stretching of the whole picture.
    m_scaledPicture = StretchedPicture(m_loadedPicture, w, h);
    return !m_scaledPicture.isNull();
}

// The pixel size already holds the turned size.
bool CAreaTile::TurnScaledPicture(float angle)
{
    QImage turned;
    if (!RotateImage(m_scaledPicture, turned, Radians(angle))) {
        // The old picture is dropped on failure, so a picture in the previous orientation cannot
        // pass for the turned one.
        m_scaledPicture = QImage();
        return false;
    }
    // The turned extent counts both ends, so 300 x 200 turned by 90 degrees comes back as 201 x
    // 301; copying at the stored 200 x 300 cuts off the extra column and row.
    m_scaledPicture = CopyAtSize(turned, static_cast<int32_t>(pixelWidth), static_cast<int32_t>(pixelHeight));
    return !m_scaledPicture.isNull();
}

// Expects the pixel size to be still unturned. After success with a quarter turn the size stays
// swapped, for example 300 x 200 becomes 200 x 300, and that is the state RebuildScaledPicture
// starts from.
bool CAreaTile::BuildScaledPicture()
{
    BuildScaledOutline();
    scaledRotation = tileRotation;
    m_scaledPicture = QImage();
    if (!StretchLoadedPicture())
        return false;
    if (tileRotation == 0.0f)
        return true;
    // The swap comes after stretching, which needs the unturned size, and before
    // TurnScaledPicture, which cuts the result to the turned one.
    if (IsQuarterTurn(tileRotation))
        std::swap(pixelWidth, pixelHeight);
    return TurnScaledPicture(tileRotation);
}

bool CAreaTile::CopyScaledPicture(const CAreaTile& source)
{
    m_scaledOutline = source.m_scaledOutline;
    m_turnedOutline = m_scaledOutline;
    m_paintedOutline = m_scaledOutline;
    scaledRotation = source.tileRotation;
    // The size is this tile's own, so it must be set before the call; a different size from the
    // source's gives a cut or padded copy, not a stretched one.
    const auto w = static_cast<int32_t>(pixelWidth), h = static_cast<int32_t>(pixelHeight);
    // A picture of the same size is shared (Qt copies it only when one of
    // them is written), so the areas that lay one tile hold one picture.
    m_scaledPicture = CopyAtSize(source.m_scaledPicture, w, h);
    return !m_scaledPicture.isNull();
}

// Makes the picture again without touching the outline or, in the end, the pixel size. A stored
// 200 x 300 at 90 degrees is stretched at 300 x 200, then turned back into 200 x 300.
bool CAreaTile::RebuildScaledPicture()
{
    scaledRotation = tileRotation;
    m_scaledPicture = QImage();
    // The pixel size is stored turned: stretch at the unturned size.
    const bool quarter = IsQuarterTurn(tileRotation);
    if (quarter)
        std::swap(pixelWidth, pixelHeight);
    const bool stretched = StretchLoadedPicture();
    // Swapped back before the failure check, so the stored size stays turned even when no picture
    // could be made.
    if (quarter)
        std::swap(pixelWidth, pixelHeight);
    if (!stretched)
        return false;
    return tileRotation == 0.0f || TurnScaledPicture(tileRotation);
}

void CAreaTile::TurnPicture(float angle)
{
    if (angle != 0.0f && angle != 90.0f && angle != 180.0f && angle != 270.0f)
        return;
    // The outline is turned with the old width and height, so this has to precede the swap.
    // Outline and size change even if the tile has no picture, because the result of
    // TurnScaledPicture is not used.
    TurnOutline(m_scaledOutline, Radians(angle), static_cast<int32_t>(pixelWidth), static_cast<int32_t>(pixelHeight));
    if (IsQuarterTurn(angle))
        std::swap(pixelWidth, pixelHeight);
    TurnScaledPicture(angle);
    // Nothing turned for the old orientation may be used again.
    m_cachedAngle = -1.0f;
}

void CAreaTile::PrepareUnturned()
{
    const auto w = static_cast<int32_t>(pixelWidth), h = static_cast<int32_t>(pixelHeight);
    m_turnedOutline = m_scaledOutline;
    m_paintedOutline = m_scaledOutline;
    // The unturned extent is exactly w x h, without the extra pixel of a turned one, so the
    // bottom-left reference corner of a 300 x 200 tile is (0, 200).
    m_referenceCorner = QPoint(0, h);
    m_topLeftCorner = QPoint(0, 0);
    m_turnedExtent = QSize(w, h);
}

// The corners follow the laying angle alone; an extra turn turns the picture
// inside the same footprint.
void CAreaTile::ComputeCorners(float theta)
{
    // The reference corner is where the tile's bottom-left corner lands after the turn, and the
    // other is where its top-left lands. m_turnedExtent must already hold the extent of the new
    // angle.
    const auto w = static_cast<float>(pixelWidth), h = static_cast<float>(pixelHeight);
    const int32_t ew = m_turnedExtent.width(), eh = m_turnedExtent.height();
    // Each quadrant has its own formula. The limit of 3 catches angles just under a full turn:
    // 359.5 rounds up to 360, and 360 / 90 would give 4.
    const int32_t q = std::min(static_cast<int32_t>(std::ceil(theta)) / 90, 3);
    switch (q) {
    case 0:
        m_referenceCorner = QPoint(ew - 1 - Rnd(w * CosF(theta)), eh - 1);
        m_topLeftCorner = QPoint(0, Rnd(w * SinF(theta)));
        break;
    case 1:
        // For 300 x 200 at 90 degrees the extent is 201 x 301, which gives the reference corner
        // (200, 300).
        m_referenceCorner = QPoint(ew - 1, Rnd(w * CosF(theta - 90.0f)));
        m_topLeftCorner = QPoint(Rnd(w * CosF(180.0f - theta)), eh - 1);
        break;
    case 2:
        m_referenceCorner = QPoint(Rnd(w * CosF(theta - 180.0f)), 0);
        m_topLeftCorner = QPoint(ew - 1, Rnd(h * CosF(theta - 180.0f)));
        break;
    default:
        m_referenceCorner = QPoint(0, Rnd(h * SinF(theta - 270.0f)));
        m_topLeftCorner = QPoint(Rnd(h * CosF(theta - 270.0f)), 0);
        break;
    }
}

QPoint CAreaTile::PrepareTurnedPicture(float theta, bool extraTurn)
{
    if (m_scaledPicture.isNull())
        return QPoint();
    const float effective = EffectiveAngle(theta, extraTurn);
    // The angle alone is not enough, because PrepareTurnedOutline may have moved the outline to
    // this angle while the picture still belongs to another.
    if (effective == m_cachedAngle && m_turnedValid)
        return m_referenceCorner;
    const auto w = static_cast<int32_t>(pixelWidth), h = static_cast<int32_t>(pixelHeight);
    if (effective == 0.0f) {
        QImage copy = CopyAtSize(m_scaledPicture, w, h);
        if (copy.isNull())
            return QPoint();
        m_turnedPicture = std::move(copy);
        PrepareUnturned();
    } else {
        int32_t ew = 0, eh = 0;
        if (!RotateImage(m_scaledPicture, m_turnedPicture, Radians(effective), &ew, &eh)) {
            // Painting then copies nothing visible; the outline still serves.
            m_turnedPicture = QImage();
            // RotateImage writes the sizes only on success, so the extent is worked out separately
            // here.
            RotatedExtent(Radians(effective), w, h, ew, eh);
        }
        m_turnedExtent = QSize(ew, eh);
        m_turnedOutline = m_scaledOutline;
        TurnOutline(m_turnedOutline, Radians(effective), w, h);
        m_paintedOutline = m_turnedOutline;
        ComputeCorners(theta);
    }
    // A failed turn is recorded as well, so later calls at this angle return at once instead of
    // trying again.
    m_cachedAngle = effective;
    m_turnedValid = true;
    return m_referenceCorner;
}

// Prepares outline, extent and corners without needing a scaled picture, which is enough for
// counting. Any turned picture stays as it was and is marked stale.
QPoint CAreaTile::PrepareTurnedOutline(float theta, bool extraTurn)
{
    const float effective = EffectiveAngle(theta, extraTurn);
    if (effective == m_cachedAngle)
        return m_referenceCorner;
    m_turnedValid = false;
    if (effective == 0.0f) {
        PrepareUnturned();
    } else {
        const auto w = static_cast<int32_t>(pixelWidth), h = static_cast<int32_t>(pixelHeight);
        int32_t ew = 0, eh = 0;
        RotatedExtent(Radians(effective), w, h, ew, eh);
        m_turnedExtent = QSize(ew, eh);
        m_turnedOutline = m_scaledOutline;
        TurnOutline(m_turnedOutline, Radians(effective), w, h);
        m_paintedOutline = m_turnedOutline;
        ComputeCorners(theta);
    }
    m_cachedAngle = effective;
    return m_referenceCorner;
}

bool CAreaTile::PaintAt(QPainter* painter, int32_t x, int32_t y, bool countMode, const CRegion* areaRegion,
                        bool& cut)
{
    // The shifted outline is updated in count mode too, so callers can read the tile's position
    // without painting.
    m_paintedOutline.resize(m_turnedOutline.size());
    for (size_t i = 0; i < m_turnedOutline.size(); ++i)
        m_paintedOutline[i] = m_turnedOutline[i] + QPoint(x, y);
    if (m_paintedOutline.empty())
        return false;
    // Leaves out the repeated closing point, so the area test and the clip region get each corner
    // once.
    const int32_t n = std::min(count, static_cast<int32_t>(m_paintedOutline.size()));
    if (countMode)
        return areaRegion && CTileInAreaTest(*areaRegion).Test(m_paintedOutline.data(), n, cut);
    if (!painter)
        return false;
    if (m_host.settings.SettingValue("Settings", "Color") == "1") {
        m_clipRegion = CRegion::FromPolygon(m_paintedOutline.data(), n);
        painter->save();
        // Intersecting keeps the clip the caller has set; save and restore undo this clip and the
        // composition mode.
        painter->setClipRegion(m_clipRegion.ToQRegion(), Qt::IntersectClip);
        painter->setCompositionMode(QPainter::CompositionMode_Source);
        painter->drawImage(x, y, m_turnedPicture);
        painter->restore();
    } else {
        painter->drawPolyline(m_paintedOutline.data(), static_cast<int>(m_paintedOutline.size()));
    }
    return false;
}

// Loads the texture only if the tile has none and releases it again afterwards, so building a list
// of icons does not keep every full picture in memory.
bool CAreaTile::MakeIcon()
{
    if (!m_icon.isNull())
        return true;
    const bool hadPicture = !m_loadedPicture.isNull();
    if (!hadPicture)
        LoadTexture();
    QImage picture(kIconSize, kIconSize, QImage::Format_BGR888);
    picture.fill(QGuiApplication::palette().color(QPalette::Base));

    constexpr int32_t inner = kIconSize - 2;
    int32_t iw = inner, ih = inner;
    const uint32_t longer = std::max(pixelWidth, pixelHeight), shorter = std::min(pixelWidth, pixelHeight);
    if (!square && longer > 0) {
        // The longer side fills the inner square and the shorter keeps the proportion: for 300 x
        // 200, 200 / 300 * 28 rounds up to 19, and centring puts it at row 5.
        const auto side = static_cast<int32_t>(std::ceil(double(shorter) / double(longer) * inner));
        (pixelWidth >= pixelHeight ? ih : iw) = side;
    }
    const int32_t ox = (inner - iw) / 2 + 1, oy = (inner - ih) / 2 + 1;
    const OutlineBox box = GetOutlineBounds();
    const double sx = ScaleToPixels(iw, box.maxX - box.minX), sy = ScaleToPixels(ih, box.maxY - box.minY);
    std::vector<QPoint> points;
    for (int32_t i = 0; i < count; ++i)
        points.emplace_back(static_cast<int32_t>(std::floor(sx * outline[i].x)) + ox,
                            static_cast<int32_t>(std::floor(sy * outline[i].y)) + oy);
    if (!points.empty())
        points.push_back(points.front());

    QPainter painter(&picture);
    painter.setClipRegion(CRegion::FromPolygon(points.data(), static_cast<int32_t>(points.size())).ToQRegion());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(ox, oy, iw, ih), m_loadedPicture);
    // Clipping ends before the border is drawn, so the outline is not cut by the region it
    // surrounds.
    painter.setClipping(false);
    painter.setPen(QPen(Qt::black, 0));
    painter.drawPolyline(points.data(), static_cast<int>(points.size()));
    // The painter must be finished before the picture it draws on is moved into m_icon.
    painter.end();

    if (!hadPicture)
        m_loadedPicture = QImage();
    m_icon = std::move(picture);
    return true;
}
