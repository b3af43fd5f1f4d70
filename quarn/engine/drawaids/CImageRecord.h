#pragma once

#include <QImage>
#include <QString>

#include <cstdint>

// One picture of the HTML calculation: a preview of a host view or of the
// program's own plan, with its caption, file name and size. The calculation
// fills the fields and writes the picture to path.
class CImageRecord
{
public:
    // Drops the picture and empties every field again.
    void Clear();

    QString caption;
    // The host view's index; -1 for a picture the program made itself.
    int32_t viewIndex = 0;
    // In the calculation folder, e.g. "preview.jpg".
    QString fileName;
    int32_t width = 0;
    int32_t height = 0;
    QString path;
    QImage picture;
};
