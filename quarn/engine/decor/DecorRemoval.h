#pragma once

class CTileArea;

// Takes every decor placement out of the area, each with its own undo
// record (UNDO_DECOR_TAKEN) appended to the buffer as it stands: a group's
// last placement leaves with its group. Nothing is freed; the records hold
// what they name. A new laying kind makes the placements meaningless.
void TakeAllDecorPlacements(CTileArea& area);
