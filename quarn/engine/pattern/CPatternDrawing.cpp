// Drawing of CPattern: in the design view, into a picture and as thumbnails.
#include "pattern/CPattern.h"

#include "pattern/CPatternArea.h"
#include "pattern/PatternPainting.h"

#include "host/IEngineSettings.h"
#include "host/IViewPens.h"
#include "region/CRegion.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {

// Factors from pattern units to thumbnail pixels, and a shift in pixels that is added after
// scaling.
struct ThumbnailScale
{
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    int32_t offsetY = 0;
};

// Fits a w x h pattern into a side s: a square fills it; an elongated
// pattern (crop) fills the shorter side and is cut; otherwise the longer
// side fills it, a wide pattern centred vertically, a tall one at the left.
ThumbnailScale FitThumbnail(float s, float w, float h, bool cropElongated)
{
    // The ratio must exceed 3: 300 x 100 still counts as normal, 400 x 100 as elongated.
    const bool elongated = cropElongated && w != h && std::max(w / h, h / w) > 3.0f;
    ThumbnailScale t;
    if (w == h) {
        t.scaleX = s / w;
        t.scaleY = s / h;
    } else if (w > h && elongated) {
        // For s = 100 and 400 x 100 both factors are 1: the picture becomes 400 pixels wide and
        // the part beyond the first 100 is cut off.
        t.scaleX = std::ceil(s * w / h) / w;
        t.scaleY = s / h;
    } else if (w > h) {
        // For s = 100 and 300 x 200 the height is 66.7, rounded up to 67. That gives scaleY = 67 /
        // 200 and offsetY = (100 - 67) / 2 = 16. Rounding up also keeps a very flat pattern at
        // least one pixel high.
        const auto shown = static_cast<int32_t>(std::ceil(s * h / w));
        t.scaleX = s / w;
        t.scaleY = static_cast<float>(shown) / h;
        const auto side = static_cast<int32_t>(s);
        // Rounding up can reach the full side for a nearly square pattern, and then no shift is
        // left.
        t.offsetY = shown < side ? (side - shown) / 2 : 0;
    } else if (elongated) {
        // For s = 100 and 50 x 200 shown is 400 and both factors are 2, so the lower part is cut
        // off.
        const auto shown = static_cast<int32_t>(std::ceil(s * h / w));
        t.scaleX = s / w;
        t.scaleY = static_cast<float>(shown) / h;
    } else {
        t.scaleX = std::ceil(s * w / h) / w;
        t.scaleY = s / h;
    }
    return t;
}

} // namespace

// The vectors are drawn after the tiles so that no picture covers them.
void CPattern::Draw(QPainter& painter) const
{
    areas.DrawAll(painter);
    if (originUpdated)
        DrawOriginAndVectors(painter, origin, nextH, nextV, m_host.pens.PatternVectorPen(),
                             m_host.pens.PatternVectorBrush());
}

void CPattern::DrawRepeats(QPainter& painter) const
{
    // Saved and restored so that the clip set below does not affect what the caller draws next.
    painter.save();
    const QSize workspace = m_host.settings.PatternWorkspaceSize();
    // The workspace corners are converted first because the clip is set in device coordinates. The
    // size is taken as a difference of corners, since a QRect built from two corner points would
    // include the second one and be a pixel larger.
    const std::vector<QPoint> corners =
        ToDevicePoints(painter, {QPoint(0, 0), QPoint(workspace.width(), workspace.height())});
    SetDeviceClip(painter, CRegion::FromRect(QRect(corners[0], QSize(corners[1].x() - corners[0].x(),
                                                                      corners[1].y() - corners[0].y()))),
                  false);
    // Two steps in each direction along both vectors give 24 repeats. The unshifted place is
    // skipped because Draw paints the tiles themselves there.
    for (int32_t i = -2; i <= 2; ++i) {
        for (int32_t j = -2; j <= 2; ++j) {
            if (i == 0 && j == 0)
                continue;
            // With nextH = (100, 0) and nextV = (0, 80), i = -1 and j = 2 shift by (200, -80).
            const QPoint shift = i * nextV + j * nextH;
            for (const auto& area : areas.Areas())
                area->DrawCopy(painter, area->position.x() + shift.x(), area->position.y() + shift.y());
        }
    }
    painter.restore();
}

