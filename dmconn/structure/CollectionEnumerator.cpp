#include "CollectionEnumerator.h"

#include "EnumVariant.h"
#include "SafeArray.h"

#include <optional>
#include <vector>

namespace dmconn {

using namespace platform;

namespace {

// The collection's items now, by index from 1; an index the collection
// answers with no item has none.
std::vector<Ref<DispatchObject>> ItemsOf(const EnumerableCollection& collection)
{
    std::vector<Ref<DispatchObject>> items;
    const int32_t count = collection.Count();
    for (int32_t index = 1; index <= count; ++index) {
        if (Ref<DispatchObject> item = collection.Item(index))
            items.push_back(std::move(item));
    }
    return items;
}

} // namespace

CollectionEnumerator::CollectionEnumerator(const Ref<EnumerableCollection>& collection)
    : CollectionEnumerator(collection, std::make_shared<const Items>(ItemsOf(*collection)), 0)
{
}

CollectionEnumerator::CollectionEnumerator(const Ref<EnumerableCollection>& collection,
                                           std::shared_ptr<const Items> items, std::size_t position)
    : DispatchObject(&Members()), m_collection(collection), m_items(std::move(items)), m_position(position)
{
}

const DispatchInterface& CollectionEnumerator::Members()
{
    static const DispatchInterface table =
        EnumVariantInterface(Handler(&CollectionEnumerator::Next), Handler(&CollectionEnumerator::Skip),
                             Handler(&CollectionEnumerator::Reset), Handler(&CollectionEnumerator::Clone));
    return table;
}

std::size_t CollectionEnumerator::NextHeld(std::size_t from) const
{
    while (from < m_items->size() && !m_collection->StillHolds(*(*m_items)[from]))
        ++from;
    return from;
}

// A count the array cannot hold is refused before anything moves; fetched
// is the number of elements, none of them null.
HRESULT CollectionEnumerator::Next(DispatchCall& call)
{
    const int32_t wanted = call.arguments[0].AsI4();
    if (wanted < 0 || std::size_t(wanted) > SafeArray::kMaxElements)
        return E_INVALIDARG;
    std::vector<Ref<DispatchObject>> items;
    while (int32_t(items.size()) < wanted) {
        m_position = NextHeld(m_position);
        if (m_position == m_items->size())
            break;
        items.push_back((*m_items)[m_position++]);
    }
    std::optional<SafeArray> elements = SafeArray::Create(VT_VARIANT, {{uint32_t(items.size()), 0}});
    if (!elements)
        return E_OUTOFMEMORY;
    for (std::size_t i = 0; i < items.size(); ++i)
        elements->Put(i, Variant(std::move(items[i])));
    const int32_t fetched = int32_t(items.size());
    call.arguments[1].SetReferenced(Variant(fetched));
    call.result = Variant(std::move(*elements));
    return fetched == wanted ? S_OK : S_FALSE;
}

// Passes over as many items as Next would hand out. Skipping onto or past
// the end (no item left to hand out after them) moves nothing.
HRESULT CollectionEnumerator::Skip(DispatchCall& call)
{
    const int32_t count = call.arguments[0].AsI4();
    if (count < 0)
        return E_INVALIDARG;
    std::size_t position = NextHeld(m_position);
    for (int32_t skipped = 0; skipped < count && position < m_items->size(); ++skipped)
        position = NextHeld(position + 1);
    if (position == m_items->size())
        return DISP_E_BADINDEX;
    m_position = position;
    return S_OK;
}

HRESULT CollectionEnumerator::Reset(DispatchCall&)
{
    m_position = 0;
    return S_OK;
}

HRESULT CollectionEnumerator::Clone(DispatchCall& call)
{
    call.result = Variant::Unknown(Ref<DispatchObject>(new CollectionEnumerator(m_collection, m_items, m_position)));
    return S_OK;
}

} // namespace dmconn
