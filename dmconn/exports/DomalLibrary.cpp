#include "DomalLibrary.h"

#include "AreaObjectBuilder.h"

#include "AutomationServer.h"
#include "ClientConnectionTable.h"
#include "ConnectionTableClients.h"
#include "GraphicElementTable.h"
#include "HostUiConnectionEnds.h"
#include "DialogPages.h"
#include "MacroButtons.h"
#include "UserPanels.h"
#include "HostModuleBinding.h"
#include "HostObjectServices.h"
#include "LibraryEnvironment.h"
#include "LibraryMessages.h"
#include "InProcMacros.h"
#include "MacroChunks.h"
#include "MacroRegistry.h"
#include "MacroLibraryUnloads.h"
#include "ModalDialogs.h"
#include "OneClickRequest.h"
#include "PublishedInterfaces.h"
#include "Proxy2DBinding.h"
#include "PlanGraphicsClasses.h"
#include "WrapperClasses.h"
#include "HostText.h"

#include <QCoreApplication>
#include <QFile>

#include <dlfcn.h>

namespace dmconn {

namespace {

// The host module of string 5014: loaded at the environment call and kept
// for the life of the process; nothing of it is called.
void* g_hostModModule = nullptr;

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
    LibraryEnvironment::SetCleanupDone(false);
    LibraryEnvironment::KeepEnvironment(*environment);
    SetHostTables(tables);
    // The host's handles get their wrappers from here on.
    RegisterWrapperClasses();
    // The model makes and reads polygons and a story's 2D elements from here on.
    RegisterPlanGraphicsClasses();
    // The model and the host UI reach the clients' connections from here on,
    // and the host UI frees what an ended connection held.
    RegisterConnectionTableClients();
    ObserveConnectionEndsInHostUi();
    LibraryEnvironment::Services().Registry().Reopen();
    SetDomalObjectServices(&LibraryEnvironment::Services());
    return 1;
}

void DomalLibrary::SetDomalEnvironment(const HostWindowEnvironment* windowEnvironment)
{
    if (windowEnvironment)
        LibraryEnvironment::KeepWindowEnvironment(*windowEnvironment);
    StartServer(HostProgramPath());
    const HostEnvironment* environment = LibraryEnvironment::Environment();
    if (environment && environment->programFolder)
        LoadProxy2D(FromHostText(environment->programFolder));
    ReadMacroRegistry();
    if (!g_hostModModule) {
        const QString path = HostModulePath(LibraryString(5014));
        if (!path.isEmpty())
            g_hostModModule = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    }
}

void DomalLibrary::Cleanup()
{
    if (LibraryEnvironment::CleanupDone())
        return;
    // Clients hear of the exit while the server still serves them.
    EndAllConnections();
    RemoveAllPublishedInterfaces();
    ClearOneClickRequest();
    if (const int32_t left = LibraryEnvironment::Services().Registry().Close(); left != 0)
        TraceLine(QStringLiteral("Cleaning up registry: still %1 active entries left!").arg(left));
    ClearModalDialogs();
    FreeDialogPages();
    FreeMacroButtons();
    FreeUserPanels();
    FreeMacroMenus();
    ResetInProcMacros();
    ForgetUnclaimedChunks();
    UnloadAllMacroLibraries();
    LibraryEnvironment::ForgetEnvironment();
    FreeAreaObjectTables();
    ElementTable().FreeAll();
    LibraryEnvironment::SetCleanupDone(true);
    TraceLine(QStringLiteral("dmConn: Cleanup done"));
    StopServer();
    // A later registration binds the hatch module afresh.
    UnloadHatchModule();
    SetDomalObjectServices(nullptr);
    SetHostTables({});
}

} // namespace dmconn
