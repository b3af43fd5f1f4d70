#include "CDomal.h"

#include "AutomationServer.h"
#include "DomalLibrary.h"
#include "DomalTypeLibrary.h"
#include "HostCallbackTables.h"
#include "HostModuleBinding.h"

namespace dmconn {

using namespace platform;

namespace {

int g_liveCount = 0;

QString AnsiText(const char* text) { return text ? QString::fromLocal8Bit(text) : QString(); }

} // namespace

CDomal::CDomal()
    : DispatchObject(&MemberTable()),
      m_events(QUuid::fromString(QLatin1String(typelib::FindInterface("_DomalEvents")->iid)))
{
    ++g_liveCount;
    LockServer();
    EnsureHatchModule();
}

CDomal::~CDomal()
{
    --g_liveCount;
    ReleaseServerLock();
}

int CDomal::LiveCount() { return g_liveCount; }

ConnectionPoint* CDomal::FindConnectionPoint(const QUuid& eventInterface)
{
    return eventInterface == m_events.EventInterface() ? &m_events : nullptr;
}

const DispatchInterface& CDomal::MemberTable()
{
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IDomal"), {
                                               {"GetPath", DispatchKind::Method, Handler(&CDomal::GetPath)},
                                               {"Mode", DispatchKind::PropertyGet, Handler(&CDomal::GetMode)},
                                           });
    return table;
}

// No connection guard: a client may ask for the paths before it starts.
HRESULT CDomal::GetPath(DispatchCall& call)
{
    const int32_t index = call.arguments[0].AsI4();
    const HostEnvironment* environment = DomalLibrary::Environment();
    if (environment && index >= 1 && index <= kHostPathCount)
        call.result = Variant(AnsiText(environment->paths[index - 1]));
    else
        call.result = Variant(QString());
    return S_OK;
}

HRESULT CDomal::GetMode(DispatchCall& call)
{
    if (m_connection < 0)
        return E_ACCESSDENIED;
    call.result = Variant(CallHostSlot<int32_t>(HostModelCallbacks, 3));
    return S_OK;
}

} // namespace dmconn
