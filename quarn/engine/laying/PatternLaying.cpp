/*
 * Lays copies of a tile pattern over an area: one call turns the tiles and works out the lattice,
 * and a sink then lays a whole copy at each lattice point it is handed. PreparePatternLattice has
 * to run first, because the sink reads corners and outlines from the tiles as that call turned
 * them. Depending on the run's mode the sink counts tiles into the area or draws them. Rotation
 * pictures made for a cache laying stay on the pattern's tiles until ReleasePatternRotations frees
 * them.
 */
#include "laying/PatternLaying.h"

#include "area/CDecorating.h"
#include "area/CTileArea.h"
#include "area/LayingRoles.h"
#include "host/IEngineRandom.h"
#include "host/IProjectLists.h"
#include "kernel/PlanGeometry.h"
#include "laying/CLatticeWalk.h"
#include "laying/ExactTileOutline.h"
#include "laying/LayingLattice.h"
#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"
#include "tile/CAreaTile.h"

#include "ui/RandomGenerator.h"

#include <cmath>
#include <vector>

namespace {

CPattern* UsablePattern(CTileArea& area)
{
    CPattern* pattern = area.Host().lists->FindPattern(area.patternID);
    // Callers dereference Primary() without a check of their own, so a pattern without a primary
    // tile must be turned away here.
    if (!pattern || !pattern->originUpdated || pattern->areas.IsEmpty() || !pattern->areas.Primary())
        return nullptr;
    return pattern;
}

// Every pattern tile turned to the laying angle (its picture when pictures
// are painted, else its outline). Returns the primary tile's reference
// corner.
QPoint PreparePatternTiles(CPattern& pattern, const LayingRun& run, float angle, bool turn)
{
    QPoint reference;
    for (auto& tile : pattern.areas.Areas()) {
        CAreaTile& areaTile = tile->Tile();
        // A tile without a scaled picture falls back to its outline even when pictures are
        // painted, since LayAt places the turned outline of every tile.
        const QPoint corner = run.pictures && !areaTile.ScaledPicture().isNull()
                                  ? areaTile.PrepareTurnedPicture(angle, turn)
                                  : areaTile.PrepareTurnedOutline(angle, turn);
        if (tile.get() == pattern.areas.Primary())
            reference = corner;
    }
    return reference;
}

// The per-tile flags; a tile without a flag has random rotation off.
void PreparePatternRotations(CPattern& pattern, const CTileArea& area)
{
    const auto& tiles = pattern.areas.Areas();
    for (size_t i = 0; i < tiles.size(); ++i)
        tiles[i]->PrepareRotations(area.paveAngle, i < area.patternTileRndRot.size() && area.patternTileRndRot[i]);
}

class PatternLayer : public ILatticeSink
{
public:
    PatternLayer(CTileArea& area, LayingRun& run, CPattern& pattern) : m_area(area), m_run(run), m_pattern(pattern)
    {
        // The count-mode flag is the one PreparePatternLattice gives TurnedLatticeSteps, so
        // offsets inside a copy and steps between copies are turned alike.
        for (const auto& tile : pattern.areas.Areas())
            m_offsets.push_back(TurnedStep(tile->offset, area.paveAngle, run.mode == LayingRun::Mode::Count));
        const CAreaTile& primary = pattern.areas.Primary()->Tile();
        m_primaryTopLeft = QPointF(primary.TopLeftCorner());
        if (area.paveRefTileVertex == 1)
            m_primaryTopLeft = QPointF(primary.ReferenceCorner()) + ExactTopLeftFromReference(primary, area.paveAngle);
    }

