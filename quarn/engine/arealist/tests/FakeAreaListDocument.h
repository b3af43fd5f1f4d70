/*
 * Stands in for the document behind the area list: notifications raise a counter or append to a
 * vector, and tests read those public members after the call.
 */
#pragma once

#include "arealist/ITileAreaListHost.h"

#include <cstdint>
#include <vector>

// Counts what the area list asks of the document; it has no patterns.
class FakeAreaListDocument : public ITileAreaListHost
{
public:
    void SetModified() override { ++modifiedCount; }
    void ShowAreaStatus(const CTileArea* area) override { statusAreas.push_back(area); }
    void RebuildSnapPoints() override { ++snapPointRebuilds; }
    void RebuildMidpoints() override { ++midpointRebuilds; }
    CPattern* FindPattern(int32_t id) override
    {
        patternLookups.push_back(id);
        return nullptr;
    }

    int32_t modifiedCount = 0;
    // A null entry records a report without an area, and back() gives the latest report.
    std::vector<const CTileArea*> statusAreas;
    int32_t snapPointRebuilds = 0;
    int32_t midpointRebuilds = 0;
    mutable std::vector<int32_t> patternLookups;
};
