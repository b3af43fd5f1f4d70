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
// A tile is checked whole before its picture is made. The pictures are
// written aside into the context's ImportPictures and take their places
// only with the catalogue's commit; the renamed sources go with them, and
// only those that no tile of the catalogue names any more. A tile whose
// picture path would leave the texture root is skipped. False when the
// import must fail (a tile without a title or serie, a database error, a
// stop asked for), with the reason in the context.
bool ReadTileList(XmlImportContext& context, const QList<platform::XmlElement>& tiles,
                  const XmlImportOptions& options);

// Just before the import's commit, inside its transaction: the renamed
// sources that no tile names any more go with the pictures (with the
// commit, or across a crash with its journal), and not without them.
void StageReplacedPictureRemovals(XmlImportContext& context);
