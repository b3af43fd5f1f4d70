/*
 * Starts macros that live in this process and hands each a new CDomal object. Starts registered
 * before the environment is set wait in a queue of four; RunQueuedInProcMacrosAtEnvironment runs
 * them, and later ones run at once. Loading a library relies on the same registration: g_accepted,
 * cleared before dlopen, tells afterwards whether a start was accepted.
 */
#include "InProcMacros.h"

#include "CDomal.h"
#include "DomalLibrary.h"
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

int32_t RunInProcMacroStart(InProcMacroStart start)
{
    // This reference ends with the function, so a macro that keeps the object needs its own.
    const platform::Ref<CDomal> domal(new CDomal);
    if (start(domal.Get()) == 0)
        return 0;
    ++g_accepted;
    return 1;
}

// The canonical path of a library name (relative names from the program
// folder); empty when there is no such file.
QString CanonicalLibraryPath(const QString& name)
{
    const QFileInfo info(QDir(DomalLibrary::ProgramFolder()), name);
    return info.isFile() ? info.canonicalFilePath() : QString();
}

// A file of the program folder, or one the registry lists.
bool IsAllowedLibrary(const QString& canonical)
{
    // Both sides are canonical, so links are resolved before comparing. Only files directly in the
    // folder match, not those in subfolders.
    const QString folder = QFileInfo(DomalLibrary::ProgramFolder()).canonicalFilePath();
    if (!folder.isEmpty() && QFileInfo(canonical).path() == folder)
        return true;
    // A listed name without a file gives an empty path, which cannot match because the caller has
    // already refused an empty canonical.
    for (const QString& listed : InProcessMacroLines()) {
        if (CanonicalLibraryPath(listed) == canonical)
            return true;
    }
    return false;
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
    const platform::Ref<CDomal> domal(new CDomal);
    domal->BindMacroModule(module);
    return start(domal.Get(), value);
}

void RunQueuedInProcMacrosAtEnvironment()
{
    g_accepted = 0;
    for (InProcMacroStart& place : g_queue) {
        // Registration fills the first empty place, so the first gap ends the queue.
        if (!place)
            break;
        RunInProcMacroStart(std::exchange(place, nullptr));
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
    // dlopen runs the library's initializers, which may register starts before it returns, so the
    // count must be cleared first.
    g_accepted = 0;
    void* module = dlopen(QFile::encodeName(canonical).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        TraceLine(QStringLiteral("Runtime in-proc DLL: LoadLibrary(\"%1\") failed: %2")
                      .arg(name, QString::fromLocal8Bit(dlerror())));
        return false;
    }
    // The handle is not stored: a library with an accepted start stays loaded. The result is true
    // in both cases.
    if (g_accepted == 0)
        dlclose(module);
    return true;
}

void ResetInProcMacros()
{
    g_queue.fill(nullptr);
    g_accepted = 0;
    g_environmentSet = false;
}

} // namespace dmconn
