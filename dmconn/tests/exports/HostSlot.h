#pragma once
// A test's own function as a host slot: the tables keep every slot as one
// function-pointer type; the library casts it back to the slot's signature.
#include "HostCallbackTables.h"

namespace dmconn::testing {

template<class Function>
HostFunction Slot(Function function)
{
    return reinterpret_cast<HostFunction>(function);
}

} // namespace dmconn::testing