void CPattern::Render(QPainter& painter, QPoint offset, QPoint originAt) const
{
    // Only the setting value "1" adds the eight surrounding repeats. They are painted before the
    // pattern's own tiles, which therefore lie on top where they overlap.
    if (m_host.settings.SettingValue("JPG export", "EnhancedPattern") == "1") {
        for (int32_t i = -1; i <= 1; ++i) {
            for (int32_t j = -1; j <= 1; ++j) {
                if (i == 0 && j == 0)
                    continue;
                const QPoint shift = offset + i * nextV + j * nextH;
                for (const auto& area : areas.Areas())
                    area->DrawAt(painter, shift.x(), shift.y(), false);
            }
        }
    }
    for (const auto& area : areas.Areas())
        area->DrawAt(painter, offset.x(), offset.y(), true);
    // originAt is used as passed; offset is not added to it, so the caller has to supply the
    // origin in the target's coordinates.
    if (originUpdated)
        DrawOriginAndVectors(painter, originAt, nextH, nextV, m_host.pens.PatternVectorPen(),
                             m_host.pens.PatternVectorBrush());
}

QPoint CPattern::GetPictureBounds(PatternBounds& bounds) const
{
    bounds = areas.GetGapBounds();
    // Includes the tips of both vectors so that they fit in the picture. It also replaces the
    // extreme start values when there are no tiles, which keeps the subtractions here and in
    // MakeThumbnail in range.
    for (const QPoint end : {origin + nextV, origin + nextH}) {
        bounds.left = std::min(bounds.left, end.x());
        bounds.top = std::min(bounds.top, end.y());
        bounds.right = std::max(bounds.right, end.x());
        bounds.bottom = std::max(bounds.bottom, end.y());
    }
    // The origin measured from the top left corner of the bounds: origin (20, 30) with left -10
    // and top 5 gives (30, 25).
    return QPoint(origin.x() - bounds.left, origin.y() - bounds.top);
}

bool CPattern::MakeThumbnail(bool large, bool cropElongated)
{
    const int32_t side = large ? kLargeThumbnail : kSmallThumbnail;
    QImage& thumbnail = large ? largeThumbnail : smallThumbnail;
    // Emptied first so that a failure leaves a null image rather than an outdated one.
    thumbnail = QImage();

    PatternBounds r;
    const QPoint o = GetPictureBounds(r);
    // A pattern without width or height (collinear vectors, no tiles) is
    // drawn as one unit thin rather than divided by zero.
    const float w = std::max(static_cast<float>(r.right - r.left), 1.0f);
    const float h = std::max(static_cast<float>(r.bottom - r.top), 1.0f);
    const ThumbnailScale t = FitThumbnail(static_cast<float>(side), w, h, cropElongated);

    QImage work(side, side, QImage::Format_BGR888);
    if (work.isNull())
        return false;
    work.fill(Qt::black);
    {
        // The painter has its own block because it must have finished with the image before the
        // image is moved into the thumbnail.
        QPainter painter(&work);
        painter.fillRect(QRect(0, 0, static_cast<int32_t>(w), static_cast<int32_t>(h)),
                         QGuiApplication::palette().color(QPalette::Base));
        areas.DrawScaled(painter, -r.left, -r.top, t.scaleX, t.scaleY, t.offsetY);
        if (originUpdated) {
            // o is measured from the same corner that is passed negated to DrawScaled, so vectors
            // and tiles line up. For o.y = 25, scaleY = 0.5 and offsetY = 16 the result is 28.5,
            // cut to 28.
            const QPoint start(static_cast<int32_t>(static_cast<float>(o.x()) * t.scaleX),
                               static_cast<int32_t>(static_cast<float>(o.y()) * t.scaleY +
                                                    static_cast<float>(t.offsetY)));
            // Scales a difference, not a position, so offsetY must not be added again; start
            // already contains it.
            auto scaled = [&t](QPoint v) {
                return QPoint(static_cast<int32_t>(static_cast<float>(v.x()) * t.scaleX),
                              static_cast<int32_t>(static_cast<float>(v.y()) * t.scaleY));
            };
            painter.setPen(m_host.pens.PatternVectorPen());
            painter.drawLine(start, start + scaled(nextH));
            painter.drawLine(start, start + scaled(nextV));
        }
    }
    thumbnail = std::move(work);
    return true;
}

bool CPattern::UpdateThumbnail(int32_t which, bool crop)
{
    // Both sizes are rebuilt on every call; which only decides where crop applies: 0 to both, 1 to
    // the small one, 2 to the large one. Storing the results first makes the large one run even if
    // the small one failed.
    const bool small = MakeThumbnail(false, (which == 0 || which == 1) && crop);
    const bool large = MakeThumbnail(true, (which == 0 || which == 2) && crop);
    return small && large;
}
