/*
 * Builds the benchmark's floors twice over: as a tile area ready for laying, and as a lattice of
 * tile places to hold against it. LaidFloor's constructor takes a FloorPlan, writes the tile
 * picture, points the host at its folder, shapes the area and gives it a tile, then swaps in the
 * two-tile pattern if asked. The unturned offsets and steps are kept beside the area, and
 * Lattice() turns them by the area's own angle. Nothing here runs a laying: Counts() and
 * LaidTiles() only read what one has left in the area.
 */
#include "LayingFloors.h"

#include "area/CPolygonTileArea.h"
#include "laying/LayingLattice.h"
#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"
#include "region/CRegion.h"
#include "tile/CAreaTile.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <stdexcept>

namespace {

// Shared by the pattern itself, its entry in the host's list and the area's patternID; the three
// must agree.
constexpr int32_t kPatternId = 1;

} // namespace

void WriteFloorTexture(const QString& path)
{
    QImage picture(64, 64, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.fillRect(0, 0, 32, 32, QColor(kTileColors[0]));
    painter.fillRect(32, 0, 32, 32, QColor(kTileColors[1]));
    painter.fillRect(0, 32, 32, 32, QColor(kTileColors[2]));
    painter.fillRect(32, 32, 32, 32, QColor(kTileColors[3]));
    // Painting ends before the save, so that the painter no longer holds the image.
    painter.end();
    // No format is passed, so Qt picks it from the path's suffix.
    if (!picture.save(path))
        throw std::runtime_error("the tile picture could not be written");
}

void SetFloorTile(CTileArea& area, AreaTileRoles host, const FloorPlan& plan, int32_t databaseNumber)
{
    CAreaTile tile(host);
    tile.width = tile.height = static_cast<float>(plan.tileSize);
    tile.pixelWidth = tile.pixelHeight = static_cast<uint32_t>(plan.tileSize);
    tile.square = true;
    tile.databaseNumber = databaseNumber;
    tile.textureFile = "tile.png";
    tile.BuildOutline();
    tile.GetSymmetry();
    area.SetPrimaryTile(tile);
}

FloorPlan SmallFloor()
{
    return {"floor_8x5m",
            {{0, 0}, {8000, 0}, {8000, 3000}, {5000, 3000}, {5000, 5000}, {0, 5000}},
            {QRect(1000, 1000, 1200, 800), QRect(5500, 500, 1000, 1500)},
            100,
            3};
}

// Sixteen pillars of 600 x 600 in four rows of four, and four shafts of
// various sizes near the walls; the hall's outer corner is cut off.
FloorPlan HallFloor()
{
    FloorPlan plan{"hall_40x25m",
                   {{0, 0}, {40000, 0}, {40000, 21000}, {36000, 25000}, {0, 25000}},
                   {},
                   60,
                   3};
    // Pillars start at x = 6700, 13700, 20700, 27700 and y = 3700, 9200, 14700, 20200; the last
    // ends at (28300, 20800), clear of the walls and the shafts.
    for (int32_t row = 0; row < 4; ++row)
        for (int32_t column = 0; column < 4; ++column)
            plan.openings.emplace_back(6700 + column * 7000, 3700 + row * 5500, 600, 600);
    plan.openings.emplace_back(1200, 1500, 1500, 800);
    plan.openings.emplace_back(1200, 20500, 900, 2100);
    plan.openings.emplace_back(36500, 1500, 2000, 1200);
    plan.openings.emplace_back(18250, 23000, 3500, 1200);
    return plan;
}

LaidFloor::LaidFloor(const FloorPlan& plan, float angle, bool twoTilePattern)
{
    if (!m_textures.isValid() || !QDir(m_textures.path()).mkpath("kat"))
        throw std::runtime_error("no folder for the tile picture");
    WriteFloorTexture(QDir(m_textures.path()).filePath("kat/tile.png"));
    m_host.settings.settings[{"Default paths", "TextureDir"}] = m_textures.path();
    // Entry 0 pairs with the database number 0 passed to SetFloorTile below.
    m_host.catalogue.textureFolders[0] = "kat";

    m_area = std::make_unique<CPolygonTileArea>(m_host);
    for (const QPoint v : plan.outline)
        m_area->AppendVertex(true, v.x(), v.y());
    m_area->OnShapeChanged();
    // Works on a copy: the openings are cut from the visible region only, and the outline's region
    // stays whole.
    CRegion visible = *m_area->outlineRegion;
    for (const QRect& opening : plan.openings)
        visible = visible.Difference(CRegion::FromRect(opening));
    m_area->visibleRegion = visible;
    m_area->gap = plan.gap;
    m_area->gapColor = 0x00808080;
    m_area->paveRefTileVertex = 0;
    m_area->paveRefX = 0;
    m_area->paveRefY = 0;
    m_area->paveAngle = angle;

    // Must come before UseTwoTilePattern, which dereferences the area's primary tile.
    SetFloorTile(*m_area, m_host, plan, 0);
    m_tileSize = plan.tileSize;
    m_tileOffsets = {QPoint()};
    // A step is a tile plus one joint: 100 + 3 = 103 on the small floor.
    m_widthStep = QPoint(plan.tileSize + plan.gap, 0);
    m_heightStep = QPoint(0, plan.tileSize + plan.gap);
    if (twoTilePattern)
        UseTwoTilePattern(plan);
}

// Defined here because the header only forward-declares the area and pattern classes, and
// unique_ptr needs them complete to delete them.
LaidFloor::~LaidFloor() = default;

// Two tiles side by side, the pattern repeated every two tiles along the
// rows and every tile down; the floor is laid with it instead of its tile.
void LaidFloor::UseTwoTilePattern(const FloorPlan& plan)
{
    const int32_t step = plan.tileSize + plan.gap;
    m_pattern = std::make_unique<CPattern>(m_host);
    m_pattern->id = kPatternId;
    m_pattern->gap = plan.gap;
    m_tileOffsets = {QPoint(), QPoint(step, 0)};
    for (const QPoint offset : m_tileOffsets) {
        auto tile = std::make_unique<CPatternArea>(m_host);
        tile->SetTile(*m_area->primaryTile, plan.gap);
        tile->SetPosition(offset.x(), offset.y());
        m_pattern->areas.Append(std::move(tile));
    }
    m_pattern->DefineOrigin();
    // For 60 mm tiles and 3 mm joints the step is 63, so the group repeats every 126 across and 63
    // down.
    m_pattern->nextH = QPoint(2 * step, 0);
    m_pattern->nextV = QPoint(0, step);
    // The list gets a plain pointer; m_pattern keeps ownership and must outlive any laying.
    m_host.lists.patterns[kPatternId] = m_pattern.get();
    m_area->paveType = CTileArea::kPattern;
    m_area->patternID = kPatternId;
    // Replaces the single-tile steps, so that Lattice() repeats the whole group.
    m_widthStep = m_pattern->nextH;
    m_heightStep = m_pattern->nextV;
}

std::vector<TileTally> LaidFloor::Counts() const
{
    // Without a pattern the group is one tile, hence a single tally.
    if (!m_pattern)
        return {{m_area->primTileCount, m_area->primTileCountCut}};
    std::vector<TileTally> counts;
    for (const auto& [count, cut] : m_area->patternTileCounts)
        counts.push_back({count, cut});
    return counts;
}

int32_t LaidFloor::LaidTiles() const
{
    int32_t tiles = 0;
    // Adds up the counts over the group; the cut figures are not added.
    for (const TileTally& tally : Counts())
        tiles += tally.count;
    return tiles;
}

// The laying puts the top-left corner of the group's first tile on the
// lattice point, every other tile's at its offset in the group turned as
// the steps are; each tile lies turned about that corner.
TileLattice LaidFloor::Lattice() const
{
    TileLattice lattice;
    lattice.start = QPoint(m_area->paveRefX, m_area->paveRefY);
    lattice.angle = m_area->paveAngle;
    lattice.firstStep = TurnExactly(m_widthStep, lattice.angle);
    lattice.secondStep = TurnExactly(m_heightStep, lattice.angle);
    for (const QPoint corner : m_tileOffsets)
        lattice.tiles.push_back({QSize(m_tileSize, m_tileSize), TurnExactly(corner, lattice.angle)});
    return lattice;
}
