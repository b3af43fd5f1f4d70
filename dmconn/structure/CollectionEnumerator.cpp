#include "CollectionEnumerator.h"

#include "EnumVariant.h"
#include "SafeArray.h"

#include <algorithm>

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

// A count the array cannot hold is refused before anything moves.
HRESULT CollectionEnumerator::Next(DispatchCall& call)
{
    const int32_t wanted = call.arguments[0].AsI4();
    if (wanted < 0 || std::size_t(wanted) > SafeArray::kMaxElements)
        return E_INVALIDARG;
    const int32_t available = std::max(0, std::min(wanted, m_count - m_position));
    std::optional<SafeArray> elements = SafeArray::Create(VT_VARIANT, {{uint32_t(available), 0}});
    if (!elements)
        return E_OUTOFMEMORY;
    for (int32_t i = 0; i < available; ++i)
        elements->Put(std::size_t(i), Variant(m_collection->Item(++m_position)));
    call.arguments[1].SetReferenced(Variant(available));
    call.result = Variant(std::move(*elements));
    return available == wanted ? S_OK : S_FALSE;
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
