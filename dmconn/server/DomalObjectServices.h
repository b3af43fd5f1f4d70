#pragma once
// What a bound automation object needs of the host's identity table (one
// wrapper per host handle) and of the change-notification registry. The
// library hands its implementation over when the host's tables arrive.
#include <cstdint>

namespace dmconn {

class IDomalObject;

class DomalObjectServices {
public:
    virtual ~DomalObjectServices() = default;
    // Registers the wrapper of a handle in the host's identity table.
    virtual void RegisterWrapper(int32_t handle, IDomalObject* object) = 0;
    // The wrapper registered for a handle, null when there is none.
    virtual IDomalObject* FindWrapper(int32_t handle) = 0;
    // Subscribes a connection (-1: the object itself) to changes of a handle;
    // flags 0 withdraws. Answers the handle's entry index, -1 when it has none.
    virtual int32_t RegisterNotification(int32_t connection, int32_t handle, uint32_t flags) = 0;
};

// Borrowed; null until the library sets it and after it withdrew it.
void SetDomalObjectServices(DomalObjectServices* services);
DomalObjectServices* CurrentDomalObjectServices();

} // namespace dmconn
