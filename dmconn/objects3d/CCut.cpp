/*
 * Answers for a section line by asking the host on each access; apart from its handle, the object
 * keeps only the collection of 2D elements. Slot 326 serves two questions, the story and the
 * record, and a null pointer marks the part that is not wanted. The story handle found this way
 * feeds both the Story property and the owner of the collection.
 */
#include "CCut.h"

#include "AnnotationRecords.h"
#include "CGraphics2DCollection.h"
#include "HostCallbackTables.h"
#include "ModelIdentity.h"
#include "ModelKinds.h"
#include "ModelWrappers.h"

#include "DomalTypeLibrary.h"

namespace dmconn {

using namespace platform;

namespace {
}

CCut::CCut() : DispatchObject(&Members()) {}

int32_t CCut::StoryHandle() const
{
    // Starts at 0, so a call that writes no story gives 0.
    int32_t story = 0;
    CallHostSlot<int32_t>(HostModelCallbacks, kCutRecordSlot, Handle(), static_cast<CutRecord*>(nullptr), &story);
    return story;
}

HRESULT CCut::Graphics2D(DispatchCall& call)
{
    // The collection is built once and then handed out again, so every caller works on the same
    // object. Its owner, story first and cut second, is set from the handles valid at that first
    // ask.
    if (!m_graphics) {
        Ref<CGraphics2DCollection> elements(new CGraphics2DCollection);
        elements->SetOwner(StoryHandle(), Handle());
        m_graphics = elements;
    }
    call.result = Variant(m_graphics);
    return S_OK;
}

// 0, 0, 0, 0 and false for a cut the host does not know.
HRESULT CCut::GetReferenceLine(DispatchCall& call)
{
    // The whole record is fetched once for the four values; the null story pointer leaves the
    // story out.
    CutRecord record{};
    const bool known = CallHostSlot<int32_t>(HostModelCallbacks, kCutRecordSlot, Handle(), &record,
                                             static_cast<int32_t*>(nullptr)) != 0;
    // Copies the line's floats one by one from their byte offset: i = 2 reads the 4 bytes at
    // offset line + 8. The arguments are written for an unknown cut too, so the caller gets zeros
    // and not its old values.
    for (int i = 0; i < 4; ++i) {
        float value = 0;
        if (known)
            std::memcpy(&value, reinterpret_cast<const char*>(&record) + offsetof(CutRecord, line) + 4 * i, 4);
        call.arguments[i].SetReferenced(Variant(value));
    }
    call.result = Variant(known);
    return S_OK;
}

const DispatchInterface& CCut::Members()
{
    using K = DispatchKind;
    // Shared by all cuts, so the handlers hold no state of their own and reach the cut through
    // self.
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("ICut"),
        {
            {"Graphics2D", K::PropertyGet, Handler(&CCut::Graphics2D)},
            {"History", K::PropertyGet,
             [](DispatchObject& self, DispatchCall& call) {
                 call.result = Variant(HostHistoryOf(static_cast<CCut&>(self).Handle(), &self));
                 return S_OK;
             }},
            {"id", K::PropertyGet,
             [](DispatchObject& self, DispatchCall& call) {
                 call.result = Variant(HostIdOf(static_cast<CCut&>(self).Handle()));
                 return S_OK;
             }},
            {"Story", K::PropertyGet,
             [](DispatchObject& self, DispatchCall& call) {
                 call.result = Variant(FindOrCreateWrapper(static_cast<CCut&>(self).StoryHandle(), kStoryKind));
                 return S_OK;
             }},
            {"GetReferenceLine", K::Method, Handler(&CCut::GetReferenceLine)},
        });
    return table;
}

} // namespace dmconn
