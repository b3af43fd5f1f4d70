/*
 * Tests an undo record for one category and its flags, using the flag word that belongs to that
 * category.
 */
#include "undo/CUndoRecord.h"

bool CUndoRecord::Matches(uint32_t category, uint32_t flags) const
{
    uint32_t word = 0;
    switch (category) {
    case 0x1: word = areaFlags; break;
    case 0x2: word = flags2; break;
    case 0x4: word = flags4; break;
    case 0x8: word = flags8; break;
    default: return false;
    }
    // With flags of 0 only the category decides.
    return (categories & category) == category && (word & flags) == flags;
}
