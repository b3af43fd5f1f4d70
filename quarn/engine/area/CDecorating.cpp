/*
 * Manages a decor's tile copy and its heap-allocated placements. Setting a tile replaces the copy,
 * frees the old placements and adds one new placement.
 */
#include "area/CDecorating.h"

#include "tile/CAreaTile.h"

CDecorating::CDecorating() = default;

CDecorating::~CDecorating()
{
    RemoveAllPlacements();
}

void CDecorating::CopyTile(const CAreaTile& source)
{
    tile = std::make_unique<CAreaTile>(source.Host());
    tile->CopyFrom(source);
}

void CDecorating::SetTile(const CAreaTile& source, float angle, int32_t x, int32_t y)
{
    CopyTile(source);
    RemoveAllPlacements();
    AddPlacement(x, y, angle);
}

int32_t CDecorating::AddPlacement(int32_t x, int32_t y, float angle)
{
    placements.push_back(new CDecorPlacement{x, y, angle, {}, 0});
    return 0;
}

void CDecorating::SetTileAndPlacements(const CAreaTile& source, float angle, const QPoint* outline, int32_t count,
                                       QPoint position)
{
    CopyTile(source);
    RemoveAllPlacements();
    // The placement starts with valid at 0 even when an outline is given; a null outline or a
    // count of 0 or less leaves it empty.
    auto* placement = new CDecorPlacement{position.x(), position.y(), angle, {}, 0};
    if (outline && count > 0)
        placement->outline.assign(outline, outline + count);
    placements.push_back(placement);
}

void CDecorating::RemoveAllPlacements()
{
    // Placements already taken out of the list are not freed here; whoever took them keeps them.
    for (CDecorPlacement* placement : placements)
        delete placement;
    placements.clear();
}
