#pragma once

#include "CPoint2D.h"

#include <QString>

#include <array>
#include <cstdint>

// The shape and texture reference of one catalogue tile, as the tile
// geometry record (TileGeometryRecord.h) stores it. Sizes in millimetres;
// outline coordinates from the upper-left corner of the bounding rectangle,
// x to the right, y downwards.
struct TileGeometry {
    static constexpr int maxPoints = 8;

    // Folder of the texture picture below the database's texture root,
    // ending with a backslash when not empty.
    QString folderPart;
    QString fileName;
    // 0: the file name follows the first-language title; 1: typed by the user.
    int32_t fileNameOrigin = 0;
    float width = 0.0f;
    float height = 0.0f;
    // 0 rectangle, 1 rectangle with cut corners (-1: no choice was made;
    // every value but 0 cuts like 1).
    int32_t shape = 0;
    // 1: `chamfer` is the value typed, `xy` derived; 0 the other way round.
    int32_t chamferOrigin = 0;
    // Length of the 45-degree cut edge.
    float chamfer = 0.0f;
    // Length of the cut along each axis; the outline uses this one.
    float xy = 0.0f;
    int32_t cornerUL = 0;
    int32_t cornerBL = 0;
    int32_t cornerUR = 0;
    int32_t cornerBR = 0;
    // The cuts of the left (right) side push the side in instead.
    int32_t inverseL = 0;
    int32_t inverseR = 0;
    int32_t pointCount = 0;
    std::array<CPoint2D, maxPoints> outline{};

    bool operator==(const TileGeometry&) const = default;
};

// Rebuilds the outline points and their count from shape, size, xy, the
// corner flags and the inversion flags.
void BuildTileOutline(TileGeometry& geometry);

// The two values of one 45-degree cut: xy = sqrt(chamfer^2 / 2) with
// chamferOrigin 1, and chamfer = sqrt(2 xy^2) with chamferOrigin 0.
void ChamferToXy(TileGeometry& geometry);
void XyToChamfer(TileGeometry& geometry);

// How an outline of the older catalogue becomes a tile's shape.
enum class OutlineDerivation {
    // The catalogue editor's import: scaled in single precision, a point on
    // the top or bottom edge only tested as such, the chamfer derived from
    // the cut.
    Editor,
    // The main program's conversion: scaled in double precision, every
    // classification test made for every point, the chamfer left 0.
    Conversion,
};

// Sets the shape values from an outline of the older catalogue (centred on
// its own origin; width and height already set), then rebuilds the outline
// by the outline rule. Returns 0, or -1 with nothing changed for no points,
// more than eight, or an outline without width or height.
int32_t DeriveGeometryFromOutline(TileGeometry& geometry, const CPoint2D* points, int32_t count,
                                  OutlineDerivation derivation = OutlineDerivation::Editor);
