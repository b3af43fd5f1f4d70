#pragma once

#include "doc/ITilePanel.h"

#include <memory>
#include <optional>

class QMimeData;

// What a tile dragged from the tile picture onto the design view carries:
// the catalogue tile's key and how it is given to the areas (1 as the
// primary tile, 2 with Ctrl as the secondary tile).
struct TileDragData
{
    static constexpr const char* kMimeType = "application/x-quarn-catalogue-tile";

    CatalogueTileKey key;
    int kind = 1;

    std::unique_ptr<QMimeData> ToMimeData() const;
    // Nothing for data of another kind or that cannot be read.
    static std::optional<TileDragData> FromMimeData(const QMimeData& data);
};
