#pragma once
// Binding of the host's auxiliary modules by name. Every function of a
// module starts out as the stub DynamicEntryNotAvailable; BindHostModule loads
// the module from the host program's folder and looks its functions up in
// order. A missing module is reported at every attempt (strings 15 and 17); a
// missing function once while the library is loaded (strings 16 and 17), the
// one flag being shared by all modules.
#include <QString>

#include <cstdint>
#include <span>

namespace dmconn {

using ModuleFunction = void (*)();

// Stands in for a function that is not bound: tells the user once (unless a
// binding message was shown already) and answers 0, which callers read as
// failure.
extern "C" long DynamicEntryNotAvailable();

// A bound module function as the type it has in its module.
template<class Function>
Function Bound(ModuleFunction function)
{
    return reinterpret_cast<Function>(function);
}

struct ModuleFunctionSlot {
    const char* name;
    ModuleFunction* target;
};

struct HostModule {
    QString fileName;  // as the string table names it: "DmHatch.dll"
    void* handle = nullptr;  // set once loaded; a loaded module counts as bound
};

// Points every slot at the stub.
void ResetModuleFunctions(std::span<const ModuleFunctionSlot> functions);

// True when all functions were found, or the module was loaded before.
bool BindHostModule(HostModule& module, std::span<const ModuleFunctionSlot> functions);

// A module bound at its first use only: a missing module or function is
// reported once per process, and its functions stay the stub.
struct HostModuleBoundOnce {
    HostModule module;
    bool attempted = false;
    bool bound = false;

    // True when the module (named by the string) and all functions are bound.
    bool Bind(uint32_t nameString, std::span<const ModuleFunctionSlot> functions);
};

// A module bound at each use until it loads (named by the string at the
// first attempt): a missing module is reported at every attempt. True once
// it is loaded.
bool BindHostModuleByString(HostModule& module, uint32_t nameString, std::span<const ModuleFunctionSlot> functions);

// Unloads a module; its functions go back to the stub.
void UnloadHostModule(HostModule& module, std::span<const ModuleFunctionSlot> functions);

// The library file of a module name: "X.dll" is libX.so in the folder (the
// host program's folder when none is given), matched without regard to case;
// empty when none.
QString HostModulePath(const QString& fileName, const QString& folder = {});

// The flag of the missing-function message (shared by all modules).
bool MissingEntryReported();
void ResetMissingEntryReported();

// The hatch module (string 5015) with its three functions; 1 when bound.
int EnsureHatchModule();
void UnloadHatchModule();
// The loaded hatch module's handle for looking up further functions; null before it is loaded.
void* HatchModuleHandle();

// The hatch module's list of its hatches: names, groups and ids of 16
// bytes each.
struct HatchInfos {
    int32_t count = 0;
    char** names = nullptr;
    char** groups = nullptr;
    uint8_t* ids = nullptr;
};
// The list, which FreeHatchInfos gives back; false (nothing to give back)
// when the module is not bound, fails or lists no hatch.
bool FetchHatchInfos(HatchInfos* infos);
void FreeHatchInfos(HatchInfos* infos);
// The module's text of a hatch id; null when it makes none.
QString HatchIdText(const uint8_t* id);

} // namespace dmconn
