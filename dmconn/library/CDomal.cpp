#include "CDomal.h"

#include "AutomationServer.h"
#include "DomalLibrary.h"
#include "DomalDispids.h"
#include "DomalTypeLibrary.h"
#include "HostModuleBinding.h"

namespace dmconn {

using namespace platform;

namespace {

int g_liveCount = 0;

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
    --g_liveCount;
    ReleaseServerLock();
}

int CDomal::LiveCount() { return g_liveCount; }

HRESULT CDomal::Invoke(DISPID dispid, uint16_t flags, const std::vector<Variant>& arguments, Variant* result,
                       ErrorInfo* error)
{
    if (m_connection < 0 && !IsUnguarded(dispid) && Members().Find(dispid, flags))
        return E_ACCESSDENIED;
    return DispatchObject::Invoke(dispid, flags, arguments, result, error);
}

ConnectionPoint* CDomal::FindConnectionPoint(const QUuid& eventInterface)
{
    return eventInterface == m_events.EventInterface() ? &m_events : nullptr;
}

const DispatchInterface& CDomal::Members()
{
    static const DispatchInterface table = typelib::BuildDispatchInterface(
        *typelib::FindInterface("IDomal"), {
                                               {"GetPath", DispatchKind::Method, Handler(&CDomal::GetPath)},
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

} // namespace dmconn
