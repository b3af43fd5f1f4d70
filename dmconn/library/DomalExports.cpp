/*
 * Offers the library's plain C entry points, which a host can look up by name. They hand straight
 * on to the library code: registering the callback tables and the window environment, help,
 * activation of the host window, server registration and the final clean-up. No state is kept
 * here.
 */
#include "DomalExports.h"

#include "AutomationServer.h"
#include "DomalLibrary.h"
#include "LibraryHelp.h"
#include "ModalDialogs.h"

using namespace dmconn;

extern "C" {

int32_t dqLinkRegisterCallbacks(const HostEnvironment* environment, const HostFunction* t0, const HostFunction* t1,
                                const HostFunction* t2, const HostFunction* t3, const HostFunction* t4,
                                const HostFunction* t5, const HostFunction* t6, const HostFunction* t7,
                                const HostFunction* t8, const HostFunction* t9, const HostFunction* t10,
                                const HostFunction* t11, const HostFunction* t12, const HostFunction* t13,
                                const HostFunction* t14, const HostFunction* t15, const HostFunction* t16,
                                const HostFunction* t17, const HostFunction* t18, const HostFunction* t19,
                                const HostFunction* t20, const HostFunction* t21)
{
    // The order is the key: a table is found later by its position, so t0 becomes tables[0] and
    // t21 becomes tables[21]. Swapped arguments would still compile, since all share one type, and
    // would send calls to the wrong slots.
    const HostCallbackTables tables{{t0, t1, t2, t3, t4, t5, t6, t7, t8, t9, t10, t11, t12, t13, t14, t15, t16, t17,
                                     t18, t19, t20, t21}};
    return DomalLibrary::RegisterCallbacks(environment, tables);
}

void dqLinkSetDomalEnvironment(const HostWindowEnvironment* environment)
{
    DomalLibrary::SetDomalEnvironment(environment);
}

void dqLinkFinish() { DomalLibrary::Cleanup(); }

void _coWinHelp(int32_t, const char* helpFile, uint32_t command, uintptr_t data)
{
    ShowLibraryHelp(helpFile, command, data);
}

void dqLinkDomalWmActivate(int32_t state, int32_t minimized) { DomalWmActivate(state, minimized); }

int32_t DllRegisterServer() { return RegisterServerFiles(); }

int32_t DllUnregisterServer() { return UnregisterServerFiles(); }

// Process detach: the clean-up runs here too unless dqLinkFinish ran it.
__attribute__((destructor)) static void LibraryDetach() { DomalLibrary::Cleanup(); }
}
