#pragma once
// The library's table of the 2D graphic elements that clients create. The
// host's plan knows a placed element only by its host handle and a small
// descriptor; everything else lives in the element's record here, and every
// change of an element is bracketed by BeginChange / EndChange so that the
// host repaints it before and after. Host thread only.
//
// Every index that comes from outside (the host, an undo entry, an element
// object) is checked: in range, in use and, where the caller kept one, of
// the same generation; anything else counts as no element.
#include "GraphicElementRecords.h"
#include "Graphics2DElements.h"

#include <cstdint>
#include <vector>

namespace dmconn {

class CGraphics2DElement;

struct GraphicElementRecord {
    HostPrimitiveDescriptor descriptor;
    GraphicElementData elementData;
    GraphicElementData feedbackCopy;  // valid while kStateFeedbackCopy
    uint32_t penSlot;
    uint32_t brushSlot;
    int32_t ownerConnection;  // -1 when free
    uint32_t lastUndoSequence;
    uint32_t hostHandle;  // 0: not in the plan
    uint32_t linkedObject3D;  // the 3D object whose plan outline this is
    uint32_t cutHandle;
    // Not a counted reference: the object's last release gives its record
    // back, so the record cannot keep it alive.
    CGraphics2DElement* elementObject;
    uint32_t state;
    uint32_t generation;  // counts the record's allocations
};

class GraphicElementTable final : public Graphics2DElements {
public:
    // Records beyond this are refused: an allocation gives kNoElement.
    static constexpr int32_t kMaxRecords = 1 << 20;
    static constexpr int32_t kFirstCapacity = 256;

    int32_t Count() const { return m_count; }
    int32_t Capacity() const { return int32_t(m_records.size()); }
    uint32_t PlanScale() const { return m_planScale; }

    // A free record for the owner and the element; kNoElement when the table is full.
    int32_t Alloc(int32_t ownerConnection, CGraphics2DElement* element);
    // n free records for one owner without element objects, ascending; false
    // (nothing taken) when they do not fit.
    bool AllocMany(int32_t ownerConnection, int32_t n, std::vector<int32_t>* indexes);
    void Free(int32_t index);

    // The record of an index in use; null for any other.
    GraphicElementRecord* Record(int32_t index);
    // The same, only while the record still has that generation.
    GraphicElementRecord* Record(int32_t index, uint32_t generation);
    // The live data; null (and a trace line) for no element.
    GraphicElementData* Data(int32_t index);

    // The start of every change: the undo snapshot when asked, the old
    // picture erased; the live data, null for no element.
    GraphicElementData* BeginChange(int32_t index, bool withUndo);
    // The end: the new picture shown, the host's selection following.
    void EndChange(int32_t index, bool selectionChanged);

    CGraphics2DElement* Element(int32_t index);
    void SetElement(int32_t index, CGraphics2DElement* element);
    // The record takes the picture (a packed DIB whose BITMAPINFO is
    // headerSize bytes) in every case; a record of another kind frees it.
    void SetImage(int32_t index, void* picture, uint32_t headerSize);
    void KeepOnRelease(int32_t index);
    // The element object goes: a placed record leaves the plan (the host's
    // destroy frees it), any other is freed now.
    void Release(int32_t index);
    bool IsOwnedBy(int32_t index, int32_t connection);
    // The element index of a host handle; kNoElement when the host knows none.
    int32_t IndexOfHostHandle(uint32_t hostHandle);
    // The host destroyed its plan object.
    void Destroy(uint32_t hostHandle);

    // Graphics2DElements
    void UpdateElementsForScale(int32_t planScale) override;
    void RemoveOnCloseProject() override;
    void ReselectAfterUndo() override;
    void RemoveOfOwner(int32_t connection) override;
    void DrawPrimitivesXor(int32_t connection, const float* point, intptr_t value, int32_t view) override;
    void EndPrimitivesXorMove(int32_t connection) override;
    bool TakeFeedbackChanged() override;

    void SetFeedbackChanged() { m_feedbackChanged = true; }
    bool FeedbackChanged() const { return m_feedbackChanged; }
    bool SelectionInhibited() const { return m_selectionInhibit; }
    // Runs a host selection call without its events reaching the clients.
    template<class Call>
    void WithSelectionInhibited(Call call)
    {
        m_selectionInhibit = true;
        call();
        m_selectionInhibit = false;
    }

    // The library's clean-up: every record's buffers and the table go.
    void FreeAll();

private:
    void Init(int32_t index, int32_t ownerConnection);
    void Grow(int32_t atLeast);
    // Erases a placed record and asks the host to remove it, or frees it.
    void RemoveRecord(int32_t index);
    template<class Pick>
    void RemoveWhere(Pick pick);

    std::vector<GraphicElementRecord> m_records;  // size is the capacity
    int32_t m_count = 0;
    int32_t m_firstFree = 0;
    uint32_t m_planScale = 0;
    uint32_t m_nextGeneration = 1;
    bool m_feedbackChanged = false;
    bool m_selectionInhibit = false;
    bool m_wasSelected = false;  // at the last BeginChange
};

// The library's one table.
GraphicElementTable& ElementTable();

// The record of the element the host knows by the handle; null for none.
GraphicElementRecord* ElementRecordOf(uint32_t hostHandle);

inline bool IsVisible(const GraphicElementRecord& record) { return record.elementData.flags & kFlagVisible; }

// Only a placed element has a picture in the host: nothing for handle 0.
void RedrawPrimitive(uint32_t hostHandle);

// Frees what element data own and clears them: the points always, text,
// picture and custom marks only with freeAll.
void FreeElementData(GraphicElementData* data, bool freeAll);

// The host's primitive slots this table calls.
namespace primitive_slot {
constexpr int kInsert = 0;
constexpr int kRemove = 1;
constexpr int kIndexOf = 2;
constexpr int kRedraw = 3;
constexpr int kLinkOutline = 4;
constexpr int kSelect = 6;
constexpr int kZOrder = 7;
constexpr int kNextInZOrder = 8;
constexpr int kLayer = 9;
} // namespace primitive_slot

} // namespace dmconn
