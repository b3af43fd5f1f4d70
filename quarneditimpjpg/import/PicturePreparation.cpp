#include "PicturePreparation.h"

#include "CatalogPaths.h"
#include "ImportOptions.h"
#include "PictureFile.h"
#include "PictureTree.h"
#include "ResampleBitmap.h"
#include "TileFormLimits.h"

#include <QImage>

namespace {

// Rescales the picture to width x height pixels and saves it over its file.
// False with the file untouched when a step fails before the save.
bool ResampleOverFile(const QImage& picture, const QString& path, int32_t width, int32_t height, int32_t method)
{
    if (picture.width() == width && picture.height() == height && PictureBitsPerPixel(picture) == 24)
        return true;
    // The filters read three bytes a pixel, whatever depth the file has.
    QImage source;
    if (ConvertTo24Bit(&source, &picture) != 0)
        return false;
    QImage scaled;
    if (ResamplePicture(&scaled, &source, width, height, method) != 0)
        return false;
    return SavePicture(scaled, path);
}

} // namespace

PreparedPicture PreparePicture(const PictureEntry& entry, const ImportOptions& options)
{
    PreparedPicture prepared;
    const QImage picture = ReadPictureFile(entry.path).picture;
    if (picture.isNull())
        return prepared;
    prepared.loaded = true;
    prepared.width = static_cast<float>(picture.width());
    prepared.height = static_cast<float>(picture.height());
    prepared.title = entry.pictureName;
    int32_t width = 0;
    int32_t height = 0;
    QString designation;
    const bool named = options.dimensionsFromName
                       && ParseSizePrefix(entry.pictureName, options.widthSeparator, options.heightSeparator, width,
                                          height, designation)
                              == 0;
    prepared.noDimensions = options.dimensionsFromName && !named;
    if (named) {
        prepared.width = static_cast<float>(width);
        prepared.height = static_cast<float>(height);
        prepared.title = options.fullNameWithDimensions ? entry.pictureName : designation;
    }
    // The form could not save such a tile again: it is not added, and its
    // picture is not rescaled to a size no tile takes.
    prepared.outsideTheForm = !IsTileFormSide(prepared.width) || !IsTileFormSide(prepared.height);
    if (named && options.resample && !prepared.outsideTheForm)
        prepared.notResampled = !ResampleOverFile(picture, entry.path, width, height, options.resampleMethod);
    return prepared;
}
