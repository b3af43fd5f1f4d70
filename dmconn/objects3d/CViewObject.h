#pragma once
// One of the host's view windows (plan, top view, perspective, cut view):
// every member asks the host afresh (HostViewCallbacks); nothing is kept
// but the view's own sinks of the host's view notices, one per kind 0 to 2.
#include "CDomalObjectBase.h"
#include "ViewEventSink.h"

#include "DispatchInterface.h"
#include "DispatchObject.h"

#include <array>
#include <cstdint>

namespace dmconn {

struct ViewRecord;
struct ViewState;

class CViewObject final : public platform::DispatchObject, public CDomalObjectBase {
public:
    CViewObject();

    // One host notice to a sink: the view of the handle (none for 0) and
    // the record as the host gave it.
    static void FromHandle(IViewEventSink* sink, int32_t viewHandle, const void* record);
    // Kind outside 0 to 2, or a sink where one is kept: false, nothing
    // changes. A sink set is registered with the host (slot 33); clearing
    // a kind does not call the host.
    bool SetSink(int32_t kind, IViewEventSink* sink);
    int32_t ViewHandle() const { return Handle(); }

private:
    static const platform::DispatchInterface& Members();
    // The host's callback registered by SetSink: (context, view, record).
    static void Notify(int32_t context, int32_t viewHandle, const void* record);

    ViewRecord ReadRecord() const;
    ViewState ReadState() const;
    void WriteRecord(const ViewRecord& record);

    platform::HRESULT GetWindowEdge(platform::DispatchCall& call, int edge);
    platform::HRESULT GetCut(platform::DispatchCall& call);
    platform::HRESULT PutCut(platform::DispatchCall& call);
    platform::HRESULT GetCurrentStory(platform::DispatchCall& call);
    platform::HRESULT PutCurrentStory(platform::DispatchCall& call);
    platform::HRESULT GetCaption(platform::DispatchCall& call);
    platform::HRESULT PutCaption(platform::DispatchCall& call);
    platform::HRESULT Print(platform::DispatchCall& call);
    platform::HRESULT SavePicture(platform::DispatchCall& call);
    platform::HRESULT Zoom(platform::DispatchCall& call);
    platform::HRESULT PlayWalkFile(platform::DispatchCall& call);
    platform::HRESULT GetCutViewing2D(platform::DispatchCall& call);
    platform::HRESULT SetCutViewing2D(platform::DispatchCall& call);
    platform::HRESULT GetViewing(platform::DispatchCall& call);
    platform::HRESULT SetViewing2D(platform::DispatchCall& call);
    platform::HRESULT SetViewing3D(platform::DispatchCall& call);
    platform::HRESULT GetMode(platform::DispatchCall& call);
    platform::HRESULT SetMode(platform::DispatchCall& call);

    std::array<platform::Ref<IViewEventSink>, 3> m_sinks;
};

} // namespace dmconn
