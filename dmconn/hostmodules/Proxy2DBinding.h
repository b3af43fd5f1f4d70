#pragma once
// The host's 2D replacement module (string 5012), loaded from the host's
// program folder at the environment call. It is bound all or nothing: seven
// functions in three groups; a module that lacks one is unloaded again. No
// message is shown either way.
#include <QString>

namespace dmconn {

// 1 when the module's seven functions were found; 0 (all of them cleared)
// for a null module or a missing function.
int BindProxy2D(void* module);

// Loads and binds the module from the folder; true when it stays loaded.
bool LoadProxy2D(const QString& programFolder);

using Proxy2DEntry = void (*)();

// The bound function of that name, null when the module is not bound.
Proxy2DEntry Proxy2DFunction(const char* name);

} // namespace dmconn
