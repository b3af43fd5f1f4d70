/*
 * Finds and loads the picture belonging to a pattern file, and paints it centred in a box. Draw
 * relies on FitRect for the size and position inside the box, then moves the result to the box's
 * corner.
 */
#include "CPreviewPicture.h"

#include "PictureFile.h"

#include "files/Paths.h"

#include <QPainter>
#include <QString>

#include <algorithm>

bool CPreviewPicture::Load(const QString& path)
{
    // Without a dot, lastIndexOf gives -1 and left(0) is empty, leaving just "jpg".
    const QString picturePath = path.left(path.lastIndexOf(QLatin1Char('.')) + 1) + QStringLiteral("jpg");
    m_picture = ReadPictureFile(platform::ToFileSystemPath(picturePath)).picture;
    return !m_picture.isNull();
}

void CPreviewPicture::Draw(QPainter& painter, int32_t x, int32_t y, int32_t boxWidth, int32_t boxHeight) const
{
    if (m_picture.isNull())
        return;
    const QRect fit = FitRect(m_picture.width(), m_picture.height(), boxWidth, boxHeight);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(fit.translated(x, y), m_picture);
    painter.restore();
}

QRect CPreviewPicture::FitRect(int32_t pictureWidth, int32_t pictureHeight, int32_t boxWidth,
                               int32_t boxHeight) const
{
    int32_t width = 0;
    int32_t height = 0;
    // 64-bit products: a large picture times a large box side overflows 32 bits.
    if (pictureHeight > pictureWidth) {
        height = std::min(pictureHeight, boxHeight);
        width = static_cast<int32_t>(int64_t(pictureWidth) * height / pictureHeight);
    } else {
        // A 400 x 200 picture in a 100 x 100 box becomes 100 x 50, placed at (0, 25).
        width = std::min(pictureWidth, boxWidth);
        // An empty picture of 0 x 0 comes this way too, so the division needs the test for zero.
        height = pictureWidth > 0 ? static_cast<int32_t>(int64_t(pictureHeight) * width / pictureWidth) : 0;
    }
    return QRect((boxWidth - width) / 2, (boxHeight - height) / 2, width, height);
}
