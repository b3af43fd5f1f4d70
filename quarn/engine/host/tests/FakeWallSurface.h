#pragma once

#include "host/IWallSurface.h"

#include "region/CRegion.h"

#include <optional>

// Walls and openings that a test sets; no wall region unless it sets one.
class FakeWallSurface : public IWallSurface
{
public:
    const CRegion* WallRegion() const override { return wallRegion ? &*wallRegion : nullptr; }
    CRegion OpeningRegion() const override { return openingRegion; }
    std::vector<CAreaContour*> WallOutlines() override { return walls; }
    std::vector<const CAreaContour*> WallOutlines() const override { return {walls.begin(), walls.end()}; }
    std::vector<CAreaContour*> OpeningOutlines() override { return openings; }

    std::optional<CRegion> wallRegion;
    CRegion openingRegion;
    // Not owned.
    std::vector<CAreaContour*> walls;
    std::vector<CAreaContour*> openings;
};
