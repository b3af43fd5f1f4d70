/*
 * Empties a record back to the defaults it was constructed with.
 */
#include "drawaids/CImageRecord.h"

void CImageRecord::Clear()
{
    caption.clear();
    viewIndex = 0;
    fileName.clear();
    width = 0;
    height = 0;
    path.clear();
    picture = QImage();
}
