/*
 * Puts new records at the front and empties the list again.
 */
#include "missing/CMissingTileList.h"

void CMissingTileList::AddHead(const CAreaTile* tile, int32_t usage, const QString& owner)
{
    m_records.push_front(Record{tile, usage, owner});
}

void CMissingTileList::RemoveAll()
{
    m_records.clear();
}
