#pragma once

#include "kernel/ObjectKey.h"
#include "kernel/PartPointer.h"

#include <QPoint>

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

class CAreaTile;

// One place of a decor in an area: a point inside the laid tile that the
// decor replaces, and the decor tile's turn relative to the laying angle.
struct CDecorPlacement
{
    int32_t pX = 0;
    int32_t pY = 0;
    float angle = 0.0f;
    // The outline of the laid tile that took the placement (the decor tile's
    // outline count + 1 points); empty until a laying matched it.
    std::vector<QPoint> outline;
    // A laid tile took the placement in the last laying.
    uint8_t valid = 0;
    // Names the placement in undo records.
    ObjectKey key{};
};

// A decor of a tile area: its own tile and the places where it replaces a
// laid tile. It owns the tile and the placements; an undo record may hold a
// placement that was taken out of the list.
class CDecorating
{
public:
    CDecorating();
    virtual ~CDecorating();
    CDecorating(const CDecorating&) = delete;
    CDecorating& operator=(const CDecorating&) = delete;

    // Replaces the tile by a copy of the given one and makes one placement.
    void SetTile(const CAreaTile& tile, float angle, int32_t x, int32_t y);
    // The same, the placement with its placed outline.
    void SetTileAndPlacements(const CAreaTile& tile, float angle, const QPoint* outline, int32_t count,
                              QPoint position);
    void RemoveAllPlacements();
    // Appends a placement without an outline (a file's second and further
    // placements, in the file's order). Returns 0.
    int32_t AddPlacement(int32_t x, int32_t y, float angle);

    // Names the decor in undo records.
    const ObjectKey key;
    int32_t tileCount = 0;
    int32_t tileCountCut = 0;
    // Owned, like the placements in list order; const to a const decor.
    PartPointer<std::unique_ptr<CAreaTile>> tile;
    std::list<PartPointer<CDecorPlacement*>> placements;

private:
    void CopyTile(const CAreaTile& source);
};
