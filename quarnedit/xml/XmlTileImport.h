#pragma once

#include <QList>

struct XmlImportContext;
struct XmlImportOptions;

namespace platform {
class XmlElement;
}

// The last step of an XML catalogue import: every Tile becomes a new row,
// its references translated through the maps, its geometry record rebuilt
// from its Geometry element, and its picture saved again at one pixel per
// millimetre as "<width>x<height>_<supply number>.jpg" in its own folder.
//
// A tile and its picture go together: a tile is checked whole before its
// picture is touched, and its row is written in one transaction; a picture
// made for a row that could not be written is removed again. The pictures
// that were renamed are deleted at the end, and only those that no tile of
// the catalogue names any more. A tile whose picture path would leave the
// texture root is skipped. False when the import must fail (a tile without
// a title or serie, a database error).
bool ReadTileList(XmlImportContext& context, const QList<platform::XmlElement>& tiles,
                  const XmlImportOptions& options);
