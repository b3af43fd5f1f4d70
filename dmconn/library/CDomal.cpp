/*
 * Gives each client its application object. Calls arrive by dispid in Invoke, pass the start guard
 * and reach a handler through the member table; m_connection tells the connection functions which
 * client is meant. StartMe and StartMe2 open the connection, and End closes it, whether for EndMe,
 * a second start or the destructor. EndDomal only announces the exit and sets a flag; the host is
 * told to end when the object's last reference goes.
 */
#include "CDomal.h"

#include "AutomationServer.h"
#include "ClientConnectionTable.h"
#include "DomalLibrary.h"
#include "DomalDispids.h"
#include "DomalTypeLibrary.h"
#include "HostCallbackTables.h"
#include "HostModuleBinding.h"

#include <dlfcn.h>
#include <link.h>

#include <utility>

namespace dmconn {

using namespace platform;

namespace {

int g_liveCount = 0;

constexpr int kEndHostSlot = 2;  // HostModelCallbacks
// Program property: every client starts in internal mode.
constexpr int32_t kPropertyInternalMode = 0x10;

// The members a client may call before it starts.
bool IsUnguarded(DISPID dispid)
{
    return dispid == dispid::IDomal::StartMe || dispid == dispid::IDomal::StartMe2 ||
           dispid == dispid::IDomal::GetPath || dispid == dispid::IDomal::RunInProcMacro;
}

QString AnsiText(const char* text) { return text ? QString::fromLocal8Bit(text) : QString(); }

} // namespace

CDomal::CDomal()
    : DispatchObject(&Members()),
      m_events(QUuid::fromString(QLatin1String(typelib::FindInterface("_DomalEvents")->iid)))
{
    ++g_liveCount;
    LockServer();
    EnsureHatchModule();
}

CDomal::~CDomal()
{
    // The connection ends while the object is still whole and before the host is asked to end. The
    // server lock is released last, so the server counts as in use throughout.
    End();
    if (m_endHost && CurrentHostTables().tables[HostModelCallbacks])
        CallHostSlot<void>(HostModelCallbacks, kEndHostSlot);
    --g_liveCount;
    ReleaseServerLock();
}

int CDomal::LiveCount() { return g_liveCount; }

HRESULT CDomal::Invoke(DISPID dispid, uint16_t flags, const std::vector<Variant>& arguments, Variant* result,
                       ErrorInfo* error)
{
    // Only members the table knows are refused here; an unknown dispid or unfitting flags go on to
    // the base class for its own answer. EndMe sets the index back to -1, so the guard then closes
    // again.
    if (m_connection < 0 && !IsUnguarded(dispid) && Members().Find(dispid, flags))
        return E_ACCESSDENIED;
    return DispatchObject::Invoke(dispid, flags, arguments, result, error);
}

ConnectionPoint* CDomal::FindConnectionPoint(const QUuid& eventInterface)
{
    return eventInterface == m_events.EventInterface() ? &m_events : nullptr;
}

void CDomal::ResetConnection()
{
    m_connection = -1;
    m_internalMode = 0;
}

void CDomal::FireProgramExit() { m_events.Fire(dispid::DomalEvents::ProgramExit, {}); }

void CDomal::BindMacroModule(void* module)
{
    // The link map gives the file name of a library that is already loaded. A second dlopen of
    // that name adds a reference to the same load, which keeps it mapped after its first loader's
    // dlclose. An object that is already bound keeps its first library.
    link_map* map = nullptr;
    if (!module || m_macroModule || dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name)
        return;
    m_macroModule = dlopen(map->l_name, RTLD_NOW | RTLD_LOCAL);
}

// Leaves null behind, so a second taker gets nothing and the extra load is not handed out twice.
void* CDomal::TakeMacroModule() { return std::exchange(m_macroModule, nullptr); }

const DispatchInterface& CDomal::Members()
{
    using K = DispatchKind;
    // Built once, on first use, and shared by all objects. MultiUserMode stands here twice because
    // its put and its get are separate kinds with separate handlers.
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IDomal"),
        {
            {"GetPath", K::Method, Handler(&CDomal::GetPath)},
            {"StartMe", K::Method, Handler(&CDomal::StartMe)},
            {"StartMe2", K::Method, Handler(&CDomal::StartMe2)},
            {"EndMe", K::Method, Handler(&CDomal::EndMe)},
            {"EndDomal", K::Method, Handler(&CDomal::EndDomal)},
            {"Running", K::Method, Handler(&CDomal::Running)},
            {"StartupMenuID", K::Method, Handler(&CDomal::StartupMenuID)},
            {"AutoLoaded", K::Method, Handler(&CDomal::AutoLoaded)},
            {"MultiUserMode", K::PropertyPut, Handler(&CDomal::PutMultiUserMode)},
            {"MultiUserMode", K::PropertyGet, Handler(&CDomal::GetMultiUserMode)},
            {"Enable2DUndo", K::Method, Handler(&CDomal::Enable2DUndo)},
            {"Enable2DUndoEx", K::Method, Handler(&CDomal::Enable2DUndoEx)},
        });
    return table;
}

