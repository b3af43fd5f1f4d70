#pragma once

#include "host/IProjectLists.h"

#include <map>

// The area and pattern lists as a test lists them (not owned), and the
// pattern uses the areas counted.
class FakeProjectLists : public IProjectLists
{
public:
    CTileArea* ActiveArea() override { return activeArea; }
    const CTileArea* ActiveArea() const override { return activeArea; }
    std::vector<CTileArea*> TileAreas() override { return areas; }
    CPattern* FindPattern(int32_t id) override
    {
        const auto found = patterns.find(id);
        return found == patterns.end() ? nullptr : found->second;
    }
    const CPattern* FindPattern(int32_t id) const override { return const_cast<FakeProjectLists*>(this)->FindPattern(id); }
    void ChangePatternUsage(int32_t patternId, int32_t delta) override { patternUsage[patternId] += delta; }

    CTileArea* activeArea = nullptr;
    std::vector<CTileArea*> areas;
    // The pattern list by id.
    std::map<int32_t, CPattern*> patterns;
    std::map<int32_t, int32_t> patternUsage;
};
