/*
 * Scales a picture to the largest size that fits a box and saves it; converting, resampling and
 * saving run in that order and stop at the first failure.
 */
#include "PictureFit.h"

#include "PictureFile.h"
#include "ResampleBitmap.h"

QSize FitIntoBox(QSize picture, QSize box)
{
    // An empty picture has no aspect ratio and would divide by zero.
    if (picture.width() < 1 || picture.height() < 1)
        return box;
    // The smaller scale limits; a scale above 1 enlarges a small picture.
    const double byWidth = double(box.width()) / picture.width();
    const double byHeight = double(box.height()) / picture.height();
    return byWidth <= byHeight ? QSize(box.width(), int(picture.height() * byWidth))
                               : QSize(int(picture.width() * byHeight), box.height());
}

bool SaveFittedPicture(const QImage& picture, QSize box, const QString& path)
{
    const QSize size = FitIntoBox(picture.size(), box);
    QImage opaque;
    QImage fitted;
    return ConvertTo24Bit(&opaque, &picture) == 0 &&
           ResampleBitmap(&fitted, &opaque, size.width(), size.height(), kResampleBilinear) == 0 &&
           SavePicture(fitted, path);
}
