#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// The filter record of one tile database, as the filter dialog sets it and
// the project file stores it (its `filter` element). The document keeps one
// per open database; the tile list filters by the active database's record.
struct CTileFilter
{
    // Criteria switched on: material, type, gloss, structure, height, width,
    // shape, corners, cut parameter.
    bool mON = false;
    bool tON = false;
    bool gON = false;
    bool sON = false;
    bool hON = false;
    bool wON = false;
    bool shON = false;
    bool shcON = false;
    bool shpON = false;
    // Indexes into the name lists below.
    int32_t mIndex = 0;
    int32_t tIndex = 0;
    int32_t gIndex = 0;
    int32_t sIndex = 0;
    // Comparisons: first index 0 "=", 1 to 4 "<", "<=", ">=", ">"; the second
    // bound 1 to 4 the same operators.
    int32_t hIndex = 0;
    int32_t h2Index = 0;
    int32_t wIndex = 0;
    int32_t w2Index = 0;
    int32_t shIndex = 0;
    int32_t shpIndex = 0;
    // Corner code and the required inversion of the left and right side.
    uint8_t cc = 0;
    bool ilON = false;
    bool irON = false;
    float hValue = 0.0f;
    float h2Value = 0.0f;
    float wValue = 0.0f;
    float w2Value = 0.0f;
    float chValue = 0.0f;
    float xyValue = 0.0f;
    QStringList materials;
    QStringList types;
    QStringList glosses;
    QStringList structures;
};
