#include "InProcMacros.h"

#include "ClientConnections.h"
#include "LibraryEnvironment.h"
#include "HostModuleBinding.h"
#include "LibraryMessages.h"
#include "MacroRegistry.h"

#include "ui/UiServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

#include <array>

namespace dmconn {

namespace {

std::array<InProcMacroStart, 4> g_queue{};
int g_accepted = 0;
bool g_environmentSet = false;
void* g_hostMacroLibrary = nullptr;  // kept while a start of it accepted
constexpr uint32_t kHostMacroLibraryString = 20;

int32_t RunInProcMacroStart(InProcMacroStart start)
{
    const platform::Ref<IClientApplication> domal = ClientConnections().NewApplication();
    if (!domal || start(domal->AsDispatchObject()) == 0)
        return 0;
    ++g_accepted;
    return 1;
}

// The canonical path of a library name (relative names from the program
// folder); empty when there is no such file.
QString CanonicalLibraryPath(const QString& name)
{
    const QFileInfo info(QDir(LibraryEnvironment::ProgramFolder()), name);
    return info.isFile() ? info.canonicalFilePath() : QString();
}

// A file of the program folder, or one the registry lists.
bool IsAllowedLibrary(const QString& canonical)
{
    const QString folder = QFileInfo(LibraryEnvironment::ProgramFolder()).canonicalFilePath();
    if (!folder.isEmpty() && QFileInfo(canonical).path() == folder)
        return true;
    for (const QString& listed : InProcessMacroLines()) {
        if (CanonicalLibraryPath(listed) == canonical)
            return true;
    }
    return false;
}

int RunQueuedStarts()
{
    g_accepted = 0;
    for (InProcMacroStart& place : g_queue) {
        if (!place)
            break;
        RunInProcMacroStart(std::exchange(place, nullptr));
    }
    return g_accepted;
}

// A library that needs the host's macro utility library, which is not in
// the search path: the utility is loaded from the program folder first.
void* LoadWithHostUtility(const QByteArray& path)
{
    const QString utility = HostModulePath(QStringLiteral("Hostutil.DLL"), LibraryEnvironment::ProgramFolder());
    const QByteArray utilityName = QFile::encodeName(QFileInfo(utility).fileName());
    void* loaded = utility.isEmpty() ? nullptr : dlopen(utilityName.constData(), RTLD_NOW | RTLD_NOLOAD);
    if (loaded || utility.isEmpty()) {
        if (loaded)
            dlclose(loaded);
        return nullptr;
    }
    void* utilityModule = dlopen(QFile::encodeName(utility).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!utilityModule)
        return nullptr;
    void* module = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    // The macro library holds the utility itself when it needs it.
    dlclose(utilityModule);
    return module;
}

} // namespace

int32_t RegisterInProcMacroStart(InProcMacroStart start)
{
    if (!start)
        return 0;
    if (g_environmentSet)
        return RunInProcMacroStart(start);
    for (InProcMacroStart& place : g_queue) {
        if (!place) {
            place = start;
            return 1;
        }
    }
    ShowLibraryMessage(0, QStringLiteral("Internal error in function RegisterInProcMacro"),
                       QStringLiteral("FATAL ERROR"), platform::MessageIcon::Stop);
    return 0;
}

int32_t RegisterInProcMacroStart2(void* module, InProcMacroStart2 start, int32_t value)
{
    if (!g_environmentSet || !start)
        return 0;
    const platform::Ref<IClientApplication> domal = ClientConnections().NewApplication();
    if (!domal)
        return 0;
    domal->BindMacroModule(module);
    return start(domal->AsDispatchObject(), value);
}

void RunQueuedInProcMacrosAtEnvironment(const QString& hostFolder)
{
    RunQueuedStarts();
    // The host's macro library registers its starts into the queue as it
    // loads; it stays only when one of them accepted.
    const QString hostLibrary = HostModulePath(LibraryString(kHostMacroLibraryString), hostFolder);
    if (!hostLibrary.isEmpty()) {
        void* module = dlopen(QFile::encodeName(hostLibrary).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!module)
            TraceLine(QStringLiteral("dmConn: %1 not loaded: %2").arg(hostLibrary, QString::fromLocal8Bit(dlerror())));
        else if (RunQueuedStarts() == 0)
            dlclose(module);
        else
            g_hostMacroLibrary = module;
    }
    g_environmentSet = true;
}

bool LoadInProcMacroLibrary(const QString& name)
{
    TraceLine(QStringLiteral("Runtime in-proc DLL: \"%1\"").arg(name));
    const QString canonical = CanonicalLibraryPath(name);
    // Only what the host's folder or its registry names is ever run.
    if (canonical.isEmpty() || !IsAllowedLibrary(canonical)) {
        TraceLine(QStringLiteral("Runtime in-proc DLL: \"%1\" is not a macro library of the host").arg(name));
        return false;
    }
    g_accepted = 0;
    const QByteArray path = QFile::encodeName(canonical);
    void* module = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    const QString error = module ? QString() : QString::fromLocal8Bit(dlerror());
    // A library it needs was not found.
    if (!module && error.contains(QLatin1String("cannot open shared object file")))
        module = LoadWithHostUtility(path);
    if (!module) {
        TraceLine(QStringLiteral("Runtime in-proc DLL: LoadLibrary(\"%1\") failed: %2").arg(name, error));
        return false;
    }
    if (g_accepted == 0)
        dlclose(module);
    return true;
}

void ResetInProcMacros()
{
    if (g_hostMacroLibrary)
        dlclose(std::exchange(g_hostMacroLibrary, nullptr));
    g_queue.fill(nullptr);
    g_accepted = 0;
    g_environmentSet = false;
}

} // namespace dmconn
