#include "DomalLibrary.h"

#include "AreaObjectBuilder.h"

#include "AutomationServer.h"
#include "ClientConnectionTable.h"
#include "GraphicElementTable.h"
#include "DialogPages.h"
#include "MacroButtons.h"
#include "UserPanels.h"
#include "HostModuleBinding.h"
#include "HostObjectServices.h"
#include "LibraryMessages.h"
#include "InProcMacros.h"
#include "MacroChunks.h"
#include "MacroRegistry.h"
#include "MacroLibraryUnloads.h"
#include "ModalDialogs.h"
#include "OneClickRequest.h"
#include "PublishedInterfaces.h"
#include "Proxy2DBinding.h"
#include "WrapperClasses.h"
#include "HostText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <optional>

namespace dmconn {

namespace {

std::optional<HostEnvironment> g_environment;
HostObjectServices g_objectServices;
// The host module of string 5014: loaded at the environment call and kept
// for the life of the process; nothing of it is called.
void* g_hostModModule = nullptr;
HostWindowEnvironment g_windowEnvironment{};
bool g_cleanupDone = false;

const char* CopyText(const char* text)
{
    if (!text)
        return nullptr;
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

void FreeEnvironmentTexts()
{
    if (!g_environment)
        return;
    ForEachOwnText(*g_environment, [](const char*& text) {
        std::free(const_cast<char*>(text));
        text = nullptr;
    });
    g_environment.reset();
}

QString HostProgramPath()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
}

} // namespace

int32_t DomalLibrary::RegisterCallbacks(const HostEnvironment* environment, const HostCallbackTables& tables)
{
    if (!environment || environment->reserved != 0 || CurrentHostTables().tables[HostModelCallbacks])
        return 0;
    // A registration after the clean-up starts a new life of the library.
    g_cleanupDone = false;
    g_environment = *environment;
    ForEachOwnText(*g_environment, [](const char*& text) { text = CopyText(text); });
    SetHostTables(tables);
    // The host's handles get their wrappers from here on.
    RegisterWrapperClasses();
    g_objectServices.Registry().Reopen();
    SetDomalObjectServices(&g_objectServices);
    return 1;
}

void DomalLibrary::SetDomalEnvironment(const HostWindowEnvironment* windowEnvironment)
{
    if (windowEnvironment)
        g_windowEnvironment = *windowEnvironment;
    StartServer(HostProgramPath());
    if (g_environment && g_environment->programFolder)
        LoadProxy2D(FromHostText(g_environment->programFolder));
    ReadMacroRegistry();
    if (!g_hostModModule) {
        const QString path = HostModulePath(LibraryString(5014));
        if (!path.isEmpty())
            g_hostModModule = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    }
}

void DomalLibrary::Cleanup()
{
    if (g_cleanupDone)
        return;
    // Clients hear of the exit while the server still serves them.
    EndAllConnections();
    RemoveAllPublishedInterfaces();
    ClearOneClickRequest();
    if (const int32_t left = g_objectServices.Registry().Close(); left != 0)
        TraceLine(QStringLiteral("Cleaning up registry: still %1 active entries left!").arg(left));
    ClearModalDialogs();
    FreeDialogPages();
    FreeMacroButtons();
    FreeUserPanels();
    FreeMacroMenus();
    ResetInProcMacros();
    ForgetUnclaimedChunks();
    UnloadAllMacroLibraries();
    FreeEnvironmentTexts();
    FreeAreaObjectTables();
    ElementTable().FreeAll();
    g_cleanupDone = true;
    TraceLine(QStringLiteral("dmConn: Cleanup done"));
    StopServer();
    // A later registration binds the hatch module afresh.
    UnloadHatchModule();
    SetDomalObjectServices(nullptr);
    SetHostTables({});
}

const HostEnvironment* DomalLibrary::Environment() { return g_environment ? &*g_environment : nullptr; }
const HostWindowEnvironment& DomalLibrary::WindowEnvironment() { return g_windowEnvironment; }

QString DomalLibrary::ProgramFolder()
{
    if (!g_environment || !g_environment->programFolder)
        return {};
    return QDir::cleanPath(FromHostText(g_environment->programFolder));
}
bool DomalLibrary::CleanupDone() { return g_cleanupDone; }

HostObjectServices* DomalLibrary::ObjectServices()
{
    return CurrentHostTables().tables[HostModelCallbacks] ? &g_objectServices : nullptr;
}

} // namespace dmconn
