#pragma once

#include "area/CDecorating.h"
#include "area/CTileArea.h"
#include "host/tests/FakeEditRecorder.h"
#include "undo/CUndoRecord.h"

#include <algorithm>
#include <vector>

// The test undo buffer that restores the decor records as the document's
// undo buffer applies them, then lays the named areas again; until then a
// record that took a decor or a placement out of its list owns it.
class DecorEditRecorder : public FakeEditRecorder
{
public:
    ~DecorEditRecorder() override { ClearUndoBuffer(); }
    void ClearUndoBuffer() override
    {
        for (const auto& record : undoRecords) {
            if ((record->areaFlags & CUndoRecord::UNDO_DECOR_TAKEN) && !record->applied) {
                if (record->placement)
                    delete record->placement;
                else
                    delete record->decor;
            }
        }
        undoRecords.clear();
    }
    void RestoreUndoBuffer() override
    {
        ++restoreCount;
        std::vector<CTileArea*> named;
        for (const auto& record : undoRecords) {
            ApplyDecorRecord(*record);
            record->applied = true;
            if (record->area && std::find(named.begin(), named.end(), record->area) == named.end())
                named.push_back(record->area);
        }
        ClearUndoBuffer();
        for (CTileArea* area : named)
            area->LayTiles(nullptr);
    }

private:
    static void ApplyDecorRecord(CUndoRecord& record)
    {
        CTileArea* area = record.area;
        CDecorating* decor = record.decor;
        CDecorPlacement* placement = record.placement;
        if (!area)
            return;
        if ((record.areaFlags & CUndoRecord::UNDO_DECOR_ADDED) && decor) {
            if (placement && !decor->placements.empty()) {
                delete decor->placements.back().get();
                decor->placements.pop_back();
            } else if (!placement && !area->decors.empty()) {
                delete area->decors.back().get();
                area->decors.pop_back();
            }
        }
        if (record.areaFlags & CUndoRecord::UNDO_DECOR_TAKEN) {
            if (placement)
                decor->placements.push_front(placement);
            else
                area->decors.push_back(decor);
        }
        if ((record.areaFlags & CUndoRecord::UNDO_DECOR_POSITION) && placement) {
            placement->pX = record.decorX;
            placement->pY = record.decorY;
        }
        if ((record.areaFlags & CUndoRecord::UNDO_DECOR_ANGLE) && placement)
            placement->angle = record.decorAngle;
        area->bDecoratings = !area->decors.empty();
    }
};
