#pragma once

// Project files as the program writes them, for the benchmarks that open
// large projects.

#include <QByteArray>
#include <QPoint>
#include <QString>

#include <cstdint>

// A wall segment from one point to the other.
QByteArray Segment(QPoint from, QPoint to);

// A project of small areas laid with its tiles: 10 x 10 mm squares in rows
// of 400 on a wall of 8 x 7 m. With a tile per area each area has a tile of
// its own, 10 x 10 mm, and is seven elements (the tile, the area, its
// geometry and four vertices); else every area lays the one tile, a
// 300 x 200 mm tile of the catalogue, turned by 45 degrees. False when the
// file could not be written.
bool WriteUsedTilesProjectFile(const QString& path, int32_t areas, bool tilePerArea);
