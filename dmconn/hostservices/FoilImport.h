#pragma once
// The import of a 2D drawing as a foil: the host's foil module (string 14,
// bound at the first import and kept) reads the file, and its lines,
// polylines and labels become new 2D elements of the importing connection
// in a collection of their own.
#include "CGraphics2DCollection.h"
#include "FoilRecords.h"

#include "Ref.h"

#include <array>

namespace dmconn {

// The box of the imported lines' and polylines' points; labels do not count.
struct FoilBounds {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
};

struct FoilImportResult {
    platform::Ref<CGraphics2DCollection> elements;  // null when nothing was read
    FoilBounds bounds;
    bool boundsWritten = false;  // false only when the module could not be bound
};

// With the dialog, the module's file dialog starts from the name in the
// buffer and leaves the chosen name there; without it, the buffer's name is
// read with the filter (1 DXF or DWG by the converter, 2 HPGL, 3 DXF).
FoilImportResult ImportFoil(int32_t connection, int32_t layer, bool withDialog, int32_t filter,
                            std::array<char, kFoilFileNameSize>& fileName);

} // namespace dmconn
