#pragma once
// The host's persistent ids of model objects (HostIdentityCallbacks).
#include "DispatchObject.h"

#include <cstdint>

namespace dmconn {

// 0 for handle 0 or -1.
int32_t HostIdOf(int32_t handle);
// A new id history of the object (its parent); null for handle 0 or -1 and
// for an object not loaded from another project (previous id 0).
platform::Ref<platform::DispatchObject> HostHistoryOf(int32_t handle, platform::DispatchObject* parent);

} // namespace dmconn
