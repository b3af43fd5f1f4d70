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

} // namespace dmconn
