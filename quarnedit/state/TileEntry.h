#pragma once

#include "CatalogTileRow.h"

#include <cstdint>

// One tile of the editor's in-memory tile list: its catalogue row (names in
// the reading language), the shape read from its geometry record, and
// whether the list's filter lets it show.
struct TileEntry : CatalogTileRow {
    // Corner bits of `corners`.
    static constexpr uint8_t kCornerUpperLeft = 1;
    static constexpr uint8_t kCornerUpperRight = 2;
    static constexpr uint8_t kCornerLowerRight = 4;
    static constexpr uint8_t kCornerLowerLeft = 8;

    // Millimetres, from the geometry record; 0 when the record is malformed.
    float width = 0.0f;
    float height = 0.0f;
    bool visible = true;
    uint8_t corners = 0;
    bool inverseLeft = false;
    bool inverseRight = false;
    float chamfer = 0.0f;
    float xy = 0.0f;
    int32_t shape = 0;
};
