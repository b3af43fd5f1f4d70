/*
 * Implements the scriptable list of 2D elements that belong to one story and cut. The list holds
 * references; elements added through the automation interface are also placed on the story, and
 * removal normally detaches them again. A flag that keeps the elements suppresses this detaching.
 * The owner is set before elements are added, because placing and detaching both use the stored
 * story and cut. Automation calls arrive through the member table, which ties the type library's
 * names to the handlers here.
 */
#include "CGraphics2DCollection.h"

#include "ElementHostServices.h"
#include "ElementUndo.h"
#include "GraphicElementTable.h"

#include "DomalErrors.h"
#include "DomalTypeLibrary.h"

#include <algorithm>

namespace dmconn {

using namespace platform;

namespace {

constexpr uint32_t kNotA2DElement = 5000;

// The element behind an argument; the error 5000 for any other object.
HRESULT ElementArgument(const Variant& argument, Ref<CGraphics2DElement>* element)
{
    const Ref<DispatchObject> object = argument.AsObject();
    if (!object)
        return E_POINTER;
    *element = Ref<CGraphics2DElement>(dynamic_cast<CGraphics2DElement*>(object.Get()));
    // A missing object is E_POINTER and an object of another class the library's own error, so a
    // script can tell the two apart.
    return *element ? S_OK : ReportError(kNotA2DElement);
}

} // namespace

// Members is static, so it can be called before this object's fields exist.
CGraphics2DCollection::CGraphics2DCollection() : EnumerableCollection(&Members()) {}

// Elements still listed are detached from the story unless the collection is set to keep them.
CGraphics2DCollection::~CGraphics2DCollection() { RemoveAllElements(); }

const DispatchInterface& CGraphics2DCollection::Members()
{
    using K = DispatchKind;
    // Built at the first use and shared by all collections. The names must match those of the
    // interface in the type library, and Item leads to GetItemInRange rather than to the Item
    // below.
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IGraphics2DCollection"),
        {
            {"Count", K::PropertyGet, Handler(&CGraphics2DCollection::GetCount)},
            {"_NewEnum", K::PropertyGet, Handler(&CGraphics2DCollection::NewEnum)},
            {"Add", K::Method, Handler(&CGraphics2DCollection::Add)},
            {"EnableUpdate", K::Method, Handler(&CGraphics2DCollection::EnableUpdate)},
            {"Item", K::Method, Handler(&CGraphics2DCollection::GetItemInRange)},
            {"Remove", K::Method, Handler(&CGraphics2DCollection::Remove)},
            {"Sort", K::Method, Handler(&CGraphics2DCollection::Sort)},
            {"RemoveAll", K::Method, Handler(&CGraphics2DCollection::RemoveAll)},
            {"DisableAll", K::Method, Handler(&CGraphics2DCollection::DisableAll)},
            {"DisableElement", K::Method, Handler(&CGraphics2DCollection::DisableElement)},
        });
    return table;
}

// Changing the owner does not move elements listed already; a later detach would use the new
// values.
void CGraphics2DCollection::SetOwner(int32_t story, int32_t cut)
{
    m_story = story;
    m_cut = cut;
}

// Puts the element in the list alone: it is neither checked for duplicates nor placed on the
// story, which Add does.
void CGraphics2DCollection::AddElement(CGraphics2DElement* element) { m_elements.emplace_back(element); }

bool CGraphics2DCollection::RemoveElement(CGraphics2DElement* element, bool detach)
{
    // Compares object identity, so another wrapper of the same record does not match.
    const auto entry = std::find_if(m_elements.begin(), m_elements.end(),
                                    [element](const Ref<CGraphics2DElement>& e) { return e.Get() == element; });
    if (entry == m_elements.end())
        return false;
    // Held until it is out of the list: the entry may be its last reference.
    const Ref<CGraphics2DElement> held = *entry;
    m_elements.erase(entry);
    if (detach)
        held->DetachFrom(m_story, m_cut, false);
    return true;
}

// The element object its record holds now; null once the host freed it.
Ref<DispatchObject> CGraphics2DCollection::Item(int32_t index) const
{
    // Positions count from 1: with three entries, 1 to 3 are valid and 3 reads slot 2.
    if (index < 1 || index > Count())
        return {};
    const int32_t element = m_elements[std::size_t(index) - 1]->GetIndex();
    return Ref<DispatchObject>(ElementTable().Element(element));
}

