/*
 * Answers Count, _NewEnum and Item for derived collections through their virtual Count and Item,
 * leaving the outcome in call.result.
 */
#include "EnumerableCollection.h"

#include "CollectionEnumerator.h"

namespace dmconn {

using namespace platform;

HRESULT EnumerableCollection::GetCount(DispatchCall& call)
{
    call.result = Variant(Count());
    return S_OK;
}

HRESULT EnumerableCollection::NewEnum(DispatchCall& call)
{
    call.result = Variant::Unknown(Ref<DispatchObject>(new CollectionEnumerator(Ref<EnumerableCollection>(this))));
    return S_OK;
}

HRESULT EnumerableCollection::GetItemInRange(DispatchCall& call)
{
    // Set before the index is checked, so a refused index leaves a null object as the result.
    call.result = Variant(Ref<DispatchObject>());
    const int32_t index = call.arguments[0].AsI4();
    if (index < 1 || index > Count())
        return DISP_E_BADINDEX;
    call.result = Variant(Item(index));
    return S_OK;
}

} // namespace dmconn
