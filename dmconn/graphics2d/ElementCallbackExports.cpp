// The host's general questions and reports about its 2D element objects:
// permissions, selection, deletion, the host's undo of a deletion and the
// user's actions on an element.
#include "ElementCallbacks.h"

#include "CGraphics2DElement.h"
#include "ElementEventTarget.h"
#include "ElementUndo.h"
#include "GraphicElementTable.h"
#include "HostCallbackTables.h"
#include "HostText.h"
#include "DragState.h"
#include "LibraryMessages.h"
#include "ModelKinds.h"
#include "ModelWrappers.h"

#include "DomalDispids.h"

#include <cstring>

namespace dmconn {
namespace {

using platform::Ref;
using platform::Variant;
namespace Events = dispid::DomalEvents;

constexpr int kStoryShownSlot = 53;  // HostModelCallbacks: (story, view)
constexpr int kTextureNameSlot = 106;  // HostModelCallbacks: (texture id)
constexpr int kMaterialTextureIndexOffset = 56;  // in the host's material record

#pragma pack(push, 1)
// What the host tells about a texture dropped onto a 2D element.
struct DropTextureInfo {
    uint32_t object3D;  // 0 = none under the drop point
    float x, y, z;
    int32_t materialIndex;
    const uint8_t* material;  // the hit material's record, null = none
    int32_t textureId;  // of the dropped texture
    int32_t secondValue;
    int32_t firstValue;
};
#pragma pack(pop)

// Gives the masked bits as they stand, not 0 or 1; an unknown handle has none of them.
uint16_t FlagsOf(uint32_t hostHandle, uint16_t mask)
{
    const GraphicElementRecord* record = ElementRecordOf(hostHandle);
    return record ? uint16_t(record->elementData.flags & mask) : 0;
}


// The element object of a record, held while it is used; null for none.
Ref<CGraphics2DElement> ElementOf(const GraphicElementRecord* record)
{
    return Ref<CGraphics2DElement>(record ? record->elementObject : nullptr);
}

// Every element of the leader's client in the leader's group (UserData +N
// for the leader's -N) leaves its collection, with an undo snapshot each.
void RemoveGroupOf(int32_t owner, int32_t userData)
{
    // A leader with UserData -7 takes out the elements with 7. It does not match itself, since -7
    // is not 7, so the caller removes it separately.
    GraphicElementTable& table = ElementTable();
    for (int32_t i = 0; i < table.Count(); ++i) {
        const GraphicElementRecord* member = table.Record(i);
        if (!member || member->ownerConnection != owner || member->elementData.userData != -userData)
            continue;
        // The snapshot comes first, while the element is still in its collection. The record is
        // then fetched again by index instead of reusing the pointer from before the snapshot.
        SaveElementUndo(i);
        if (const Ref<CGraphics2DElement> element = ElementOf(table.Record(i)))
            element->RemoveFromCollection();
    }
}

// The host's undo takes an erased element out of its plan (keeping it for
// the redo) or puts it back; its collection and visibility follow.
void MoveInOrOutOfPlan(uint32_t hostHandle, bool intoPlan)
{
    const ElementEventTarget target(hostHandle);
    const GraphicElementRecord* record = target.Record();
    if (!record)
        return;
    // The reference keeps the element object alive while it changes collections, whatever happens
    // to its record meanwhile.
    if (const Ref<CGraphics2DElement> element = ElementOf(record)) {
        if (intoPlan)
            element->AttachTo(record->descriptor.story, int32_t(record->cutHandle));
        else
            element->DetachFrom(record->descriptor.story, int32_t(record->cutHandle), true);
    }
    // Looked up again, because attaching or detaching works on the element and the earlier pointer
    // may no longer hold. If the record is gone, no flag is changed.
    if (GraphicElementRecord* after = target.Record()) {
        if (intoPlan)
            after->elementData.flags |= kFlagVisible;
        else
            after->elementData.flags &= uint16_t(~kFlagVisible);
    }
}

Variant Object3DArgument(uint32_t object3D)
{
    // Without a 3D object the client still gets an object argument, holding a null reference.
    return object3D ? Variant(FindOrCreateWrapper(int32_t(object3D), kObject3DKind)) : Variant(Ref<platform::DispatchObject>());
}

// The texture of the 3D object that the material record names, as its
// texture collection hands it out; none without either.
Variant TextureOf(const Variant& object3D, const uint8_t* material)
{
    const Ref<platform::DispatchObject> object = object3D.AsObject();
    if (!object || !material)
        return Variant(Ref<platform::DispatchObject>());
    int32_t textureIndex = 0;
    // Copied bytewise, as the host's record is a plain byte pointer with no promise of alignment.
    std::memcpy(&textureIndex, material + kMaterialTextureIndexOffset, sizeof textureIndex);
    Variant collection;
    if (object->Invoke(dispid::IObject3D::GetTextureCollection, platform::DISPATCH_METHOD, {}, &collection, nullptr) < 0)
        return Variant(Ref<platform::DispatchObject>());
    Variant texture;
    // The material counts textures from 0, the collection from 1: index 0 asks for item 1. If the
    // call sets nothing, the texture stays an empty variant.
    if (const Ref<platform::DispatchObject> textures = collection.AsObject())
        textures->Invoke(dispid::ITextureCollection::Item, platform::DISPATCH_METHOD, {Variant(textureIndex + 1)}, &texture,
                         nullptr);
    return texture;
}

Variant DroppedTextureName(int32_t textureId)
{
    // A texture for which the host has no name reaches the client as an empty string.
    const char* name = CallHostSlot<const char*>(HostModelCallbacks, kTextureNameSlot, textureId);
    return name ? Variant(FromHostText(name)) : Variant(QString());
}

} // namespace
} // namespace dmconn

