#pragma once
// The library's life as the host drives it: registration of the host's
// environment and tables, the environment call that starts the automation
// server, and the clean-up. What it keeps of the registration is read in
// LibraryEnvironment.h. Host thread only.
#include "HostCallbackTables.h"
#include "HostEnvironment.h"

#include <cstdint>

namespace dmconn {

class DomalLibrary {
public:
    // 1 when kept; 0 for a reserved word that is not 0 or a second
    // registration (nothing is kept then).
    static int32_t RegisterCallbacks(const HostEnvironment* environment, const HostCallbackTables& tables);
    static void SetDomalEnvironment(const HostWindowEnvironment* windowEnvironment);
    // Runs once per registration; later calls return at once.
    static void Cleanup();
};

} // namespace dmconn
