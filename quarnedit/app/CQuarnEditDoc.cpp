/*
 * Announces title changes by signal and empties the import id maps.
 */
#include "CQuarnEditDoc.h"

void CQuarnEditDoc::SetTitle(const QString& title)
{
    m_title = title;
    emit titleChanged(title);
}

void CQuarnEditDoc::ClearIdMaps()
{
    for (IdPairs& pairs : m_idMaps)
        pairs.clear();
}
