/*
 * Implements the behaviour the 2D element classes share, on top of records in the element table.
 * An element holds an index and a generation, and operations that touch the record first go
 * through GetIndex, which yields kNoElement once the record is no longer this element's. Reads go
 * through ReadElementData, while writes sit between BeginElementChange and CommitElementChange so
 * that the table sees one closed change. Placement is kept as a story and cut pair, from which the
 * owning collection is looked up on demand. The dispatch handlers at the end are combined with a
 * class's own into one member table.
 */
#include "CGraphics2DElement.h"

#include "CGraphics2DCollection.h"
#include "ClientConnections.h"
#include "ElementHatch.h"
#include "ElementHostServices.h"
#include "GraphicElementTable.h"
#include "LibraryMessages.h"
#include "ModelKinds.h"
#include "ModelWrappers.h"

#include <cstdlib>
#include <cstring>

namespace dmconn {

using namespace platform;

namespace {

// What an element without a record reads and writes.
GraphicElementData g_scratch;

// The cast is unchecked, so handlers using it may only stand in member tables of classes derived
// from CGraphics2DElement.
CGraphics2DElement& Self(DispatchObject& self) { return static_cast<CGraphics2DElement&>(self); }

// The 2D element collection an owner object hands out.
Ref<CGraphics2DCollection> Graphics2DOf(const Ref<DispatchObject>& owner)
{
    // The owner is asked by name through its dispatch interface, so stories, cuts and the
    // application need no common C++ base. A missing owner, an unknown name or a failed get all
    // end in a null reference.
    DISPID dispid = DISPID_UNKNOWN;
    if (!owner || owner->GetIDsOfNames(QStringLiteral("Graphics2D"), &dispid) != S_OK)
        return {};
    Variant result;
    if (owner->Invoke(dispid, DISPATCH_PROPERTYGET, {}, &result, nullptr) != S_OK)
        return {};
    // The dynamic_cast turns any other object, or none, into null, so callers only have to test
    // the result.
    return Ref<CGraphics2DCollection>(dynamic_cast<CGraphics2DCollection*>(result.AsObject().Get()));
}

// The wrapper of a handle when it is of the interface named.
Ref<DispatchObject> WrapperAs(Ref<DispatchObject> wrapper, const char* interfaceName)
{
    // The interface is recognised by the name of its member table; a wrapper without a table
    // counts as a mismatch and gives null.
    const DispatchInterface* members = wrapper ? wrapper->MemberTable() : nullptr;
    return members && members->Name() == QLatin1String(interfaceName) ? wrapper : Ref<DispatchObject>();
}

} // namespace

CGraphics2DElement::CGraphics2DElement(const DispatchInterface* members) : DispatchObject(members) {}

CGraphics2DElement::~CGraphics2DElement() { ReleaseRecord(); }

// Index and generation must be stored before the hooks run, because InitKind and WriteObjectState
// may write through BeginElementChange, which needs GetIndex to succeed. Without them the kind
// would land in the scratch area and be lost. The new element starts unplaced, with story and cut
// 0.
bool CGraphics2DElement::Create(int32_t connection, int32_t layer)
{
    m_connection = connection;
    m_layer = layer;
    GraphicElementTable& table = ElementTable();
    m_index = table.Alloc(connection, this);
    if (m_index == kNoElement)
        return false;
    m_generation = table.Record(m_index)->generation;
    m_story = 0;
    m_cut = 0;
    InitKind();
    WriteObjectState();
    return true;
}

// Unlike Create, this runs neither InitKind nor WriteObjectState, so the data already in the
// imported record stays as it is. An index without a record leaves the element unchanged.
void CGraphics2DElement::AttachImportedRecord(int32_t index, int32_t connection, int32_t layer)
{
    GraphicElementTable& table = ElementTable();
    if (!table.Record(index))
        return;
    m_index = index;
    m_generation = table.Record(index)->generation;
    m_connection = connection;
    m_layer = layer;
    // Registers this object with the record; GetIndex accepts a record only when its elementObject
    // is this element.
    table.SetElement(index, this);
}

// Two checks guard against a stale index: the generation must match the one noted when the record
// was taken, and the record must name this object. If index 7 was noted with generation 3 and the
// slot now has generation 4, the answer is kNoElement.
int32_t CGraphics2DElement::GetIndex() const
{
    const GraphicElementRecord* record = ElementTable().Record(m_index, m_generation);
    return record && record->elementObject == this ? m_index : kNoElement;
}

// The pointer leads straight into the record, so it should be used at once and not kept across
// calls that may release the record.
GraphicElementData* CGraphics2DElement::LiveData() const
{
    const int32_t index = GetIndex();
    return index == kNoElement ? nullptr : &ElementTable().Record(index)->elementData;
}

const GraphicElementData& CGraphics2DElement::ReadElementData() const
{
    if (const GraphicElementData* data = LiveData())
        return *data;
    // Dropped puts also write to the shared scratch area, so it is cleared before each such read;
    // otherwise one element's lost value would show up in another's get.
    std::memset(&g_scratch, 0, sizeof g_scratch);
    return g_scratch;
}

// Each call needs a matching CommitElementChange. Without a record both still work: the write goes
// to the scratch area and the commit returns early, so callers need no check of their own.
GraphicElementData& CGraphics2DElement::BeginElementChange(bool withUndo)
{
    const int32_t index = GetIndex();
    if (index == kNoElement)
        return g_scratch;
    return *ElementTable().BeginChange(index, withUndo);
}

void CGraphics2DElement::CommitElementChange(bool selectionChanged)
{
    const int32_t index = GetIndex();
    if (index == kNoElement)
        return;
    // Remembers that something changed, so that a collection switching updates on again redraws
    // only elements that need it.
    m_changed = true;
    ElementTable().EndChange(index, selectionChanged);
}

// The index is read before m_index is cleared, since GetIndex depends on it, and cleared before
// the table's Release, so a call back into this element during the release already finds no
// record. A second call does nothing.
void CGraphics2DElement::ReleaseRecord()
{
    const int32_t index = GetIndex();
    m_index = kNoElement;
    if (index == kNoElement)
        return;
    m_customMarks.Reset();
    ElementTable().Release(index);
}

// Story and cut are stored even without a live record; only the insertion into the host's drawing
// needs one.
void CGraphics2DElement::PlaceOnStory(int32_t story, int32_t cut)
{
    m_story = story;
    m_cut = cut;
    const int32_t index = GetIndex();
    if (index != kNoElement)
        Insert2DPrimitive(index, story, uint32_t(m_layer), uint32_t(cut));
}

// Hides the element and takes it out of its place but keeps its record, so it can be placed again.
// Without a live record nothing happens, not even to story and cut.
void CGraphics2DElement::DetachFrom(int32_t story, int32_t cut, bool removeFromCollection)
{
    const int32_t index = GetIndex();
    if (index == kNoElement)
        return;
    GraphicElementTable& table = ElementTable();
    // The visible bit is cleared inside a change bracket without undo, which stays open until the
    // element has been marked as kept or detached.
    table.BeginChange(index, false)->flags &= uint16_t(~kFlagVisible);
    // Story -1 denotes a macro tool's element, whose record is flagged through KeepOnRelease
    // instead of being marked detached in the host.
    if (story == -1)
        table.KeepOnRelease(index);
    else
        Mark2DPrimitiveDetached(index);
    table.EndChange(index, false);
    // This must come before m_cut and m_story are cleared, because GetOwnerCollection finds the
    // owner from them. Passing false keeps RemoveElement from detaching the element a second time.
    if (removeFromCollection) {
        if (const Ref<CGraphics2DCollection> owner = GetOwnerCollection(OwnerLookup::ExistingOwner))
            owner->RemoveElement(this, false);
    }
    // Each handle is cleared only when it matches the caller's, so an element that has meanwhile
    // moved elsewhere keeps its new place; a mismatch is merely traced.
    if (m_cut == cut)
        m_cut = 0;
    else
        TraceLine(QStringLiteral("CGraphics2DElement::DetachFrom: cut handle mismatch\n"));
    if (m_story == story)
        m_story = 0;
    else
        TraceLine(QStringLiteral("CGraphics2DElement::DetachFrom: floor handle mismatch\n"));
}

// Story and cut are set first because the owner lookup reads them. The element is only listed in
// the collection here; PlaceOnStory does the insertion into the drawing.
void CGraphics2DElement::AttachTo(int32_t story, int32_t cut)
{
    m_story = story;
    m_cut = cut;
    if (const Ref<CGraphics2DCollection> owner = GetOwnerCollection(OwnerLookup::MakeOwner))
        owner->AddElement(this);
}

// Brackets a change with undo even when the state stays the same, and reports it as a selection
// change. Without a live record the answer is false.
bool CGraphics2DElement::SetSelected(bool selected)
{
    const int32_t index = GetIndex();
    if (index == kNoElement)
        return false;
    GraphicElementData* data = ElementTable().BeginChange(index, true);
    const bool previous = data->flags & kFlagSelected;
    data->flags = uint16_t(selected ? data->flags | kFlagSelected : data->flags & ~kFlagSelected);
    ElementTable().EndChange(index, true);
    return previous;
}

void CGraphics2DElement::RemoveFromCollection()
{
    // A tool's collection cannot be reached by the lookup: -1 is not 0, so it would be taken for a
    // story handle.
    if (m_story == -1)
        return;
    // Passing true asks the collection to detach the element as well as to drop its entry.
    if (const Ref<CGraphics2DCollection> owner = GetOwnerCollection(OwnerLookup::ExistingOwner))
        owner->RemoveElement(this, true);
}

// Made on first use, then the same collection is handed out until SetMarks chooses another mark
// type or the record is released.
Ref<CPoint2DCollection> CGraphics2DElement::GetCustomMarks()
{
    if (!m_customMarks)
        m_customMarks = Ref<CPoint2DCollection>(new CPoint2DCollection);
    return m_customMarks;
}

void CGraphics2DElement::SetDisabled(bool dimAndDisable, bool always)
{
    if (!always && bool(ReadElementData().flags & kFlagDisabled) == dimAndDisable)
        return;
    // The disabled bit is cleared first and set again only when asked. Disabling also drops the
    // selected bit, and enabling later does not bring the selection back.
    GraphicElementData& data = BeginElementChange(true);
    data.flags &= uint16_t(~kFlagDisabled);
    if (dimAndDisable)
        data.flags = uint16_t((data.flags & ~kFlagSelected) | kFlagDisabled);
    CommitElementChange(false);
}

// Cut first: an element of a cut view has the cut's story too.
Ref<CGraphics2DCollection> CGraphics2DElement::GetOwnerCollection(OwnerLookup lookup) const
{
    const bool make = lookup == OwnerLookup::MakeOwner;
    if (m_cut)
        return Graphics2DOf(make ? WrapperFromHandle(m_cut) : RegisteredWrapper(m_cut));
    if (m_story)
        return Graphics2DOf(make ? FindOrCreateWrapper(m_story, kStoryKind) : RegisteredWrapper(m_story));
    // With neither cut nor story the element belongs to the project, so the application of its
    // connection is the owner, whatever the lookup mode.
    IClientApplication* application = ClientConnections().Application(m_connection);
    return Graphics2DOf(Ref<DispatchObject>(application ? application->AsDispatchObject() : nullptr));
}

void CGraphics2DElement::EnableUpdateFromCollection(bool enabled)
{
    m_heldByCollection = !enabled;
    ApplyUpdateSwitches(false);
}

// Redrawing is held while either switch holds it: if both the element and its collection hold,
// releasing one leaves the flag set. Only the release of the last one flushes and redraws. The
// flag is written directly, outside a change bracket, so it does not count as a change of the
// element.
void CGraphics2DElement::ApplyUpdateSwitches(bool fromElement)
{
    GraphicElementData* data = LiveData();
    if (!data)
        return;
    if (m_heldByElement || m_heldByCollection) {
        data->flags |= kFlagUpdateHeld;
        return;
    }
    // The element was not held, so switching updates on again causes no redraw.
    if (!(data->flags & kFlagUpdateHeld))
        return;
    data->flags &= uint16_t(~kFlagUpdateHeld);
    // Pending state goes into the record before the refresh, so that the redraw already shows it.
    FlushPendingState(*data);
    // A client's own EnableUpdate redraws at once; a release by the collection redraws only if a
    // change was committed or marked since the last such redraw.
    if (fromElement) {
        Refresh2DPrimitive(m_index);
    } else if (m_changed) {
        Refresh2DPrimitive(m_index);
        m_changed = false;
    }
}

HRESULT CGraphics2DElement::GetCustomMarksMember(DispatchCall& call)
{
    call.result = Variant(Ref<DispatchObject>(GetCustomMarks()));
    return S_OK;
}

HRESULT CGraphics2DElement::GetCut(DispatchCall& call)
{
    call.result = Variant(m_cut ? WrapperAs(WrapperFromHandle(m_cut), "ICut") : Ref<DispatchObject>());
    return S_OK;
}

// A tool's element (story -1) gives the host's default story.
HRESULT CGraphics2DElement::GetStory(DispatchCall& call)
{
    call.result =
        Variant(m_story ? WrapperAs(FindOrCreateWrapper(m_story, kStoryKind), "IStory") : Ref<DispatchObject>());
    return S_OK;
}

HRESULT CGraphics2DElement::EnableUpdate(DispatchCall& call)
{
    // Everything but VARIANT_FALSE switches updates on, so the held state is the inverse of the
    // argument.
    m_heldByElement = call.arguments[0].AsBool() == VARIANT_FALSE;
    ApplyUpdateSwitches(true);
    return S_OK;
}

HRESULT CGraphics2DElement::GetLayer(DispatchCall& call)
{
    // The layer is handed back through the by-reference argument, not as the call's result.
    call.arguments[0].SetReferenced(Variant(m_layer));
    return S_OK;
}

HRESULT CGraphics2DElement::Refresh(DispatchCall&)
{
    if (const int32_t index = GetIndex(); index != kNoElement)
        Refresh2DPrimitive(index);
    return S_OK;
}

// The layer is kept even when the host refuses it; the record keeps the host's.
HRESULT CGraphics2DElement::SetLayer(DispatchCall& call)
{
    const int32_t layer = call.arguments[0].AsI4();
    const int32_t index = GetIndex();
    // The result tells whether the host took the layer; without a live record it is false.
    call.result = Variant(index != kNoElement && Set2DPrimitiveLayer(index, uint32_t(layer)));
    m_layer = layer;
    return S_OK;
}

HRESULT CGraphics2DElement::SetMarks(DispatchCall& call)
{
    const int32_t index = GetIndex();
    if (index == kNoElement)
        return S_OK;
    constexpr int32_t kCustomMarks = 4;
    const int32_t type = call.arguments[0].AsI4();
    // The low part is the mark type and 0x100 carries the second argument: type 2 with true gives
    // 0x102, with false 2.
    const uint16_t mode = uint16_t(type + (call.arguments[1].AsBool() != VARIANT_FALSE ? 0x100 : 0));
    if (type == kCustomMarks) {
        // The points arrive as a flat list of x and y. Three points are six floats, so 24 bytes
        // are copied and a count of 3 is passed. With no points the buffer stays null and the
        // count is 0.
        const std::vector<float> points = GetCustomMarks()->TakePoints();
        float* buffer = nullptr;
        if (!points.empty()) {
            buffer = static_cast<float*>(std::malloc(points.size() * sizeof(float)));
            std::memcpy(buffer, points.data(), points.size() * sizeof(float));
        }
        Set2DPrimitiveMarks(index, mode, uint32_t(points.size() / 2), buffer);
    } else {
        Set2DPrimitiveMarks(index, mode);
        // Any other mark type makes the collected custom points obsolete, so the next
        // GetCustomMarks starts with an empty collection.
        m_customMarks.Reset();
    }
    return S_OK;
}

HRESULT CGraphics2DElement::ZOrder(DispatchCall& call)
{
    if (const int32_t index = GetIndex(); index != kNoElement)
        Set2DPrimitiveZOrder(index, call.arguments[0].AsI4() != 0);
    return S_OK;
}

// FieldPut asks this on each float put. A new float field falls under the plan limit unless it
// gets its own case here.
double CGraphics2DElement::LargestValueOf(float GraphicElementData::*field)
{
    if (field == &GraphicElementData::angle)
        return drawable::kLargestAngle;
    if (field == &GraphicElementData::borderWidth)
        return drawable::kLargestPenWidth;
    return drawable::kLargestPlanValue;
}

void CGraphics2DElement::AddBorderFields(MemberList& members)
{
    AddField(members, "BorderColor", &GraphicElementData::borderColor);
    AddField(members, "BorderStyle", &GraphicElementData::borderStyle);
    AddField(members, "BorderWidth", &GraphicElementData::borderWidth);
    AddField(members, "DrawMode", &GraphicElementData::drawMode);
}

void CGraphics2DElement::AddFillFields(MemberList& members)
{
    AddField(members, "BackColor", &GraphicElementData::backColor);
    AddField(members, "BackStyle", &GraphicElementData::backStyle);
    AddField(members, "FillColor", &GraphicElementData::fillColor);
    AddField(members, "FillStyle", &GraphicElementData::fillStyle);
}

// For a box x2 and y2 hold the size, not the opposite corner: one reaching from 2 to 5 has x1 = 2
// and x2 = 3.
void CGraphics2DElement::AddBoxFields(MemberList& members)
{
    AddField(members, "left", &GraphicElementData::x1);
    AddField(members, "top", &GraphicElementData::y1);
    AddField(members, "width", &GraphicElementData::x2);
    AddField(members, "height", &GraphicElementData::y2);
}

DispatchHandler CGraphics2DElement::FlagBitGet(uint16_t bit)
{
    return [bit](DispatchObject& self, DispatchCall& call) {
        call.result = Variant(bool(Self(self).ReadElementData().flags & bit));
        return S_OK;
    };
}

// Commits a change with undo on each put, even when the bit already has the value; the puts in
// ObjectMembers skip that case.
DispatchHandler CGraphics2DElement::FlagBitPut(uint16_t bit)
{
    return [bit](DispatchObject& self, DispatchCall& call) {
        GraphicElementData& data = Self(self).BeginElementChange(true);
        data.flags = uint16_t(call.arguments[0].AsBool() != VARIANT_FALSE ? data.flags | bit : data.flags & ~bit);
        Self(self).CommitElementChange(false);
        return S_OK;
    };
}

HRESULT CGraphics2DElement::Disable(DispatchObject& self, DispatchCall& call)
{
    Self(self).SetDisabled(call.arguments[0].AsBool() != VARIANT_FALSE, false);
    return S_OK;
}

// A null id changes nothing.
HRESULT CGraphics2DElement::PutHatchId(DispatchObject& self, DispatchCall& call)
{
    const QString id = call.arguments[0].AsString();
    if (id.isNull())
        return S_OK;
    // The id is resolved before the change begins, so the bracket covers nothing but the store of
    // the handle.
    const uint32_t handle = HatchHandleOfId(id);
    Self(self).BeginElementChange(true).hatchHandle = handle;
    Self(self).CommitElementChange(false);
    return S_OK;
}

HRESULT CGraphics2DElement::GetHatchId(DispatchObject& self, DispatchCall& call)
{
    call.result = Variant(HatchIdOfHandle(Self(self).ReadElementData().hatchHandle));
    return S_OK;
}

std::vector<typelib::MemberHandler> CGraphics2DElement::ObjectMembers()
{
    using K = DispatchKind;
    // A put of the flag's current value changes nothing; selecting takes no
    // undo snapshot and tells the host's selection.
    const auto flagPut = [](uint16_t bit) -> DispatchHandler {
        return [bit](DispatchObject& self, DispatchCall& call) {
            CGraphics2DElement& element = Self(self);
            const bool on = call.arguments[0].AsBool() != VARIANT_FALSE;
            if (bool(element.ReadElementData().flags & bit) == on)
                return S_OK;
            // Only the selected bit turns undo off and reports a selection change; the other flags
            // do the opposite.
            const bool selection = bit == kFlagSelected;
            GraphicElementData& data = element.BeginElementChange(!selection);
            data.flags = uint16_t(on ? data.flags | bit : data.flags & ~bit);
            element.CommitElementChange(selection);
            return S_OK;
        };
    };
    std::vector<typelib::MemberHandler> members{
        {"CustomMarks", K::PropertyGet, Handler(&CGraphics2DElement::GetCustomMarksMember)},
        {"Cut", K::PropertyGet, Handler(&CGraphics2DElement::GetCut)},
        {"Story", K::PropertyGet, Handler(&CGraphics2DElement::GetStory)},
        {"UserData", K::PropertyPut, FieldPut(&GraphicElementData::userData)},
        {"UserData", K::PropertyGet, FieldGet(&GraphicElementData::userData)},
        {"EnableUpdate", K::Method, Handler(&CGraphics2DElement::EnableUpdate)},
        {"GetLayer", K::Method, Handler(&CGraphics2DElement::GetLayer)},
        {"Refresh", K::Method, Handler(&CGraphics2DElement::Refresh)},
        {"SetLayer", K::Method, Handler(&CGraphics2DElement::SetLayer)},
        {"SetMarks", K::Method, Handler(&CGraphics2DElement::SetMarks)},
        {"ZOrder", K::Method, Handler(&CGraphics2DElement::ZOrder)},
    };
    const std::pair<const char*, uint16_t> flags[] = {
        {"Deletable", kFlagDeletable}, {"Moveable", kFlagMoveable}, {"Selectable", kFlagSelectable},
        {"selected", kFlagSelected},   {"Snapable", kFlagSnapable}, {"visible", kFlagVisible},
    };
    // The six flags add a put and a get each, which with the 11 entries above gives the 23 common
    // members.
    for (const auto& [name, bit] : flags) {
        members.push_back({name, K::PropertyPut, flagPut(bit)});
        members.push_back({name, K::PropertyGet, FlagBitGet(bit)});
    }
    return members;
}

// Both interface names must exist in the type library, as the lookups are dereferenced directly.
// The result carries the specific interface's id and name, which is what a name check like the one
// in WrapperAs sees, and lists the common members first.
DispatchInterface CGraphics2DElement::BuildElementInterface(const char* interfaceName,
                                                            const std::vector<typelib::MemberHandler>& own)
{
    const DispatchInterface common =
        typelib::BuildDispatchInterface(*typelib::FindInterface("IGraphics2DObject"), ObjectMembers());
    const DispatchInterface specific = typelib::BuildDispatchInterface(*typelib::FindInterface(interfaceName), own);
    std::vector<DispatchMember> members = common.Members();
    members.insert(members.end(), specific.Members().begin(), specific.Members().end());
    return DispatchInterface(specific.Iid(), specific.Name(), std::move(members));
}

} // namespace dmconn
