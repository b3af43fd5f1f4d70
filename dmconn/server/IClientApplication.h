#pragma once
// What the library's model and host UI ask of one client's application
// object: the pick context of the event fired next, the events themselves and
// the state of the client's running how tool. The automation server's
// application object implements it; callers hold a reference while they fire,
// since a handler may end the client's connection.
#include "DispatchInterface.h"
#include "Ref.h"
#include "Variant.h"

#include <cstdint>
#include <vector>

namespace platform {
class DispatchObject;
}

namespace dmconn {

class IClientApplication : public virtual platform::RefCounted {
public:
    // The object as clients see it (the owner of the client's own 2D elements).
    virtual platform::DispatchObject* AsDispatchObject() = 0;

    // The context of the event fired next, for the client's PickContext.
    virtual void SetEventContext(int32_t active, int32_t value1, int32_t value2) = 0;
    // Calls the event on the client's sinks; by-reference arguments come back
    // as the sinks left them.
    virtual void FireEvent(platform::DISPID dispid, const std::vector<platform::Variant>& arguments) = 0;

    // The events of 3D objects in the world (directly to an in-process
    // client's event interface when it set one); each answers the event's
    // result to the host.
    virtual int32_t FireWorldObject3DDoubleClicked(platform::DispatchObject* selected,
                                                   platform::DispatchObject* clicked, int32_t partId) = 0;
    virtual void FireWorldObject3DMoved(platform::DispatchObject* object, platform::DispatchObject* wallSegment,
                                        platform::DispatchObject* snapObject, float* matrix) = 0;
    virtual int32_t FireWorldObject3DTextureDropped(platform::DispatchObject* object, int32_t event,
                                                    const float* hitPoint, const void* material, int32_t partId,
                                                    int32_t oldTexture, int32_t newTexture) = 0;
    virtual int32_t FireWorldObject3DMaterialDropped(platform::DispatchObject* object, int32_t event,
                                                     const float* hitPoint, const void* picked, int32_t partId,
                                                     const void* oldMaterial, const void* newMaterial) = 0;

    // The running tool's answer to the host (0 without tool data).
    virtual int32_t TakeToolAnswer() = 0;
    // A how tool of the client's buttons became active or inactive.
    virtual void SetToolRunning(bool running) = 0;
    // The in-process macro library that owns this object (see CDomal).
    virtual void BindMacroModule(void* module) = 0;

protected:
    ~IClientApplication() override = default;
};

} // namespace dmconn
