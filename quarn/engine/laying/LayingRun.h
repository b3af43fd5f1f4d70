#pragma once

#include "laying/CTileInAreaTest.h"
#include "laying/LayingLattice.h"
#include "region/CRegion.h"

#include <QImage>
#include <QPen>
#include <QPoint>
#include <QRegion>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class CAreaTile;
class CDecorating;
class CTileArea;
class IDxfTileWriter;
class QPainter;

// The lattice that a laying walks: its first point before the search, the
// ordered steps and the margin of the laying rectangle.
struct LatticeSetup
{
    QPoint start;
    OrderedSteps steps;
    int32_t margin = 0;
};

// One laying while it runs: its mode, the settings it read once, and what
// laying one tile at a place takes in that mode: the tile's outline placed
// there, counting with the DXF hand-off, decor matching, copying the tile's
// picture into the laying picture or drawing the outline into the painter.
// Positions are plan coordinates, in cache mode relative to the laying
// picture's top-left corner (the area's layingOrigin).
class LayingRun
{
public:
    enum class Mode { Cache, Painter, Count };

    // The area and the painter are borrowed for the run.
    LayingRun(CTileArea& area, QPainter* painter, bool color);
    ~LayingRun();
    LayingRun(const LayingRun&) = delete;
    LayingRun& operator=(const LayingRun&) = delete;

    // The area's last laying picture: in cache mode Begin paints into it
    // again when it has the laying's size.
    void OfferPicture(QImage picture) { m_lastPicture = std::move(picture); }
    // Makes what the passes draw into: the laying picture filled with the
    // gap colour (false, after string 49, when it cannot be made), or the
    // painter clipped to the area's device region. End gives it back.
    bool Begin();
    void End();

    // The tile's turned outline moved to the position.
    void PlaceOutline(const std::vector<QPoint>& turned, QPoint position);
    const QPoint* Outline() const { return m_outline.data(); }
    int32_t OutlineCount() const { return static_cast<int32_t>(m_outline.size()); }

    // Count mode: the placed tile, when it meets the visible region, is
    // matched against the decors, handed to the DXF writer and counted, in
    // count and cut or in the decor that takes it.
    void CountLaid(const CAreaTile& tile, int32_t& count, int32_t& cut);
    // Painting modes with textures: the decor stroke and the decors' match
    // of the placed tile; the decor that takes it, or null.
    CDecorating* MatchPainted(const CAreaTile& tile);
    // The placed tile painted: the picture copied at the position clipped
    // to the outline (cache mode), or the outline drawn clipped to it.
    void PaintLaid(const QImage& picture, QPoint position);
    // The placed outline as a polyline with the run's pen.
    void DrawOutline();
    // Painter mode without textures: the placed tile matched against the
    // decors (a placement that a tile takes learns where it lies), a decor's
    // tile marked by a hatch inside the outline, then the outline.
    void DrawOutlineMarkingDecor(const CAreaTile& tile);
    // A pattern tile: its picture at the position clipped to the placed
    // outline, in the caller's painter too.
    void PaintPicture(const QImage& picture, QPoint position);
    // The same, then the outline (a pattern tile's decor or turned picture).
    void PaintPictureAndOutline(const QImage& picture, QPoint position);

    const Mode mode;
    // [Settings] Color: textures are shown.
    const bool color;
    // Turned pictures are prepared (textures shown and something painted).
    const bool pictures;

private:
    // A tile's region where its turned outline lies unmoved; the same for
    // every place, since moving a polygon by whole units moves its region.
    struct Shape
    {
        std::vector<QPoint> outline;
        CRegion region;
    };

    const CRegion& ShapeRegion();
    const CRegion& PlacedRegion();
    void FillWithGapColor();
    void Blit(const QImage& picture, QPoint position);
    void WriteDxf(const CAreaTile& tile, bool cut);
    QPainter& BitmapPainter();

    CTileArea& m_area;
    QPainter* m_painter;
    IDxfTileWriter* m_dxf;
    bool m_cutTilesToDxf;
    std::optional<CTileInAreaTest> m_inArea;
    std::vector<QPoint> m_outline;
    // The turned outline placed last, where it was placed, and its region
    // there (made when first needed).
    const std::vector<QPoint>* m_turned = nullptr;
    QPoint m_position;
    std::optional<CRegion> m_placedRegion;
    // By the turned outline each tile keeps for the run.
    std::unordered_map<const std::vector<QPoint>*, Shape> m_shapes;
    QImage m_lastPicture;
    // The decor stroke in the run's coordinates.
    QPoint m_stroke[2];
    // Cache mode: the laying picture's pixels and a painter for clips that
    // are no rectangle (made when first needed).
    uchar* m_bits = nullptr;
    qsizetype m_stride = 0;
    std::unique_ptr<QPainter> m_bitmapPainter;
    // Painter mode: the clip the tiles' clips are taken inside.
    std::optional<QRegion> m_baseClip;
    QPen m_pen;
    // The caller's pen, given back at the end.
    QPen m_previousPen;
};
