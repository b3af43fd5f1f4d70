#pragma once

#include <QString>

#include <cstdint>

class CAreaTile;

// The main frame's message pane, its progress bar and the tile panel.
class IFrameStatus
{
public:
    virtual ~IFrameStatus() = default;

    // The message pane: a text, then ready (string 200) again.
    virtual void ShowStatusText(const QString& text) = 0;
    virtual void SetStatusReady() = 0;
    // The document's status of the clicked pattern tile; null: no tile.
    virtual void ShowTileStatus(const CAreaTile* tile) = 0;
    // The message pane shows the string and the progress bar runs from 0 to
    // range in steps of 1; the end hides the bar and shows "Připraven".
    virtual void BeginProgress(int32_t stringId, int32_t range) = 0;
    virtual void StepProgress() = 0;
    virtual void EndProgress() = 0;
    // The tile panel shows its icon list of tiles.
    virtual bool IsTilePanelListShown() const = 0;
    virtual void EnableTilePanel(bool enable) = 0;
};
