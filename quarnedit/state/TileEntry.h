#pragma once

#include <QString>

#include <cstdint>

// One tile of the editor's in-memory tile list, with what the list shows and
// what the filter tests. Names are in the reading language.
struct TileEntry {
    // Corner bits of `corners`.
    static constexpr uint8_t kCornerUpperLeft = 1;
    static constexpr uint8_t kCornerUpperRight = 2;
    static constexpr uint8_t kCornerLowerRight = 4;
    static constexpr uint8_t kCornerLowerLeft = 8;

    int32_t id = 0;
    QString title;
    QString supplyNumber;
    QString serieName;
    QString familyName;
    QString brandShortName;
    int32_t serieId = 0;
    int32_t familyId = 0;
    int32_t brandId = 0;
    // Millimetres, from the geometry record; 0 when the record is malformed.
    float width = 0.0f;
    float height = 0.0f;
    bool visible = true;
    int32_t materialId = 0;
    int32_t structureId = 0;
    int32_t glossId = 0;
    int32_t typeId = 0;
    uint8_t corners = 0;
    bool inverseLeft = false;
    bool inverseRight = false;
    float chamfer = 0.0f;
    float xy = 0.0f;
    int32_t shape = 0;
};
