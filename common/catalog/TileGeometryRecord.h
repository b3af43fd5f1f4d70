#pragma once

#include <QByteArrayView>

class QByteArray;
class QString;
struct TileGeometry;

// The byte form of a tile's geometry in tl_Tile.Geometry, the one layout that
// the catalogue editor, the picture importer and the main program share:
// folder part and file name as archive strings (ArchiveString.h), then
// fileNameOrigin, width, height, shape, chamferOrigin, chamfer, xy, the
// corners UL, BL, UR, BR, inverseL, inverseR and the point count as 4-byte
// little-endian values, then the points (8 bytes each). No header, no
// padding: a 300 x 200 rectangle with empty names is 96 bytes.

enum class TileGeometryStatus {
    Ok,
    Empty,         // no bytes (a NULL column)
    Truncated,     // the bytes end inside a field
    BadString,     // a string's length field is malformed
    BadPointCount, // fewer than 0 or more than 8 points
    OutOfRange,    // a size, a cut or an outline point a tile cannot have
};

// The record of `geometry` as stored. The outline is written as it stands
// (callers rebuild it first); a count outside 0 to 8 is written clamped.
QByteArray SerializeTileGeometry(const TileGeometry& geometry);

// Reads a stored record. On any status but Ok the geometry is reset to its
// empty state: a malformed record is a fault of that one tile. Never reads
// past the bytes; bytes after the last point are ignored. Every number is
// checked as the form keeps it (TileFormLimits.h): width and height sides
// of the form, the cut and its legs within the form's range, outline points
// finite and within the project's coordinate limit; a value outside is
// OutOfRange, and `valueFault`, when given, names it.
TileGeometryStatus ParseTileGeometry(QByteArrayView bytes, TileGeometry& geometry, QString* valueFault = nullptr);

// The first number of the geometry outside what a tile may hold, as a Czech
// phrase naming it and its value; empty when every one is within.
QString TileGeometryValueFault(const TileGeometry& geometry);

// A sentence for a log or a message, naming the fault.
QString TileGeometryStatusText(TileGeometryStatus status);
