#pragma once

#include <QString>

#include <cstdint>

// What tells a catalogue tile apart in the tile panel: its title and supply
// number as the catalogue has them, its size in pixels.
struct CatalogueTileKey
{
    QString title;
    QString supplyNumber;
    uint32_t width = 0;
    uint32_t height = 0;
};

// The tile panel beside the view. Without windows there is no panel: its
// list is not shown and no tile is found in it.
class ITilePanel
{
public:
    virtual ~ITilePanel() = default;

    virtual bool IsTilePanelListShown() const { return false; }
    virtual void EnableTilePanel(bool /*enable*/) {}
    // The panel refills its tile box from the visible catalogue tiles and
    // shows the current one.
    virtual void RefreshTilePanel() {}
    // The panel shows the visible catalogue tile with that key and opens its
    // catalogue list: the tile's visible index, -1 when no visible tile has it.
    virtual int32_t SelectTileInPanel(const CatalogueTileKey& /*key*/) { return -1; }
    // Shows or hides the panel; PlaceTilePanel lays it out beside the view
    // again, on the left (side -1), the right (1) or the side it has (0).
    virtual void ShowTilePanel(bool /*show*/) {}
    virtual void PlaceTilePanel(int32_t /*side*/) {}
    // The panel's pattern (action) button, and its icon and controls for
    // pattern design or laying.
    virtual void EnableTilePanelAction(bool /*enable*/) {}
    virtual void SetTilePanelPatternMode(bool /*patternDesign*/) {}
};
