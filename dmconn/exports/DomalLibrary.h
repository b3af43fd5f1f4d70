#pragma once
// The library's life as the host drives it: registration of the host's
// environment and tables, the environment call that starts the automation
// server, and the clean-up. Host thread only.
#include "HostCallbackTables.h"
#include "HostEnvironment.h"

#include <QString>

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

    // The library's copy of the host's records; null before registration.
    static const HostEnvironment* Environment();
    static const HostWindowEnvironment& WindowEnvironment();
    // The host's program folder (macro registry, macro programs and their
    // resources), cleaned; empty before registration.
    static QString ProgramFolder();
    static bool CleanupDone();
    // The identity table and change registry; null while no host is registered.
    static class HostObjectServices* ObjectServices();
};

} // namespace dmconn
