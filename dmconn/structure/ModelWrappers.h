#pragma once
// Automation objects for host handles. One wrapper per handle: the host's
// identity table keeps the wrapper a handle is bound to; a handle without
// one gets a new object of the class that serves its kind, bound to it (its
// registration keeps it alive until the host deletes the object). The
// classes are the automation server's: it hands over the factory of its
// classes when the host registers, so the model finds them without knowing
// them.
#include "DispatchObject.h"

#include <cstdint>

namespace dmconn {

class IDomalObject;

// A new, unbound object of the class that serves the kind; null for a kind
// without a class.
using WrapperClassFactory = platform::Ref<platform::DispatchObject> (*)(int32_t kind);
void SetWrapperClassFactory(WrapperClassFactory factory);

// The host's kind of a handle (DM_Domal_Objekt_Typen).
int32_t HostKindOf(int32_t handle);
// The registered wrapper of a handle, else null.
platform::Ref<platform::DispatchObject> RegisteredWrapper(int32_t handle);
// A new wrapper of the class of the kind, bound to the handle; null (and a
// trace line) for a kind that has no class.
platform::Ref<platform::DispatchObject> CreateWrapperOfKind(int32_t handle, int32_t kind);
// The same, for the kind the host tells.
platform::Ref<platform::DispatchObject> CreateOleObjectFromHandle(int32_t handle);
// The registered wrapper, else a new one for the kind the host tells.
platform::Ref<platform::DispatchObject> WrapperFromHandle(int32_t handle);
// The registered wrapper, else a new one of the given kind (for callers that
// know the kind); null for handle 0.
platform::Ref<platform::DispatchObject> FindOrCreateWrapper(int32_t handle, int32_t kind);

// The library's own model object behind an object a client passed; null for
// objects of a client, collections and other objects of the library.
IDomalObject* DomalObjectOf(platform::DispatchObject* object);
// The handle of such an object when it is one of the interface named (for
// example "IStory"); no value for any other object.
bool HandleOfObject(platform::DispatchObject* object, const char* interfaceName, int32_t* handle);

} // namespace dmconn
