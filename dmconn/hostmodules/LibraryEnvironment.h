#pragma once
// What the library keeps of the host's registration: its copy of the
// environment and window records, the identity table and change registry,
// and whether the library has cleaned up. DomalLibrary fills and empties it
// as the host drives the library's life; every part reads it here. Host
// thread only.
#include "HostEnvironment.h"

#include <QString>

namespace dmconn {

class HostObjectServices;

class LibraryEnvironment {
public:
    // The library's copy of the host's records; null before registration.
    static const HostEnvironment* Environment();
    static const HostWindowEnvironment& WindowEnvironment();
    // The host's program folder (macro registry, macro programs and their
    // resources), cleaned; empty before registration.
    static QString ProgramFolder();
    static bool CleanupDone();
    // The identity table and change registry; null while no host is registered.
    static HostObjectServices* ObjectServices();

    // Copies the record and its texts; the installation folder stays the host's.
    static void KeepEnvironment(const HostEnvironment& environment);
    // Frees the copied texts; Environment() is null again.
    static void ForgetEnvironment();
    static void KeepWindowEnvironment(const HostWindowEnvironment& windowEnvironment);
    static void SetCleanupDone(bool done);
    // The services whether or not a host is registered, for opening and
    // closing their registry.
    static HostObjectServices& Services();
};

} // namespace dmconn