    // Every tile of the copy at the lattice point, in the pattern's order,
    // each offset from the copy's point by its turned offset.
    bool LayAt(QPointF position, bool) override
    {
        const QPoint primaryCorner = m_pattern.areas.Primary()->Tile().TopLeftCorner();
        const auto& tiles = m_pattern.areas.Areas();
        for (size_t i = 0; i < tiles.size() && i < m_offsets.size(); ++i) {
            CPatternArea& tile = *tiles[i];
            // Aligns corners, not frames, as turned tiles of different sizes have their corners at
            // different places in their frames. With position (10, 10), primary corner (0, 50),
            // this tile's corner (0, 30) and offset (103, 0), the frame goes to (113, 30) and its
            // corner to (113, 60), which is the primary's (10, 60) plus the offset.
            const QPointF drawn = position + QPointF(primaryCorner - tile.Tile().TopLeftCorner()) + m_offsets[i];
            // The exact outline hangs on the tile's top-left corner, which
            // lies at its exact offset from the primary tile's exact one;
            // the drawn tile keeps its whole-unit place.
            const QPointF exact = position + m_primaryTopLeft - QPointF(tile.Tile().TopLeftCorner()) + m_offsets[i];
            const QPoint at = m_run.PlaceOutline(tile.Tile().TurnedOutline(), drawn, exact);
            if (m_run.mode == LayingRun::Mode::Count) {
                if (i < m_area.patternTileCounts.size())
                    m_run.CountLaid(tile.Tile(), m_area.patternTileCounts[i].first, m_area.patternTileCounts[i].second);
            } else {
                DrawPatternTile(tile, at);
            }
        }
        // Reported once per copy, so a refusal ends the walk between copies and never inside one.
        return m_run.Laid(static_cast<int64_t>(tiles.size()));
    }

private:
    void DrawPatternTile(CPatternArea& tile, QPoint at)
    {
        const CAreaTile& laid = tile.Tile();
        if (!m_run.color) {
            m_run.DrawOutlineMarkingDecor(laid);
            return;
        }
        // Decors are matched before a random number is drawn, so a tile taken by a decor does not
        // advance the generator.
        if (const CDecorating* decor = m_run.MatchPainted(laid)) {
            m_run.PaintPictureAndOutline(decor->tile->TurnedPicture(), at);
            return;
        }
        const auto count = static_cast<int32_t>(tile.rotationPictures.size());
        if (m_area.rndRot && count > 0) {
            // One value more than there are pictures: with 3 pictures r runs from 0 to 3, and 3
            // falls through to the unrotated picture below.
            const int32_t r = m_run.roles.random->Random().next() % (count + 1);
            if (r < count) {
                m_run.PaintPictureAndOutline(tile.rotationPictures[r], at);
                return;
            }
        }
        m_run.PaintPicture(laid.TurnedPicture(), at);
    }

    CTileArea& m_area;
    LayingRun& m_run;
    CPattern& m_pattern;
    // Index i belongs to tile i of the pattern, so the pattern's tiles must not be reordered while
    // this layer is in use.
    std::vector<QPointF> m_offsets;
    // Where the primary tile's top-left corner lies exactly in its turned
    // frame: the whole-unit corner, or reached from the whole-unit
    // lower-left one (the lattice point) by the exact turned height.
    QPointF m_primaryTopLeft;
};

} // namespace

std::optional<LatticeSetup> PreparePatternLattice(CTileArea& area, LayingRun& run)
{
    area.cornerShift = 0;
    CPattern* pattern = UsablePattern(area);
    if (!pattern)
        return std::nullopt;
    const CAreaTile& primary = pattern->areas.Primary()->Tile();
    area.ambient = primary.ambient;
    area.diffuse = primary.diffuse;
    area.mirror = primary.mirror;
    area.lustre = primary.lustre;
    std::copy(std::begin(primary.tileColor), std::end(primary.tileColor), std::begin(area.tileColor));
    std::copy(std::begin(primary.mirrorColor), std::end(primary.mirrorColor), std::begin(area.mirrorColor));
    if (run.mode == LayingRun::Mode::Cache && area.rndRot && run.color)
        PreparePatternRotations(*pattern, area);
    // LayAt indexes these counts by tile, so they need one entry per pattern tile; assigning also
    // clears an earlier count.
    if (run.mode == LayingRun::Mode::Count)
        area.patternTileCounts.assign(pattern->areas.Areas().size(), {0, 0});

    const QPoint reference = PreparePatternTiles(*pattern, run, area.paveAngle, area.turnTile);
    const QPoint corner = area.paveRefTileVertex == 1 ? reference : pattern->areas.Primary()->Tile().TopLeftCorner();

    LatticeSetup setup;
    setup.steps =
        TurnedLatticeSteps(pattern->nextH, pattern->nextV, area.paveAngle, run.mode == LayingRun::Mode::Count);
    // The start is where the primary tile's frame goes so that its chosen corner falls on the
    // reference point: point (20, 120) and corner (0, 100) give (20, 20).
    setup.start = QPoint(area.paveRefX, area.paveRefY) - corner;
    const QPoint origin;
    const auto h = static_cast<int32_t>(std::trunc(PointDistance(origin, pattern->nextH)));
    const auto v = static_cast<int32_t>(std::trunc(PointDistance(origin, pattern->nextV)));
    // Turning keeps lengths, so the unturned steps will do: repeats of (206, 0) and (0, 103) give
    // a margin of 412.
    setup.margin = std::max(2 * h, 2 * v);
    return setup;
}

std::unique_ptr<ILatticeSink> MakePatternLayer(CTileArea& area, LayingRun& run)
{
    CPattern* pattern = UsablePattern(area);
    if (!pattern)
        return nullptr;
    return std::make_unique<PatternLayer>(area, run, *pattern);
}

void ReleasePatternRotations(CTileArea& area)
{
    // Looks the pattern up directly, not through UsablePattern, so the pictures are freed even if
    // its origin is no longer defined.
    if (CPattern* pattern = area.Host().lists->FindPattern(area.patternID))
        for (auto& tile : pattern->areas.Areas())
            tile->FreeRotations();
}
