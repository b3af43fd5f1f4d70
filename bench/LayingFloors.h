#pragma once

// The floors that bench_laying lays, on the engine's side as tile areas and
// on the reference's side as the lattice of tiles that the laying uses.

#include "reference/ClipperTileCounter.h"
#include "host/tests/FakeEngineRoles.h"
#include "tile/AreaTileRoles.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CPattern;
class CPolygonTileArea;
class CTileArea;

// The colours of the four quarters of the tiles' picture.
inline constexpr QRgb kTileColors[] = {qRgb(200, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 200), qRgb(200, 200, 0)};

// A floor in plan millimetres: its outline, the openings in it, and the
// square tiles and joints it is laid with.
struct FloorPlan
{
    std::string name;
    std::vector<QPoint> outline;
    std::vector<QRect> openings;
    int32_t tileSize = 0;
    int32_t gap = 0;
};

// The tiles' picture: four quarters of kTileColors, as a PNG file.
void WriteFloorTexture(const QString& path);
// Gives the area the plan's square tile, whose picture "tile.png" lies in the
// texture folder of the database with that number.
void SetFloorTile(CTileArea& area, AreaTileRoles host, const FloorPlan& plan, int32_t databaseNumber);

// 8 m x 5 m, L-shaped, two openings, 100 x 100 tiles with 3 mm joints.
FloorPlan SmallFloor();
// A 40 m x 25 m hall with 20 openings (pillars and shafts), 60 x 60 tiles
// with 3 mm joints.
FloorPlan HallFloor();

// The floor as a polygon tile area, laid at an angle with one tile or with a
// two-tile pattern (two tiles side by side). The tile has a picture of its
// own, so that a laying into the picture copies it tile by tile.
class LaidFloor
{
public:
    LaidFloor(const FloorPlan& plan, float angle, bool twoTilePattern);
    ~LaidFloor();
    LaidFloor(const LaidFloor&) = delete;
    LaidFloor& operator=(const LaidFloor&) = delete;

    CPolygonTileArea& Area() { return *m_area; }
    FakeEngineRoles& Host() { return m_host; }
    // The counts of the last count-mode laying, per tile of the group laid.
    std::vector<TileTally> Counts() const;
    int32_t LaidTiles() const;
    // The lattice that the last laying used: its start point, its steps and
    // its tiles' places turned to the laying angle, and the tiles' size.
    TileLattice Lattice() const;

private:
    void UseTwoTilePattern(const FloorPlan& plan);

    QTemporaryDir m_textures;
    FakeEngineRoles m_host;
    std::unique_ptr<CPolygonTileArea> m_area;
    std::unique_ptr<CPattern> m_pattern;
    int32_t m_tileSize = 0;
    // Where each tile of the group lies from the first, before the turn.
    std::vector<QPoint> m_tileOffsets;
    QPoint m_widthStep;
    QPoint m_heightStep;
};
