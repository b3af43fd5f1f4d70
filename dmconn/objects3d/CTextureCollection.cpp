/*
 * Presents a host list of texture ids as a collection of name objects. SetHandle binds a list and
 * makes one empty place for each entry, Item fills a place on first demand, and a name object
 * turns to the collection for its gets and puts. A list without an owner is freed by the
 * collection; with an owner, name changes go through that object and the list is left alone. Name
 * objects can outlive the collection, so they are detached before the list changes or goes.
 */
#include "CTextureCollection.h"

#include "CObject3D.h"
#include "HostCallbackTables.h"
#include "HostText.h"

#include "DomalTypeLibrary.h"

#include <algorithm>

namespace dmconn {

using namespace platform;

namespace {
constexpr int32_t kMaxNames = 65535;
} // namespace

CTextureCollection::CTextureCollection() : EnumerableCollection(&Members()) {}

CTextureCollection::~CTextureCollection()
{
    // Clients may still hold name objects, which must not reach back into a collection that is
    // gone.
    DetachNames();
    // Handles 0 and -1 stand for no list. The callback table is tested too, since there may be
    // none left to call when the object goes.
    if (!m_owner && Handle() != 0 && Handle() != -1 && CurrentHostTables().tables[HostTextureCallbacks]) {
        int32_t handle = Handle();
        CallHostSlot<void>(HostTextureCallbacks, kFreeListSlot, &handle);
    }
}

void CTextureCollection::DetachNames()
{
    // Places that Item was never asked for are still null.
    for (const Ref<CTextureName>& name : m_names) {
        if (name)
            name->Detach();
    }
    m_names.clear();
}

void CTextureCollection::InitNew(int32_t numElements)
{
    SetHandle(CallHostSlot<int32_t>(HostTextureCallbacks, kNewListSlot, numElements));
}

HRESULT CTextureCollection::SetHandle(int32_t handle)
{
    const HRESULT result = CDomalObjectBase::SetHandle(handle);
    if (result != S_OK)
        return result;
    // Name objects know just their index, so old ones would otherwise speak for entries of the new
    // list.
    DetachNames();
    const int32_t count = handle == 0 ? 0 : CallHostSlot<int32_t>(HostTextureCallbacks, kCountSlot, handle);
    // The clamp keeps the size in range: a count of -1 gives no places, 70000 gives 65535.
    m_names.resize(std::size_t(std::clamp(count, 0, kMaxNames)));
    return S_OK;
}

void CTextureCollection::SetOwner(CObject3D* owner)
{
    m_owner = owner;
    // With the owner gone the destructor would take the list for its own; handle 0 keeps it from
    // freeing it.
    if (!owner)
        SetHandle(0);
}

// Clients count from 1 and the host from 0, so Item(1) is place 0. Asking again for an index
// returns the same object while the list stays bound.
Ref<DispatchObject> CTextureCollection::Item(int32_t index) const
{
    if (index < 1 || index > Count())
        return {};
    Ref<CTextureName>& name = m_names[std::size_t(index - 1)];
    if (!name)
        name = Ref<CTextureName>(new CTextureName(const_cast<CTextureCollection*>(this), index - 1));
    return name;
}

bool CTextureCollection::StillHolds(const DispatchObject& item) const { return IsAmong(m_names, item); }

QString CTextureCollection::NameAt(int32_t index) const
{
    // The list holds ids, not names, so the name takes a second call to the model callbacks.
    const int32_t id = CallHostSlot<int32_t>(HostTextureCallbacks, kIdSlot, Handle(), index);
    return FromHostText(CallHostSlot<const char*>(HostModelCallbacks, kNameOfIdSlot, id));
}

void CTextureCollection::SetNameAt(int32_t index, const QString& name)
{
    const QByteArray text = ToHostText(name);
    // An owned list is changed through its object; otherwise the name is turned into an id and set
    // in the list directly.
    if (m_owner) {
        m_owner->SetTextureName(index, text.constData());
        return;
    }
    const int32_t id = CallHostSlot<int32_t>(HostModelCallbacks, kIdOfNameSlot, text.constData());
    CallHostSlot<void>(HostTextureCallbacks, kSetIdSlot, Handle(), index, id);
}

// The host clears the handle as it frees the list; the registration goes
// with it.
HRESULT CTextureCollection::Destroy(DispatchCall&)
{
    // A list that belongs to an object is not freed here, and the client still gets S_OK.
    if (m_owner || Handle() == 0)
        return S_OK;
    int32_t handle = Handle();
    CallHostSlot<void>(HostTextureCallbacks, kFreeListSlot, &handle);
    // Keeps this object alive to the end of the method, in case SetHandle(0) drops the last
    // reference to it.
    const Ref<CTextureCollection> hold(this);
    SetHandle(0);
    return S_OK;
}

const DispatchInterface& CTextureCollection::Members()
{
    using K = DispatchKind;
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("ITextureCollection"),
        {
            {"Count", K::PropertyGet, Handler(&CTextureCollection::GetCount)},
            {"_NewEnum", K::PropertyGet, Handler(&CTextureCollection::NewEnum)},
            {"Item", K::Method, Handler(&CTextureCollection::GetItemInRange)},
            {"Destroy", K::Method, Handler(&CTextureCollection::Destroy)},
        });
    return table;
}

// The index counts from 0, as the host does.
CTextureName::CTextureName(CTextureCollection* list, int32_t index)
    : DispatchObject(&Members()), m_list(list), m_index(index)
{
}

const DispatchInterface& CTextureName::Members()
{
    using K = DispatchKind;
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("ITextureName"),
        {
            {"Name", K::PropertyGet,
             [](DispatchObject& self, DispatchCall& call) {
                 const CTextureName& name = static_cast<CTextureName&>(self);
                 // Without a list the name reads as empty; a put then does nothing and still
                 // succeeds.
                 call.result = Variant(name.m_list ? name.m_list->NameAt(name.m_index) : QString());
                 return S_OK;
             }},
            {"Name", K::PropertyPut,
             [](DispatchObject& self, DispatchCall& call) {
                 const CTextureName& name = static_cast<CTextureName&>(self);
                 if (name.m_list)
                     name.m_list->SetNameAt(name.m_index, call.arguments[0].AsString());
                 return S_OK;
             }},
        });
    return table;
}

} // namespace dmconn
