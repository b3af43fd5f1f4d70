#pragma once

#include "area/LayingRoles.h"
#include "laying/ExactTilePart.h"
#include "laying/LayingLattice.h"
#include "region/CRegion.h"
#include "region/CTileInAreaTest.h"

#include <QImage>
#include <QPen>
#include <QPoint>
#include <QPointF>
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
class LayingPlan;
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
// there, counting with the DXF hand-off, decor matching, recording the tile
// in the area's laying plan or drawing the outline into the painter.
// Positions are plan coordinates, in cache mode relative to the laying
// plan's frame (the area's layingOrigin).
class LayingRun
{
public:
    enum class Mode { Cache, Painter, Count };

    // The area and the painter are borrowed for the run.
    LayingRun(CTileArea& area, LayingRoles roles, QPainter* painter, bool color);
    ~LayingRun();
    LayingRun(const LayingRun&) = delete;
    LayingRun& operator=(const LayingRun&) = delete;

    // Makes what the passes draw into: a new laying plan (false when the
    // area has no extent), or the painter clipped to the area's device
    // region, and tells the host (but for a painter) that a laying of at most
    // mostTiles tiles begins. End gives the plan to the area, or the painter
    // back, and tells the host that it ended.
    bool Begin(int64_t mostTiles);
    void End();

    // So many more tiles were laid; every kTilesBetweenReports tiles the host
    // hears how many. False once the host cancelled the laying.
    bool Laid(int64_t tiles);
    bool Cancelled() const { return m_cancelled; }
    // About a millisecond and a half of counting.
    static constexpr int64_t kTilesBetweenReports = 16384;

    // The tile's turned outline moved to the position rounded to whole
    // units, where it is drawn and painted; its exact outline (counted and
    // handed to the DXF export) goes to the position itself, or to the exact
    // position given apart. Returns the whole-unit position.
    QPoint PlaceOutline(const std::vector<QPoint>& turned, QPointF position);
    QPoint PlaceOutline(const std::vector<QPoint>& turned, QPointF position, QPointF exactPosition);
    const QPoint* Outline() const { return m_outline.data(); }
    int32_t OutlineCount() const { return static_cast<int32_t>(m_outline.size()); }

    // Count mode: the placed tile, when it meets the visible region, is
    // matched against the decors, handed to the DXF writer and counted, in
    // count and cut or in the decor that takes it. A turned tile is tested
    // as it lies exactly (the corner that the laying puts on the lattice
    // point there), whatever its rounded outline shows: one that only
    // touches the region, or covers no more than a square unit of it, is
    // not laid; one that only touches an opening, or reaches over the
    // region's edge by no more than a square unit, is whole.
    void CountLaid(const CAreaTile& tile, int32_t& count, int32_t& cut);
    // Painting modes with textures: the decor stroke and the decors' match
    // of the placed tile; the decor that takes it, or null.
    CDecorating* MatchPainted(const CAreaTile& tile);
    // The placed tile painted: the picture at the position clipped to the
    // outline recorded (cache mode), or the outline drawn clipped to it.
    void PaintLaid(const QImage& picture, QPoint position);
    // The placed outline as a polyline with the run's pen.
    void DrawOutline();
    QColor OutlineColor() const { return m_pen.color(); }
    // Painter mode, between Begin and End: the part (plan units) filled with
    // the colour inside the area's clip, in place of its tiles.
    void Fill(const QRect& part, QColor color);
    // Painter mode without textures: the placed tile matched against the
    // decors (a placement that a tile takes learns where it lies), a decor's
    // tile marked by a hatch inside the outline, then the outline.
    void DrawOutlineMarkingDecor(const CAreaTile& tile);
    // A pattern tile: its picture at the position clipped to the placed
    // outline, in the caller's painter too.
    void PaintPicture(const QImage& picture, QPoint position);
    // The same, then the outline (a pattern tile's decor or turned picture).
    void PaintPictureAndOutline(const QImage& picture, QPoint position);

    // What the laying asks of the document, from its caller.
    LayingRoles roles;
    const Mode mode;
    // [Settings] Color: textures are shown.
    const bool color;
    // Turned pictures are prepared (textures shown and something painted).
    const bool pictures;

private:
    // A tile's region where its turned outline lies unmoved, and its exact
    // outline there; the same for every place, since moving a polygon by
    // whole units moves its region.
    struct Shape
    {
        std::vector<QPoint> outline;
        std::optional<CRegion> region;
        std::optional<std::vector<QPointF>> exact;
        // Its index in the plan, once a tile laid with it was recorded.
        int32_t planShape = -1;
    };

    // Made anew should the tile's turned outline have changed since.
    Shape& CurrentShape();
    const CRegion& ShapeRegion();
    const CRegion& RegionOf(Shape& shape);
    const std::vector<QPointF>& PlacedExactOutline(Shape& shape, const CAreaTile& tile);
    const CRegion& PlacedRegion();
    int32_t PlanShape();
    void Record(const QImage& picture, QPoint position);
    void WriteDxf(const CAreaTile& tile, bool reachesOut, const std::vector<QPointF>& lying);
    void Report(int64_t mostTiles);

    CTileArea& m_area;
    QPainter* m_painter;
    IDxfTileWriter* m_dxf;
    bool m_cutTilesToDxf;
    std::vector<QPoint> m_outline;
    // The turned outline placed last, where it was placed, and its region
    // there (made when first needed).
    const std::vector<QPoint>* m_turned = nullptr;
    QPoint m_position;
    QPointF m_exactPosition;
    std::optional<CRegion> m_placedRegion;
    std::vector<QPointF> m_placedExact;
    // The area's exact form (cropped to its walls where the area is): what
    // the tiles are counted against and what cuts a cut tile's part for the
    // DXF.
    ExactTilePart m_form;
    std::optional<CTileInAreaTest> m_inArea;
    // By the turned outline each tile keeps for the run.
    std::unordered_map<const std::vector<QPoint>*, Shape> m_shapes;
    // The entry found last, by its key (the map's entries never move).
    const std::vector<QPoint>* m_lastTurned = nullptr;
    Shape* m_lastShape = nullptr;
    // The decor stroke in the run's coordinates.
    QPoint m_stroke[2];
    // Cache mode: the plan being recorded.
    std::shared_ptr<LayingPlan> m_plan;
    // Painter mode: the clip the tiles' clips are taken inside.
    std::optional<QRegion> m_baseClip;
    QPen m_pen;
    // The caller's pen, given back at the end.
    QPen m_previousPen;
    // The host heard of the laying (not one into a painter).
    bool m_reported = false;
    int64_t m_laid = 0;
    int64_t m_nextReport = kTilesBetweenReports;
    bool m_cancelled = false;
};
