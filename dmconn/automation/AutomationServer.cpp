#include "AutomationServer.h"

#include "CDomal.h"
#include "CDomalMessageFilter.h"
#include "DomalErrors.h"
#include "DomalTypeLibrary.h"
#include "EndedClientGate.h"
#include "LibraryMessages.h"

#include "BusActivationFile.h"
#include "BusEndpoint.h"
#include "BusName.h"
#include "DispatchObject.h"

#include "ui/UiServices.h"

#include <QDBusConnection>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <dlfcn.h>

#include <memory>
#include <optional>

namespace dmconn {

using namespace platform;

namespace {

const QString kProgIds[] = {QStringLiteral("Domal.Application"), QStringLiteral("Domal.Application.1")};
// The host program beside the library, for the installation tools.
const QString kHostProgramFileName = QStringLiteral("domalsim");

struct ServerState {
    bool initialised = false;
    bool classesRegistered = false;
    bool ownLock = false;
    int locks = 0;
    std::unique_ptr<BusEndpoint> endpoint;
};

ServerState g_server;

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes the activation file of a ProgID unless it already names the host
// program exactly (a byte comparison: a path that differs in case is another
// path).
HRESULT EnsureActivationFile(const QString& progId, const QString& hostProgram)
{
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return E_FAIL;
    const HRESULT made = BusActivationFile::Write(scratch.path(), progId, hostProgram);
    if (Failed(made))
        return made;
    const QByteArray wanted = FileBytes(BusActivationFile::FilePath(scratch.path(), progId));
    const QString folder = BusActivationFile::UserFolder();
    if (FileBytes(BusActivationFile::FilePath(folder, progId)) == wanted)
        return S_FALSE;
    return BusActivationFile::Write(folder, progId, hostProgram);
}

void ShowServerError(const char* step, HRESULT result)
{
    ShowLibraryMessage(26, QString::asprintf(LibraryString(26).toUtf8().constData(), step, uint32_t(result)),
                       QStringLiteral("FATAL ERROR"), MessageIcon::Stop);
}

HRESULT RegisterClassObjects()
{
    const std::optional<QDBusConnection> bus = LocalSessionBus();
    if (!bus)
        return E_FAIL;
    g_server.endpoint = std::make_unique<BusEndpoint>(*bus);
    if (!g_server.endpoint->IsOpen())
        return E_FAIL;
    g_server.endpoint->SetCallGate(&GateEndedClients);
    for (const QString& progId : kProgIds) {
        const HRESULT result =
            g_server.endpoint->RegisterClassObject(progId, [] {
                // The client's process is known by the bus, never by a window.
                Ref<CDomal> domal(new CDomal);
                domal->SetClientProcessId(g_server.endpoint->CreatingProcessId());
                domal->SetClientPeer(g_server.endpoint->CreatingPeer());
                return Ref<DispatchObject>(domal);
            });
        if (Failed(result))
            return result;
    }
    return S_OK;
}

void RevokeClassObjects()
{
    if (g_server.classesRegistered) {
        for (const QString& progId : kProgIds)
            g_server.endpoint->RevokeClassObject(progId);
    }
    g_server.classesRegistered = false;
}

QString LibraryFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&RegisterServerFiles), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
}

} // namespace

void StartServer(const QString& hostProgram)
{
    TraceLine(QStringLiteral("dmConn.DLL: registering %1 as OLE server").arg(hostProgram));
    g_server.initialised = true;
    // The type library is the library's own: its help file stands beside it.
    SetTypeLibraryHelpFileReader([]() -> std::optional<QString> {
        const QString folder = LibraryFolder();
        if (folder.isEmpty())
            return std::nullopt;
        return folder + u'/' + QString::fromLatin1(typelib::Library().helpFile);
    });
    // No client gets a bare argument error from the library's members.
    SetErrorDescriber(&DescribeArgumentError);
    for (const QString& progId : kProgIds)
        EnsureActivationFile(progId, hostProgram);  // a failure does not stop the start
    const HRESULT registered = RegisterClassObjects();
    if (Failed(registered)) {
        // The host keeps running (it may hold unsaved work), only without the server.
        ShowServerError("RegisterClassObjects", registered);
        g_server.endpoint.reset();
        return;
    }
    g_server.classesRegistered = true;
    g_server.ownLock = true;
    LockServer();
    InstallMessageFilter();
}

void StopServer()
{
    if (!g_server.initialised)
        return;
    if (g_server.classesRegistered)
        RemoveMessageFilter();
    if (g_server.ownLock) {
        g_server.ownLock = false;
        ReleaseServerLock();
    }
    RevokeClassObjects();
    g_server.endpoint.reset();
    SetTypeLibraryHelpFileReader({});
    SetErrorDescriber({});
    g_server.initialised = false;
}

bool ServerRunning() { return g_server.classesRegistered; }

void LockServer() { ++g_server.locks; }

void ReleaseServerLock()
{
    // The host's own loop ends the process; the last lock only stops serving.
    if (--g_server.locks == 0)
        RevokeClassObjects();
}

int ServerLockCount() { return g_server.locks; }

HRESULT RegisterServerFiles()
{
    const QString host = LibraryFolder() + u'/' + kHostProgramFileName;
    for (const QString& progId : kProgIds) {
        const HRESULT result = BusActivationFile::Write(BusActivationFile::UserFolder(), progId, host);
        if (Failed(result))
            return result;
    }
    return S_OK;
}

HRESULT UnregisterServerFiles()
{
    for (const QString& progId : kProgIds) {
        const HRESULT result = BusActivationFile::Remove(BusActivationFile::UserFolder(), progId);
        if (Failed(result))
            return result;
    }
    return S_OK;
}

} // namespace dmconn
