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
    // HostViewCallbacks
    static constexpr int kRecordSlot = 6;  // (view, record or null, state or null)
    static constexpr int kWriteRecordSlot = 7;
    static constexpr int kActivateSlot = 8;
    static constexpr int kPrintSlot = 9;
    static constexpr int kSavePictureSlot = 10;
    static constexpr int kStartWalkingSlot = 11;
    static constexpr int kStopWalkingSlot = 12;
    static constexpr int kElevatorSlot = 13;
    static constexpr int kRotateBuildingSlot = 14;
    static constexpr int kMirrorBuildingSlot = 15;
    static constexpr int kStartZoomSlot = 16;
    static constexpr int kStopZoomSlot = 17;
    static constexpr int kZoomSlot = 18;
    static constexpr int kShowAllSlot = 19;
    static constexpr int kHomeSlot = 20;
    static constexpr int kPanSlot = 21;
    static constexpr int kRotateSlot = 22;
    static constexpr int kWalkFileSlot = 23;
    static constexpr int kGetCutViewingSlot = 24;
    static constexpr int kSetCutViewingSlot = 25;
    static constexpr int kGetViewingSlot = 26;
    static constexpr int kSetViewingSlot = 27;
    static constexpr int kStorySlot = 28;
    static constexpr int kSetStorySlot = 29;
    static constexpr int kFloorVisibilitySlot = 30;
    static constexpr int kCaptionSlot = 31;
    static constexpr int kPredefinedViewingSlot = 32;
    static constexpr int kRegisterNoticeSlot = 33;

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
