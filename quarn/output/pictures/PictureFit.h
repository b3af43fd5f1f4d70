#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The size of a picture fitted into a box with its aspect ratio kept: the
// side that limits takes the box's value, the other the scaled side cut to
// whole pixels.
QSize FitIntoBox(QSize picture, QSize box);

// The picture made opaque, fitted into the box with bilinear resampling and
// saved with the encoder the path's extension selects. False when the
// resampling or the save failed.
bool SaveFittedPicture(const QImage& picture, QSize box, const QString& path);
