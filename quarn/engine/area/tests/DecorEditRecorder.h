#pragma once

#include "area/CDecorating.h"
#include "area/CTileArea.h"
#include "area/LayingRoles.h"
#include "host/tests/FakeEditRecorder.h"
#include "host/tests/FakeEngineRoles.h"
#include "undo/CUndoRecord.h"

#include <algorithm>
#include <optional>
#include <vector>

// The test undo buffer that restores the decor records as the document's
// undo buffer applies them, then lays the named areas again; until then a
// record that took a decor or a placement out of its list holds it. The
// records name their areas among those the test lists in areas; the areas
// are laid with the roles in relayWith, as the document lays them with its.
class DecorEditRecorder : public FakeEditRecorder
{
public:
    ~DecorEditRecorder() override { ClearUndoBuffer(); }
    void ClearUndoBuffer() override
    {
        for (const auto& record : undoRecords) {
            delete record->takenPlacement.get();
            delete record->takenDecor.get();
        }
        undoRecords.clear();
    }
    void RestoreUndoBuffer() override
    {
        ++restoreCount;
        std::vector<CTileArea*> named;
        for (const auto& record : undoRecords) {
            CTileArea* area = NamedArea(*record);
            if (area)
                ApplyDecorRecord(*record, *area);
            record->applied = true;
            if (area && std::find(named.begin(), named.end(), area) == named.end())
                named.push_back(area);
        }
        ClearUndoBuffer();
        for (CTileArea* area : named)
            area->LayTiles(*relayWith, nullptr);
    }

    std::vector<CTileArea*> areas;
    std::optional<LayingRoles> relayWith;

private:
    CTileArea* NamedArea(const CUndoRecord& record) const
    {
        const auto found = std::find_if(areas.begin(), areas.end(),
                                        [&](const CTileArea* area) { return record.area.Names(area); });
        return found != areas.end() ? *found : nullptr;
    }

    static void ApplyDecorRecord(CUndoRecord& record, CTileArea& area)
    {
        CDecorating* decor = record.NamedDecor(area);
        if ((record.areaFlags & CUndoRecord::UNDO_DECOR_ADDED) && decor) {
            if (record.placement && !decor->placements.empty()) {
                delete decor->placements.back().get();
                decor->placements.pop_back();
            } else if (!record.placement && !area.decors.empty()) {
                delete area.decors.back().get();
                area.decors.pop_back();
            }
        }
        if (record.areaFlags & CUndoRecord::UNDO_DECOR_TAKEN) {
            if (record.takenPlacement && decor) {
                decor->placements.emplace_front(record.takenPlacement);
                record.takenPlacement = nullptr;
            } else if (record.takenDecor) {
                area.decors.emplace_back(record.takenDecor);
                record.takenDecor = nullptr;
            }
        }
        CDecorPlacement* placement = record.NamedPlacement(area);
        if ((record.areaFlags & CUndoRecord::UNDO_DECOR_POSITION) && placement) {
            placement->pX = record.decorX;
            placement->pY = record.decorY;
        }
        if ((record.areaFlags & CUndoRecord::UNDO_DECOR_ANGLE) && placement)
            placement->angle = record.decorAngle;
        area.bDecoratings = !area.decors.empty();
    }
};

// The fakes of the document's roles with that undo buffer, which lays the
// areas it restores with these roles.
struct DecorEditRoles : FakeEngineRoles
{
    DecorEditRoles() { edits.relayWith.emplace(*this); }
    DecorEditRoles(const DecorEditRoles&) = delete;
    DecorEditRoles& operator=(const DecorEditRoles&) = delete;

    DecorEditRecorder edits;
};
