#include "texture/SplitTextureGrid.h"

namespace {

// Pieces needed to cover the length; none for an empty or negative length.
int32_t PieceCount(int32_t length, int32_t segment)
{
    if (length <= 0 || segment <= 0)
        return 0;
    return static_cast<int32_t>((static_cast<int64_t>(length) + segment - 1) / segment);
}

} // namespace

TextureSplitGrid SplitTextureGrid(int32_t width, int32_t height, float splitSegment)
{
    TextureSplitGrid grid;
    // Truncated, in double so that 1.024f gives 1024 and not 1023.
    grid.segment = static_cast<int32_t>(static_cast<double>(splitSegment) * 1000.0);
    grid.columns = PieceCount(width, grid.segment);
    grid.rows = PieceCount(height, grid.segment);
    if (grid.rows > 0)
        grid.topOverhang = grid.rows * grid.segment - height;
    return grid;
}
