#pragma once

#include <memory>

class CUndoRecord;

// What an edit of the engine's objects records in the document: the
// one-level undo buffer and the modified mark.
class IEditRecorder
{
public:
    virtual ~IEditRecorder() = default;

    // The one-level undo buffer: every recorded edit empties it first, then
    // adds its records (each in front of the others).
    virtual void ClearUndoBuffer() = 0;
    // Shared so that this seam needs only the declaration of the record.
    virtual void AddUndoRecord(std::shared_ptr<CUndoRecord> record) = 0;
    // Applies every record of the undo buffer, re-lays the areas they name
    // and empties the buffer.
    virtual void RestoreUndoBuffer() = 0;
    // Marks the document modified.
    virtual void SetModified() = 0;
};
