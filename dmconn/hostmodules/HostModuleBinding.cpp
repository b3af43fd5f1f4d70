/*
 * Loads the host's auxiliary modules as shared libraries and fills function-pointer slots from
 * their exported names. Slots are first pointed at a stub, so a call through an unresolved one
 * reports an error instead of jumping through null. Binding then finds the file, opens it and
 * looks up each name in turn, stopping at the first one missing. The hatch functions at the end
 * use this for one module and must be preceded by EnsureHatchModule to deliver anything.
 */
#include "HostModuleBinding.h"

#include "HostText.h"
#include "LibraryMessages.h"

#include "ui/UiServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstring>

#include <dlfcn.h>

namespace dmconn {

namespace {

// Shared by all modules: once one missing function has been reported, further ones and calls into
// the stub stay silent until ResetMissingEntryReported.
bool g_missingEntryReported = false;

ModuleFunction g_hatchGetInfos = nullptr;
ModuleFunction g_hatchFreeInfos = nullptr;
ModuleFunction g_hatchGuidToString = nullptr;
HostModule g_hatchModule;

const ModuleFunctionSlot kHatchFunctions[] = {
    {"DmHatchGetHatchInfos", &g_hatchGetInfos},
    {"DmHatchFreeHatchInfos", &g_hatchFreeInfos},
    {"DmHatchGUIDToString", &g_hatchGuidToString},
};

// applicationDirPath needs an application object; without one the path of the running executable
// is resolved and its last part cut off, so /opt/app/bin/host gives /opt/app/bin.
QString HostProgramFolder()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                        : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
}

void ReportMissingModule(const QString& fileName)
{
    ShowLibraryMessage(15, QString::asprintf(LibraryString(15).toUtf8().constData(), fileName.toUtf8().constData()),
                       LibraryString(17), platform::MessageIcon::Exclamation);
}

void ReportMissingFunction(const QString& fileName, const char* function)
{
    if (g_missingEntryReported)
        return;
    g_missingEntryReported = true;
    ShowLibraryMessage(16,
                       QString::asprintf(LibraryString(16).toUtf8().constData(), fileName.toUtf8().constData(), function),
                       LibraryString(17), platform::MessageIcon::Exclamation);
}

} // namespace

// Stands in for functions of differing signatures, so it takes no arguments and answers 0.
extern "C" long DynamicEntryNotAvailable()
{
    if (!g_missingEntryReported) {
        ShowLibraryMessage(0, QStringLiteral("Dynamic linked function not available?!"),
                           QStringLiteral("Fatal Internal Error"), platform::MessageIcon::Exclamation);
    }
    return 0;
}

void ResetModuleFunctions(std::span<const ModuleFunctionSlot> functions)
{
    for (const ModuleFunctionSlot& slot : functions)
        *slot.target = reinterpret_cast<ModuleFunction>(&DynamicEntryNotAvailable);
}

// Maps a Windows module name to a local file: "Sample.DLL" loses its ending and becomes
// "libSample.so", which also matches "libsample.so" on a case-sensitive file system. The result is
// empty when nothing matches.
QString HostModulePath(const QString& fileName, const QString& folderPath)
{
    QString base = fileName;
    if (base.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive))
        base.chop(4);
    const QString wanted = QStringLiteral("lib%1.so").arg(base);
    const QDir folder(folderPath.isEmpty() ? HostProgramFolder() : folderPath);
    for (const QString& entry : folder.entryList(QDir::Files)) {
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
            return folder.absoluteFilePath(entry);
    }
    return {};
}

bool BindHostModule(HostModule& module, std::span<const ModuleFunctionSlot> functions)
{
    if (module.handle)
        return true;
    const QString path = HostModulePath(module.fileName);
    // RTLD_NOW makes unresolved functions fail here rather than at a later call; RTLD_LOCAL keeps
    // the module's symbols from resolving those of libraries loaded afterwards.
    module.handle = path.isEmpty() ? nullptr : dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module.handle) {
        ReportMissingModule(module.fileName);
        return false;
    }
    for (const ModuleFunctionSlot& slot : functions) {
        void* found = dlsym(module.handle, slot.name);
        if (!found) {
            // The remaining functions are not looked up and keep the stub.
            ReportMissingFunction(module.fileName, slot.name);
            return false;
        }
        *slot.target = reinterpret_cast<ModuleFunction>(found);
    }
    return true;
}

// Tries a single time and remembers the outcome, so a missing module is reported once and not at
// every use.
bool HostModuleBoundOnce::Bind(uint32_t nameString, std::span<const ModuleFunctionSlot> functions)
{
    if (!attempted) {
        attempted = true;
        module.fileName = LibraryString(nameString);
        ResetModuleFunctions(functions);
        bound = BindHostModule(module, functions);
    }
    return bound;
}

void UnloadHostModule(HostModule& module, std::span<const ModuleFunctionSlot> functions)
{
    // The slots go back to the stub before the module is closed, so none is left pointing into
    // unloaded code.
    ResetModuleFunctions(functions);
    if (module.handle)
        dlclose(module.handle);
    module.handle = nullptr;
}

bool MissingEntryReported() { return g_missingEntryReported; }
void ResetMissingEntryReported() { g_missingEntryReported = false; }

bool BindHostModuleByString(HostModule& module, uint32_t nameString, std::span<const ModuleFunctionSlot> functions)
{
    if (module.handle)
        return true;
    // An empty name marks the first call. After a failed load the handle stays null, so the next
    // call searches again with the name already set.
    if (module.fileName.isEmpty()) {
        module.fileName = LibraryString(nameString);
        ResetModuleFunctions(functions);
    }
    return BindHostModule(module, functions);
}

int EnsureHatchModule() { return BindHostModuleByString(g_hatchModule, 5015, kHatchFunctions) ? 1 : 0; }

void UnloadHatchModule() { UnloadHostModule(g_hatchModule, kHatchFunctions); }

void* HatchModuleHandle() { return g_hatchModule.handle; }
bool FetchHatchInfos(HatchInfos* infos)
{
    *infos = {};
    if (!g_hatchModule.handle)
        return false;
    using GetInfos = int32_t (*)(int32_t*, char***, char***, uint8_t**);
    const int32_t result =
        reinterpret_cast<GetInfos>(g_hatchGetInfos)(&infos->count, &infos->names, &infos->groups, &infos->ids);
    // An empty list counts as failure too. This also catches the stub, which returns 0 and leaves
    // the count at 0.
    if (result < 0 || infos->count <= 0 || !infos->names || !infos->groups || !infos->ids) {
        *infos = {};
        return false;
    }
    return true;
}

// The module allocated the arrays, so it must release them; clearing the record afterwards leaves
// no dangling pointers. Call it only after a successful FetchHatchInfos and before the module is
// unloaded.
void FreeHatchInfos(HatchInfos* infos)
{
    using FreeInfos = void (*)(int32_t*, char***, char***, uint8_t**);
    reinterpret_cast<FreeInfos>(g_hatchFreeInfos)(&infos->count, &infos->names, &infos->groups, &infos->ids);
    *infos = {};
}

QString HatchIdText(const uint8_t* id)
{
    if (!g_hatchModule.handle)
        return QString();
    // The module takes the id by value.
    struct IdBytes {
        uint8_t bytes[16];
    } value;
    // The id must point to 16 readable bytes; copying them avoids any demand on its alignment.
    std::memcpy(value.bytes, id, sizeof value.bytes);
    using IdToText = const char* (*)(IdBytes);
    return FromHostText(reinterpret_cast<IdToText>(g_hatchGuidToString)(value));
}

} // namespace dmconn
