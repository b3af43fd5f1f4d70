#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

class CPatternList;
class CTileArea;
class CTileAreaList;
class CUndoRecord;

// The project document's one-level undo: the records of the last edit of
// tile areas, their laying, outlines and decors, newest at the head. An
// edit empties the buffer (RemoveAll) and adds its records; Restore takes
// the edit back once. The buffer owns its records and, through them, what
// they hold (see CUndoRecord). The area list and the pattern list must
// outlive it. Only its operations change it: a const buffer hands out its
// records and areas const.
class CUndoBuffer
{
public:
    CUndoBuffer(CTileAreaList& areaList, CPatternList& patternList);
    ~CUndoBuffer();
    CUndoBuffer(const CUndoBuffer&) = delete;
    CUndoBuffer& operator=(const CUndoBuffer&) = delete;

    // Puts the record at the head (it is applied first); null is ignored.
    void AddHead(std::shared_ptr<CUndoRecord> record);
    // Releases and drops every record. Returns 0.
    int32_t RemoveAll();
    // Applies every record from the head, with relay lays each area that
    // they name once more, then drops every record. Returns 0.
    int32_t Restore(bool relay);
    // Some record matches the category (1, 2, 4 or 8) and all the flags of
    // that category's word; false for an empty buffer.
    bool HasRecord(uint32_t category, uint32_t flags) const;
    // The Undo command is enabled while this is not 0.
    int32_t GetCount() const { return static_cast<int32_t>(m_records.size()); }
    // The records, newest first.
    std::vector<const CUndoRecord*> Records() const;
    // The areas that the undo running now lays again; none between undos.
    std::vector<const CTileArea*> AreasToRelay() const;

private:
    void CollectAreasToRelay(const std::list<std::shared_ptr<CUndoRecord>>& applied);
    // Lays every area to relay again (a normal laying).
    void RelayAreas();

    // Newest first.
    std::list<std::shared_ptr<CUndoRecord>> m_records;
    // The areas to lay again after an undo; empty between undos. Not owned.
    std::list<CTileArea*> m_areas;

    CTileAreaList& m_areaList;
    CPatternList& m_patternList;
};
