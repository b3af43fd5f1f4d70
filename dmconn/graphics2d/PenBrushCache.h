#pragma once
// Pens and brushes shared by the 2D elements through reference counts, so
// that a plan of many alike elements holds one drawing object per distinct
// key. A record names its entry by a 1-based slot (0 none). Host thread only.
#include "Canvas.h"

#include <cstdint>

namespace dmconn {

// The record's pen of that key: its own when the key is unchanged, else an
// alike one shared, else a new one made on the canvas.
CanvasObject GetCachedPen(uint32_t* penSlot, int width, int style, uint32_t colour, Canvas* canvas);
CanvasObject GetCachedBrush(uint32_t* brushSlot, bool solid, int hatchStyle, uint32_t colour, Canvas* canvas);

// One reference less; the last deletes the object and frees the entry.
void ReleaseCachedPen(uint32_t slot);
void ReleaseCachedBrush(uint32_t slot);

// A canvas that goes: entries it made are no longer handed out, and their
// last release deletes nothing.
void ForgetCachedObjectsOf(const Canvas* canvas);

// Entries in use and their references, for checks of the sharing.
int CachedPenReferences(uint32_t slot);
int CachedBrushReferences(uint32_t slot);

} // namespace dmconn
