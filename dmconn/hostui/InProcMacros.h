#pragma once
// In-process macros: libraries inside the host process that announce
// themselves while they are loaded, with a start function that gets a fresh
// application object and answers whether it runs. Registrations before the
// environment call wait in a queue of four; afterwards they are served at
// once. Only libraries listed in the registry's "In-Process Macros" or files
// of the program folder (by canonical path) are ever loaded here. Host thread
// only.
#include <QString>

#include <cstdint>

namespace platform {
class DispatchObject;
}

namespace dmconn {

using InProcMacroStart = int32_t (*)(platform::DispatchObject* domal);
using InProcMacroStart2 = int32_t (*)(platform::DispatchObject* domal, int32_t value);

// 1 when the start accepted (after the environment call); queued before it.
int32_t RegisterInProcMacroStart(InProcMacroStart start);
// The start's own result; 0 before the environment call. The object keeps
// the caller's library (a dlopen handle) loaded while its client runs.
int32_t RegisterInProcMacroStart2(void* module, InProcMacroStart2 start, int32_t value);

// The environment call's in-process steps: the queue runs, the host's macro
// library (of hostFolder, the host program's folder when empty) loads and
// its starts run; registrations are served at once from now on.
void RunQueuedInProcMacrosAtEnvironment(const QString& hostFolder = {});
// Loads one macro library; false when it is not allowed or does not load. A
// library none of whose starts accepted is unloaded again (still true).
bool LoadInProcMacroLibrary(const QString& name);
// Clean-up: the queue is emptied and registrations wait again.
void ResetInProcMacros();

} // namespace dmconn
