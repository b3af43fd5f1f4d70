#pragma once

class QImage;
class QString;

// Saves the picture with the encoder that the file name's extension selects
// (".jpg" JPEG, ".bmp" BMP, case-blind; either path separator). The file is
// written under a temporary name and renamed when complete, so a failed save
// leaves any earlier file as it was. False for a null picture, an extension
// without an encoder, or a failed encode or write.
bool SavePicture(const QImage& picture, const QString& path);
