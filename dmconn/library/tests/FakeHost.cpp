/*
 * Stands in for the host in tests: it fills callback tables with functions that record their
 * calls, and collects Qt messages as traces. The callbacks are plain functions without a context
 * argument, so they reach the fixture through g_host, and only one FakeHost can be active at a
 * time. Construct it, call Register, then start clients with StartClient.
 */
#include "FakeHost.h"

#include "CDomal.h"
#include "DomalDispids.h"
#include "DomalLibrary.h"
#include "LibraryMessages.h"

#include <QCoreApplication>

namespace dmconn::testing {

namespace {

FakeHost* g_host = nullptr;

void FirstClient() { ++g_host->calls.firstClient; }
void EndHost() { ++g_host->calls.endHost; }
void ShowHost() { ++g_host->calls.showHost; }
void ParentWindow(int32_t window) { g_host->calls.parents.append(window); }
int32_t MultiUser(int32_t first, int32_t cutWalls)
{
    g_host->calls.multiUser.append({first, cutWalls});
    return g_host->multiUserResult;
}

void CollectTrace(QtMsgType, const QMessageLogContext&, const QString& text) { g_host->traces.append(text); }

template<class Function>
HostFunction Slot(Function function)
{
    // The pointer must be cast back to the function's own signature before it is called.
    return reinterpret_cast<HostFunction>(function);
}

} // namespace

FakeHost::FakeHost()
{
    // Must be set before the message handler is installed, because CollectTrace uses it without a
    // null check.
    g_host = this;
    m_model[0] = Slot(&FirstClient);
    m_model[2] = Slot(&EndHost);
    m_window[0] = Slot(&ShowHost);
    m_window[7] = Slot(&ParentWindow);
    m_utility[1] = Slot(&MultiUser);
    // Every table first points at the shared empty one, then the three with recording functions
    // replace it.
    for (auto& table : m_tables.tables)
        table = m_empty.data();
    m_tables.tables[HostModelCallbacks] = m_model.data();
    m_tables.tables[HostWindowCallbacks] = m_window.data();
    m_tables.tables[HostUtilityCallbacks] = m_utility.data();
    m_environment.programFolder = "/opt/domal";
    m_environment.macroRegistryFile = "Makros.INI";
    SetLibraryUi(&ui);
    SetHostDesktop(&desktop);
    m_previousHandler = qInstallMessageHandler(&CollectTrace);
}

FakeHost::~FakeHost()
{
    // Cleanup comes first, while the tables, the trace handler and g_host can still serve calls it
    // makes.
    DomalLibrary::Cleanup();
    qInstallMessageHandler(m_previousHandler);
    SetHostDesktop(nullptr);
    SetLibraryUi(nullptr);
    g_host = nullptr;
}

void FakeHost::Register(int32_t programProperties)
{
    m_environment.programProperties = programProperties;
    DomalLibrary::RegisterCallbacks(&m_environment, m_tables);
    HostWindowEnvironment window{};
    window.mainWindow = kHostWindow;
    DomalLibrary::SetDomalEnvironment(&window);
}

int32_t StartClient(CDomal& domal, int32_t window, bool hidden, int32_t parent)
{
    platform::Variant started;
    const platform::HRESULT result =
        domal.Invoke(dispid::IDomal::StartMe2, platform::DISPATCH_METHOD,
                     {platform::Variant(window), platform::Variant(QStringLiteral("makro.hlp")),
                      platform::Variant(hidden), platform::Variant(parent)},
                     &started, nullptr);
    // Both the call and the macro-visible result must succeed; otherwise -1 replaces the
    // connection index.
    return result == platform::S_OK && started.AsBool() == platform::VARIANT_TRUE ? domal.ConnectionIndex() : -1;
}

} // namespace dmconn::testing
