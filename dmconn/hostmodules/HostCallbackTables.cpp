/*
 * Keeps the one library-wide set of host callback tables and the printable name of each table.
 * Registration replaces the whole set, and later slot calls read it from here.
 */
#include "HostCallbackTables.h"

namespace dmconn {

namespace {

HostCallbackTables g_tables;

// Indexed by HostTable, so the order must follow the enum.
const char* const kTableNames[kHostTableCount] = {
    "HostModelCallbacks", "HostButtonCallbacks", "HostButtonBarCallbacks", "HostStatusCallbacks",
    "HostInputCallbacks", "HostPrimitiveCallbacks", "HostUtilityCallbacks", "HostIdentityCallbacks",
    "HostTextureCallbacks", "HostConstructorCallbacks", "HostObject3DCallbacks", "HostWorldCallbacks",
    "HostUndoCallbacks", "HostWindowCallbacks", "HostPanelCallbacks", "HostViewCallbacks",
    "HostSettingsCallbacks", "HostViewingCallbacks", "HostSceneCallbacks", "HostDatabaseCallbacks",
    "HostExportCallbacks", "HostSelectionCallbacks"};

} // namespace

const char* HostTableName(int table) { return table >= 0 && table < kHostTableCount ? kTableNames[table] : ""; }

const HostCallbackTables& CurrentHostTables() { return g_tables; }

// Copies the table pointers only; the function arrays stay the caller's and must outlive their
// use.
void SetHostTables(const HostCallbackTables& tables) { g_tables = tables; }

} // namespace dmconn
