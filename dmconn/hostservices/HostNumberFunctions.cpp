/*
 * Resolves the host's number functions with dlsym into one process-wide table and hands out a
 * reference to it.
 */
#include "HostNumberFunctions.h"

#include <dlfcn.h>

namespace dmconn {

namespace {

HostNumberFunctions g_functions;

// The signature comes from the target field and nothing checks it against the export, so the
// header's declarations must match the host's.
template<class Function>
void Lookup(void* program, const char* name, Function* target)
{
    *target = reinterpret_cast<Function>(dlsym(program, name));
}

} // namespace

const HostNumberFunctions& BindHostNumberFunctions()
{
    // A missing spin function alone starts no new lookup.
    if (g_functions.stringToDouble && g_functions.doubleToString)
        return g_functions;
    // The running program itself; it stays loaded, so the handle is kept open.
    void* program = dlopen(nullptr, RTLD_NOW);
    if (!program)
        return g_functions;
    Lookup(program, "StringToDouble", &g_functions.stringToDouble);
    Lookup(program, "DoubleToString", &g_functions.doubleToString);
    Lookup(program, "PMFaktor", &g_functions.editSpinFactor);
    Lookup(program, "AutoRepeatFaktor", &g_functions.autoRepeatFactor);
    Lookup(program, "ChangeValue", &g_functions.changeValue);
    return g_functions;
}

} // namespace dmconn
