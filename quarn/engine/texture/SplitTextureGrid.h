#pragma once

#include <cstdint>

// How a wall side is cut into square texture pieces. The first column starts
// at x = 0 and the last row ends at the side's bottom, so the partial pieces
// are the right column and the top row.
struct TextureSplitGrid
{
    // Piece size in millimetres (pixels of the laying picture).
    int32_t segment = 0;
    int32_t columns = 0;
    int32_t rows = 0;
    // The part of the top row that lies above the side: rows x segment - height.
    int32_t topOverhang = 0;
};

// The grid for a side of width x height millimetres and pieces of
// splitSegment metres ([Domal] SplitSegment: 0.256, 0.512 or 1.024). The
// textures and the host's 3D objects both take their pieces from here, so
// they always agree. A side without width (or height) has no columns
// (rows), and so no pieces.
TextureSplitGrid SplitTextureGrid(int32_t width, int32_t height, float splitSegment);
