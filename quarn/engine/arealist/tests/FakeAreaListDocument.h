#pragma once

#include "arealist/ITileAreaListHost.h"

#include <cstdint>
#include <vector>

// Counts what the area list asks of the document.
class FakeAreaListDocument : public ITileAreaListHost
{
public:
    void SetModified() override { ++modifiedCount; }
    void ShowAreaStatus(const CTileArea* area) override { statusAreas.push_back(area); }
    void RebuildSnapPoints() override { ++snapPointRebuilds; }
    void RebuildMidpoints() override { ++midpointRebuilds; }

    int32_t modifiedCount = 0;
    std::vector<const CTileArea*> statusAreas;
    int32_t snapPointRebuilds = 0;
    int32_t midpointRebuilds = 0;
};
