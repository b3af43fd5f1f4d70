#pragma once
// The functions the host and installation tools call by name.
#include "HostCallbackTables.h"
#include "HostEnvironment.h"

#include <cstdint>

extern "C" {

// The environment record, then the 22 tables in the order of HostTable.
__attribute__((visibility("default"))) int32_t dqLinkRegisterCallbacks(
    const dmconn::HostEnvironment* environment, const dmconn::HostFunction* t0, const dmconn::HostFunction* t1,
    const dmconn::HostFunction* t2, const dmconn::HostFunction* t3, const dmconn::HostFunction* t4,
    const dmconn::HostFunction* t5, const dmconn::HostFunction* t6, const dmconn::HostFunction* t7,
    const dmconn::HostFunction* t8, const dmconn::HostFunction* t9, const dmconn::HostFunction* t10,
    const dmconn::HostFunction* t11, const dmconn::HostFunction* t12, const dmconn::HostFunction* t13,
    const dmconn::HostFunction* t14, const dmconn::HostFunction* t15, const dmconn::HostFunction* t16,
    const dmconn::HostFunction* t17, const dmconn::HostFunction* t18, const dmconn::HostFunction* t19,
    const dmconn::HostFunction* t20, const dmconn::HostFunction* t21);
__attribute__((visibility("default"))) void dqLinkSetDomalEnvironment(const dmconn::HostWindowEnvironment* environment);
__attribute__((visibility("default"))) void dqLinkFinish();
// The window is not used: help has no owner window.
__attribute__((visibility("default"))) void _coWinHelp(int32_t window, const char* helpFile, uint32_t command,
                                                       uintptr_t data);
// The host main window got WM_ACTIVATE.
__attribute__((visibility("default"))) void dqLinkDomalWmActivate(int32_t state, int32_t minimized);
__attribute__((visibility("default"))) int32_t DllRegisterServer();
__attribute__((visibility("default"))) int32_t DllUnregisterServer();
}
