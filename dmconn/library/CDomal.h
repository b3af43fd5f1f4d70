#pragma once
// The host's application object, one per client. Its member table comes from
// the type library; members not built yet answer E_NOTIMPL. Until a client has
// started, the guarded members answer E_ACCESSDENIED.
#include "ConnectionPoint.h"
#include "DispatchInterface.h"
#include "DispatchObject.h"

namespace dmconn {

class CDomal final : public platform::DispatchObject {
public:
    CDomal();
    // The final release: the connection ends, and after EndDomal the host ends.
    ~CDomal() override;

    // Guarded members answer E_ACCESSDENIED while the client has not started,
    // before any argument is looked at.
    platform::HRESULT Invoke(platform::DISPID dispid, uint16_t flags, const std::vector<platform::Variant>& arguments,
                             platform::Variant* result, platform::ErrorInfo* error) override;
    platform::ConnectionPoint* FindConnectionPoint(const QUuid& eventInterface) override;

    // The client's connection index; -1 while it has not started.
    int32_t ConnectionIndex() const { return m_connection; }
    int32_t InternalMode() const { return m_internalMode; }
    // The connection has ended (called by the connection table only).
    void ResetConnection();
    // Tells the client's sinks that the program exits.
    void FireProgramExit();

    // The in-process macro library that owns this object: loaded once more
    // by its file name, so that it stays while the object's client runs.
    void BindMacroModule(void* module);
    // Hands the library's load over to the ending connection, which unloads
    // it once; null when the object has none.
    void* TakeMacroModule();

    // Number of live application objects (each holds a lock on the server).
    static int LiveCount();

private:
    static const platform::DispatchInterface& Members();

    platform::HRESULT GetPath(platform::DispatchCall& call);
    platform::HRESULT StartMe(platform::DispatchCall& call);
    platform::HRESULT StartMe2(platform::DispatchCall& call);
    platform::HRESULT EndMe(platform::DispatchCall& call);
    platform::HRESULT EndDomal(platform::DispatchCall& call);
    platform::HRESULT Running(platform::DispatchCall& call);
    platform::HRESULT StartupMenuID(platform::DispatchCall& call);
    platform::HRESULT AutoLoaded(platform::DispatchCall& call);
    platform::HRESULT PutMultiUserMode(platform::DispatchCall& call);
    platform::HRESULT GetMultiUserMode(platform::DispatchCall& call);
    platform::HRESULT Enable2DUndo(platform::DispatchCall& call);
    platform::HRESULT Enable2DUndoEx(platform::DispatchCall& call);

    void Start(int32_t clientWindow, const QString& helpFile, bool hidden, int32_t parentWindow);
    void End();

    int32_t m_connection = -1;  // the client's connection; -1 until it starts
    int32_t m_internalMode = 0;
    bool m_endHost = false;  // set by EndDomal: the final release ends the host
    void* m_macroModule = nullptr;
    platform::ConnectionPoint m_events;
};

} // namespace dmconn
