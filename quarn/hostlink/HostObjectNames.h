#pragma once

#include <QString>

// The host objects of a tiling project are named "<entry name>:<area id>".

// The object's name before its last ':' is the entry name (letter case
// aside); a name without ':' belongs to no entry.
bool BelongsToEntry(const QString& objectName, const QString& entryName);
// The entry name of an object name; empty for a name without ':'.
QString EntryNameOf(const QString& objectName);
// The name of an area's objects.
QString ObjectNameOf(const QString& entryName, int32_t areaId);
