#pragma once
// What an enumerator asks of its collection: the number of items and an
// item by index from 1. Count and _NewEnum of every collection interface.
#include "DispatchInterface.h"
#include "DispatchObject.h"

#include <cstdint>

namespace dmconn {

class EnumerableCollection : public platform::DispatchObject {
public:
    virtual int32_t Count() const = 0;
    virtual platform::Ref<platform::DispatchObject> Item(int32_t index) const = 0;

protected:
    using DispatchObject::DispatchObject;

    platform::HRESULT GetCount(platform::DispatchCall& call);
    platform::HRESULT NewEnum(platform::DispatchCall& call);
    // Item of every collection: DISP_E_BADINDEX (and null) outside 1 to
    // Count. The index is compared before anything computes with it, so
    // the extremes of a long reach no item arithmetic.
    platform::HRESULT GetItemInRange(platform::DispatchCall& call);
};

} // namespace dmconn
