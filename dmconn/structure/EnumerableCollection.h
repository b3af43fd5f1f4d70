#pragma once
// What an enumerator asks of its collection: the number of items, an item
// by index from 1 and whether an item it handed out is still one of its
// items. Count and _NewEnum of every collection interface.
#include "DispatchInterface.h"
#include "DispatchObject.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace dmconn {

class EnumerableCollection : public platform::DispatchObject {
public:
    virtual int32_t Count() const = 0;
    virtual platform::Ref<platform::DispatchObject> Item(int32_t index) const = 0;
    // Whether an item the collection handed out is still one of its items:
    // an object that stands for a host object is until the host deletes it;
    // a collection that keeps its items itself answers whether the item is
    // still among them.
    virtual bool StillHolds(const platform::DispatchObject& item) const { return !item.IsDisconnected(); }

protected:
    using DispatchObject::DispatchObject;

    template<class T>
    static bool IsAmong(const std::vector<platform::Ref<T>>& items, const platform::DispatchObject& item)
    {
        return std::any_of(items.begin(), items.end(), [&item](const platform::Ref<T>& own) {
            return static_cast<const platform::DispatchObject*>(own.Get()) == &item;
        });
    }

    platform::HRESULT GetCount(platform::DispatchCall& call);
    platform::HRESULT NewEnum(platform::DispatchCall& call);
    // Item of every collection: DISP_E_BADINDEX (and null) outside 1 to
    // Count. The index is compared before anything computes with it, so
    // the extremes of a long reach no item arithmetic.
    platform::HRESULT GetItemInRange(platform::DispatchCall& call);
};

} // namespace dmconn
