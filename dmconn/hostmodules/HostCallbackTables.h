#pragma once
// The 22 tables of plain C functions the host lends the library. A table is
// an array of function pointers; a slot is its index. The Parts that call a
// slot fix its arguments; CallHostSlot casts the slot to that signature.
#include <cstdint>

namespace dmconn {

using HostFunction = void (*)();

enum HostTable : int {
    HostModelCallbacks, HostButtonCallbacks, HostButtonBarCallbacks, HostStatusCallbacks, HostInputCallbacks,
    HostPrimitiveCallbacks, HostUtilityCallbacks, HostIdentityCallbacks, HostTextureCallbacks,
    HostConstructorCallbacks, HostObject3DCallbacks, HostWorldCallbacks, HostUndoCallbacks, HostWindowCallbacks,
    HostPanelCallbacks, HostViewCallbacks, HostSettingsCallbacks, HostViewingCallbacks, HostSceneCallbacks,
    HostDatabaseCallbacks, HostExportCallbacks, HostSelectionCallbacks,
    kHostTableCount
};
static_assert(kHostTableCount == 22);

// The names of the tables, in argument order.
const char* HostTableName(int table);

struct HostCallbackTables {
    const HostFunction* tables[kHostTableCount] = {};
};

// The library-wide tables; table 0 set means the host has registered.
const HostCallbackTables& CurrentHostTables();
void SetHostTables(const HostCallbackTables& tables);

template<class Result, class... Args>
Result CallHostSlot(HostTable table, int slot, Args... args)
{
    using Function = Result (*)(Args...);
    return reinterpret_cast<Function>(CurrentHostTables().tables[table][slot])(args...);
}

} // namespace dmconn
