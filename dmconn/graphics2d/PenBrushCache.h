#pragma once
// Pens and brushes shared by the 2D elements through reference counts, so
// that a plan of many alike elements holds one drawing object per distinct
// key. A record names its entry by a 1-based slot (0 none). The host's
// devices come and go between paints while drawing objects are shared by
// all devices of a kind, so an object whose last reference went is deleted
// through the device of the next request. Host thread only.
#include "Canvas.h"

#include <cstdint>

namespace dmconn {

// The record's pen of that key: its own when the key is unchanged, else an
// alike one shared, else a new one made on the canvas.
CanvasObject GetCachedPen(uint32_t* penSlot, int width, int style, uint32_t colour, Canvas* canvas);
CanvasObject GetCachedBrush(uint32_t* brushSlot, bool solid, int hatchStyle, uint32_t colour, Canvas* canvas);

// One reference less; the last frees the entry, its object goes at the next request.
void ReleaseCachedPen(uint32_t slot);
void ReleaseCachedBrush(uint32_t slot);

// Entries in use and their references, for checks of the sharing.
int CachedPenReferences(uint32_t slot);
int CachedBrushReferences(uint32_t slot);

} // namespace dmconn