// An element listed already is not placed a second time.
HRESULT CGraphics2DCollection::Add(DispatchCall& call)
{
    // Set first, so a refused argument or an element listed already answers false; the latter is
    // still S_OK.
    call.result = Variant(false);
    Ref<CGraphics2DElement> element;
    if (const HRESULT refusal = ElementArgument(call.arguments[0], &element); refusal != S_OK)
        return refusal;
    if (std::find(m_elements.begin(), m_elements.end(), element) != m_elements.end())
        return S_OK;
    m_elements.push_back(element);
    element->PlaceOnStory(m_story, m_cut);
    // A newcomer has to share the switched-off state, as EnableUpdate reaches the elements only
    // when the state changes.
    if (!m_updatesEnabled)
        element->EnableUpdateFromCollection(false);
    call.result = Variant(true);
    return S_OK;
}

HRESULT CGraphics2DCollection::EnableUpdate(DispatchCall& call)
{
    const bool enabled = call.arguments[0].AsBool() != VARIANT_FALSE;
    if (enabled != m_updatesEnabled) {
        // A copy keeps the loop valid and the elements alive should an update change the list.
        const std::vector<Ref<CGraphics2DElement>> elements = m_elements;
        for (const Ref<CGraphics2DElement>& element : elements)
            element->EnableUpdateFromCollection(enabled);
    }
    m_updatesEnabled = enabled;
    return S_OK;
}

HRESULT CGraphics2DCollection::Remove(DispatchCall& call)
{
    call.result = Variant(false);
    Ref<CGraphics2DElement> element;
    if (const HRESULT refusal = ElementArgument(call.arguments[0], &element); refusal != S_OK)
        return refusal;
    // Answers true although the element stays listed and placed.
    if (m_keepElements) {
        call.result = Variant(true);
        return S_OK;
    }
    // The undo state is saved while the element is still on its story.
    SaveElementUndo(element->GetIndex());
    call.result = Variant(RemoveElement(element.Get(), true));
    return S_OK;
}

// The entries the host's drawing order reaches come first, in that order.
HRESULT CGraphics2DCollection::Sort(DispatchCall& call)
{
    const bool increasing = call.arguments[0].AsBool() != VARIANT_FALSE;
    const std::size_t n = m_elements.size();
    int32_t previous = kNoElement;
    // Entries up to i are in place. With indices 5, 7, 9 and a host order of 9, 4, 5, the first
    // swap gives 9, 7, 5; 4 is not listed and moves nothing; 5 then gives 9, 5, 7. The 7, which
    // the order never reached, stays last.
    for (std::size_t i = 0; i < n;) {
        const int32_t next = Next2DPrimitiveInZOrder(previous, increasing);
        if (next == kNoElement)
            break;
        for (std::size_t j = i; j < n; ++j) {
            if (m_elements[j]->GetIndex() == next) {
                std::swap(m_elements[i], m_elements[j]);
                ++i;
                break;
            }
        }
        // Advances even past an element that is not in this list, otherwise the walk would ask for
        // the same one forever.
        previous = next;
    }
    return S_OK;
}

void CGraphics2DCollection::RemoveAllElements()
{
    std::vector<Ref<CGraphics2DElement>> elements;
    // The list is empty before the first detach, so code called from there cannot meet
    // half-removed entries, while the local vector keeps the elements alive.
    elements.swap(m_elements);
    if (!m_keepElements) {
        for (const Ref<CGraphics2DElement>& element : elements)
            element->DetachFrom(m_story, m_cut, false);
    }
}

HRESULT CGraphics2DCollection::RemoveAll(DispatchCall&)
{
    RemoveAllElements();
    return S_OK;
}

HRESULT CGraphics2DCollection::DisableAll(DispatchCall& call)
{
    const bool dim = call.arguments[0].AsBool() != VARIANT_FALSE;
    // Entries are changed where they stand; they stay listed and placed.
    for (const Ref<CGraphics2DElement>& element : m_elements)
        element->SetDisabled(dim, true);
    return S_OK;
}

HRESULT CGraphics2DCollection::DisableElement(DispatchCall& call)
{
    const int32_t index = call.arguments[0].AsI4();
    // A position outside the list is passed over and still gives S_OK.
    if (index >= 1 && index <= Count())
        m_elements[std::size_t(index) - 1]->SetDisabled(call.arguments[1].AsBool() != VARIANT_FALSE, true);
    return S_OK;
}

} // namespace dmconn
