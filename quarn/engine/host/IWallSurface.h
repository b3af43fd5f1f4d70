#pragma once

#include <vector>

class CAreaContour;
class CRegion;

// The walls and openings of the document that tile areas lie on.
class IWallSurface
{
public:
    virtual ~IWallSurface() = default;

    // The wall surface: the walls less the openings (plan units), or null
    // when there is no wall.
    virtual const CRegion* WallRegion() const = 0;
    // The union of the opening outlines in device units, rebuilt before each
    // drawing.
    virtual CRegion OpeningRegion() const = 0;
    // The wall outlines and the opening outlines, in the document's order;
    // not owned; const to a const holder of the role.
    virtual std::vector<CAreaContour*> WallOutlines() = 0;
    virtual std::vector<const CAreaContour*> WallOutlines() const = 0;
    virtual std::vector<CAreaContour*> OpeningOutlines() = 0;
};
