/*
 * Moves a point's two floats into or out of an archive, as its mode says.
 */
#include "CPoint2D.h"

#include "ByteArchive.h"

void CPoint2D::Serialize(ByteArchive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteFloat(x);
        archive.WriteFloat(y);
    } else {
        archive.ReadFloat(x);
        archive.ReadFloat(y);
    }
}
