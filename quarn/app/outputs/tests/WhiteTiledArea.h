#pragma once

#include "area/CRectTileArea.h"

#include <memory>

class CQuarnDoc;

// The area the output tests write: a rectangle from (120, 120) to
// (520, 320) laid with one white 100 × 100 tile ("Bílá"), for the caller to
// add to the document.
std::unique_ptr<CRectTileArea> WhiteTiledArea(CQuarnDoc& doc);
