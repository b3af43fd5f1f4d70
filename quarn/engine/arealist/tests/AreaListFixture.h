#pragma once

#include "area/CPolygonTileArea.h"
#include "arealist/CTileAreaList.h"
#include "host/tests/FakeEngineRoles.h"
#include "arealist/tests/FakeAreaListDocument.h"
#include "undo/CUndoRecord.h"

#include <gtest/gtest.h>

#include <vector>

// An area list over a fake document, with the undo buffer applied as the
// document's undo will apply it.
class AreaListFixture : public testing::Test
{
protected:
    ~AreaListFixture() override { DropUndoBuffer(); }

    // Empties the undo buffer as the document's buffer does: a deleted area
    // belongs to its record until the record is applied.
    void DropUndoBuffer()
    {
        for (const auto& record : host.edits.undoRecords)
            if ((record->areaFlags & CUndoRecord::UNDO_AREA_DELETED) && !record->applied)
                delete record->deletedArea.get();
        host.edits.undoRecords.clear();
    }

    // A polygon area with its region built, not yet in the list.
    CPolygonTileArea* MakeArea(const std::vector<QPoint>& vertices)
    {
        auto* area = new CPolygonTileArea(host);
        for (const QPoint v : vertices)
            area->AppendVertex(true, v.x(), v.y());
        area->OnShapeChanged();
        area->wallRefPoint = vertices.front() + QPoint(1, 1);
        return area;
    }

    CPolygonTileArea* AddSquare(int32_t left, int32_t top, int32_t size)
    {
        CPolygonTileArea* area = MakeArea(
            {{left, top}, {left + size, top}, {left + size, top + size}, {left, top + size}});
        list.Add(area, false, false);
        return area;
    }

    // The records that this list hands to the undo buffer, applied in the
    // buffer's order; then levels and regions refreshed.
    void ApplyUndo()
    {
        for (const auto& record : host.edits.undoRecords) {
            if (record->areaFlags & CUndoRecord::UNDO_LEVEL)
                list.MoveToIndex(record->NamedArea(list), record->level);
            if (record->areaFlags & CUndoRecord::UNDO_AREA_DELETED)
                list.InsertByLevel(record->deletedArea);
            record->applied = true;
        }
        host.edits.undoRecords.clear();
        list.Renumber();
        list.BuildAllRegions();
    }

    std::vector<CTileArea*> Chain()
    {
        std::vector<CTileArea*> chain;
        for (CTileArea* area = list.firstArea; area; area = area->nextArea)
            chain.push_back(area);
        return chain;
    }

    FakeEngineRoles host;
    FakeAreaListDocument document;
    CTileAreaList list{host, document};
};
