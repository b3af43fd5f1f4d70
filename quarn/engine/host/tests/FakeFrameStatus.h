#pragma once

#include "host/IFrameStatus.h"

#include <utility>
#include <vector>

// Keeps what the message pane, the progress bar and the tile panel were
// told.
class FakeFrameStatus : public IFrameStatus
{
public:
    void ShowStatusText(const QString& text) override { statusTexts.push_back(text); }
    void SetStatusReady() override { statusTexts.push_back(QStringLiteral("ready")); }
    void ShowTileStatus(const CAreaTile* tile) override { tileStatus.push_back(tile); }
    void BeginProgress(int32_t stringId, int32_t range) override { progress.push_back({stringId, range}); }
    void StepProgress() override { ++progressSteps; }
    void EndProgress() override { progress.push_back({200, 0}); }
    bool IsTilePanelListShown() const override { return tilePanelListShown; }
    void EnableTilePanel(bool enable) override { tilePanelEnabled.push_back(enable); }

    // The message pane's texts; "ready" for each return to ready.
    std::vector<QString> statusTexts;
    // The tile of every status shown, null for none.
    std::vector<const CAreaTile*> tileStatus;
    // (string id, range) per BeginProgress; (200, 0) per EndProgress.
    std::vector<std::pair<int32_t, int32_t>> progress;
    int32_t progressSteps = 0;
    bool tilePanelListShown = true;
    std::vector<bool> tilePanelEnabled;
};
