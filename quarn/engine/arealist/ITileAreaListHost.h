#pragma once

#include <cstdint>

class CPattern;
class CTileArea;

// What the area list needs of the project document beyond the engine's
// roles: the modified mark, the status pane, the laying environment's snap
// caches and the pattern list.
// The document implements it; tests fake it.
class ITileAreaListHost
{
public:
    virtual ~ITileAreaListHost() = default;

    virtual void SetModified() = 0;
    // The main frame's status of the area's tile; null: an empty text.
    virtual void ShowAreaStatus(const CTileArea* area) = 0;
    // The laying environment's caches of area crossings and edge midpoints,
    // stale after every change of the areas' geometry or order.
    virtual void RebuildSnapPoints() = 0;
    virtual void RebuildMidpoints() = 0;
    // The first pattern of the document's pattern list with the id, or null.
    virtual CPattern* FindPattern(int32_t id) = 0;
};
