#pragma once
// What the bindings of the host's components share: each function of a
// component is a typed entry that starts as a stand-in of its own signature
// (which tells the user, unless a binding message was shown, and answers 0 or
// 0.0) and takes the module's function once that is found by name.
#include "HostModuleBinding.h"

#include <QString>

#include <cstddef>
#include <span>
#include <type_traits>
#include <vector>

namespace dmconn {

template<class Result, class... Arguments>
Result UnboundEntry(Arguments...)
{
    DynamicEntryNotAvailable();
    if constexpr (!std::is_void_v<Result>)
        return Result{};
}
template<class Result, class... Arguments>
void PointAtStandIn(Result (*&entry)(Arguments...))
{
    entry = &UnboundEntry<Result, Arguments...>;
}

// Loads the module of the file name (unless loaded) and looks the names up
// in order; forEach(entries, visit) visits the entries in the same order as
// visit(index, entry). Each function found takes its entry's place; the
// others keep their stand-ins. False when the module is missing or lacks a
// function.
template<class Entries, class ForEach>
bool BindComponentEntries(const QString& fileName, void*& moduleHandle, std::span<const char* const> names,
                          Entries& entries, ForEach forEach)
{
    std::vector<ModuleFunction> found(names.size());
    std::vector<ModuleFunctionSlot> lookups(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        lookups[i] = {names[i], &found[i]};
    ResetModuleFunctions(lookups);
    HostModule module{fileName, moduleHandle};
    const bool bound = BindHostModule(module, lookups);
    moduleHandle = module.handle;
    const auto stub = reinterpret_cast<ModuleFunction>(&DynamicEntryNotAvailable);
    forEach(entries, [&found, stub](std::size_t i, auto& entry) {
        if (found[i] != stub)
            entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(found[i]);
    });
    return bound;
}

} // namespace dmconn
