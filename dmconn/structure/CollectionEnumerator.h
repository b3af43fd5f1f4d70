#pragma once
// The enumerator of a collection (For Each): it walks the items the
// collection had when the enumerator was made, in their order then, and
// hands out those the collection still holds. Deleting items during the walk
// skips none of the others, and an item added since is never visited. It
// keeps the collection and the items alive; a clone walks the same items
// from the same position.
#include "EnumerableCollection.h"

#include "DispatchInterface.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace dmconn {

class CollectionEnumerator final : public platform::DispatchObject {
public:
    explicit CollectionEnumerator(const platform::Ref<EnumerableCollection>& collection);

private:
    using Items = std::vector<platform::Ref<platform::DispatchObject>>;

    CollectionEnumerator(const platform::Ref<EnumerableCollection>& collection, std::shared_ptr<const Items> items,
                         std::size_t position);

    static const platform::DispatchInterface& Members();

    platform::HRESULT Next(platform::DispatchCall& call);
    platform::HRESULT Skip(platform::DispatchCall& call);
    platform::HRESULT Reset(platform::DispatchCall& call);
    platform::HRESULT Clone(platform::DispatchCall& call);

    // The first position from `from` whose item the collection still holds;
    // the end when none is left.
    std::size_t NextHeld(std::size_t from) const;

    platform::Ref<EnumerableCollection> m_collection;
    std::shared_ptr<const Items> m_items;
    std::size_t m_position = 0;
};

} // namespace dmconn
