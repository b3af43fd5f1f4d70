#pragma once
// The host as the local automation server of its application object: at the
// environment call the library serves "Domal.Application" and
// "Domal.Application.1" on the host's bus connection, writes their bus
// activation files when they do not name the host program already, and
// installs the message filter. A start that fails is reported and the host
// goes on without the server.
#include "HResult.h"

#include <QString>

namespace dmconn {

void StartServer(const QString& hostProgram);
void StopServer();
bool ServerRunning();

// The lock count of the server module: every application object holds one,
// the running server one more.
void LockServer();
void ReleaseServerLock();
int ServerLockCount();

// The activation files for installation tools; the host program is expected
// beside the library.
platform::HRESULT RegisterServerFiles();
platform::HRESULT UnregisterServerFiles();

} // namespace dmconn
