#include "CollectionEnumerator.h"

#include "EnumVariant.h"
#include "SafeArray.h"

#include <algorithm>
#include <vector>

namespace dmconn {

using namespace platform;

CollectionEnumerator::CollectionEnumerator(const Ref<EnumerableCollection>& collection, int32_t position)
    : DispatchObject(&Members()), m_collection(collection), m_position(position), m_count(collection->Count())
{
}

const DispatchInterface& CollectionEnumerator::Members()
{
    static const DispatchInterface table =
        EnumVariantInterface(Handler(&CollectionEnumerator::Next), Handler(&CollectionEnumerator::Skip),
                             Handler(&CollectionEnumerator::Reset), Handler(&CollectionEnumerator::Clone));
    return table;
}

// A count the array cannot hold is refused before anything moves. Only
// items that are there now are answered: the count taken at creation caps
// the walk (children added since are not visited), the live count ends it
// early when the host removed children, and so does an item the collection
// no longer hands out; fetched is the number of elements, none of them null.
HRESULT CollectionEnumerator::Next(DispatchCall& call)
{
    const int32_t wanted = call.arguments[0].AsI4();
    if (wanted < 0 || std::size_t(wanted) > SafeArray::kMaxElements)
        return E_INVALIDARG;
    const int32_t end = std::min(m_count, m_collection->Count());
    std::vector<Ref<DispatchObject>> items;
    while (int32_t(items.size()) < wanted && m_position < end) {
        Ref<DispatchObject> item = m_collection->Item(m_position + 1);
        if (!item)
            break;
        items.push_back(std::move(item));
        ++m_position;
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

// Skipping onto or past the end (of the collection as it is now) moves nothing.
HRESULT CollectionEnumerator::Skip(DispatchCall& call)
{
    const int32_t count = call.arguments[0].AsI4();
    if (count < 0)
        return E_INVALIDARG;
    if (int64_t(m_position) + count >= m_collection->Count())
        return DISP_E_BADINDEX;
    m_position += count;
    return S_OK;
}

HRESULT CollectionEnumerator::Reset(DispatchCall&)
{
    m_position = 0;
    return S_OK;
}

HRESULT CollectionEnumerator::Clone(DispatchCall& call)
{
    call.result = Variant::Unknown(Ref<DispatchObject>(new CollectionEnumerator(m_collection, m_position)));
    return S_OK;
}

} // namespace dmconn
