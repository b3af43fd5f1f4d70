/*
 * Carries changes to records of the element table over to the host through its primitive
 * callbacks, and brings host handles back as table indices. Most calls look the record up first,
 * then change it and ask for a redraw if it is visible. Insert2DPrimitive fills the descriptor and
 * stores the returned host handle, which the redraw, layer, order and link calls then use. A
 * record in story -1 has no handle; a change to it raises the table's feedback flag instead. The
 * record owns its caption and custom marks as malloc'ed memory, which is freed here when replaced.
 */
#include "ElementHostServices.h"

#include "ClientConnections.h"
#include "ElementUndo.h"
#include "GraphicElementTable.h"
#include "HostCallbackTables.h"
#include "IOutlinedObject.h"
#include "LibraryMessages.h"
#include "ModelKinds.h"
#include "ModelWrappers.h"

#include "DomalStringTable.h"
#include "files/CodePageText.h"

#include <array>
#include <cstdlib>
#include <cstring>

namespace dmconn {

using namespace platform;

namespace {

// String numbers: the table in Get2DPrimitiveKindName holds offsets from the first one, and the
// second serves kinds without a name of their own.
constexpr uint32_t kFirstKindName = 50;
constexpr uint32_t kOtherKindName = 58;

void LinkSlot(uint32_t hostHandle, uint32_t object3D, int32_t flags, int32_t cursor, const char* hint)
{
    CallHostSlot<void>(HostPrimitiveCallbacks, primitive_slot::kLinkOutline, hostHandle, object3D, flags, cursor,
                       hint);
}

} // namespace

const QByteArray& Get2DPrimitiveKindName(uint16_t kind)
{
    // Loaded once, on the first call, and kept for the life of the program. This lets
    // Insert2DPrimitive put a bare pointer to a name into a descriptor. A string that cannot be
    // encoded becomes an empty name.
    static const std::array<QByteArray, 9> names = [] {
        std::array<QByteArray, 9> loaded;
        for (uint32_t i = 0; i < loaded.size(); ++i)
            loaded[i] = EncodeCodePage(LoadDomalString(kFirstKindName + i), kAnsiCodePage).value_or(QByteArray());
        return loaded;
    }();
    // Rounded shapes are named as their plain ones.
    static constexpr uint32_t kNameOfKind[] = {8, 0, 1, 2, 3, 4, 5, 6, 7, 4, 5};
    // Kind 1 gives offset 0, string 50; kind 9 gives offset 4, string 54, the same as kind 5. Kind
    // 0 and kinds past the table give offset 8, string 58.
    return names[kind < std::size(kNameOfKind) ? kNameOfKind[kind] : kOtherKindName - kFirstKindName];
}

uint32_t Insert2DPrimitive(int32_t index, int32_t story, uint32_t layer, uint32_t cut)
{
    GraphicElementTable& table = ElementTable();
    GraphicElementRecord* record = table.Record(index);
    if (!record)
        return 0;
    HostPrimitiveDescriptor& descriptor = record->descriptor;
    // Starts from defaults so that a record placed again keeps no undo flags or kind name from its
    // earlier placement; both are set below only if the owner's connection has an undo mode.
    descriptor = HostPrimitiveDescriptor{};
    descriptor.story = story;
    descriptor.layer = layer;
    record->cutHandle = cut;
    const int32_t undoFlags = ClientConnections().UndoMode2D(record->ownerConnection);
    if (story != -1 && undoFlags != 0) {
        descriptor.undoFlags = uint32_t(undoFlags) & (kUndoInsert | kUndoDelete);
        descriptor.kindName = Get2DPrimitiveKindName(record->elementData.kind).constData();
    }
    // Feedback elements stop here with handle 0, so later calls that test the handle leave the
    // host alone. The state bit and the table's flag note that the element is still to be drawn.
    if (story == -1) {
        record->hostHandle = 0;
        record->state |= kStateToolNotDrawn;
        table.SetFeedbackChanged();
        return 0;
    }
    // The descriptor must be complete before the insert call, which hands the host its address.
    descriptor.index = uint32_t(index);
    record->hostHandle = CallHostSlot<uint32_t>(HostPrimitiveCallbacks, primitive_slot::kInsert, &descriptor, cut);
    if (IsVisible(*record))
        RedrawPrimitive(record->hostHandle);
    // The host learns of a selection the element data already carries. The table's selection
    // handling is inhibited meanwhile, since this only repeats a known state.
    if (record->elementData.flags & kFlagSelected) {
        const uint32_t handle = record->hostHandle;
        table.WithSelectionInhibited([handle] {
            CallHostSlot<void>(HostPrimitiveCallbacks, primitive_slot::kSelect, handle, int32_t(1), int32_t(0));
        });
    }
    return record->hostHandle;
}

void Refresh2DPrimitive(int32_t index)
{
    GraphicElementRecord* record = ElementTable().Record(index);
    if (!record)
        return;
    // A feedback element has no host handle, so raising the flag is all that happens for it; a
    // placed element takes the redraw below.
    if (record->descriptor.story == -1)
        ElementTable().SetFeedbackChanged();
    if (record->hostHandle)
        RedrawPrimitive(record->hostHandle);
}

void Set2DPrimitiveCaption(int32_t index, const char* text)
{
    GraphicElementRecord* record = ElementTable().Record(index);
    if (!record)
        return;
    // Redrawn before and after the change, because the old and the new text may cover different
    // areas.
    if (IsVisible(*record))
        RedrawPrimitive(record->hostHandle);
    GraphicElementData& data = record->elementData;
    std::free(data.buffer);
    data.buffer = nullptr;
    if (text) {
        const std::size_t size = std::strlen(text) + 1;
        data.buffer = std::malloc(size);
        std::memcpy(data.buffer, text, size);
    }
    if (record->descriptor.story == -1)
        ElementTable().SetFeedbackChanged();
    if (IsVisible(*record))
        RedrawPrimitive(record->hostHandle);
}

// Hands out the record's own buffer, not a copy: the pointer is good only until the next
// Set2DPrimitiveCaption on this index frees it.
const char* Get2DPrimitiveCaption(int32_t index)
{
    const GraphicElementRecord* record = ElementTable().Record(index);
    return record ? static_cast<const char*>(record->elementData.buffer) : nullptr;
}

void Set2DPrimitiveMarks(int32_t index, uint16_t marksMode)
{
    if (!ElementTable().Record(index)) {
        TraceLine(QStringLiteral("Set2DPrimitiveMarks: bad index, aborting\n"));
        return;
    }
    // Null points make the other overload free the old custom marks and set their count to 0.
    Set2DPrimitiveMarks(index, marksMode, 0, nullptr);
}

void Set2DPrimitiveMarks(int32_t index, uint16_t marksMode, uint32_t count, float* points)
{
    GraphicElementRecord* record = ElementTable().Record(index);
    if (!record) {
        // Ownership of the points passes to this function even when the index is bad, so they are
        // freed here and the caller must not free them again.
        std::free(points);
        return;
    }
    GraphicElementData& data = record->elementData;
    std::free(data.customMarks);
    data.customMarks = points;
    // The count follows the pointer: a null pointer with count 5 stores 0, so loops over the marks
    // never read through null.
    data.customMarkCount = points ? count : 0;
    data.marksMode = marksMode;
    if (IsVisible(*record))
        RedrawPrimitive(record->hostHandle);
}

void Set2DPrimitiveZOrder(int32_t index, bool toFront)
{
    if (const GraphicElementRecord* record = ElementTable().Record(index))
        CallHostSlot<void>(HostPrimitiveCallbacks, primitive_slot::kZOrder, record->hostHandle,
                           int32_t(toFront ? 1 : 0));
}

bool Set2DPrimitiveLayer(int32_t index, uint32_t layer)
{
    GraphicElementRecord* record = ElementTable().Record(index);
    if (!record || record->descriptor.layer == layer)
        return false;
    // The undo state is saved while the record still holds the old layer. The test above keeps a
    // call that changes nothing from saving one.
    SaveElementUndo(index);
    if (!CallHostSlot<int32_t>(HostPrimitiveCallbacks, primitive_slot::kLayer, record->hostHandle, layer))
        return false;
    // Written only after the host has accepted, so record and host agree on the layer when it
    // refuses.
    record->descriptor.layer = layer;
    return true;
}

int32_t Next2DPrimitiveInZOrder(int32_t index, bool increasing)
{
    const GraphicElementRecord* record = ElementTable().Record(index);
    // Handle 0 stands for no current element and asks for the first one. A 0 in return means the
    // end of the order and becomes kNoElement.
    const uint32_t next = CallHostSlot<uint32_t>(HostPrimitiveCallbacks, primitive_slot::kNextInZOrder,
                                                 record ? record->hostHandle : 0U, int32_t(increasing ? 1 : 0));
    return next ? ElementTable().IndexOfHostHandle(next) : kNoElement;
}

void Mark2DPrimitiveDetached(int32_t index)
{
    if (GraphicElementRecord* record = ElementTable().Record(index))
        record->state |= kStateDetached;
}

void Link2DOutlineTo3DObject(uint32_t object3D, int32_t index, int32_t flags, int32_t cursor, const QByteArray& hint)
{
    GraphicElementRecord* record = ElementTable().Record(index);
    if (!record)
        return;
    record->linkedObject3D = object3D;
    LinkSlot(record->hostHandle, object3D, flags, cursor, hint.isNull() ? "" : hint.constData());
}

// Clears the host's side of the link with object 0 and a null hint, then the record's. The search
// stops at the first match, so a second record linked to the same object keeps its link.
void Unlink2DOutlineOf3DObject(uint32_t object3D)
{
    GraphicElementTable& table = ElementTable();
    for (int32_t i = 0; i < table.Count(); ++i) {
        GraphicElementRecord* record = table.Record(i);
        if (record && record->linkedObject3D == object3D) {
            LinkSlot(record->hostHandle, 0, 0, 0, nullptr);
            record->linkedObject3D = 0;
            return;
        }
    }
}

void EndOutlineLink(uint32_t object3D)
{
    // The reference holds the wrapper while ForgetOutline runs. An object that does not implement
    // IOutlinedObject is passed over.
    const Ref<DispatchObject> wrapper = FindOrCreateWrapper(int32_t(object3D), kObject3DKind);
    if (auto* object = dynamic_cast<IOutlinedObject*>(wrapper.Get()))
        object->ForgetOutline();
}

} // namespace dmconn
