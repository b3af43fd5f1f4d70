/*
 * Answers the tile panel's questions about slider ticks, position, button states and matching tile
 * sizes as plain functions of their arguments. No state is kept, so the calls need no order.
 */
#include "TilePanelRules.h"

#include "tile/CAreaTile.h"

#include <cmath>

int TickFrequency(int itemCount)
{
    // Integer division sets the limits: 29 items give 0 and a tick for each, 30 to 1529 give 50,
    // 1530 to 3029 give 100, and from 3030 on the result is 0.
    const int q = itemCount / 30;
    if (q == 0)
        return 1;
    if (q <= 50)
        return 50;
    if (q <= 100)
        return 100;
    return 0;
}

QRect PanelPlacement(const QRect& owner, QSize panel, bool dockedLeft)
{
    // Computed by hand because QRect::right() is one less than left plus width.
    const int ownerRight = owner.left() + owner.width();
    const bool shortOwner = owner.height() < panel.height() + 20;
    const int width = shortOwner ? panel.width() + 15 : panel.width();
    const int height = shortOwner ? owner.height() - 20 : panel.height();
    // 33 is 18 plus the 15 of extra width, so on the right the gap stays the same: owner width
    // 1000 and panel width 300 give x 667, width 315 and a right end at 982.
    const int inset = shortOwner ? 33 : 18;
    const int x = dockedLeft ? owner.left() + inset : ownerRight - panel.width() - inset;
    return QRect(x, owner.top() + 2, width, height);
}

bool PrimaryButtonEnabled(const TileActionState& s)
{
    return s.enable && s.activeArea && s.currentTile && !s.patternMode;
}

bool SecondaryButtonEnabled(const TileActionState& s) { return PrimaryButtonEnabled(s) && s.activeAreaHasPrimary; }

bool PatternButtonEnabled(const TileActionState& s)
{
    return s.patternMode ? s.currentTile && s.activePattern : s.activePattern && s.areaSelected;
}

bool DecorButtonEnabled(const TileActionState& s)
{
    if (s.patternMode)
        return s.activePattern && s.currentTile && s.selectedPatternTileMatches;
    return s.enable && s.activeArea && s.activeAreaLaid;
}

bool TilesFit(const CAreaTile& inArea, const CAreaTile& setting, float actionRotation)
{
    // A sum of 270 leaves 90, so a 300 x 200 tile fits one of 200 x 300; a sum of 180 leaves 0 and
    // needs equal sides.
    const float r = std::fmod(inArea.tileRotation + actionRotation, 180.0f);
    if (r == 0.0f)
        return inArea.width == setting.width && inArea.height == setting.height;
    return inArea.width == setting.height && inArea.height == setting.width;
}
