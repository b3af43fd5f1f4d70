/*
 * Splits and joins object names at the last colon, so an entry name may itself contain colons:
 * "A:B:7" belongs to "A:B", not to "A".
 */
#include "HostObjectNames.h"

bool BelongsToEntry(const QString& objectName, const QString& entryName)
{
    const qsizetype colon = objectName.lastIndexOf(QLatin1Char(':'));
    return colon >= 0 && QStringView(objectName).left(colon).compare(entryName, Qt::CaseInsensitive) == 0;
}

QString EntryNameOf(const QString& objectName)
{
    const qsizetype colon = objectName.lastIndexOf(QLatin1Char(':'));
    return colon > 0 ? objectName.left(colon) : QString();
}

QString ObjectNameOf(const QString& entryName, int32_t areaId)
{
    return entryName + QLatin1Char(':') + QString::number(areaId);
}
