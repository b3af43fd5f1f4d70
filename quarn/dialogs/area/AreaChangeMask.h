#pragma once

#include <cstdint>

class CPattern;
class CTileArea;

// What the area dialog's pages hold besides the working copy: the crop
// switches of the area page, the decors page's changed flag and the rows
// of the laying page's tile list.
struct AreaPageState
{
    bool noWallCrop = false;
    bool noHoleCrop = false;
    bool decorsChanged = false;
    int tileRows = 0;
};

struct AreaChange
{
    bool changed = false;
    // CUndoRecord's UNDO_AREA flags of what differs.
    uint32_t mask = 0;
};

// Compares the edited area with the working copy. The tile corner of the
// origin and a change on the decors page count as a change without a flag.
AreaChange CompareAreaWithCopy(const CTileArea& area, const CTileArea& copy, const AreaPageState& pages);

// The laying settings the dialog's OK needs, by laying type: the string id
// of what is missing or too large (28 to 32), 0 when they are complete.
// dx and dy may reach the primary tile's side along them plus the gap while
// the tile stands at a quarter-turn angle; at any other angle they are free.
struct LayingChoice
{
    int32_t layingType = 0;
    int32_t offsetKind = 0;
    int32_t dx = 0;
    int32_t dy = 0;
    int32_t gap = 0;
    // The pattern chosen on the laying page; null when there is none.
    const CPattern* pattern = nullptr;
};
uint32_t LayingSettingsMessage(const CTileArea& copy, const LayingChoice& choice);
