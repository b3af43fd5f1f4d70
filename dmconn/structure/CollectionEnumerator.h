#pragma once
// The enumerator of a collection (For Each): a position and the count the
// collection had when the enumerator was made, beyond which Next does not
// go; it keeps the collection alive.
#include "EnumerableCollection.h"

#include "DispatchInterface.h"

namespace dmconn {

class CollectionEnumerator final : public platform::DispatchObject {
public:
    explicit CollectionEnumerator(const platform::Ref<EnumerableCollection>& collection, int32_t position = 0);

private:
    static const platform::DispatchInterface& Members();

    platform::HRESULT Next(platform::DispatchCall& call);
    platform::HRESULT Skip(platform::DispatchCall& call);
    platform::HRESULT Reset(platform::DispatchCall& call);
    platform::HRESULT Clone(platform::DispatchCall& call);

    platform::Ref<EnumerableCollection> m_collection;
    int32_t m_position;
    int32_t m_count;
};

} // namespace dmconn
