#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <cstdint>
#include <utility>
#include <vector>

class CRegion;

// What a laying with textures laid, in the order it laid it: each tile's
// picture with where it lies and the outline that clips it, and the
// outlines drawn over pattern tiles. Showing a large floor keeps no picture
// of the floor: the view draws the plan at its own zoom, and outputs of a
// fixed size render the part they need at 1 pixel per millimetre. The
// tiles are kept as runs, tiles laid one after another with one picture
// and shape at one step (a row of the laying), so that a floor of small
// tiles costs a few bytes a row, not a tile. Positions are relative to the
// frame's top-left corner (the area's layingOrigin); the frame is the
// area's bounding box.
class LayingPlan
{
public:
    // A tile's outline where it lies unmoved, shared by all tiles laid with it.
    struct Shape
    {
        std::vector<QPoint> outline;
        // The outline's region, which clips the picture.
        QRegion region;
        // The outline's box, one unit wider each way for the drawn outline.
        QRect bounds;
        // Identifies the outline's points in caches shared by all plans.
        uint64_t key = 0;
        // The region's box, and the share of it that the region covers.
        QRect regionBox;
        double regionShare = 1.0;
    };

    struct LaidTile
    {
        QPoint picturePosition;
        QPoint outlinePosition;
        int32_t picture = -1;
        int32_t shape = 0;
        // Only the outline is drawn, in white (over a pattern tile).
        bool outlineOnly = false;
    };

    // The joint is the width (plan units) of the gap the laying leaves
    // between neighbouring tiles.
    LayingPlan(QSize size, QColor gapColor, int32_t joint = 0);

    // The outline and its region; the index the tiles laid with it name.
    int32_t AddShape(const std::vector<QPoint>& outline, const CRegion& region);
    // The picture with its top-left corner at the picture position, clipped
    // to the shape placed at the outline position.
    void AddPicture(const QImage& picture, QPoint picturePosition, int32_t shape, QPoint outlinePosition);
    void AddOutline(int32_t shape, QPoint outlinePosition);

    QSize Size() const { return m_size; }
    QColor GapColor() const { return m_gapColor; }
    int32_t Joint() const { return m_joint; }
    int32_t TileCount() const { return m_tileCount; }
    // The tile laid as the index-th, counted from 0.
    LaidTile TileAt(int32_t index) const;
    // Visits each tile in the order laid.
    template <typename Visit>
    void ForEachTile(Visit visit) const
    {
        for (const Run& run : m_runs)
            for (int32_t i = 0; i < run.count; ++i)
                visit(run.At(i));
    }
    const Shape& ShapeAt(int32_t index) const { return m_shapes[index]; }
    const QImage& PictureAt(int32_t index) const { return m_pictures[index]; }
    // The picture's mean colour, what a tile a few device pixels wide shows.
    QColor MeanColorAt(int32_t index) const { return m_meanColors[index]; }

    // The indices of the tiles whose box meets the rectangle (frame
    // coordinates), in the order they were laid; found through the grid of
    // cells, so that a small rectangle of a large laying costs in
    // proportion to the tiles near it.
    std::vector<int32_t> TilesMeeting(const QRect& rect) const;

    // The side of the square cells (plan units) that the frame is divided
    // into, from its top-left corner.
    int32_t CellSize() const { return m_cellSize; }
    // The side of a square of the frame's area shared by the tiles laid
    // (the frame's larger side for none).
    double MeanTileSide() const;
    // A pixel for each cell: the mean colour of what lies in the cell's part
    // of the frame, the tiles' pictures by the share of the cell each covers
    // and the gap colour in the rest. What the laying shows where a cell is
    // only a few device pixels wide, without a walk over its tiles. Made on
    // the first call after tiles were added, so that a laying never shown
    // that small does not pay for it.
    QImage CellColors() const;

    // The laying over the rectangle (frame coordinates) at 1 pixel per
    // millimetre, 24 bits a pixel, the gap colour where no tile lies: what
    // the laying once kept for the whole frame, pixel for pixel. Null when
    // the rectangle is empty or the picture cannot be made.
    QImage Render(QRect rect) const;

private:
    // Tiles laid one after another with the same picture, shape and kind,
    // each at the same step from the one before.
    struct Run
    {
        LaidTile first;
        QPoint step;
        int32_t count = 1;
        // The index of the first tile among all tiles laid.
        int32_t firstIndex = 0;

        LaidTile At(int32_t i) const
        {
            // An outline's tile has no picture to place.
            const QPoint picturePosition = first.outlineOnly ? first.picturePosition : first.picturePosition + step * i;
            return LaidTile{picturePosition, first.outlinePosition + step * i, first.picture, first.shape,
                            first.outlineOnly};
        }
        bool Continues(const LaidTile& tile) const;
    };
    // Tiles laid one after another (indices first to first + count - 1).
    struct TileSpan
    {
        int32_t first;
        int32_t count;
    };

    // For each cell, the tiles' mean colours summed by the area (square
    // plan units) each covers of the cell, and that area.
    struct CellColorSum
    {
        double red = 0.0, green = 0.0, blue = 0.0, area = 0.0;
    };

    void AddTile(const LaidTile& tile);
    // The run that holds the tile of the index.
    std::vector<Run>::const_iterator RunOf(int32_t index) const;
    void AddToCellColors(const LaidTile& tile, std::vector<CellColorSum>& sums) const;
    QImage MakeCellColors() const;
    // The tile's outline box where it lies.
    QRect BoxOf(const LaidTile& tile) const;
    // The cells (column and row ranges, inclusive) that the rectangle meets.
    QRect CellsMeeting(const QRect& rect) const;

    QSize m_size;
    QColor m_gapColor;
    int32_t m_joint;
    std::vector<Shape> m_shapes;
    std::vector<QImage> m_pictures;
    std::vector<QColor> m_meanColors;
    // Each picture's cache key with its index, ordered by key: a plan holds a
    // few pictures, and a floor of many small areas holds a plan for each.
    std::vector<std::pair<qint64, int32_t>> m_pictureIndex;
    std::vector<Run> m_runs;
    int32_t m_tileCount = 0;
    // Square cells over the frame, each holding the spans of the tiles
    // whose box meets it, ascending; tiles beyond the frame's edge go to
    // the edge's cells.
    int32_t m_cellSize = 1;
    int32_t m_columns = 0;
    int32_t m_rows = 0;
    std::vector<std::vector<TileSpan>> m_cells;
    // What CellColors made; null until it is asked for, and again once a
    // tile is added.
    mutable QImage m_cellColors;
};
