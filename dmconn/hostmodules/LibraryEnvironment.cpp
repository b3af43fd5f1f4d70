/*
 * Keeps the process-wide state behind the static accessors in file-scope variables that no lock
 * guards. Keeping an environment copies the record first and then swaps its text pointers for heap
 * copies. Forgetting it frees them through the same visitor, so a text field added to the visitor
 * is both copied and freed.
 */
#include "LibraryEnvironment.h"

#include "HostCallbackTables.h"
#include "HostObjectServices.h"
#include "HostText.h"

#include <QDir>

#include <cstdlib>
#include <cstring>
#include <optional>

namespace dmconn {

namespace {

std::optional<HostEnvironment> g_environment;
HostObjectServices g_objectServices;
HostWindowEnvironment g_windowEnvironment{};
bool g_cleanupDone = false;

const char* CopyText(const char* text)
{
    if (!text)
        return nullptr;
    // The extra byte is for the terminating NUL: "abc" takes 4 bytes, and memcpy carries the
    // terminator along.
    const size_t length = std::strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(length));
    std::memcpy(copy, text, length);
    return copy;
}

// The 16 strings the library keeps a copy of; the installation folder stays
// the host's.
template<class Visit>
void ForEachOwnText(HostEnvironment& e, Visit visit)
{
    visit(e.programFolder);
    visit(e.macroRegistryFile);
    for (const char*& path : e.paths)
        visit(path);
    visit(e.programName);
    visit(e.furtherText);
    for (const char*& name : e.names)
        visit(name);
}

} // namespace

const HostEnvironment* LibraryEnvironment::Environment() { return g_environment ? &*g_environment : nullptr; }
const HostWindowEnvironment& LibraryEnvironment::WindowEnvironment() { return g_windowEnvironment; }

QString LibraryEnvironment::ProgramFolder()
{
    if (!g_environment || !g_environment->programFolder)
        return {};
    // Cleaning drops a trailing slash and resolves dots: "/a/b/../c/" becomes "/a/c".
    return QDir::cleanPath(FromHostText(g_environment->programFolder));
}

bool LibraryEnvironment::CleanupDone() { return g_cleanupDone; }

HostObjectServices* LibraryEnvironment::ObjectServices()
{
    // A set model callback table is what counts as a registered host; the services object itself
    // exists either way.
    return CurrentHostTables().tables[HostModelCallbacks] ? &g_objectServices : nullptr;
}

void LibraryEnvironment::KeepEnvironment(const HostEnvironment& environment)
{
    g_environment = environment;
    // After the assignment the texts still point into the host's memory; this replaces each with a
    // copy, and null stays null.
    ForEachOwnText(*g_environment, [](const char*& text) { text = CopyText(text); });
}

void LibraryEnvironment::ForgetEnvironment()
{
    if (!g_environment)
        return;
    ForEachOwnText(*g_environment, [](const char*& text) {
        std::free(const_cast<char*>(text));
        text = nullptr;
    });
    g_environment.reset();
}

void LibraryEnvironment::KeepWindowEnvironment(const HostWindowEnvironment& windowEnvironment)
{
    g_windowEnvironment = windowEnvironment;
}

void LibraryEnvironment::SetCleanupDone(bool done) { g_cleanupDone = done; }

HostObjectServices& LibraryEnvironment::Services() { return g_objectServices; }

} // namespace dmconn
