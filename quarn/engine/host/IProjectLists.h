#pragma once

#include <cstdint>
#include <vector>

class CPattern;
class CTileArea;

// The document's area list and pattern list as the engine's objects see
// each other through them. A changeable holder of the role gets changeable
// objects, a const one const objects.
class IProjectLists
{
public:
    virtual ~IProjectLists() = default;

    // The area list's active area, or null.
    virtual CTileArea* ActiveArea() = 0;
    virtual const CTileArea* ActiveArea() const = 0;
    // The tile areas from the bottom of the stack to the top; not owned.
    virtual std::vector<CTileArea*> TileAreas() = 0;
    // The pattern of the document's pattern list with the id (the first one),
    // or null.
    virtual CPattern* FindPattern(int32_t id) = 0;
    virtual const CPattern* FindPattern(int32_t id) const = 0;
    // One more (delta 1) or one less (delta -1) area laid with the pattern.
    virtual void ChangePatternUsage(int32_t patternId, int32_t delta) = 0;
};
