#pragma once
// Labels and pictures, the two element kinds whose drawing is more than an
// outline and a fill. A label writes its text in points on paper (one logical
// unit one point), turned, aligned and wrapped in its box; a picture is a
// device-independent bitmap stretched to its box, shown at its natural size
// or cut to its box. The painter chooses pen and brush first and restores
// them afterwards.
#include "Canvas.h"
#include "ElementGeometry.h"
#include "GraphicElementRecords.h"

#include <cstdint>

namespace dmconn {

// A label with text; stores the font's escapement and orientation in the data.
void Draw2DLabel(GraphicElementData* data, Canvas* canvas, const ViewTransform& view, uint32_t planScale,
                 bool brushChosen);

// A picture, with the selected pen for its border. In natural size it stores
// its size in the data and asks the host to redraw a visible element whose
// size changed by a pixel or more.
void Draw2DImage(GraphicElementData* data, Canvas* canvas, const DeviceRect* clip, const ViewTransform& view,
                 uint32_t hostHandle);

// A blit of a packed picture; raster printers get it through a memory bitmap.
int StretchDIBitsToDevice(Canvas* canvas, int32_t x, int32_t y, int32_t width, int32_t height, int32_t sourceX,
                          int32_t sourceY, int32_t sourceWidth, int32_t sourceHeight, const void* bits,
                          const void* info, uint32_t usage, uint32_t rop);

} // namespace dmconn
