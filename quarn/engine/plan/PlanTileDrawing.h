#pragma once

#include <QPoint>

class LayingPlan;
class QPainter;
class QRegion;

// Draws the plan's laying (its frame's top left corner at `origin`, plan
// units) through a painter whose mapping only moves and scales by positive
// factors, clipped to `clip` (device pixels, what the painter's clip lets
// through): the gap colour over the frame, then each tile whose box meets
// the clip in the order laid, outlines over pattern tiles one device pixel
// wide in white.
//
// - A rectangular tile lies on whole pixels with every joint of one width
//   (TileSnap), its picture scaled to its box, or filled with its mean
//   colour where it is only a few pixels wide.
// - A tile of any other shape, or turned, lies where the mapping puts it to
//   an eighth of a pixel, its edges as opaque as it covers their pixels
//   (TilePictureCache::Placed), in its picture or its mean colour.
// - Where tiles are under a device pixel on average (a mosaic seen whole)
//   the plan's cells show their mean colours, one picture scaled smoothly
//   over the frame: the paint costs the cells, not the tiles.
void DrawPlanTiles(QPainter& painter, const LayingPlan& plan, QPoint origin, const QRegion& clip);
