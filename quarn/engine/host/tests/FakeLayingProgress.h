#pragma once

#include "host/ILayingProgress.h"

#include <cstdint>
#include <functional>
#include <vector>

// Keeps the layings reported and cancels one where a test says.
class FakeLayingProgress : public ILayingProgress
{
public:
    void BeginLaying(const CTileArea&, int64_t mostTiles) override
    {
        layings.push_back({mostTiles, {}, false});
        layingRunning = true;
    }
    bool LayingGoesOn(int64_t laidTiles) override
    {
        layings.back().laid.push_back(laidTiles);
        if (whileLaying)
            whileLaying();
        return laidTiles < cancelLayingAt;
    }
    void EndLaying() override
    {
        layings.back().ended = true;
        layingRunning = false;
    }
    bool IsLayingRunning() const override { return layingRunning; }
    IDxfTileWriter* DxfTileWriter() override { return dxfWriter; }

    // The layings reported: the most tiles, the progress heard, their end.
    struct LayingReport
    {
        int64_t mostTiles = 0;
        std::vector<int64_t> laid;
        bool ended = false;
    };
    std::vector<LayingReport> layings;
    bool layingRunning = false;
    // The user cancels once the laying reports this many tiles.
    int64_t cancelLayingAt = INT64_MAX;
    // What the progress lets through while a laying runs.
    std::function<void()> whileLaying;
    IDxfTileWriter* dxfWriter = nullptr;
};
