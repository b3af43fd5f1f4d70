#pragma once

#include "host/IEditRecorder.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class CUndoRecord;

// The document's undo buffer and modified mark for engine tests: keeps the
// records (newest first) and counts the modified marks and the restores.
class FakeEditRecorder : public IEditRecorder
{
public:
    void ClearUndoBuffer() override { undoRecords.clear(); }
    void AddUndoRecord(std::shared_ptr<CUndoRecord> record) override
    {
        undoRecords.insert(undoRecords.begin(), std::move(record));
    }
    void RestoreUndoBuffer() override
    {
        ++restoreCount;
        ClearUndoBuffer();
    }
    void SetModified() override { ++modifiedCount; }

    std::vector<std::shared_ptr<CUndoRecord>> undoRecords;
    int32_t modifiedCount = 0;
    int32_t restoreCount = 0;
};
