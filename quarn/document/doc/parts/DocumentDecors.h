#pragma once

#include "doc/parts/DocumentPart.h"

#include <QPoint>


// The decor tools' edits of the active area, plan coordinates: a decor
// placed, deleted, turned, moved or copied, and decors placed along a
// segment. Without an active area each changes nothing and gives false.
// The project is modified by each but the pick and the test. The document
// hands it out (CQuarnDoc::Decors()).
class DocumentDecors : public DocumentPart
{
public:
    explicit DocumentDecors(const DocumentPartContext& context) : DocumentPart(context) {}

    // The current catalogue tile placed as a decor at the point, turned by
    // the angle; false without a current tile.
    bool PlaceActiveAreaDecor(QPoint point, float angle);
    // The placement under the point deleted or turned; true when one was.
    bool DeleteActiveAreaDecorAt(QPoint point);
    bool TurnActiveAreaDecorAt(QPoint point);
    // The placement under the point picked for a move or copy.
    bool PickActiveAreaDecorAt(QPoint point);
    // The picked placement moved or copied to the point.
    bool MoveActiveAreaDecor(QPoint point, bool copy);
    // The active area has decors, one of them placed under the point.
    bool ActiveAreaHasDecorAt(QPoint point);
    // The current catalogue tile put as a decor on every laid tile along
    // the segment, turned by the angle: the undo buffer is emptied and the
    // area laid. False without a current tile.
    bool PlaceActiveAreaDecorsAlong(QPoint from, QPoint to, float angle);
    // The active area laid again: the laying confirms the pending decor
    // action or takes it back, with its message.
    void ConfirmActiveAreaDecors();
};
