#pragma once

#include "PictureFile.h"

#include <QSize>
#include <QString>

#include <cstdint>

struct ImportOptions;
struct PictureEntry;

// What the picture side of one tile gives the catalogue side: the picture
// loaded, its size in millimetres and the tile's title, and what did not go
// as asked.
struct PreparedPicture {
    bool loaded = false;
    // Why the picture did not load, for the log: the fault, the size its
    // header gives and the memory a picture may take (PictureFileRead's).
    PictureReadFault fault = PictureReadFault::None;
    QSize headerSize;
    int limitMb = 0;
    // Millimetres, as the name or the pixels give them (a double holds
    // every whole number a name gives, for the log).
    double width = 0.0;
    double height = 0.0;
    QString title;
    bool noDimensions = false;  // the name gave no size: the pixel size is kept
    bool notResampled = false;  // rescaling or saving failed: the file is as it was
    // The size (from the name, else from the pixels) lies outside what the
    // tile form keeps: no tile is added and the file is left as it is.
    bool outsideTheForm = false;
};

// Loads the picture, reads the size from its name when asked and, with
// resampling on, rescales it to one pixel per millimetre and saves it over
// its file (a picture already of that size at 24 bits is left alone). A size
// the tile form would refuse is reported and nothing is rescaled.
// Touches no database, so pictures are prepared on any thread.
PreparedPicture PreparePicture(const PictureEntry& entry, const ImportOptions& options);