using namespace dmconn;

extern "C" {

// The result is the flag bit itself, so callers may test it for non-zero but not compare it with
// 1.
int32_t dqLinkKonstObjEraseable(uint32_t hostHandle) { return FlagsOf(hostHandle, kFlagDeletable); }

int32_t dqLinkKonstObjIsMoveable(uint32_t hostHandle) { return FlagsOf(hostHandle, kFlagMoveable); }

int32_t dqLinkKonstObjIsSelectable(uint32_t hostHandle)
{
    const GraphicElementRecord* record = ElementRecordOf(hostHandle);
    if (!record) {
        TraceLine(QStringLiteral("dqLinkKonstObjIsSelectable: object not found ----> FALSE\n"));
        return 0;
    }
    // Disabled wins over selectable: an element with both flags cannot be picked.
    const uint16_t flags = record->elementData.flags;
    return (flags & kFlagSelectable) && !(flags & kFlagDisabled) ? 1 : 0;
}

int32_t dqLinkKonstObjVisible(uint32_t hostHandle, uint32_t view)
{
    const GraphicElementRecord* record = ElementRecordOf(hostHandle);
    if (!record || !(record->elementData.flags & kFlagVisible))
        return 0;
    // An element without a story is shown in every view; for the others the host decides whether
    // their story is shown in this view.
    if (record->descriptor.story == 0)
        return 1;
    return CallHostSlot<int32_t>(HostModelCallbacks, kStoryShownSlot, record->descriptor.story, view) ? 1 : 0;
}

int32_t dqLinkKonstObjCopy(uint32_t, uint32_t) { return 0; }

void dqLinkKonstObjSelect(uint32_t hostHandle, int32_t selected, int32_t extended)
{
    // While selection is inhibited the selected flag stays as it was too, not just the event is
    // held back.
    if (ElementTable().SelectionInhibited()) {
        TraceLine(QStringLiteral("Not delivering selection event: inhibit = TRUE\n"));
        return;
    }
    const ElementEventTarget target(hostHandle);
    GraphicElementRecord* record = target.Record();
    if (!record)
        return;
    uint16_t& flags = record->elementData.flags;
    // Read before the flag changes, because the event reports both the old and the new state.
    const bool wasSelected = flags & kFlagSelected;
    if (!selected) {
        flags &= uint16_t(~kFlagSelected);
    } else if ((record->state & (kStateDragStarted | kStateDragMoving)) && wasSelected) {
        // A repeated select during a drag ends here without an event; a deselect in the same state
        // still goes through.
        TraceLine(QStringLiteral("Ignoring select event, already selected & moving\n"));
        return;
    } else {
        flags |= kFlagSelected;
    }
    // The flag is already updated at this point, so the record follows the host's selection even
    // when no client listens.
    if (!target.Application())
        return;
    TraceLine(QStringLiteral("Selection changed\n"));
    // The host passes no position with a selection, so the event carries the point of the last hit
    // test. The snap radius loses its fraction: 7.5 is sent as 7.
    const LastHitTest& last = CurrentLastHitTest();
    target.Fire(Events::Graphics2DSelectionChanged,
                {target.ElementArgument(), Variant(last.point.x), Variant(last.point.y), EventBool(selected), EventBool(extended),
                 EventBool(wasSelected), Variant(last.pixelScale), Variant(int32_t(last.snapRadius))});
}

// The client is asked first; the element and its group leave their
// collections only when it allowed the deletion, so that a refused delete
// leaves the client's collection as the host's plan shows it.
int32_t dqLinkKonstObjDoErase(uint32_t hostHandle)
{
    const ElementEventTarget target(hostHandle);
    const GraphicElementRecord* record = target.Record();
    if (!record || !(record->elementData.flags & kFlagDeletable) || !target.Application())
        return 0;
    // Deletion is allowed unless the client's handler sets this to false. It is passed by
    // reference, so it must live until the event returns.
    Variant allowDelete = EventBool(true);
    target.Fire(Events::Graphics2DDeleted, {target.ElementArgument(), Variant::ByRef(&allowDelete)});
    if (!EventBoolIsTrue(allowDelete))
        return 0;
    // The handler may itself have removed the element. The record is therefore looked up again,
    // and one that is gone counts as erased.
    record = target.Record();
    if (!record)
        return 1;
    // Copied out before the group is removed, since the record pointer is not to be relied on
    // after that. A negative UserData marks a group leader; for other values just the element
    // itself goes.
    const int32_t owner = record->ownerConnection;
    const int32_t userData = record->elementData.userData;
    if (userData < 0)
        RemoveGroupOf(owner, userData);
    // Looked up once more, because removing the group ran code of other elements in between.
    if (const Ref<CGraphics2DElement> element = ElementOf(target.Record()))
        element->RemoveFromCollection();
    return 1;
}

int32_t dqLinkKonstObjUndoErase(uint32_t hostHandle)
{
    // Detaches the element and clears its visible flag, so dqLinkKonstObjVisible answers 0 until
    // dqLinkKonstObjInsert puts it back. The result is 1 even for an unknown handle.
    MoveInOrOutOfPlan(hostHandle, false);
    return 1;
}

int32_t dqLinkKonstObjInsert(uint32_t hostHandle)
{
    MoveInOrOutOfPlan(hostHandle, true);
    return 1;
}

int32_t dqLinkKonstObjDBLCLK(uint32_t hostHandle)
{
    const ElementEventTarget target(hostHandle);
    if (!target.Found() || !target.Application())
        return 0;
    // The 1 returned after this says that the event was fired for a known element with an
    // application, not that the client handled it.
    target.Fire(Events::Graphics2DDoubleClick, {target.ElementArgument()});
    return 1;
}

int32_t dqLinkKonstObjFloorHeightsChanged(uint32_t hostHandle)
{
    const ElementEventTarget target(hostHandle);
    if (!target.Found())
        return 0;
    // Unlike the double click, this does not look for an application first; a known element is
    // enough for the result 1.
    target.Fire(Events::Graphics2DStoryHeightsChanged, {target.ElementArgument()});
    return 1;
}

int32_t dqLinkKonstObjDBLCLK3D(uint32_t hostHandle, uint32_t object3D, int32_t secondValue, int32_t firstValue,
                               int32_t* redrawObject, int32_t* redrawAll)
{
    const ElementEventTarget target(hostHandle);
    if (!target.Found())
        return 0;
    // A known element without an application gives 1, but the two redraw outputs are left
    // unwritten, so the caller must set them beforehand.
    IClientApplication* application = target.Application();
    if (!application)
        return 1;
    Variant redrawOne = EventBool(false);
    Variant redrawEverything = EventBool(false);
    // The two values are not event arguments; the client can find them only in the application's
    // event context, which is set around this one event and cleared afterwards. The host passes
    // the second value before the first, and here they change places.
    application->SetEventContext(1, firstValue, secondValue);
    target.Fire(Events::Object3DDoubleClicked, {Object3DArgument(object3D), target.ElementArgument(),
                                                Variant::ByRef(&redrawOne), Variant::ByRef(&redrawEverything)});
    application->SetEventContext(0, 0, 0);
    // Both answers start as false, so a client that sets nothing asks for no redraw. Either output
    // pointer may be null.
    if (redrawObject)
        *redrawObject = EventBoolIsTrue(redrawOne) ? 1 : 0;
    if (redrawAll)
        *redrawAll = EventBoolIsTrue(redrawEverything) ? 1 : 0;
    return 1;
}

int32_t dqLinkKonstObjDropTexture(uint32_t hostHandle, const void* info, int32_t* exchangeTexture,
                                  int32_t* redrawWholeScene)
{
    const ElementEventTarget target(hostHandle);
    if (!target.Found() || !info)
        return 0;
    IClientApplication* application = target.Application();
    if (!application)
        return 1;
    DropTextureInfo drop;
    // The packed record is copied whole, so the later steps do not depend on how the host's
    // pointer is aligned.
    std::memcpy(&drop, info, sizeof drop);
    // Made once and used twice: as an argument of the event and as the object whose textures are
    // searched.
    const Variant object3D = Object3DArgument(drop.object3D);
    // The defaults hold when the client changes nothing: the function returns 1 for the redraw,
    // the exchange output is 1 and the whole-scene output 0.
    Variant redraw = EventBool(true);
    Variant wholeScene = EventBool(false);
    Variant autoExchange = EventBool(true);
    application->SetEventContext(1, drop.firstValue, drop.secondValue);
    target.Fire(Events::TextureDropped,
                {target.ElementArgument(), object3D, Variant(drop.materialIndex), TextureOf(object3D, drop.material),
                 DroppedTextureName(drop.textureId), Variant(drop.x), Variant(drop.y), Variant(drop.z),
                 Variant::ByRef(&redraw), Variant::ByRef(&wholeScene), Variant::ByRef(&autoExchange)});
    application->SetEventContext(0, 0, 0);
    if (exchangeTexture)
        *exchangeTexture = EventBoolIsTrue(autoExchange) ? 1 : 0;
    if (redrawWholeScene)
        *redrawWholeScene = EventBoolIsTrue(wholeScene) ? 1 : 0;
    // The plain redraw answer is the return value; the other two go through the pointers.
    return EventBoolIsTrue(redraw) ? 1 : 0;
}
}