// No connection guard: a client may ask for the paths before it starts.
HRESULT CDomal::GetPath(DispatchCall& call)
{
    const int32_t index = call.arguments[0].AsI4();
    const HostEnvironment* environment = DomalLibrary::Environment();
    // The client's indexes start at 1, so 1 reads paths[0]. Any other index, or no registered
    // environment, gives an empty string and still S_OK.
    if (environment && index >= 1 && index <= kHostPathCount)
        call.result = Variant(AnsiText(environment->paths[index - 1]));
    else
        call.result = Variant(QString());
    return S_OK;
}

HRESULT CDomal::StartMe(DispatchCall& call)
{
    Start(call.arguments[0].AsI4(), call.arguments[1].AsString(), false, 0);
    // A failed start is no error to the caller: the index stays -1, the result is false and the
    // answer S_OK.
    call.result = Variant(m_connection != -1);
    return S_OK;
}

HRESULT CDomal::StartMe2(DispatchCall& call)
{
    Start(call.arguments[0].AsI4(), call.arguments[1].AsString(), call.arguments[2].AsBool() != VARIANT_FALSE,
          call.arguments[3].AsI4());
    call.result = Variant(m_connection != -1);
    return S_OK;
}

// A second start ends the first connection: a record left live would keep
// the object twice in the table and outlive the object's release.
void CDomal::Start(int32_t clientWindow, const QString& helpFile, bool hidden, int32_t parentWindow)
{
    End();
    const QByteArray ansiHelpFile = helpFile.toLocal8Bit();
    m_connection = StartConnection(this, ansiHelpFile.constData(), clientWindow, !hidden, parentWindow);
    const HostEnvironment* environment = DomalLibrary::Environment();
    if (environment && (environment->programProperties & kPropertyInternalMode) != 0)
        m_internalMode = 1;
}

void CDomal::End()
{
    // The test makes a repeated End harmless: after EndMe the destructor finds -1 and ends nothing
    // twice.
    if (m_connection != -1)
        EndConnection(m_connection);
    m_connection = -1;
}

HRESULT CDomal::EndMe(DispatchCall&)
{
    End();
    return S_OK;
}

HRESULT CDomal::EndDomal(DispatchCall& call)
{
    // The client may let go of this object while it hears of the exit.
    const Ref<CDomal> hold(this);
    FireProgramExit();
    // Set while hold still keeps the object. If the client let go during the event, the destructor
    // runs as this method returns and finds the flag.
    m_endHost = true;
    call.result = Variant(true);
    return S_OK;
}

// The guard answers before this could be false.
HRESULT CDomal::Running(DispatchCall& call)
{
    call.result = Variant(true);
    return S_OK;
}

HRESULT CDomal::StartupMenuID(DispatchCall& call)
{
    call.result = Variant(GetConnectionStartupMenuID(m_connection));
    return S_OK;
}

HRESULT CDomal::AutoLoaded(DispatchCall& call)
{
    call.result = Variant(GetConnectionAutoLoaded(m_connection) != 0);
    return S_OK;
}

HRESULT CDomal::PutMultiUserMode(DispatchCall& call)
{
    SetConnectionMultiUserMode(m_connection, call.arguments[0].AsI4(), false);
    return S_OK;
}

HRESULT CDomal::GetMultiUserMode(DispatchCall& call)
{
    call.result = Variant(GetConnectionMultiUserMode(m_connection));
    return S_OK;
}

HRESULT CDomal::Enable2DUndo(DispatchCall& call)
{
    // The Boolean becomes -1 or 0 here, while Enable2DUndoEx passes the client's number on as it
    // is.
    SetConnection2DUndoMode(m_connection, call.arguments[0].AsBool() != VARIANT_FALSE ? -1 : 0);
    return S_OK;
}

HRESULT CDomal::Enable2DUndoEx(DispatchCall& call)
{
    SetConnection2DUndoMode(m_connection, call.arguments[0].AsI4());
    return S_OK;
}

} // namespace dmconn
