#pragma once

#include <QRect>
#include <QSize>

class CAreaTile;

// The tile panel's rules that need no window: its slider's ticks, its
// place beside the design view and the enabled state of its action buttons.

// Ticks of the tile slider for the number of tiles: every tile below 30,
// every 50th up to 1529, every 100th up to 3059, none above.
int TickFrequency(int itemCount);

// Where the panel of that size stands against the owner's window
// rectangle: at the right edge (or the left one), 2 below its top; an owner
// lower than the panel plus 20 shortens the panel to its height minus 20
// and widens it by 15 for the scroll bar.
QRect PanelPlacement(const QRect& owner, QSize panel, bool dockedLeft);

// What the action buttons depend on.
struct TileActionState
{
    bool enable = false; // the caller's argument
    bool patternMode = false;
    bool activeArea = false;
    bool activeAreaHasPrimary = false;
    bool activeAreaLaid = false;
    bool currentTile = false;
    bool activePattern = false;
    bool areaSelected = false;
    // In pattern design: one pattern tile is selected and the current tile
    // at the action rotation has its shape and size.
    bool selectedPatternTileMatches = false;
};
bool PrimaryButtonEnabled(const TileActionState& state);
bool SecondaryButtonEnabled(const TileActionState& state);
bool PatternButtonEnabled(const TileActionState& state);
bool DecorButtonEnabled(const TileActionState& state);

// The tile already in the area (at its rotation plus the action rotation)
// has the size of the tile being set, its sides exchanged across a
// quarter turn; sizes compared exactly.
bool TilesFit(const CAreaTile& inArea, const CAreaTile& setting, float actionRotation);
