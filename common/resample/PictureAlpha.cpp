#include "PictureAlpha.h"

#include <QImage>

#include <vector>

namespace {

// The rectangles of one band of rows: runs of pixels along a row, the same
// runs on each row of the band.
struct Band
{
    int32_t top = 0;
    int32_t height = 0;
    std::vector<QRect> runs;
};

// Builds a region row by row, joining a row to the band above when its
// runs are the same: the rectangles come out in the bands QRegion keeps.
class BandedRegion
{
public:
    void AddRow(int32_t y, std::vector<QRect>& runs)
    {
        if (m_open.height > 0 && m_open.top + m_open.height == y && SameSpans(runs)) {
            ++m_open.height;
            runs.clear();
            return;
        }
        Close();
        m_open.top = y;
        m_open.height = runs.empty() ? 0 : 1;
        m_open.runs.swap(runs);
        runs.clear();
    }

    QRegion Take()
    {
        Close();
        QRegion region;
        region.setRects(m_rects.data(), static_cast<int>(m_rects.size()));
        return region;
    }

private:
    bool SameSpans(const std::vector<QRect>& runs) const
    {
        if (runs.size() != m_open.runs.size())
            return false;
        for (size_t i = 0; i < runs.size(); ++i)
            if (runs[i].left() != m_open.runs[i].left() || runs[i].width() != m_open.runs[i].width())
                return false;
        return true;
    }

    void Close()
    {
        for (const QRect& run : m_open.runs)
            m_rects.emplace_back(run.left(), m_open.top, run.width(), m_open.height);
        m_open = Band();
    }

    Band m_open;
    std::vector<QRect> m_rects;
};

// The alpha of a pixel of 32 bits, premultiplied or not.
inline uint32_t AlphaOf(QRgb pixel) { return pixel >> 24; }

// The end of the run from x of pixels whose alpha is `alpha`, opaque (255)
// or clear (0), four at a time while they last: a picture of a laying is
// mostly long runs.
int32_t RunEnd(const QRgb* line, int32_t x, int32_t width, uint32_t alpha)
{
    if (alpha == 255) {
        for (; x + 4 <= width && AlphaOf(line[x] & line[x + 1] & line[x + 2] & line[x + 3]) == 255; x += 4) {
        }
    } else if (alpha == 0) {
        for (; x + 4 <= width && AlphaOf(line[x] | line[x + 1] | line[x + 2] | line[x + 3]) == 0; x += 4) {
        }
    }
    while (x < width && AlphaOf(line[x]) == alpha)
        ++x;
    return x;
}

// Translucent pixels form runs of any alpha between clear and opaque.
int32_t TranslucentEnd(const QRgb* line, int32_t x, int32_t width)
{
    while (x < width && AlphaOf(line[x]) != 0 && AlphaOf(line[x]) != 255)
        ++x;
    return x;
}

} // namespace

PictureAlpha PictureAlphaOf(const QImage& picture)
{
    if (picture.isNull())
        return {};
    if (!picture.hasAlphaChannel())
        return {QRegion(picture.rect()), QRegion()};
    const bool direct =
        picture.format() == QImage::Format_ARGB32_Premultiplied || picture.format() == QImage::Format_ARGB32;
    const QImage pixels = direct ? picture : picture.convertToFormat(QImage::Format_ARGB32);
    BandedRegion opaque, translucent;
    std::vector<QRect> opaqueRuns, translucentRuns;
    const int32_t width = pixels.width();
    for (int32_t y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int32_t x = 0; x < width;) {
            const uint32_t alpha = AlphaOf(line[x]);
            const bool partial = alpha != 0 && alpha != 255;
            const int32_t end = partial ? TranslucentEnd(line, x, width) : RunEnd(line, x, width, alpha);
            if (alpha != 0)
                (partial ? translucentRuns : opaqueRuns).emplace_back(x, y, end - x, 1);
            x = end;
        }
        opaque.AddRow(y, opaqueRuns);
        translucent.AddRow(y, translucentRuns);
    }
    return {opaque.Take(), translucent.Take()};
}
